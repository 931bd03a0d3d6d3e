#pragma once
#include "filters/bandmodenames.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The band/mode filter's rules, apart from the page: the commands that tell
// a node the filter in its program's dialect, and the reading of the node's
// band/mode filter reports. Boxes are indexed k - 31.
namespace BandModeFilter {

struct Box
{
    QString name;         // the node program's name for the segment
    bool visible = false; // shown on the page (its band row and its name)
    bool ticked = false;
};
using Boxes = std::array<Box, BandModeNames::BoxCount>;
using Ticks = std::array<bool, BandModeNames::BoxCount>;
using Names = std::array<QString, BandModeNames::BoxCount>;

// What "Tell Cluster" sends, in order, each text on its own through the send
// layer. updatingCaption: the page shows "Updating Cluster" when the (one)
// text was accepted; a DX Spider tell leaves the caption alone.
struct TellPlan
{
    QStringList texts;
    bool updatingCaption = false;
};
TellPlan tell(const QString &nodeType, bool pass, const Boxes &boxes, int dxBandMask);

// The two numbers of a Corvane band/mode mask (bit set = segment rejected).
struct Mask
{
    qint64 first = 0, second = 0;
};

// The effect of one node line on the page.
struct Reply
{
    bool handled = false;       // the line is claimed (common report form only)
    bool tail = false;          // repaint the ranges and write the caption
    std::optional<bool> pass;   // select "Pass" (true) or "Reject" (false)
    std::optional<Ticks> ticks; // the boxes' new ticks
    QString caption;            // in black, when tail
    bool malformed = false;     // a report that could not be read: nothing changes
};
Reply read(const QString &nodeType, const QString &line, const Names &names, const QString &nodeCall);

// Status captions of the page.
QString unknownCaption();
QString needsUpdatingCaption();
QString updatingCaption();
QString askingCaption();

}
