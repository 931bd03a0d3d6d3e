/*
 * Keeps the state and province choices in one flat table and turns them into node command text and
 * back. The two-letter codes of the call area table are the single source of box numbers, labels
 * and positions, so inserting, removing or reordering a code renumbers the boxes behind it and
 * must agree with FirstProvinceBox and LastBox. Nothing here sends a command or touches a widget.
 */
#include "filters/statefilter.h"
#include "filters/countryfilter.h"

namespace StateFilter {

bool Table::valid(int band, int kind, int entry)
{
    return band >= 0 && band < Bands && kind >= 0 && kind < Kinds && entry >= 0 && entry < Entries;
}

int Table::at(int band, int kind, int entry) const
{
    // Bands are outermost, then kinds, then entries: band 1, kind 2, entry 3 lies at (1 * 4 + 2) *
    // 63 + 3 = 381, and the last cell is 4535.
    return valid(band, kind, entry) ? v_[(size_t(band) * Kinds + size_t(kind)) * Entries + size_t(entry)] : 0;
}

void Table::set(int band, int kind, int entry, int value)
{
    if (valid(band, kind, entry))
        v_[(size_t(band) * Kinds + size_t(kind)) * Entries + size_t(entry)] = short(value);
}

// Entry 0 is filled too, so a value of 1 puts the kind on reject with no box ticked, on every
// band.
void Table::fillKind(int kind, int value)
{
    for (int b = 0; b < Bands; ++b)
        for (int e = 0; e < Entries; ++e)
            set(b, kind, e, value);
}

const std::array<CallArea, 11> &CallAreaTable()
{
    static const std::array<CallArea, 11> areas{{
        {"W1", "CTMAMENHRIVT"},
        {"W2", "NJNY"},
        {"W3", "DCDEMDPA"},
        {"W4", "ALGAKYNCFLSCTNVA"},
        {"W5", "ARLAMSNMOKTX"},
        {"W6", "CA"},
        {"W7", "AZIDMTNVORWAWYUT"},
        {"W8", "MIOHWV"},
        {"W9", "INILWI"},
        {"W0", "COIAKSMNMONENDSD"},
        {"VE", "NBNSPENLQCONMBSKABBCNTNUYT"},
    }};
    return areas;
}

static const QStringList &allCodes()
{
    static const QStringList codes = [] {
        // The empty string takes index 0, which makes a code's index its box number: CT is 1, NJ
        // 7, NB 50.
        QStringList out{QString()};
        for (const CallArea &a : CallAreaTable()) {
            const QString c = QString::fromLatin1(a.codes);
            for (int i = 0; i + 1 < c.size(); i += 2)
                out << c.mid(i, 2);
        }
        return out;
    }();
    return codes;
}

QString boxCode(int box)
{
    return box >= 1 && box <= LastBox ? allCodes().at(box) : QString();
}

int boxOf(const QString &code)
{
    // The search starts at 1 so that an empty code does not match the unused first element.
    const int i = allCodes().indexOf(code, 1);
    return i > 0 ? i : 0;
}

int areaLeft(int area, int A0) { return A0 + area * 760 - 820; }

std::vector<Place> boxPlaces(int L0, int T0)
{
    std::vector<Place> out(size_t(LastBox) + 1);
    int k = 1;
    int area = 1;
    for (const CallArea &a : CallAreaTable()) {
        const QString c = QString::fromLatin1(a.codes);
        int t = T0;
        // The same step as in areaLeft: when L0 equals A0, a box gets exactly the left of its area
        // button, which cmdArea_Click compares.
        int left = L0 + area * 760 - 820;
        for (int i = 0; i + 1 < c.size(); i += 2, ++k) {
            // The step comes before the placing, so the first box of a column lies at T0 + 230.
            t += 230;
            out[size_t(k)] = {left, t};
            // The provinces after Manitoba take a second column.
            if (c.mid(i, 2) == u"MB") {
                // SK starts again at T0 + 230, 820 twips to the right of NB, whose left is L0 +
                // 7540.
                t = T0;
                left = L0 + 11 * 760;
            }
        }
        ++area;
    }
    return out;
}

QString kindWord(int kind)
{
    static const char *const words[Kinds] = {"DOS", "AOS", "WOS", "DxState"};
    return kind >= 0 && kind < Kinds ? QString::fromLatin1(words[kind]) : QString();
}

QString askWord(const QString &nodeType, int kind)
{
    // DX Spider lists the state filters with the country filters of the
    // same traffic: the kinds line up with the country types 0..3.
    if (nodeType == u"DXS")
        return kind >= 0 && kind < Kinds ? CountryFilter::askWord(nodeType, kind) : QString();
    return kindWord(kind);
}

QStringList tellCommands(const QString &nodeType, int kind, const QString &bandName, bool pass,
                         const QString &list)
{
    const QString word = kindWord(kind);
    if (word.isEmpty())
        return {};
    const bool hasBand = !bandName.isEmpty() && bandName != u"All";
    if (nodeType == u"DXS") {
        // Weather origins have no DX Spider filter: nothing is told.
        static const char *const clear[Kinds] = {"clear/spots 8", "clear/ann 8", nullptr, "clear/spots 9"};
        static const char *const head[Kinds] = {"reject/spots 8 ", "reject/ann 8 ", nullptr, "reject/spots 9 "};
        if (!clear[kind])
            return {};
        // The clear goes first and stands alone for an empty list. Passing is written as rejecting
        // whatever is not listed: kind 0 passing CT,MA gives "clear/spots 8", then "reject/spots 8
        // not by_state CT,MA".
        QStringList out{QString::fromLatin1(clear[kind])};
        if (!list.isEmpty()) {
            const QString how = kind == 3 ? QStringLiteral("call_state ") : QStringLiteral("by_state ");
            out << QString::fromLatin1(head[kind]) + (pass ? QStringLiteral("not ") : QString()) + how + list;
        }
        return out;
    }
    if (list.isEmpty()) {
        if (hasBand)
            return {QStringLiteral("SET/FILTER/") + bandName + QLatin1Char(' ') + word + QStringLiteral("/Off")};
        return {QStringLiteral("SET/FILTER ") + word + QStringLiteral("/Off")};
    }
    // QVZ on band 20M, kind 0, passing CT,MA gives "SET/FILTER/20M DOS/PASS CT,MA".
    const QString prefix = nodeType == u"QVZ" && hasBand
                               ? QStringLiteral("SET/FILTER/") + bandName + QLatin1Char(' ')
                               : QStringLiteral("SET/FILTER ");
    return {prefix + word + (pass ? QStringLiteral("/PASS ") : QStringLiteral("/REJECT ")) + list};
}

QStringList reportedCodes(const QString &list)
{
    QStringList out;
    // In "/CT,MA" i = 3 takes CT and i = 6 takes MA; an incomplete code at the end is skipped.
    for (int i = 3; i <= list.size(); i += 3)
        out << list.mid(i - 2, 2);
    return out;
}

}
