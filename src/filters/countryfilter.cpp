/*
 * Holds the tick table for every band, type, continent and box, and turns one list of it into box
 * positions and node commands. The table is a single flat array reached through valid and offset.
 * planTell only describes what is to be sent and cleared; the caller carries it out in that order.
 * A type without a typeWord gives an empty plan, so nothing is sent or cleared for it.
 */
#include "filters/countryfilter.h"

namespace CountryFilter {

bool Table::valid(int band, int type, int continent, int box)
{
    return band >= 0 && band < Bands && type >= 0 && type < Types && continent >= 0
           && continent < Continents && box >= 0 && box < Boxes;
}

static size_t offset(int band, int type, int continent, int box)
{
    // The box index runs fastest: one continent further is 80 entries on, one type 480 and one
    // band 3360. The arguments must have passed valid first, since a negative one would wrap in
    // the cast.
    return ((size_t(band) * Types + size_t(type)) * Continents + size_t(continent)) * Boxes + size_t(box);
}

int Table::at(int band, int type, int continent, int box) const
{
    return valid(band, type, continent, box) ? v_[offset(band, type, continent, box)] : 0;
}

void Table::set(int band, int type, int continent, int box, int value)
{
    if (valid(band, type, continent, box))
        v_[offset(band, type, continent, box)] = static_cast<signed char>(value);
}

void Table::fillList(int band, int type, int value)
{
    for (int c = 0; c < Continents; ++c)
        for (int i = 0; i < Boxes; ++i)
            set(band, type, c, i, value);
}

bool Table::anyTicked(int band, int type) const
{
    for (int c = 0; c < Continents; ++c)
        for (int i = 0; i < Boxes; ++i)
            if (ticked(band, type, c, i))
                return true;
    return false;
}

BoxLayout layoutBoxes(int n)
{
    BoxLayout out;
    if (n <= 0)
        return out;
    // Finds the largest k with n above 10 * k, so a full ten does not open a new column. For 25
    // boxes k is 2, which gives 3 columns of 9 rows; box 24 then falls in column 2, row 6, at Left
    // 2240 and Top 1870.
    int k = 20;
    while (k > 0 && !(n > 10 * k))
        --k;
    out.columns = k + 1;
    // n / C + 0.49 to the nearest whole number, at most 10.
    out.rows = std::min(10, int(double(n) / out.columns + 0.49 + 0.5));
    if (out.rows < 1)
        out.rows = 1;
    out.places.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const int j = i / out.rows;
        out.places.push_back({j * 1000 + 240, (i - j * out.rows) * 255 + 340});
    }
    return out;
}

QString typeWord(const QString &nodeType, int type)
{
    if (nodeType == u"DXS") {
        switch (type) {
        case 0: return QStringLiteral("/spots 7");
        case 1: return QStringLiteral("/ann 7");
        case 3: return QStringLiteral("/spots 6");
        default: return QString();
        }
    }
    static const char *const words[Types] = {"DOC",         "AOC",        "WOC",         "DXCTY",
                                             "DXNEEDS/SSB", "DXNEEDS/cw", "DXNEEDS/rtty"};
    return type >= 0 && type < Types ? QString::fromLatin1(words[type]) : QString();
}

QString askWord(const QString &nodeType, int type)
{
    if (nodeType == u"DXS") {
        if (type == 0 || type == 3)
            return QStringLiteral("spots");
        return type == 1 ? QStringLiteral("ann") : QString();
    }
    static const char *const words[4] = {"DOC", "AOC", "WOC", "DXCTY"};
    if (type >= 0 && type <= 3)
        return QString::fromLatin1(words[type]);
    // Types 4 to 6 are told with a word each but asked for with this one.
    return type >= 4 && type < Types ? QStringLiteral("dxNeeds") : QString();
}

Tell planTell(const QString &nodeType, int type, const QString &bandName, bool pass,
              const QString &list)
{
    Tell t;
    const bool dxs = nodeType == u"DXS";
    const bool needs = type >= 4 && type <= 6;
    const bool stateType = type >= 0 && type <= 2;
    const QString W = typeWord(nodeType, type);
    // A type this node program has no command for tells nothing at all,
    // rather than a command without its filter word.
    if (W.isEmpty())
        return t;
    // Only a QVZ node gets the band in the command: band "20", type 0, passing "K,VE" becomes
    // "SET/FILTER/20 DOC/PASS K,VE". Without a band it is "SET/FILTER DOC/PASS K,VE".
    const bool banded = nodeType == u"QVZ" && !bandName.isEmpty() && bandName != u"All";
    const QString B = banded ? QStringLiteral("SET/FILTER/") + bandName + QLatin1Char(' ')
                             : QStringLiteral("SET/FILTER ");
    auto add = [&t](Tell::Route r, QString text) { t.commands.push_back({r, std::move(text)}); };

    if (dxs)
        add(Tell::Route::AsIs, QStringLiteral("clear") + W);

    // Nothing ticked means the list is taken off. For DXS the clear command above already does
    // that, and the needs types send their word without a list. A single band is told to reject
    // ",,", while the unbanded form uses /OFF and, for types 0 to 2, clears the state boxes too.
    if (list.isEmpty()) {
        if (dxs) {
            if (type == 0 || type == 1)
                t.clear = Tell::Clear::ByPass;
            t.tellState = true;
        } else if (needs) {
            add(Tell::Route::Specific, QStringLiteral("set/filter ") + W);
        } else if (banded) {
            add(Tell::Route::Specific, B + W + QStringLiteral("/REJECT ,,"));
        } else {
            add(Tell::Route::Specific, QStringLiteral("SET/FILTER ") + W + QStringLiteral("/OFF "));
            if (stateType) {
                t.clear = Tell::Clear::All;
                t.tellState = true;
            }
        }
        return t;
    }

    if (needs) {
        add(Tell::Route::Specific, QStringLiteral("SET/FILTER ") + W + QLatin1Char(' ') + list);
        return t;
    }
    const QString how = type == 3 ? QStringLiteral("call_dxcc ") : QStringLiteral("by_dxcc ");
    if (pass) {
        if (dxs) {
            // DXS is sent a pass list as a negated reject, for example "reject/spots 7 not by_dxcc
            // K,VE".
            add(Tell::Route::AsIs, QStringLiteral("reject") + W + QStringLiteral(" not ") + how + list);
            if (type == 0 || type == 1)
                t.clear = Tell::Clear::ByPass;
            t.tellState = true;
        } else {
            add(Tell::Route::Specific, B + W + QStringLiteral("/PASS ") + list);
            if (stateType) {
                t.clear = Tell::Clear::ByPass;
                t.tellState = true;
            }
        }
    } else {
        if (dxs) {
            add(Tell::Route::Specific, QStringLiteral("reject") + W + QLatin1Char(' ') + how + list);
        } else {
            add(Tell::Route::Specific, B + W + QStringLiteral("/REJECT ") + list);
            if (stateType) {
                t.clear = Tell::Clear::All;
                t.tellState = true;
            }
        }
    }
    return t;
}

}
