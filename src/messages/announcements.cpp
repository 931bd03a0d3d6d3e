#include "messages/announcements.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclientlinehome.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include <cstring>
#include <string_view>

Announcements::Announcements(Program &program) : program_(program) {}

QString Announcements::foldBlanks(QString text)
{
    // Every run of three or more blanks becomes two, in one pass.
    if (!text.contains(QLatin1String("   ")))
        return text;
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (QChar c : std::as_const(text)) {
        run = c == u' ' ? run + 1 : 0;
        if (run <= 2)
            out.append(c);
    }
    return out;
}

bool Announcements::foldsTo(QStringView text, QStringView folded)
{
    qsizetype j = 0;
    int run = 0;
    for (QChar c : text) {
        run = c == u' ' ? run + 1 : 0;
        if (run > 2)
            continue;
        if (j >= folded.size() || folded[j] != c)
            return false;
        ++j;
    }
    return j == folded.size();
}

QString Announcements::announcementLine(const QString &date, const QString &time, const QString &to,
                                        const QString &from, const QString &text)
{
    QString out = date + QLatin1Char(' ') + time + QLatin1Char(' ')
                  + to.leftJustified(6, QLatin1Char(' '), true) + QLatin1String("  ");
    if (from.size() <= 10)
        out += (from + QLatin1Char(':')).leftJustified(11, QLatin1Char(' '), true) + text;
    else
        out += from + QLatin1Char(':') + text;
    return out;
}

bool Announcements::AnnounceLine(const QString &input)
{
    NodeMessages &m = program_.nodeMessages();
    if (m.liveAnnouncementsWait())
        return false;
    if (input.isEmpty())
        return false;
    NodeLink &nl = program_.nodeLink();
    const QString &type = nl.slot(nl.CurrentSlot).NodeType;
    // The line is read through views: a flood relays the same announcement
    // again and again, and a repeat ends before anything is copied.
    QString prefixed;
    QStringView line = input;
    if (type == QLatin1String("DXN") && line.startsWith(QLatin1String("ALL de "))) {
        prefixed = QLatin1String("To ") + input;
        line = prefixed;
    }
    if (!line.startsWith(QLatin1String("To ")))
        return false;
    const qsizetype p = line.indexOf(QLatin1Char(' '), 3);
    if (p < 0 || line.mid(p + 1, 3) != QLatin1String("de "))
        return false;
    // Without a colon there is no text to show: not an announcement.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const bool arc = type == QLatin1String("ARC");
    const qsizetype senderAt = p + 4;
    qsizetype e = colon;
    if (arc) {
        e = line.indexOf(QLatin1Char(' '), senderAt);
        if (e < 0)
            e = line.indexOf(QLatin1Char(':'), senderAt);
        if (e < 0)
            e = line.size();
    }
    const QStringView sender = CleanCallView(line.mid(senderAt, std::max<qsizetype>(0, e - senderAt)), false);
    // The text follows the first colon (the arrival time put in below comes
    // before it and holds none).
    const QStringView rawText = line.mid(colon + 2);

    // A repeat ends here, before the shown line is dated and built.
    if (sender == PrevAnnCall && foldsTo(rawText, PrevAnnMsg))
        return true;
    const QString to = line.mid(3, p - 3).toString();
    PrevAnnCall = sender.toString();
    PrevAnnMsg = foldBlanks(rawText.toString());
    const QString &text = PrevAnnMsg;
    if (RejectAnn(to, PrevAnnCall, text))
        return true;
    const QString relay = prefixed.isNull() ? input : prefixed;
    QString timed = relay;
    if (!arc) {
        // The arrival time goes into the line, as the node's own would be.
        timed = relay.left(e) + QLatin1Char(' ') + program_.core().timeDate.gmtTime()
                + QLatin1String(" : ") + relay.mid(e + 2);
    }
    const QDateTime utc = program_.clock().nowUtc();
    const QString date = Vb::FormatDate(utc, u"dd-mmm");
    QString time;
    if (const qsizetype q = timed.indexOf(QLatin1Char('<'), 9); q >= 0)
        time = timed.mid(q + 1, 5);
    else
        time = Vb::FormatDate(utc, u"hhnn") + QLatin1Char('Z');
    const QString from = PrevAnnCall;
    const QString shown = announcementLine(date, time, to, from, text);
    LastAnnounceCall = from;
    if (!m.listings.holdLive(shown))
        m.panes().AnnounceTxtUpdate(shown);
    if (program_.core().settings.CommOptions[4])
        LocalClientLines::SendLocal(program_, relay);
    return true;
}

