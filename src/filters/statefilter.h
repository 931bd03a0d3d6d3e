#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The state and province filter's model and the rules that need no window:
// the call areas and their boxes, the node commands and the questions.
namespace StateFilter {

constexpr int Bands = 18, Kinds = 4, Entries = 63;
constexpr int FirstProvinceBox = 50, LastBox = 62;

// StateFilterTable(band, kind, entry): entry 0 is the list's mode (-1 pass,
// anything else reject); entries 1..62 the boxes (-1 ticked). Indexes
// outside the table read as 0 and are never written.
class Table
{
public:
    int at(int band, int kind, int entry) const;
    void set(int band, int kind, int entry, int value);
    void fill(int value) { v_.fill(short(value)); }
    void fillKind(int kind, int value);
    bool passes(int band, int kind) const { return at(band, kind, 0) == -1; }

private:
    static bool valid(int band, int kind, int entry);
    std::array<short, size_t(Bands) * Kinds * Entries> v_{};
};

// The call areas "W1" .. "W0", "VE" and the codes of their boxes, in box
// order (boxes 1..49 the US, 50..62 Canada).
struct CallArea
{
    const char *name;
    const char *codes; // two letters per box
};
const std::array<CallArea, 11> &CallAreaTable();
// The code of box 1..62, empty outside.
QString boxCode(int box);
// The first box carrying the code, 0 for none.
int boxOf(const QString &code);

// Where SetupCallAreas puts area button i (1..11) and box k (1..62), in
// twips, from the design templates' positions.
struct Place
{
    int left = 0, top = 0;
};
int areaLeft(int area, int A0);
std::vector<Place> boxPlaces(int L0, int T0); // element k for box k, 0 unused

// The kind word of the commands ("DOS", "AOS", "WOS", "DxState").
QString kindWord(int kind);
// The word after "sh/filter " that asks for a kind's list.
QString askWord(const QString &nodeType, int kind);

// The commands that tell one list: `list` is the comma-joined codes (US
// first), `bandName` CtyFilterBandName ("All" or empty = no band).
QStringList tellCommands(const QString &nodeType, int kind, const QString &bandName, bool pass,
                         const QString &list);

// The codes of a reported list: two letters each at positions 2, 5, 8 ...
// (1-based) of the text that starts with the prefix's last character.
QStringList reportedCodes(const QString &list);

}
