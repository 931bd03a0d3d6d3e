// The serial local-network input (the serial copy's port, whose lines go to
// the node) through a pseudo-terminal. The first byte sets the local echo
// and the quit filter.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "support/ptypair.h"
#include "support/testprogram.h"
#include "ui/form1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    TestProgram &tp = FuzzHarness::program();
    CommControl *port = tp->form1().MSComm2;
    static PtyPair *pty = nullptr;
    static const bool open = [&] {
        pty = new PtyPair;
        if (!pty->isValid() || !port)
            return false;
        CommPortMap::setDevicePath(8, pty->slavePath());
        tp->core().settings.LocalNetwork = true;
        return !port->setCommPort(8) && !port->setSettings(QStringLiteral("4800,N,8,1"))
               && !port->setPortOpen(true);
    }();
    if (!open)
        return 0;
    Settings &s = tp->core().settings;
    s.LocalEcho = data[0] & 1;
    s.CommOptions[17] = data[0] & 2;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    pty->write(bytes);
    FuzzHarness::runUntil([&] { return port->InBufferCount() >= bytes.size(); }, 50);
    tp->nodeLink().ReadNetwork();
    FuzzHarness::drain();
    pty->clearReceived();
    return 0;
}
