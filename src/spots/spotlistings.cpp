#include "spots/spotlistings.h"
#include "program/core.h"
#include "program/program.h"
#include "core/stringhelpers.h"
#include "display/display.h"
#include "display/sortedviews.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include "spots/dxdeparser.h"
#include "spots/spots.h"
#include "users/nodeusers.h"
#include "spots/spottext.h"
#include "spots/spotlinehome.h"
#include "ui/form1.h"
#include "users/rcvdprompt.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVarLengthArray>
#include <cmath>

using SpotText::setText;

namespace ShDxLine {

bool isListingLine(QStringView line, QStringView NodeType)
{
    if (std::round(Vb::Val(line.left(10))) < 1800)
        return false;
    const qsizetype z = line.indexOf(u'Z', 34);
    if (z < 0)
        return false;
    if (NodeType == u"TPZ")
        return true;
    // z is 0-based: the year's four characters start 9 columns before it.
    if (z < 9)
        return false;
    const double year = std::round(Vb::Val(line.mid(z - 9, 4)));
    return year >= 2003 && year <= 2049;
}

namespace {
QStringView trimmedLeft(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}
QStringView trimmedRight(QStringView s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

bool parseTpz(QStringView line, CurrentSpot &spot)
{
    // Fields between runs of blanks; a leading run gives an empty field 0.
    QVarLengthArray<QStringView, 16> f;
    qsizetype i = 0;
    const qsizetype n = line.size();
    qsizetype start = 0;
    while (i <= n) {
        if (i == n || line[i] == u' ') {
            f.append(line.mid(start, i - start));
            while (i < n && line[i] == u' ')
                ++i;
            if (i == n)
                break;
            start = i;
            continue;
        }
        ++i;
    }
    if (f.size() < 9 || f[5] != u"CQ" || f[8].size() < 2)
        return false;
    spot.SpotFreq = SpotText::kHzValue(Vb::Val(f[1]));
    setText(spot.DxCall, f[2]);
    // The time field ends in "Z"; the spot's time is its four digits.
    setText(spot.SpotTimeText, f[4].left(4));
    spot.SpotTimeNumber = Vb::Fix32(Vb::Val(spot.SpotTimeText));
    setText(spot.Spotter, f[8].mid(1, f[8].size() - 2));
    spot.SpotComment.truncate(0);
    spot.SpotComment.append(f[6]);
    spot.SpotComment.append(u' ');
    spot.SpotComment.append(f[7]);
    setText(spot.OriginNode, u"ZZ9TPZ");
    spot.SpotterIsSkimmer = spot.Spotter.endsWith(u'#');
    return true;
}
} // namespace

bool parse(QStringView line, QStringView NodeType, CurrentSpot &spot)
{
    spot.reset();
    spot.SpotFreq = SpotText::kHzValue(RoundTo(Vb::Val(line.left(10)), 1));
    if (NodeType == u"TPZ")
        return parseTpz(line, spot);

    // p: 1-based column of the hyphen before the year.
    const qsizetype idx = line.indexOf(u"-2", 27);
    if (idx < 0)
        return false;
    const qsizetype p = idx + 1;
    const qsizetype c = NodeType == u"WIN" ? 10 : 11;
    const qsizetype callLength = p - 17;
    if (callLength < 0 || p + 12 - 1 > line.size())
        return false;
    setText(spot.DxCall, line.mid(c - 1, callLength).trimmed());
    setText(spot.SpotDate, line.mid(p - 7, 11));
    // Nodes write a one-digit day with a blank in front.
    if (!spot.SpotDate.isEmpty() && spot.SpotDate.front() == u' ')
        spot.SpotDate[0] = u'0';
    setText(spot.SpotTimeText, line.mid(p + 5, 4));
    spot.SpotTimeNumber = Vb::Fix32(Vb::Val(spot.SpotTimeText));
    QStringView rest = line.mid(p + 11);

    const qsizetype q = rest.lastIndexOf(u'<');
    if (q < 0)
        return true; // no spotter: the acceptance drops the spot
    QStringView spotter = rest.mid(q + 1);
    if (!spotter.isEmpty())
        spotter.chop(1);
    setText(spot.Spotter, spotter);
    if (NodeType == u"CLX")
        spot.Spotter = spot.Spotter.toUpper();
    spot.SpotterIsSkimmer = spot.Spotter.endsWith(u'#');
    rest = rest.left(q);
    if (rest.isEmpty() || rest.back() != u' ') {
        setText(spot.SpotComment, trimmedLeft(rest));
        spot.DxCountry.truncate(0);
        return true;
    }
    const QStringView token = DxDeParser::TrailingToken(rest);
    const QStringView comment = rest.chopped(token.size());
    setText(spot.SpotComment,
            spot.SpotterIsSkimmer ? trimmedRight(comment) : comment.trimmed());
    QStringView cty = token.trimmed();
    if (cty.startsWith(u'+'))
        cty = cty.mid(1);
    setText(spot.DxCountry, cty);
    return true;
}

} // namespace ShDxLine

// ---------------------------------------------------------------------------
// The listing on the spot road

namespace {
QString decimalText(double v)
{
    return QString::number(v, 'g', 15);
}
} // namespace

double Spots::timeOfDaySeconds() const
{
    return program_.clock().nowLocal().time().msecsSinceStartOfDay() / 1000.0;
}

double Spots::secondsSinceRequest() const
{
    double d = timeOfDaySeconds() - listing.ShDxRequestTime;
    // A request made before midnight and answered after it.
    if (d < 0)
        d += 86400;
    return d;
}

void Spots::beginListing(int slot, double latency)
{
    listing.recreate(slot);
    listing.ShDxLatency = latency;
    missedFrame.show(0, decimalText(latency));
    missedFrame.show(3, QString::number(latency - double(listing.CommandLatency), 'f', 2));
    listing.ShDxLineTotal = 1;
}

bool Spots::ShDxReplyLine(const QString &line, const SpotSlotContext &ctx)
{
    if (line.startsWith(QLatin1String("QV11^")))
        return false;
    NodeLink &link = program_.nodeLink();
    if (ctx.slot < 0 || ctx.slot >= int(link.Slots.size()))
        return false;
    NodeSlot &ns = link.Slots[size_t(ctx.slot)];
    finishCommandLatency(line, ctx);
    const auto atPrompt = [&] {
        PromptSlot ps{ns.NodeType, ns.NodePromptText, ns.NodePromptLen, ns.SlotLoggedIn};
        const bool prompt = RcvdPrompt(line, ps);
        ns.SlotLoggedIn = ps.SlotLoggedIn;
        return prompt;
    };

    if (ns.ShDxListingActive) {
        if (atPrompt()) {
            endListing(ns, ctx);
            return true;
        }
    } else if (line.contains(QLatin1String("*** no records found"))) {
        ns.ShDxListingActive = true;
        listing.recreate(ctx.slot);
        return false;
    } else if (!ns.ShDxListingDone && ctx.NodeType == u"DXS" && atPrompt()) {
        // DX Spider runs its history commands in a subprocess: the prompt
        // may come before any listing line, alone for an empty history, or
        // a moment before the lines. The request is over, and what still
        // comes is collected until the node goes quiet or prompts again.
        ns.ShDxListingDone = true;
        ns.ShDxPromptFirst = true;
        lateListingSlot_ = ctx.slot;
        lateListingTimer_.setInterval(kLateListingWaitMs);
        lateListingTimer_.restart();
        return false;
    }

    if (program_.nodeUsers().DirListing)
        return false;
    if (!ShDxLine::isListingLine(line, ctx.NodeType))
        return false;
    link.LineHandled = true;
    if (ns.ShDxListingDone && !ns.ShDxPromptFirst)
        return true;
    ++listing.ShDxLineTotal;
    if (!ns.ShDxListingActive) {
        ns.ShDxListingActive = true;
        beginListing(ctx.slot, std::round(secondsSinceRequest() * 10) / 10);
    }
    keepLateListingOpen(ns, ctx.slot);
    // A listing that started on another slot has taken the buffer: this
    // slot's remaining lines are dropped rather than mixed into it.
    if (listing.bufferSlot == ctx.slot)
        listing.store(line);
    return true;
}

bool Spots::listingAwaited(int slot) const
{
    const NodeLink &link = program_.nodeLink();
    if (slot < 0 || slot >= int(link.Slots.size()))
        return false;
    const NodeSlot &ns = link.Slots[size_t(slot)];
    return !ns.ShDxListingDone || (ns.ShDxPromptFirst && lateListingSlot_ == slot);
}

void Spots::keepLateListingOpen(const NodeSlot &ns, int slot)
{
    if (ns.ShDxPromptFirst && lateListingSlot_ == slot) {
        // No prompt closes a listing that came after its prompt: the node's
        // pause does.
        lateListingTimer_.setInterval(kLateListingQuietMs);
        lateListingTimer_.restart();
    }
}

void Spots::endListing(NodeSlot &ns, const SpotSlotContext &ctx)
{
    missedFrame.show(1, QString::number(listing.ShDxLineTotal));
    ProcessSpotBuffer(ctx);
    program_.display().sortedViews().sort(QString());
    ns.ShDxListingActive = false;
    program_.nodeLink().ShDxReplyActive = false;
    ns.ShDxListingDone = true;
    ns.ShDxPromptFirst = false;
}

void Spots::lateListingQuiet()
{
    lateListingTimer_.setEnabled(false);
    NodeLink &link = program_.nodeLink();
    const int s = lateListingSlot_;
    if (s < 1 || s >= int(link.Slots.size()))
        return;
    NodeSlot &ns = link.Slots[size_t(s)];
    if (!ns.ShDxPromptFirst)
        return;
    if (!ns.ShDxListingActive) {
        // Nothing came after the prompt: the history was empty.
        ns.ShDxPromptFirst = false;
        link.ShDxReplyActive = false;
        return;
    }
    // The replay works on the slot of the line being handled, as it would
    // at the prompt; the tick has no line, so the slot is set for it.
    const int current = link.CurrentSlot;
    link.CurrentSlot = s;
    SpotSlotContext ctx;
    if (SpotLines::context(program_, ctx))
        endListing(ns, ctx);
    link.CurrentSlot = current;
}

void Spots::finishCommandLatency(const QString &line, const SpotSlotContext &ctx)
{
    if (latencySlot_ < 0 || ctx.slot != latencySlot_)
        return;
    NodeSlot &ns = program_.nodeLink().Slots[size_t(ctx.slot)];
    // Only the prompt tells that the node has done the command; the test
    // leaves the slot's login state as it is.
    PromptSlot ps{ns.NodeType, ns.NodePromptText, ns.NodePromptLen, ns.SlotLoggedIn};
    if (!RcvdPrompt(line, ps))
        return;
    latencySlot_ = -1;
    double d = timeOfDaySeconds() - executeStartedAt_;
    if (d < 0) // pressed before midnight, answered after it
        d += 86400;
    listing.CommandLatency = float(d);
    missedFrame.show(2, QString::number(d, 'f', 2));
}

void Spots::QV11_SpotsOthers(const QString &line, const SpotSlotContext &ctx)
{
    NodeLink &link = program_.nodeLink();
    if (ctx.slot < 0 || ctx.slot >= int(link.Slots.size()))
        return;
    NodeSlot &ns = link.Slots[size_t(ctx.slot)];
    if (!ns.SlotLoggedIn || !listingAwaited(ctx.slot))
        return;
    ++listing.ShDxLineTotal;
    link.LineHandled = true;
    if (!ns.ShDxListingActive) {
        ns.ShDxListingActive = true;
        const double d = secondsSinceRequest();
        beginListing(ctx.slot, d < 10 ? std::round(d * 100) / 100 : std::round(d * 10) / 10);
    }
    keepLateListingOpen(ns, ctx.slot);
    if (listing.bufferSlot == ctx.slot)
        listing.store(line);
}

void Spots::ParseShDxLine(QStringView line, const SpotSlotContext &ctx)
{
    if (!ShDxLine::parse(line, ctx.NodeType, current))
        return;
    DisplayDx(ctx);
    current.ClearSpotFields();
}

void Spots::ProcessSpotBuffer(const SpotSlotContext &ctx)
{
    outlets_.setDxPaneHidden(true);
    auto &buf = listing.ShDxReplyBuffer;
    // The buffer belongs to the slot whose listing it collected.
    const bool ours = listing.bufferSlot == ctx.slot;
    bool qv11 = false;
    for (int i = 1; i <= 100; ++i) {
        if (!buf[size_t(i)].isEmpty()) {
            qv11 = buf[size_t(i)].startsWith(QLatin1String("QV11"));
            break;
        }
    }
    NodeLink &link = program_.nodeLink();
    SpotSlotContext replay = ctx;
    replay.ShDxReplyActive = link.ShDxReplyActive;
    const int q = link.QuerySlot;
    const bool qvzOrder = q >= 0 && q < int(link.Slots.size())
                          && link.Slots[size_t(q)].NodeType == QLatin1String("QVZ");
    if (ours) {
        if (qvzOrder) {
            // Corvane lists the newest spot first: replay in arrival order.
            for (int i = 100; i >= 1; --i)
                if (!buf[size_t(i)].isEmpty())
                    ParseQv11Spot(buf[size_t(i)], replay);
        } else {
            for (int i = 1; i <= 100; ++i) {
                const QString &entry = buf[size_t(i)];
                if (entry.isEmpty())
                    continue;
                if (qv11)
                    ParseQv11Spot(entry, replay);
                else if (entry.size() > 74)
                    ParseShDxLine(entry, replay);
            }
        }
    }

    Form1 &f = program_.form1();
    const int alarm = program_.display().BandsLoaded;
    QLabel *counter = f.lblBand[alarm];
    if (counter && counter->isVisible() && f.SelectedAlert && f.SelectedAlert->isChecked()) {
        if (f.SSTab1)
            f.SSTab1->setCurrentIndex(5);
        if (QRadioButton *b = f.optBand[alarm])
            b->setChecked(true);
    }
    program_.display().sortedViews().sort(QString());
    outlets_.UnlockDxDisplay(false);
}
