#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The country filter's tables and the rules that need no window: the box
// layout, the prefix list, the node commands per node program and the words
// of the questions.
namespace CountryFilter {

constexpr int Bands = 19, Types = 7, Continents = 6;
// Boxes per continent the table can hold; longer continent lists are cut.
constexpr int Boxes = 80;

// CtyFilterTable(band, type, continent, box): 1 = ticked; 0 or -1 = not.
// Indexes outside the table read as 0 and are never written.
class Table
{
public:
    int at(int band, int type, int continent, int box) const;
    void set(int band, int type, int continent, int box, int value);
    bool ticked(int band, int type, int continent, int box) const
    {
        return at(band, type, continent, box) == 1;
    }
    void fill(int value) { v_.fill(static_cast<signed char>(value)); }
    // Every continent's boxes of one band and type.
    void fillList(int band, int type, int value);
    bool anyTicked(int band, int type) const;

private:
    static bool valid(int band, int type, int continent, int box);
    std::array<signed char, size_t(Bands) * Types * Continents * Boxes> v_{};
};

// Where the n boxes of a continent go: columns, rows per column and each
// box's Left and Top in twips.
struct BoxLayout
{
    int columns = 0;
    int rows = 0;
    struct Place
    {
        int left = 0, top = 0;
    };
    std::vector<Place> places;
};
BoxLayout layoutBoxes(int n);

// The type word of the node commands ("DOC", "/spots 7" ...); empty for a
// type the node program has no command for.
QString typeWord(const QString &nodeType, int type);
// The word after "sh/filter " that asks for a type's list.
QString askWord(const QString &nodeType, int type);

// The prefixes of the ticked boxes of one band and type, continent after
// continent, joined by ",", without the last comma; `prefixAt` gives the
// prefix of a continent's row (empty past the list's end).
template <class PrefixAt>
QString prefixList(const Table &t, int band, int type, const PrefixAt &prefixAt)
{
    QString list;
    for (int c = 0; c < Continents; ++c)
        for (int i = 0; i < Boxes; ++i) {
            const QString p = prefixAt(c, i);
            if (p.isEmpty())
                break;
            if (t.ticked(band, type, c, i)) {
                if (!list.isEmpty())
                    list += QLatin1Char(',');
                list += p;
            }
        }
    return list;
}

// What telling one list to the node does, in order: the commands, then the
// state-box clearing, then whether the state filter is told after it.
struct Tell
{
    enum class Route { Specific, AsIs };
    struct Command
    {
        Route route;
        QString text;
        bool operator==(const Command &o) const { return route == o.route && text == o.text; }
    };
    std::vector<Command> commands;
    // None: no state box is cleared; ByPass: the US boxes when "K" does not
    // pass and the province boxes when "VE" does not; All: both groups.
    enum class Clear { None, ByPass, All } clear = Clear::None;
    bool tellState = false;
};
// `bandName` is CtyFilterBandName; "All" (or empty) means no band.
Tell planTell(const QString &nodeType, int type, const QString &bandName, bool pass,
              const QString &list);

}
