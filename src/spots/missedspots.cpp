/*
 * Turns a filled-in Request into the one line of text a given node type understands; it sends
 * nothing and keeps no state. build chooses the dialect, takes the frequency and spotter-country
 * clauses from their own functions, and joins them with the call into one condition. bandSuffix
 * and bandOfCaption serve the one-band request instead, and normaliseGetNr the number box. Typed
 * numbers are read through Vb::Val, so edges compare by value and not by spelling.
 */
#include "spots/missedspots.h"
#include "platform/vbruntime.h"

namespace MissedSpots {

const std::array<DefaultEdge, 15> kDefaultEdges{{
    {1800, 2000}, {3500, 4000}, {5260, 5405}, {7000, 7300}, {10100, 10150},
    {14000, 14350}, {18068, 18168}, {21000, 21450}, {24890, 24990}, {28000, 29700},
    {50000, 54000}, {144000, 148000}, {220000, 224000}, {420000, 450000}, {500000, 21000000},
}};

namespace {
QString decimalText(double v)
{
    // Fifteen digits keep large edges out of exponent form: at the default precision of six,
    // 21000000 would come out as 2.1e+07.
    return QString::number(v, 'g', 15);
}
QString range(const QString &lo, const QString &hi)
{
    return QStringLiteral("(freq>") + lo + QStringLiteral("and freq<") + hi + u')';
}
// A prefix of the country file goes into a node command only when it cannot
// change the command's shape.
bool safePrefix(const QString &p)
{
    if (p.isEmpty())
        return false;
    for (QChar c : p)
        if (c < u' ' || c == u'\'' || c == u'(' || c == u')' || c.unicode() == 127)
            return false;
    return true;
}
} // namespace

Request defaultRequest()
{
    Request r;
    r.n = QStringLiteral("100");
    r.HistoryCommand = QStringLiteral("sh/dx");
    for (size_t i = 0; i < r.rows.size(); ++i) {
        BandRow &row = r.rows[i];
        // Text and tag start equal, which lets neighbouring rows join in frequencyClause until an
        // edge is edited.
        row.low = row.lowTag = QString::number(kDefaultEdges[i].low);
        row.high = row.highTag = QString::number(kDefaultEdges[i].high);
    }
    return r;
}

// Neighbouring ticked rows merge into one range when the edges between them are at their defaults,
// which shortens the clause but also takes in the gap. With rows 0, 1 and 3 ticked at defaults,
// row 1 stretches 1800 to 2000 into 1800 to 4000, unticked row 2 clears joinable, and row 3 opens
// a second range, 7000 to 7300.
QString frequencyClause(const std::array<BandRow, 15> &rows)
{
    QString F;
    QStringList orParts;
    QString L;
    bool joinable = false;
    for (const BandRow &row : rows) {
        if (!row.ticked || !row.shown) {
            joinable = false;
            continue;
        }
        const double lo = Vb::Val(row.low);
        const double hi = Vb::Val(row.high);
        const QString hiText = decimalText(hi);
        const bool lowAtDefault = lo == Vb::Val(row.lowTag);
        if (F.isEmpty()) {
            L = decimalText(lo);
            F = range(L, hiText);
        } else if (lowAtDefault && joinable) {
            // The open range grows to this row's high edge.
            if (orParts.isEmpty())
                F = range(L, hiText);
            else
                orParts.last() = QStringLiteral("or ") + range(L, hiText);
        } else {
            L = decimalText(lo);
            orParts << QStringLiteral("or ") + range(L, hiText);
        }
        joinable = hi == Vb::Val(row.highTag);
    }
    return F + orParts.join(QString());
}

QString spotterCountryClause(const SpotterCountrySelection &countries)
{
    if (!countries.valid)
        return {};
    // Reject tests need "and": with "or", two different prefixes would let every country through,
    // as each country differs from at least one of them.
    const QString op = countries.pass ? QStringLiteral("=") : QStringLiteral("<>");
    const QString joint = countries.pass ? QStringLiteral("or") : QStringLiteral("and");
    QString S;
    for (const QString &p : countries.prefixes) {
        if (!safePrefix(p))
            continue;
        const QString test = QStringLiteral("(spottercty") + op + u'\'' + p + QStringLiteral("')");
        if (S.isEmpty())
            S = test;
        else
            S += joint + u' ' + test;
    }
    return S;
}

Command build(const Request &r)
{
    const QString &t = r.NodeType;
    const QString plain = QStringLiteral("sh/dx/") + r.n;
    // The default count of 100 therefore goes out as 99 on these nodes.
    if (t == u"CLX" || t == u"WIN")
        return {Command::Specific, Vb::Val(r.n) > 99 ? QStringLiteral("sh/dx/99") : plain};
    if (t == u"DXN")
        return {Command::Specific, plain};
    if (t == u"TPZ")
        return {Command::AsIs, QStringLiteral("sh/dx ") + r.n};

    const QString F = r.byFrequency ? frequencyClause(r.rows) : QString();
    const QString S = r.bySpotterCty ? spotterCountryClause(r.countries) : QString();
    const QString call = r.byCall ? r.call : QString();

    if (t == u"DXS" || t == u"QVZ") {
        // These nodes apply the user's own filter ("My Filter") themselves.
        QString command = r.bySpotterCty ? r.HistoryCommand + u'/' + r.n : plain;
        if (r.byCall && !call.isEmpty())
            command += u' ' + call;
        return {Command::Specific, command};
    }

    // The outer double brackets are added last, so each joint closes one group and opens the next,
    // and the "or" parts of F stay inside their own group.
    QString W = F;
    if (!S.isEmpty())
        W = W.isEmpty() ? S : W + QStringLiteral(") and (") + S;
    if (!call.isEmpty())
        W = W.isEmpty() ? QStringLiteral(" dx='") + call + u'\''
                        : W + QStringLiteral(")and (dx='") + call + u'\'';
    // The limit applies to the clause alone, not the whole command: 244 characters still go out.
    if (W.size() >= 245)
        return {Command::TooLong, W};
    if (W.isEmpty())
        return {Command::Specific, plain};
    return {Command::Specific, plain + QStringLiteral(" where ((") + W + QStringLiteral("))")};
}

QString bandSuffix(QStringView band, QStringView NodeType, QStringView call)
{
    const bool qvz = NodeType == u"QVZ";
    const bool dxs = NodeType == u"DXS";
    struct Special { const char16_t *band, *qvz, *dxs, *other; };
    static const Special specials[] = {
        {u"1", u"/20 220", u"/20 on 218000-230000", u"/20 218-230"},
        {u"MW", u"/20 2000", u"/20 on 900000-11000000", u"/20 900000-11000000"},
        {u"60", u"/20 60", u"/20 on 5200-5500", u"/20 5200-5500"},
        {u"70", u"/20 70", u"/20 on 420000-450000", u"/20 70"},
        {u"80", u"/20 80", u"/20 on 80m", u"/20 3"},
        {u"4", u"/20 4", u"/20 on 4m", u"/20 70000-70650"},
    };
    // Bands are matched whole, so "40" does not hit the entry "4" and takes the general form
    // below: "/20 on 40m" for DXS.
    for (const Special &s : specials)
        if (band == QStringView(s.band))
            return QString::fromUtf16(qvz ? s.qvz : dxs ? s.dxs : s.other);
    const QString b = band.toString();
    if (qvz)
        return call.isEmpty() ? QStringLiteral("/20 ") + b
                              : QStringLiteral("/20 ") + call.toString() + u' ' + b;
    if (dxs)
        return QStringLiteral("/20 on ") + b + u'm';
    return QStringLiteral("/20 ") + b;
}

QString bandOfCaption(const QString &caption)
{
    const qsizetype blank = caption.indexOf(u' ');
    return blank >= 0 ? caption.mid(blank + 1) : caption.mid(4);
}

QString normaliseGetNr(const QString &text)
{
    QString t = text;
    // A rewritten text is checked again until it stays the same: "007" becomes "7" in the first
    // round and the second confirms it.
    for (int round = 0; round < 4; ++round) {
        QString next = t;
        const double v = Vb::Val(next);
        if (v > 100)
            next = QStringLiteral("100");
        else if (v < 0)
            next = QStringLiteral("0");
        next = decimalText(Vb::Val(next));
        if (next == t)
            break;
        t = next;
    }
    return t;
}

} // namespace MissedSpots
