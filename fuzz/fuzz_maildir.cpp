// The node's mail: a directory listing and a message being read, through
// the line intake and the handler chain of a logged-in slot. The first byte
// picks the node program, the second whether a listing or a message is
// awaited; the rest is what the node sends.
#include "harness.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "support/testprogram.h"
#include "users/nodeusers.h"
#include <array>

namespace {
const std::array<const char *, 8> kPrograms = {"DXS", "ARC", "CLX", "DXN", "WIN", "TPZ", "QVZ", "XYZ"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    TestProgram &tp = FuzzHarness::program();
    NodeLink &link = tp->nodeLink();
    NodeUsers &users = tp->nodeUsers();
    if (link.SlotCount < 1)
        link.SlotCount = 1;
    NodeSlot &s = link.slot(1);
    s.NodeType = QString::fromLatin1(kPrograms[data[0] % kPrograms.size()]);
    s.SlotConnected = true;
    s.SlotLoggedIn = true;
    link.CurrentSlot = link.ShownSlot = link.QuerySlot = 1;
    users.DirListing = data[1] & 1;
    users.MailRxActive = data[1] & 2;
    users.MailRxSlot = 1;
    for (std::size_t i = 2; i < size; ++i) {
        link.CurrentSlot = 1;
        link.InputCharacter(data[i]);
    }
    FuzzHarness::drain();
    return 0;
}
