/*
 * Turns the page's band/mode boxes into filter commands for a node, and a node's report line back
 * into a mode, ticks and a caption. Both directions pick the dialect by node type: "DXS", "QVZ",
 * or the comma-list form for any other. No state is kept between calls: boxes, names and band mask
 * come in as arguments, and a TellPlan or Reply goes back for the caller to apply. Worded reports
 * are matched by box name, so read needs the names of the dialect the node speaks.
 */
#include "filters/bandmodefilter.h"
#include "platform/vbruntime.h"

namespace BandModeFilter {
namespace {

using BandModeNames::FirstBox;
using BandModeNames::LastBox;

constexpr int kContestHfMask = 64852; // every band hidden but 160, 80, 40, 20, 15 and 10
constexpr int kNoVhfMask = 64511;     // above it: 6, 2, 1, 70, MW and 4 all hidden
constexpr int kFourMetreBit = 32768;

// Boxes 31..61 are bits 0..30 of the first number, boxes 62..75 bits 0..13 of the second. The bit
// is added, not or-ed, so a box may be set only once per mask; a second call would carry into the
// next bit.
void setBit(Mask &m, int k)
{
    if (k <= 61)
        m.first += qint64(1) << (k - 31);
    else
        m.second += qint64(1) << (k - 62);
}

struct Keywords
{
    QString k1, k2, kp, kr;
};

const Keywords &arcKeywords()
{
    static const Keywords k{QStringLiteral("DX BandMode Filter set "), QStringLiteral("DX Spot Bandmode Filter set "),
                            QStringLiteral("Pass:"), QStringLiteral("Reject:")};
    return k;
}

const Keywords &spiderKeywords()
{
    static const Keywords k{QStringLiteral(" filter5 reject on"), QStringLiteral(" filter5 reject  not on"),
                            QStringLiteral(" not on "), QStringLiteral(" on ")};
    return k;
}

QString clusterCaption(const QString &node, const QString &text)
{
    return QStringLiteral("Cluster ") + node + text;
}

Reply commonReport(bool spider, const QString &line, const Names &names, const QString &node)
{
    const Keywords &kw = spider ? spiderKeywords() : arcKeywords();
    Reply r;
    if (!line.startsWith(kw.k1) && !line.startsWith(kw.k2))
        return r;
    r.handled = true;
    r.tail = true;
    Ticks ticks{};
    QString rest = line;
    QString separator = QStringLiteral(",");
    // Pass must be tried first: the Spider pass keyword " not on " contains the reject keyword "
    // on ", so the other order would read a pass filter as a reject one.
    if (line.indexOf(kw.kp, 9, Qt::CaseInsensitive) >= 0) {
        r.pass = true;
        r.caption = clusterCaption(node, QStringLiteral(" Filter Set to Pass \"checked\" frequency ranges"));
        if (spider) {
            // The pass opening is 23 characters and a space follows, so the first name starts at
            // 24. The reject opening has 18, hence 19 below.
            rest = line.mid(24);
            separator = QStringLiteral(" and not on ");
        }
    } else if (line.indexOf(kw.kr, 9, Qt::CaseInsensitive) >= 0) {
        r.pass = false;
        r.caption = clusterCaption(node, QStringLiteral(" Filter Set to Reject \"checked\" frequency ranges"));
        if (spider) {
            rest = line.mid(19);
            separator = QStringLiteral(" or on ");
        }
    } else {
        // With neither keyword the filter is off, which the page shows as Reject with no box
        // ticked.
        r.pass = false;
        r.caption = clusterCaption(node, QStringLiteral(" Filter Set to Off"));
        r.ticks = ticks;
        return r;
    }
    if (!spider) {
        // Skips the colon and the one character after it. Names are compared untrimmed, so one
        // more space would spoil the first match.
        const qsizetype colon = line.indexOf(u':', 9);
        if (colon >= 0 && colon < line.size() - 1)
            rest = line.mid(colon + 2);
    }
    for (;;) {
        const qsizetype s = rest.indexOf(separator);
        const QString item = (s < 0 ? rest : rest.left(s)).toUpper();
        // Empty names are skipped, or an empty item between two separators would tick the nameless
        // boxes. Box 75 is left to the fixed report names below.
        for (int k = FirstBox; k < LastBox; ++k)
            if (!names[size_t(k - FirstBox)].isEmpty() && names[size_t(k - FirstBox)].toUpper() == item)
                ticks[size_t(k - FirstBox)] = true;
        if (item == u"MW-MW" || item == u"SHF")
            ticks[size_t(LastBox - FirstBox)] = true;
        if (s < 0)
            break;
        // A trailing separator, as in "20-CW,", leaves nothing here and ends the loop.
        rest = rest.mid(s + separator.size());
        if (rest.isEmpty())
            break;
    }
    r.ticks = ticks;
    return r;
}

// The leading number of a mask part, when it is a whole number a mask can hold.
std::optional<qint64> maskNumber(const QString &part, int bits)
{
    const double v = Vb::Val(part);
    // The range is tested before the conversion, since converting a double that qint64 cannot hold
    // is undefined. With 31 bits the largest number accepted is 2147483647; 1.5 fails the last
    // test.
    if (v < 0 || v >= double(qint64(1) << bits) || v != double(qint64(v)))
        return std::nullopt;
    return qint64(v);
}

}

// Hidden segments end up rejected in either mode: Pass leaves them out of the passed list, and
// Reject adds each hidden box that has a name. In a Corvane mask their bits are set.
TellPlan tell(const QString &nodeType, bool pass, const Boxes &boxes, int dxBandMask)
{
    const bool spider = nodeType == u"DXS";
    const bool corvane = nodeType == u"QVZ";
    TellPlan plan;
    QString text;
    Mask m;
    if (spider)
        plan.texts << QStringLiteral("clear/spots 5");
    for (int k = FirstBox; k <= LastBox; ++k) {
        const Box &b = boxes[size_t(k - FirstBox)];
        const bool hidden = !b.visible;
        if (spider) {
            if ((pass && !hidden && b.ticked) || (!pass && ((!hidden && b.ticked) || (hidden && !b.name.isEmpty())))) {
                if (text.isEmpty())
                    text = (pass ? QStringLiteral("Reject/Spots 5 not on ") : QStringLiteral("Reject/Spots 5 on "))
                           + b.name;
                else
                    text += (pass ? QStringLiteral(" and not on ") : QStringLiteral(" or on ")) + b.name;
            }
        } else if (corvane) {
            // A set bit rejects, so Pass sets the bits of the boxes that are not ticked. With box
            // 31 alone shown and ticked the command carries 2147483646/16383.
            if (pass) {
                if (hidden || !b.ticked)
                    setBit(m, k);
            } else if (hidden) {
                setBit(m, k);
            } else if (b.ticked) {
                setBit(m, k);
                // Boxes 71 and 75 carry a second bit when ticked, above the fourteen box bits: 71
                // adds 512 + 32768, 75 adds 8192 + 16384. The reader ignores these extra bits.
                if (k == 71)
                    m.second += 32768;
                else if (k == 75)
                    m.second += 16384;
            }
        } else if ((!hidden && b.ticked) || (!pass && hidden && !b.name.isEmpty())) {
            text += b.name + u',';
        }
    }
    if (spider) {
        if (!pass) {
            QString slot3;
            // The contest mask 64852 is itself above 64511, so it has to be tested first.
            if (dxBandMask == kContestHfMask)
                slot3 = QStringLiteral("reject/spots 3 not on contesthf");
            else if (dxBandMask > kNoVhfMask)
                slot3 = QStringLiteral("reject/spots 3 not on hf");
            else
                slot3 = QStringLiteral("clear/spots 3");
            plan.texts << slot3 + QStringLiteral("\r\n");
        }
        if (!text.isEmpty())
            plan.texts << text;
        return plan;
    }
    plan.updatingCaption = true;
    if (corvane) {
        plan.texts << QStringLiteral("SET/DXBM %1/%2").arg(m.first).arg(m.second);
    } else if (text.isEmpty()) {
        plan.texts << QStringLiteral("set/filter dxbm/off");
    } else if (pass) {
        // The list ends in a comma here, so the added name is an item of its own: "20-cw,4-MTR".
        // Below 32768 bit 15 is clear, so that band is not hidden.
        if (dxBandMask < kFourMetreBit)
            text += QStringLiteral("4-MTR");
        plan.texts << QStringLiteral("set/filter dxbm/pass ") + text;
    } else {
        plan.texts << QStringLiteral("set/filter dxbm/reject ") + text;
    }
    return plan;
}

Reply read(const QString &nodeType, const QString &line, const Names &names, const QString &nodeCall)
{
    if (nodeType == u"QVZ" && line.contains(u'/')) {
        static const QString prefix = QStringLiteral("BandMode Filter set to ");
        Reply r;
        // Any other line with a "/" is no report and leaves the page alone.
        if (!line.startsWith(prefix))
            return r;
        const QStringList parts = line.mid(prefix.size()).split(u'/');
        const std::optional<qint64> first = maskNumber(parts.value(0), 31);
        const std::optional<qint64> second = maskNumber(parts.value(1), 16);
        if (!first || !second) {
            r.malformed = true;
            return r;
        }
        // A clear bit is a passed segment and so a tick: a first number of 1 unticks box 31 and
        // ticks 32..61.
        Ticks ticks{};
        for (int i = 0; i <= 30; ++i)
            ticks[size_t(i)] = ((*first >> i) & 1) == 0;
        for (int i = 0; i <= 13; ++i)
            ticks[size_t(62 + i - FirstBox)] = ((*second >> i) & 1) == 0;
        r.pass = true;
        r.ticks = ticks;
        r.tail = true;
        return r;
    }
    if (nodeType == u"DXS") {
        // This answer and the next carry neither mode nor ticks, so the page keeps its boxes as
        // they are.
        if (line.contains(QLatin1String("spots Filter 5 deleted"), Qt::CaseInsensitive)) {
            Reply r;
            r.tail = true;
            r.caption = clusterCaption(nodeCall, QStringLiteral(" Filter Set to Off"));
            return r;
        }
        if (line.contains(QLatin1String("Filter 5 updated "), Qt::CaseInsensitive)) {
            Reply r;
            r.tail = true;
            r.caption = clusterCaption(nodeCall, QStringLiteral(" Filter Updated"));
            return r;
        }
        return commonReport(true, line, names, nodeCall);
    }
    return commonReport(false, line, names, nodeCall);
}

QString unknownCaption() { return QStringLiteral("Cluster Frequency Filter Settings Unknown."); }
QString needsUpdatingCaption() { return QStringLiteral("Cluster needs updating - Press \"Tell Cluster\""); }
QString updatingCaption() { return QStringLiteral("Updating Cluster"); }
QString askingCaption() { return QStringLiteral("Asking Node"); }

}
