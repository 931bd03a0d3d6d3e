#include "spots/countrytable.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include <QVarLengthArray>
#include <algorithm>

namespace {
const QString &emptyText()
{
    static const QString empty;
    return empty;
}
constexpr int ErrSubscript = 9;

// A line that ends in ":" is an entity line; the rest are alias lines.
bool hasEntityLine(const QString &text)
{
    for (qsizetype end = text.indexOf(u'\n'), start = 0;; end = text.indexOf(u'\n', start)) {
        const qsizetype stop = end < 0 ? text.size() : end;
        if (stop > start && text.at(stop - 1) == u':')
            return true;
        if (end < 0)
            return false;
        start = end + 1;
    }
}

// The stored prefixes are upper case already, so a letter-case-blind match
// only needs the other text's letters raised, one by one, without a copy.
bool sameUpperCased(const QString &upper, QStringView text)
{
    if (upper.size() != text.size())
        return false;
    const QChar *a = upper.constData();
    const QChar *b = text.constData();
    for (qsizetype i = 0; i < upper.size(); ++i) {
        if (a[i] == b[i])
            continue;
        // Prefixes are ASCII: upper-case those inline, the rest by Unicode.
        const char16_t c = b[i].unicode();
        const char16_t u = c < 128 ? (c >= u'a' && c <= u'z' ? char16_t(c - 32) : c)
                                   : b[i].toUpper().unicode();
        if (a[i].unicode() != u)
            return false;
    }
    return true;
}
}

const QString CountryTable::MarionIslandLine = QStringLiteral(
    "Marion Island:            38:  57:  AF:  -46.88:   -37.72:    -3.0:  ZS8:");

CountryTable::CountryTable(Program &program) : program_(program) {}

int CountryTable::continentIndex(QStringView code)
{
    if (code == u"NA")
        return 0;
    if (code == u"EU")
        return 1;
    if (code == u"AF")
        return 2;
    if (code == u"AS")
        return 3;
    if (code == u"SA" || code == u"AN")
        return 4; // Antarctica shares the South America list
    if (code == u"OC")
        return 5;
    return -1;
}

void CountryTable::failLoad(int line, const QString &why)
{
    program_.core().LogError(QStringLiteral("ReadWLCty"), ErrSubscript,
                             QStringLiteral("Subscript out of range"),
                             QStringLiteral("cty.dat line %1: %2").arg(line).arg(why));
}

void CountryTable::ReadWLCty(const OwnLocation &home)
{
    const QString path = program_.folder().path(QStringLiteral("cty.dat"));
    int err = 0;
    QString text = TextFile::read(path, &err);
    // The file comes with CR LF line ends from the list download, with LF
    // alone from Linux packages and editors: both are read the same way.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A file without a single entity line (an error page saved by a
    // download, a file of another kind) is as good as none, and the user is
    // told so rather than left with empty country columns.
    if (text.isEmpty() || !hasEntityLine(text)) {
        program_.prompter().ask(
            QStringLiteral("The file cty.dat was not found\r\n\r\n"
                           "If you just updated this program, you put the update in the wrong "
                           "directory."),
            MsgButtons::OK, MsgIcon::Critical,
            QStringLiteral("Error #") + QString::number(err) + QStringLiteral(" in Directory ")
                + program_.folder().root());
        return;
    }

    text = std::move(text).toUpper();
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < MinLines)
        return;

    bool rewrite = false;
    if (!text.contains(QLatin1String("ZS8"))) {
        // Marion Island goes in after the last line; a last line without a
        // line end is a real entity and stays.
        if (lines.last().isEmpty())
            lines.last() = MarionIslandLine;
        else
            lines.append(MarionIslandLine);
        rewrite = true;
    }

    Tables next;
    next.names = t_.names; // names are overwritten in place, row by row
    next.ContinentEntityMax = t_.ContinentEntityMax;
    next.CtyFileCurrent = t_.CtyFileCurrent;
    for (auto &list : next.prefixes)
        list.reserve(MaxContinentRows);
    next.rows.reserve(MaxEntities);

    std::array<int, Continents> counter{};
    QStringList kept;
    bool sawFtz = false;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (!line.endsWith(QLatin1Char(':'))) {
            rewrite = true; // an alias line: the compact rewrite drops it
            continue;
        }
        if (kept.size() >= MaxEntities) {
            failLoad(int(i + 1), QStringLiteral("more than %1 entities").arg(MaxEntities));
            return;
        }
        const QStringList fields = line.split(QLatin1Char(':'));
        if (fields.size() < 8) {
            failLoad(int(i + 1), QStringLiteral("fewer than eight fields"));
            return;
        }

        QString prefix = fields.at(7);
        qsizetype lead = 0;
        while (lead < prefix.size() && prefix.at(lead) == QLatin1Char(' '))
            ++lead;
        prefix.remove(0, lead);
        QString name = fields.at(0);
        if (prefix.startsWith(QLatin1Char('*'))) {
            prefix.remove(0, 1);
            name += QStringLiteral(" (WAE Country)");
        }

        // An entity with no known continent still gets its table row, but
        // is filed into no continent list rather than over its neighbour.
        const int c = continentIndex(QStringView(line).mid(36, 2));
        if (c >= 0) {
            const int row = counter[c];
            if (row >= MaxContinentRows) {
                failLoad(int(i + 1),
                         QStringLiteral("more than %1 entities in one continent").arg(MaxContinentRows));
                return;
            }
            next.names[c][row] = name;
            next.prefixes[c].push_back(prefix);
            counter[c] = row + 1;
        }

        if (prefix == QLatin1String("FT/Z"))
            sawFtz = true;
        else if (prefix == QLatin1String("KH4") && sawFtz)
            next.CtyFileCurrent = true;

        const double lat = Vb::Val(fields.at(4));
        const double lon = Vb::Val(fields.at(5));
        BearingTexts b = Bearing(home, lat, lon);
        next.rows.push_back({prefix, std::move(b.BearingText), std::move(b.DistanceText)});
        kept.append(line);
    }

    for (int c = 0; c < Continents; ++c) {
        next.counts[c] = counter[c] - 1;
        next.ContinentEntityMax = std::max(next.ContinentEntityMax, next.counts[c]);
    }
    for (auto &list : next.prefixes)
        list.resize(std::max(0, next.ContinentEntityMax + 1));
    next.EntityLastIndex = int(kept.size()) - 1;
    next.EntityRowCount = next.EntityLastIndex; // the rows this load filled, no more

    // The published file is sorted by prefix; the search order is made
    // sorted anyway, so a file out of order is still searched right.
    next.searchOrder.resize(next.rows.size());
    for (size_t i = 0; i < next.rows.size(); ++i)
        next.searchOrder[i] = int(i);
    std::stable_sort(next.searchOrder.begin(), next.searchOrder.end(), [&](int a, int b) {
        return next.rows[size_t(a)].prefix < next.rows[size_t(b)].prefix;
    });

    indexNames(next);
    t_ = std::move(next);

    if (rewrite && t_.EntityLastIndex > 300) {
        // The kept entity lines, a line end, and the final line end every
        // whole-file write adds.
        const QString compact = kept.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
        int werr = 0;
        if (!TextFile::write(path, compact, &werr))
            program_.core().LogError(QStringLiteral("ReadWLCty"), werr,
                                     QStringLiteral("Path/File access error"), path);
    }
}

