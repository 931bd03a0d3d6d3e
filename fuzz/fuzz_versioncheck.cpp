// The version server's side of its dialogue: the greeting, the reply to the
// status report and whatever follows, cut at 0xFF (the first part as soon
// as the program connects, then one part for each text it sends).
#include "harness.h"
#include "program/program.h"
#include "support/testprogram.h"
#include "updates/updates.h"
#include "updates/versioncheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TestProgram &tp = FuzzHarness::program();
    static ScriptedPeer server(ScriptedPeer::Turn::PerArrival);
    VersionCheck &check = tp->updates().versionCheck();
    server.play(FuzzHarness::parts(data, size));
    check.start(QStringLiteral("127.0.0.1"), server.port());
    FuzzHarness::runUntil([&] { return server.done() && !check.active(); }, 500);
    check.close();
    FuzzHarness::drain();
    return 0;
}
