/*
 * Passes node lines to the spot road with the state of the slot they arrived on. The line handlers
 * first have context() fill a SpotSlotContext from the link's CurrentSlot, so that must be set
 * before the call; without a valid slot the line goes no further. belongsToListing() takes its
 * slot from the caller instead.
 */
#include "spots/spotlinehome.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "spots/spots.h"

namespace SpotLines {

bool context(Program &program, SpotSlotContext &ctx)
{
    NodeLink &link = program.nodeLink();
    const int s = link.CurrentSlot;
    // With 3 slots, 0 to 2 pass; a CurrentSlot of -1 or 3 leaves ctx untouched.
    if (s < 0 || s >= int(link.Slots.size()))
        return false;
    const NodeSlot &ns = link.Slots[size_t(s)];
    ctx.slot = s;
    ctx.NodeType = ns.NodeType;
    ctx.SlotConnected = ns.SlotConnected;
    ctx.SlotLoggedIn = ns.SlotLoggedIn;
    ctx.Qv11Wanted = ns.Qv11Wanted;
    ctx.Ar17Mode = ns.Ar17Mode;
    ctx.ClassicSpotNode = ns.ClassicSpotNode;
    // These two flags belong to the whole link, not to one slot.
    ctx.ShDxReplyActive = link.ShDxReplyActive;
    ctx.Qv11Seen = link.Qv11Seen;
    return true;
}

bool dx(Program &program, const QString &line)
{
    // Cheap test first: most node lines are no classic spot.
    if (line.size() < 50 || line.at(0) != u'D')
        return false;
    SpotSlotContext ctx;
    if (!context(program, ctx))
        return false;
    bool handled = false;
    program.spots().dx(line, handled, ctx);
    return handled;
}

bool ar17(Program &program, const QString &line)
{
    // The length test must come first: at(0) needs a non-empty line.
    if (line.size() < 5 || line.at(0) != u'A')
        return false;
    SpotSlotContext ctx;
    if (!context(program, ctx))
        return false;
    bool handled = false;
    program.spots().ar17(line, handled, ctx);
    return handled;
}

bool ShDxReplyLine(Program &program, const QString &line)
{
    SpotSlotContext ctx;
    // The && keeps an unfilled ctx from reaching the spot road.
    return context(program, ctx) && program.spots().ShDxReplyLine(line, ctx);
}

void ParseQv11Spot(Program &program, const QString &line)
{
    SpotSlotContext ctx;
    if (context(program, ctx))
        program.spots().ParseQv11Spot(line, ctx);
}

void QV11_SpotsOthers(Program &program, const QString &line)
{
    SpotSlotContext ctx;
    if (context(program, ctx))
        program.spots().QV11_SpotsOthers(line, ctx);
}

bool belongsToListing(Program &program, int slot)
{
    // An out-of-range slot gives false.
    return program.spots().listingAwaited(slot);
}

}