bool CountryTable::FindHeading(QString &prefix, QString &SpotBearing, QString &SpotDistance) const
{
    if (prefix.isEmpty())
        return false;
    // toUpper hands back the same text when nothing changes.
    prefix = std::move(prefix).toUpper();
    const auto &order = t_.searchOrder;
    if (t_.EntityLastIndex >= 0) {
        const auto it = std::lower_bound(order.begin(), order.end(), prefix, [&](int row, const QString &key) {
            return t_.rows[size_t(row)].prefix < key;
        });
        if (it != order.end() && t_.rows[size_t(*it)].prefix == prefix) {
            const EntityRow &r = t_.rows[size_t(*it)];
            SpotBearing = r.bearing;
            SpotDistance = r.distance;
            return true;
        }
    }
    SpotBearing.clear();
    SpotDistance.clear();
    return false;
}

void CountryTable::indexNames(Tables &t)
{
    t.nameOrder.clear();
    t.mixedCase.clear();
    for (int c = 0; c < Continents; ++c)
        for (int r = 0; r <= t.counts[c]; ++r) {
            const QString &p = t.prefixes[c][size_t(r)];
            const Tables::NameKey key{p, c * MaxContinentRows + r};
            const bool upper = std::all_of(p.begin(), p.end(), [](QChar ch) { return ch.toUpper() == ch; });
            (upper ? t.nameOrder : t.mixedCase).push_back(key);
        }
    // Stable: of equal prefixes the first in list order stays first.
    std::stable_sort(t.nameOrder.begin(), t.nameOrder.end(),
                     [](const Tables::NameKey &a, const Tables::NameKey &b) { return a.prefix < b.prefix; });
}

QString CountryTable::DxCountryName(QStringView DxCountry) const
{
    if (DxCountry.isEmpty())
        return QString();
    // The prefix raised as the list walk raises it (ASCII inline).
    QVarLengthArray<char16_t, 16> upper(DxCountry.size());
    for (qsizetype i = 0; i < DxCountry.size(); ++i) {
        const char16_t c = DxCountry[i].unicode();
        upper[i] = c < 128 ? (c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) : DxCountry[i].toUpper().unicode();
    }
    const QStringView key(upper.constData(), upper.size());
    int best = -1;
    const auto &order = t_.nameOrder;
    const auto it = std::lower_bound(order.begin(), order.end(), key,
                                     [](const Tables::NameKey &k, QStringView text) { return QStringView(k.prefix) < text; });
    if (it != order.end() && QStringView(it->prefix) == key)
        best = it->order;
    for (const Tables::NameKey &k : t_.mixedCase) {
        if (best >= 0 && k.order > best)
            break;
        if (sameUpperCased(k.prefix, DxCountry)) {
            best = k.order;
            break;
        }
    }
    if (best < 0)
        return QString();
    return t_.names[size_t(best / MaxContinentRows)][size_t(best % MaxContinentRows)];
}

const QString &CountryTable::ContinentPrefixes(int c, int r) const
{
    if (c < 0 || c >= Continents || r < 0 || size_t(r) >= t_.prefixes[c].size())
        return emptyText();
    return t_.prefixes[c][size_t(r)];
}

const QString &CountryTable::ContinentEntityNames(int c, int r) const
{
    if (c < 0 || c >= Continents || r < 0 || r >= MaxContinentRows)
        return emptyText();
    return t_.names[c][size_t(r)];
}

int CountryTable::ContinentEntityCount(int c) const
{
    return (c >= 0 && c < Continents) ? t_.counts[c] : -1;
}
