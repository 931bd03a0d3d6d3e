// Node bytes through the line intake and the whole handler chain, for a
// logged-in slot of each node program and of one the program does not know.
// The first byte picks the program, the second the spot form the slot speaks
// (classic lines, AR17 records or neither: QV11); the rest is what the node
// sends.
#include "harness.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "support/testprogram.h"
#include <array>

namespace {
const std::array<const char *, 10> kPrograms = {"QVZ", "DXS", "ARC", "CLX", "DXN",
                                                "WIN", "TPZ", "SKM", "RBN", "XYZ"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    TestProgram &tp = FuzzHarness::program();
    NodeLink &link = tp->nodeLink();
    if (link.SlotCount < 1)
        link.SlotCount = 1;
    NodeSlot &s = link.slot(1);
    s.NodeType = QString::fromLatin1(kPrograms[data[0] % kPrograms.size()]);
    s.ClassicSpotNode = data[1] & 1;
    s.Ar17Mode = data[1] & 2;
    s.SlotConnected = true;
    s.SlotLoggedIn = true;
    for (std::size_t i = 2; i < size; ++i) {
        link.CurrentSlot = 1;
        link.InputCharacter(data[i]);
    }
    FuzzHarness::drain();
    return 0;
}
