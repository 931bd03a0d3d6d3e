#pragma once
#include <QString>
#include <QList>
#include <array>

// The rules behind the band rows of the missed-spot, band/mode, band-time
// and alarm pages, kept apart from the widgets so they can be checked alone.
namespace BandRows {

constexpr int Rows = 15;          // bands 0..14 of the band table ("4" has no row)
constexpr int FirstRowTop = 480;  // twips
constexpr int RowStep = 360;
constexpr int EnabledBox = 15;    // chkBand(15), the missed-spot master switch
constexpr int MissedAllOn = 65535;

// Where the rows go for a band mask: top of each row (-1 for a hidden band)
// and the frame heights that follow from the last shown row.
struct Layout
{
    std::array<int, Rows> top{};
    int lastTop = 0;          // 0 when no band is shown
    int columnHeight = 0;     // fraFrequencies(0), (2..4); fraBand, fraStart, fraStop
    int missedFrame = 0;      // fraFreq(0), at least 3870
    int timeFrame = 0;        // fraBandTime(0)
    int gridFrame = 0;        // fraFreq(2)
    bool shown(int row) const { return top[size_t(row)] >= 0; }
};
Layout layout(int DxBandMask);

// The missed-spot mask from the values of chkBand(0..15) (1 ticked, 2 greyed):
// only ticked boxes count.
int missedOn(const std::array<int, 16> &values);
// The filter-by bits from the ticks of chkBy(0..2).
int filterBy(const std::array<bool, 3> &ticked);

// The default edges of the missed-spot bands, Text1(0..29), in kHz.
QString missedDefault(int field);

// One missed-spot row as the edge marking sees it.
struct MissedRow
{
    int value = 0;   // box value: 0 unticked, 1 ticked, 2 greyed
    bool visible = false;
    QString low, high;
};
// The edge fields (Text1 indexes) that adjacent ticked, visible rows share
// while both still hold their default edges.
QList<int> sharedEdges(const std::array<MissedRow, Rows> &rows);

// A range field's text in its shortest decimal form ("007" -> "7").
QString normalised(const QString &text);

}
