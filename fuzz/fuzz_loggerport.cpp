// A logging program's bytes to the logger port over a loopback socket: its
// answer to the greeting's login prompt, commands, the raw-mode switch and
// the selection subscriptions. Each part of the input (cut at 0xFF) is one
// arrival; every input is a new client.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "support/testprogram.h"
#include <QHostAddress>
#include <QTcpSocket>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TestProgram &tp = FuzzHarness::program();
    LocalClients &lc = tp->localClients();
    static const bool listening = [&] {
        tp->core().settings.LoggerEnabled = true;
        tp->core().settings.CommOptions[17] = true; // the quit filter too
        lc.EnableLogger(0);
        return lc.loggerListening();
    }();
    if (!listening)
        return 0;
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(lc.loggerPort()));
    if (!FuzzHarness::runUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }))
        return 0;
    for (const QByteArray &arrival : FuzzHarness::parts(data, size)) {
        client.write(arrival);
        FuzzHarness::runUntil([&] { return client.bytesToWrite() == 0; }, 50);
        FuzzHarness::drain();
        // The feed runs meanwhile, to whatever mode the client chose.
        lc.SendLocal(QStringLiteral("WWV de W1AW <18>:   SFI=150, A=5, K=1"));
    }
    client.abort();
    FuzzHarness::runUntil([&] { return lc.LoggersConnected() == 0; });
    return 0;
}
