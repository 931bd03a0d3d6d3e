/*
 * Turns the boxes of the settings page into the commands a node program understands, and chooses
 * the commands that ask for its reports. It works on values alone: the functions return command
 * texts and leave the sending to the caller. dialectOf maps the node type to a dialect, which then
 * picks the table or the command form. Box numbers index Boxes directly, so the tables and the
 * page must number the boxes alike.
 */
#include "nodesettings/settingswitches.h"
#include "core/callsign.h"

namespace SettingSwitches {

namespace {
// The command for a box when it is ticked and when it is not. Every table entry needs both,
// because an unticked box is sent too.
struct Pair
{
    int box;
    const char *on;
    const char *off;
};

// Bottom-of-band spots on DX Spider are a spot filter on the band edges.
const char kSpiderBobReject[] =
    "reject/spots 4 on 1800/1800 or on 3500/3500 or on 7000/7000 or on 10100/10100 or on "
    "14000/14000 or on 18068/18068 or on 21000/21000 or on 24890/24890 or on 28000/28000 or on "
    "50000/50000 or on 144000/144000";

// For box 1 the sense is turned round: ticked clears the reject filter so the spots come through,
// and unticked sets it.
const Pair kSpider[] = {
    {1, "clear/spots 4", kSpiderBobReject},
    {2, "Set/usstate", "unset/usstate"},
    {3, "Set/dxgrid", "unset/dxgrid"},
    {9, "set/login", "unset/login"},
    {10, "Set/dxcq", "unset/dxcq"},
    {11, "Set/dxitu", "unset/dxitu"},
    {12, "Set/WCY", "unset/WCY"},
};
// The tables' order is the order of sending. Box 14 chooses between two values: "set/res 2" when
// ticked, "set/res 1" when not.
const Pair kCorvane[] = {
    {1, "set/bob", "set/nobob"},
    {9, "set/login", "set/nologin"},
    {3, "Set/dxgrid", "set/nodxgrid"},
    {10, "Set/dxcq", "set/nodxcq"},
    {11, "set/dxitu", "set/nodxitu"},
    {2, "set/usstate", "set/nousstate"},
    {14, "set/res 2", "set/res 1"},
    {12, "Set/WCY", "set/noWCY"},
    {15, "set/selfspots", "set/noselfspots"},
    {16, "set/beaconspot", "set/nobeaconspot"},
    {17, "set/skimmer", "set/noskimmer"},
    {18, "set/own", "set/noown"},
    {19, "set/skimmerdupes", "set/noskimmerdupes"},
};
const Pair kOthers[] = {
    {1, "set/dx_bob", "set/nodx_bob"},
    {2, "Set/dxsqth", "set/nodxsqth"},
    {3, "Set/dxscty", "set/nodxscty"},
    {9, "set/login", "set/nologin"},
};
// Every node program knows these.
const Pair kCommon[] = {
    {4, "set/wwv", "set/nowwv"},
    {5, "set/ann", "set/noann"},
    {6, "set/wx", "set/nowx"},
    {7, "set/talk", "set/notalk"},
    {8, "set/beep", "set/nobeep"},
};

// Adds one command per table entry. With known given, a box not marked there is skipped, so the
// node's state for it stays untouched; a null known sends them all.
template <size_t N>
void append(QStringList &out, const Pair (&table)[N], const Boxes &boxes, const Boxes *known)
{
    for (const Pair &p : table)
        if (!known || (*known)[size_t(p.box)])
            out << QString::fromLatin1(boxes[size_t(p.box)] ? p.on : p.off);
}
}

// The comparison is exact, so an empty type or one in lower case falls to Other.
Dialect dialectOf(const QString &nodeType)
{
    if (nodeType == u"QVZ")
        return Dialect::Corvane;
    if (nodeType == u"DXS")
        return Dialect::Spider;
    if (nodeType == u"CLX")
        return Dialect::Clx;
    if (nodeType == u"SKM")
        return Dialect::Skimmer;
    return Dialect::Other;
}

// An empty list means there is nothing to ask, as for a skimmer at Index 0 or 4 or for an unknown
// Index.
QStringList askCommands(int Index, const QString &nodeType, const QString &loginCall)
{
    const Dialect d = dialectOf(nodeType);
    switch (Index) {
    case 0:
    case 4:
        switch (d) {
        case Dialect::Corvane:
            return {QStringLiteral("SH/SETTINGS")};
        case Dialect::Spider:
            return {QStringLiteral("STAT/USER")};
        case Dialect::Clx:
            // This dialect gets the cleaned call, while Other gets the login call unchanged.
            return {QStringLiteral("SH/STATION ") + CleanCall(loginCall, false)};
        case Dialect::Skimmer:
            return {};
        case Dialect::Other:
            return {QStringLiteral("SH/STATION ") + loginCall};
        }
        return {};
    case 3:
        if (d == Dialect::Spider)
            return {QStringLiteral("stat/user"), QStringLiteral("sh/filter")};
        return {QStringLiteral("sh/settings")};
    case 1:
        return {d == Dialect::Spider ? QStringLiteral("SH/FILTER") : QStringLiteral("SH/FILTER DXBM")};
    case 2:
        return {QStringLiteral("sh/filter bandtime")};
    default:
        return {};
    }
}

// Box 0 is in none of the tables, so tellCommands leaves it out and its command has to be fetched
// here.
QString dxSpotsCommand(const QString &nodeType, bool ticked)
{
    if (dialectOf(nodeType) == Dialect::Spider)
        return ticked ? QStringLiteral("set/dx") : QStringLiteral("set/nodx");
    return ticked ? QStringLiteral("set/dx_ann") : QStringLiteral("set/nodx_ann");
}

// The dialect's own commands come first, then the common ones. With box 9 and box 4 known and only
// box 9 ticked, a DXS node gets "set/login", "set/nowwv".
QStringList tellCommands(const QString &nodeType, const Boxes &boxes, const Boxes *known)
{
    QStringList out;
    switch (dialectOf(nodeType)) {
    case Dialect::Spider:
        append(out, kSpider, boxes, known);
        break;
    case Dialect::Corvane:
        append(out, kCorvane, boxes, known);
        break;
    // Takes in Clx and Skimmer as well as Other.
    default:
        append(out, kOthers, boxes, known);
        break;
    }
    append(out, kCommon, boxes, known);
    return out;
}

QStringList reaskCommands(const QString &nodeType)
{
    switch (dialectOf(nodeType)) {
    case Dialect::Corvane:
    case Dialect::Spider:
        return {QStringLiteral("stat/user"), QStringLiteral("sh/filter")};
    case Dialect::Clx:
        return {QStringLiteral("sh/settings")};
    default:
        return {};
    }
}

// Only the Corvane dialect has these; others get an empty list. An empty name is skipped without
// shifting the rest, so modes and names stay paired by index. A name "CW" gives "SET/CW" or
// "SET/NOCW".
QStringList spotModeCommands(const QString &nodeType, const Modes &modes, const QStringList &names)
{
    QStringList out;
    if (dialectOf(nodeType) != Dialect::Corvane)
        return out;
    for (int i = 0; i < ModeCount && i < names.size(); ++i) {
        if (names.at(i).isEmpty())
            continue;
        out << (modes[size_t(i)] ? QStringLiteral("SET/") : QStringLiteral("SET/NO")) + names.at(i);
    }
    return out;
}

// Names the boxes to untick when one of the four format boxes is ticked on a DXS node: ticking 3
// gives 2, 10 and 11. Unticking, another box or another dialect gives an empty list.
QList<int> exclusiveWith(const QString &nodeType, int box, bool ticked)
{
    static const QList<int> formats{2, 3, 10, 11};
    if (!ticked || dialectOf(nodeType) != Dialect::Spider || !formats.contains(box))
        return {};
    QList<int> out = formats;
    out.removeOne(box);
    return out;
}

}
