// A TNC's bytes through a pseudo-terminal, read by the packet-radio link as
// it reads its serial port. The first byte picks the escape mode.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "platform/commcontrol.h"
#include "support/ptypair.h"
#include "support/testprogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    TestProgram &tp = FuzzHarness::program();
    TncLink &tnc = tp->tncLink();
    static PtyPair *pty = nullptr;
    // A static initialiser runs once, so the port stays open for the whole run, and a failed
    // set-up is remembered: later inputs return at once instead of trying again.
    static const bool open = [&] {
        pty = new PtyPair;
        if (!pty->isValid())
            return false;
        // Port 7 must point at the pseudo-terminal before OpenComm1 opens it.
        CommPortMap::setDevicePath(7, pty->slavePath());
        Settings &s = tp->core().settings;
        s.TncMode = true;
        s.TncPort = 7;
        s.TncBaud = 9600;
        s.TncParity = QStringLiteral("N");
        s.TncDataBits = QStringLiteral("8");
        s.TncStopBits = QStringLiteral("1");
        s.TncFlowControl = QStringLiteral("None");
        s.TncClusterCall = QStringLiteral("GB7DXC");
        tp->nodeLink().SizeNodeSlots(50);
        return tnc.OpenComm1() == 0;
    }();
    if (!open)
        return 0;
    tnc.TncEscapeMode = data[0] & 1;
    tnc.TncEscapeIsBang = data[0] & 2;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    pty->write(bytes);
    // Bytes written to the pseudo-terminal arrive by way of the event loop, so ReadTNC waits until
    // the whole input is buffered, or about 50 ms have passed.
    FuzzHarness::runUntil([&] { return tnc.MSComm1.InBufferCount() >= bytes.size(); }, 50);
    tnc.ReadTNC();
    FuzzHarness::drain();
    pty->clearReceived();
    return 0;
}
