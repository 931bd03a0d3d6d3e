#include "spots/spotlinehome.h"
#include "core/program.h"
#include "nodelink/nodelink.h"
#include "spots/spots.h"

namespace SpotLines {

bool dx(Program &program, const QString &line)
{
    // Cheap test first: most node lines are no classic spot.
    if (line.size() < 50 || line.at(0) != u'D')
        return false;
    NodeLink &link = program.nodeLink();
    const int s = link.CurrentSlot;
    if (s < 0 || s >= int(link.Slots.size()))
        return false;
    const NodeSlot &ns = link.Slots[size_t(s)];
    SpotSlotContext ctx;
    ctx.slot = s;
    ctx.NodeType = ns.NodeType;
    ctx.SlotConnected = ns.SlotConnected;
    ctx.SlotLoggedIn = ns.SlotLoggedIn;
    ctx.Qv11Wanted = ns.Qv11Wanted;
    ctx.Ar17Mode = ns.Ar17Mode;
    ctx.ClassicSpotNode = ns.ClassicSpotNode;
    ctx.ShDxReplyActive = link.ShDxReplyActive;
    ctx.Qv11Seen = link.Qv11Seen;
    bool handled = false;
    program.spots().dx(line, handled, ctx);
    return handled;
}

bool ar17(Program &, const QString &) { return false; }
bool ShDxReplyLine(Program &, const QString &) { return false; }

void ParseQv11Spot(Program &, const QString &) {}
void QV11_SpotsOthers(Program &, const QString &) {}

}
