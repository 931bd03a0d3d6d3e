// A node that answers the program with an input's parts (cut at 0xFF): the
// first as its banner, then one for each line the program sends (the login
// call, the profile's set-up commands, listing requests...), and hangs up
// when they run out. Every input is a new connection of row 1.
#include "harness.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "support/testprogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TestProgram &tp = FuzzHarness::program();
    static ScriptedPeer node(ScriptedPeer::Turn::PerLine);
    NodeLink &link = tp->nodeLink();
    auto session = [&] {
        const int s = link.rowLink(1).RowSlot;
        return s > 0 && s < int(link.Slots.size()) && link.slot(s).SlotSessionStarted;
    };
    node.hangUp();
    FuzzHarness::runUntil([&] { return !session(); }, 200);
    node.play(FuzzHarness::parts(data, size));
    tp.connectRow1(node.port());
    if (!FuzzHarness::runUntil([&] { return node.done(); }, 300))
        node.hangUp();
    FuzzHarness::runUntil([&] { return !session(); }, 200);
    FuzzHarness::drain();
    return 0;
}
