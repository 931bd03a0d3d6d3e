/*
 * Builds the "^"-separated status report and turns the server's reply into a set of decisions,
 * without touching socket, window or settings. The caller passes local values in as plain structs;
 * evaluate splits the reply by position, compares each part with its local counterpart and returns
 * texts, flags and updated try times. How many fields arrive decides which parts are read, and
 * values that did not arrive stay unset in their optionals.
 */
#include "updates/versionreply.h"
#include "platform/vbruntime.h"
#include <cmath>

namespace VersionReply {

namespace {
QString flag(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }
// Each item is followed by a comma, the last one too: A and B give "A,B,", and an empty list gives
// an empty field.
QString commaList(const QStringList &items)
{
    QString out;
    for (const QString &s : items)
        out += s + QLatin1Char(',');
    return out;
}
// A server number as a whole count; a field the server filled with text or
// nonsense reads as 0 instead of wrapping round.
int wholeNumber(const QString &field)
{
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is checked
    // before the cast because converting a double that does not fit an int is undefined.
    const double v = Vb::roundHalfEven(Vb::Val(field));
    if (!std::isfinite(v) || v < 0 || v > 2147483647.0)
        return 0;
    return int(v);
}
} // namespace

QString VersionReport(const Status &s)
{
    // Position is the meaning here, so the order must stay. The empty first field makes the text
    // start with "^", which puts ownCall at field 2; the program version goes out twice, as fields
    // 6 and 16.
    const QStringList fields = {QString(),
                                QStringLiteral("QVY"),
                                s.ownCall,
                                commaList(s.slotCalls),
                                commaList(s.slotNodes),
                                commaList(s.slotTypes),
                                s.ProgramVersion,
                                flag(s.ShowLotw),
                                QString::number(s.LotwListSize),
                                flag(s.bearingOrDistance),
                                QString::number(s.StateCount),
                                s.BandCtyFilterSeen ? QStringLiteral("Y") : QStringLiteral("."),
                                s.BandTimeFilterOn ? QStringLiteral("Y") : QStringLiteral("."),
                                QString::number(s.NodeListVersion),
                                QString::number(s.EqslCount),
                                flag(s.ShowEqsl),
                                s.ProgramVersion};
    return fields.join(QLatin1Char('^'));
}

bool isGreeting(const QString &text) { return text.startsWith(Greeting); }

bool isNewer(const QString &candidate, const QString &programVersion)
{
    return Vb::Val(programVersion) < Vb::Val(candidate);
}

QString nextPort(const QString &port)
{
    // Alternates between two ports; a value other than 7388, even an empty one, leads to 7388.
    return port == u"7388" ? QStringLiteral("9001") : QStringLiteral("7388");
}

std::optional<QString> noticeVersion(const QString &line)
{
    if (!line.contains(NoticeKey))
        return std::nullopt;
    QString version = line.right(line.size() - NoticeKey.size());
    // Removes the word and the one character after it: "Beta 3.1" becomes "3.1".
    if (version.startsWith(u"Beta"))
        version = version.mid(5);
    return version;
}

namespace {
struct Offer
{
    bool offered = false;
    bool autoStart = false;
    QString text;
};
// A list is offered when the server's count is larger than the local one
// and is not the count the local list was loaded at; an automatic download
// waits 300 seconds after the last one it started (lastTry is updated).
Offer offerList(int server, const QString &serverText, int localSize, int stamp, bool autoOn, double now,
                long &lastTry)
{
    Offer o;
    // With 900 local entries and a server count of 1000, a stamp of 1000 means no offer, while a
    // stamp of 950 gives the text "900  -> 1000".
    if (server <= localSize || server == stamp)
        return o;
    o.offered = true;
    o.text = QString::number(localSize) + QStringLiteral("  -> ") + serverText;
    // Times count from midnight and start again at 0, hence the absolute difference: a try at
    // 86000 and a reply at 100 lie 85900 apart and pass. A plain difference would be negative and
    // block downloads for most of the new day.
    if (autoOn && std::fabs(now - double(lastTry)) > 300.0) {
        lastTry = long(Vb::roundHalfEven(now));
        o.autoStart = true;
    }
    return o;
}
} // namespace

Outcome evaluate(const QString &reply, const Local &l)
{
    Outcome o;
    o.LotwAutoTryTime = l.LotwAutoTryTime;
    o.EqslAutoTryTime = l.EqslAutoTryTime;
    const QStringList f = reply.split(QLatin1Char('^'));
    // Fields 5 and 7 are read below without further checks, which this minimum length allows. The
    // try times were copied beforehand, so a refused reply hands them back unchanged.
    if (f.size() < 11) {
        o.refused = true;
        return o;
    }
    // From 14 fields on, field 11 is the address and field 12 the version. With exactly 13 the
    // version moves to field 11 and there is no address; with 11 or 12 both stay unset.
    if (f.size() >= 14) {
        o.ServerNodeListVersion = wholeNumber(f[12]);
        o.NodeListUrl = f[11];
    } else if (f.size() == 13) {
        o.ServerNodeListVersion = wholeNumber(f[11]);
    }

    o.latestVersion = f[5];
    bool readable = false;
    f[5].trimmed().toDouble(&readable);
    o.versionReadable = readable;
    o.newerProgram = isNewer(f[5], l.ProgramVersion);
    o.programVersionText = o.newerProgram ? l.ProgramVersion + QStringLiteral("  -> ") + f[5] : f[5];

    o.ctyDatOutOfDate = !l.CtyDatCurrent;
    o.statesOutOfDate = l.StateCount < 65;
    o.stateText = o.statesOutOfDate ? QString::number(l.StateCount) + QStringLiteral("  ->  65")
                                    : QStringLiteral("65");

    if (o.ServerNodeListVersion)
        o.nodeListNewer = l.NodeListVersion < *o.ServerNodeListVersion;

    bool lotwAuto = false;
    if (l.ShowLotw) {
        o.ServerLotwCount = wholeNumber(f[7]);
        const Offer offer = offerList(*o.ServerLotwCount, f[7], l.LotwListSize, l.LotwListStamp, l.AutoLotw,
                                      l.nowSeconds, o.LotwAutoTryTime);
        o.lotwOffered = offer.offered;
        o.lotwText = offer.offered ? offer.text : f[7];
        lotwAuto = offer.autoStart;
    }

    // Replies of 11 to 13 fields carry no eQSL count: the count held stays.
    bool eqslAuto = false;
    if (f.size() >= 14)
        o.ServerEqslCount = wholeNumber(f[13]);
    // A reply of 14 fields updates the eQSL count but is not compared; that takes 15. The larger
    // minimum also guarantees that the optional read below has been set.
    if (l.ShowEqsl && f.size() >= 15) {
        o.eqslCompared = true;
        const Offer offer = offerList(*o.ServerEqslCount, f[13], l.EqslCount, l.EqslListStamp, l.AutoEqsl,
                                      l.nowSeconds, o.EqslAutoTryTime);
        o.eqslOffered = offer.offered;
        // The local count, where the LoTW row shows the server's.
        o.eqslText = offer.offered ? offer.text : QString::number(l.EqslCount);
        eqslAuto = offer.autoStart;
    }
    // Only one download can be named, and eQSL wins when both lists qualify.
    o.autoDownload = eqslAuto ? AutoDownload::Eqsl : lotwAuto ? AutoDownload::Lotw : AutoDownload::None;
    return o;
}

} // namespace VersionReply
