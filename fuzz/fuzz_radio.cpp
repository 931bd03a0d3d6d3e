// The radio's answers to "IF;" through a pseudo-terminal, as the spot entry
// window's poll reads them into its frequency box.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "platform/commcontrol.h"
#include "support/ptypair.h"
#include "support/testprogram.h"
#include "ui/form1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TestProgram &tp = FuzzHarness::program();
    LocalClients &lc = tp->localClients();
    CommControl *port = tp->form1().MSComm4;
    static PtyPair *pty = nullptr;
    static const bool open = [&] {
        pty = new PtyPair;
        if (!pty->isValid() || !port)
            return false;
        CommPortMap::setDevicePath(9, pty->slavePath());
        tp->core().settings.K3Port = QStringLiteral("9");
        lc.K3Setup(1);
        tp->nodeMessages().frmDx();
        return tp->core().settings.RadioPortEnabled == 1;
    }();
    if (!open)
        return 0;
    lc.ReadRadio(); // asks "IF;"
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    pty->write(bytes);
    FuzzHarness::runUntil([&] { return port->InBufferCount() >= bytes.size(); }, 50);
    lc.ReadRadio(); // takes the answer
    FuzzHarness::drain();
    pty->clearReceived();
    return 0;
}
