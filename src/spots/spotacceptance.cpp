#include "spots/spotacceptance.h"
#include "spots/rejectlists.h"
#include "core/callsign.h"
#include "core/settings.h"
#include "spots/spotreferences.h"
#include "spots/spottext.h"
#include <array>

namespace SpotAcceptance {

bool RejectCounty(const CurrentSpot &spot, bool UsaRejectedAtNode)
{
    if (!UsaRejectedAtNode)
        return false;
    const qsizetype slash = spot.DxCall.indexOf(u'/');
    if (slash < 0)
        return false;
    const QStringView suffix = QStringView(spot.DxCall).mid(slash + 1);
    if (suffix == u"QRP" || suffix.size() < 3)
        return false;
    for (QChar c : suffix)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

bool LocalRejectSpot(const CurrentSpot &spot, QStringView NodeType, bool Qv11Seen,
                     bool ClassicSpotNode, CountryFilterView &filter)
{
    if (SpotText::isNodeType(NodeType, u"DXS")) {
        if (Qv11Seen && filter.correctErrorsChecked())
            filter.setCorrectErrorsEnabled(false);
        return false;
    }
    if (SpotText::isNodeType(NodeType, u"ARC")) {
        if (ClassicSpotNode)
            return false;
        if (!filter.correctErrorsEnabled())
            filter.setCorrectErrorsEnabled(true);
    }
    if (!filter.correctErrorsEnabled() || !filter.correctErrorsChecked())
        return false;
    if (spot.SpotterCountry.isEmpty())
        return false;
    if (!filter.dxCtyFilterIsPassList())
        return false;
    return !filter.dxCtyFilterHolds(spot.DxCountry);
}

bool RejectDX(const CurrentSpot &spot, const Settings &settings, const RejectLists &lists,
              QString *toolTip)
{
    if (!settings.ticks.RejSpots)
        return false;
    if (settings.RejectInvalidCountry
        && (spot.DxCountry.isEmpty() || spot.DxCountry == u"QQ" || spot.DxCountry == u"??"))
        return true;
    const QStringView call(spot.DxCall);
    for (const QString &entry : lists.RejectDxCalls) {
        if (entry == spot.DxCall) {
            *toolTip = QStringLiteral("Rejected by DX Call (\"") + entry
                       + QStringLiteral("\") = ");
            return true;
        }
        const qsizetype star = entry.indexOf(u'*');
        if (star < 0)
            continue;
        if (star == 0) {
            const qsizetype n = entry.size() - 1;
            if (call.right(n) == QStringView(entry).right(n))
                return true;
        } else if (call.left(star) == QStringView(entry).left(star)) {
            return true;
        }
    }
    for (const QString &entry : lists.RejectSpotters) {
        if (entry == spot.Spotter) {
            *toolTip = QStringLiteral("Rejected by Call (\"") + entry + QStringLiteral("\")");
            return true;
        }
    }
    const QStringView origin = CleanCallView(spot.OriginNode, false);
    for (const QString &entry : lists.RejectSpotters) {
        if (QStringView(entry) == origin) {
            *toolTip = QStringLiteral("Rejected by Call (\"") + entry + QStringLiteral("\")");
            return true;
        }
    }
    if (spot.SpotComment.isEmpty())
        return false;
    for (const QString &entry : lists.RejectComments) {
        if (spot.SpotComment.contains(entry, Qt::CaseInsensitive)) {
            *toolTip = QStringLiteral("Rejected by Comment (\"") + entry + QStringLiteral("\")");
            return true;
        }
    }
    return false;
}

void TidyComment(QString &comment)
{
    // Runs of these keep at most two in a row. A run is cut only from its
    // third character on, never away, so one run cut can join no others:
    // one pass does for all six what a pass per character would.
    const auto tidied = [](char16_t c) {
        return c == u' ' || c == u'<' || c == u'>' || c == u'(' || c == u')' || c == u'.';
    };
    const qsizetype n = comment.size();
    const QChar *s = comment.constData();
    qsizetype i = 0;
    // Nothing is written until the first character that goes.
    for (int run = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        run = (i > 0 && c == s[i - 1].unicode()) ? run + 1 : 1;
        if (run > 2 && tidied(c))
            break;
    }
    if (i == n)
        return;
    QChar *d = comment.data();
    qsizetype out = i;
    int run = 2;
    for (++i; i < n; ++i) {
        const char16_t c = d[i].unicode();
        run = c == d[out - 1].unicode() ? run + 1 : 1;
        if (run > 2 && tidied(c))
            continue;
        d[out++] = d[i];
    }
    comment.truncate(out);
}

QChar LotwMarkOf(bool lotw, bool eqsl)
{
    if (lotw && eqsl)
        return u'=';
    if (lotw)
        return u'-';
    if (eqsl)
        return u'+';
    return u' ';
}

namespace {
// What the daily log cannot carry, by ASCII code: 1 in any field (control
// characters), 2 in all but the comment (the record's separators).
constexpr std::array<unsigned char, 128> kUnloggable = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 32; ++c)
        t[size_t(c)] = 1;
    t[127] = 1;
    t[size_t(',')] = t[size_t('^')] = t[size_t('~')] = 2;
    return t;
}();

// The characters of field that the daily log cannot carry, as a mask of the
// table's marks.
inline unsigned marksOf(const QString &field)
{
    // No early way out: a spot's fields are short, and a plain pass over
    // them is cheaper than a test per character.
    const QChar *c = field.constData();
    unsigned marks = 0;
    for (qsizetype i = 0, n = field.size(); i < n; ++i) {
        const char16_t u = c[i].unicode();
        marks |= u < 128 ? kUnloggable[u] : 0;
    }
    return marks;
}

template <typename... Fields>
unsigned marksOf(const QString &field, const Fields &...more)
{
    return marksOf(field) | marksOf(more...);
}
} // namespace

bool HasUnloggableText(const CurrentSpot &s)
{
    const unsigned fields =
        marksOf(s.SpotTimeText, s.DxCall, s.Spotter, s.OriginNode, s.LotwMark, s.DxItuZone,
                s.SpotterItuZone, s.DxCqZone, s.SpotterCqZone, s.DxGrid, s.SpotterGrid, s.DxCountry,
                s.SpotterCountry, s.DxState, s.SpotterState, s.SpotterIp);
    return (fields & 3) != 0 || (marksOf(s.SpotComment) & 1) != 0;
}

} // namespace SpotAcceptance