bool Announcements::RejectAnn(const QString &to, const QString &from, const QString &text) const
{
    if (!program_.core().menuTick(QStringLiteral("RejSpots")))
        return false;
    const RejectLists &r = program_.spots().rejects;
    if (r.RejectDxCalls.contains(to))
        return true;
    if (r.RejectSpotters.contains(from))
        return true;
    if (text.isEmpty())
        return false;
    for (const QString &word : r.RejectComments)
        if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

bool Announcements::Ar19Line(const QString &line)
{
    if (line.contains(QLatin1String("AR19^")))
        program_.nodeMessages().panes().AnnounceTxtUpdate(line);
    return false;
}

bool Announcements::TalkThruMode(const QString &line)
{
    if (!line.contains(QLatin1String("Entering Talk-Thru mode.")))
        return false;
    program_.nodeLink().Send(QStringLiteral("/ex"), 0);
    return true;
}

namespace {
// The next "." of a line from a position on. Every displayed spot is
// searched so: the C library's byte search finds the point's byte among the
// bytes of the line's characters, and the character it lies in is checked
// (one of which it is only the high byte is passed over).
qsizetype nextPoint(QStringView line, qsizetype from)
{
    const char *bytes = reinterpret_cast<const char *>(line.utf16());
    const size_t size = size_t(line.size()) * 2;
    for (size_t at = size_t(from) * 2; at < size;) {
        const void *hit = std::memchr(bytes + at, '.', size - at);
        if (!hit)
            return -1;
        const size_t byte = size_t(static_cast<const char *>(hit) - bytes);
        if (line[qsizetype(byte / 2)] == u'.')
            return qsizetype(byte / 2);
        at = byte + 1;
    }
    return -1;
}
} // namespace

bool Announcements::isBandEdge(double freq, QStringView spotLine)
{
    if (freq <= 14000 && (freq == 1800.0 || freq == 3500.0 || freq == 10100.0 || freq == 14000.0))
        return true;
    // The line holds " 18068.0" and the like: one pass over its points
    // instead of one search per edge, each edge compared where a ".0" is.
    static constexpr std::string_view edges[] = {" 18068", " 21000", " 24890", " 28000", " 50000", " 144000"};
    auto endsAt = [spotLine](qsizetype at, std::string_view edge) {
        const qsizetype n = qsizetype(edge.size());
        if (at < n)
            return false;
        for (qsizetype i = 0; i < n; ++i)
            if (spotLine[at - n + i] != QLatin1Char(edge[size_t(i)]))
                return false;
        return true;
    };
    for (qsizetype at = nextPoint(spotLine, 0); at >= 0; at = nextPoint(spotLine, at + 1)) {
        if (at + 1 >= spotLine.size() || spotLine[at + 1] != u'0')
            continue;
        // Every edge ends in 0 but 18068.
        if (at < 1 || (spotLine[at - 1] != u'0' && spotLine[at - 1] != u'8'))
            continue;
        for (std::string_view edge : edges)
            if (endsAt(at, edge))
                return true;
    }
    return false;
}

QString Announcements::bandEdgeNotice(const CurrentSpot &spot)
{
    QString freq = QString::number(spot.SpotFreq, 'f', 1);
    if (freq.endsWith(QLatin1String(".0")))
        freq.chop(2);
    return spot.SpotDate.left(6) + QLatin1Char(' ')
           + QStringLiteral("%1").arg(spot.SpotTimeNumber, 4, 10, QLatin1Char('0'))
           + QLatin1String("Z BoB Dx< ")
           + (spot.Spotter + QLatin1Char(':')).leftJustified(11, QLatin1Char(' '), true) + spot.DxCall
           + QLatin1Char(' ') + freq + QLatin1Char(' ') + spot.SpotComment;
}

bool Announcements::BoBtoAnn(QStringView spotLine)
{
    const CurrentSpot &spot = program_.spots().current;
    if (!isBandEdge(spot.SpotFreq, spotLine))
        return false;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    if (s >= 0 && s < int(nl.Slots.size()) && nl.Slots[size_t(s)].ShDxListingActive)
        return true;
    MessagePanes &panes = program_.nodeMessages().panes();
    LastAnnounceCall = spot.Spotter;
    panes.AnnounceTxtUpdate(bandEdgeNotice(spot));
    LastAnnounceCall = spot.Spotter;
    panes.FindHTML(program_.form1().rtbAnnounce);
    return true;
}
