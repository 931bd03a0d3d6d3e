#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

struct SpotLineLayout;

// The display bands. A band entry (0 to 18) indexes the stored pane texts,
// the band colours and the counters: 0 "ALL", 1 "160" .. 16 "4", 17 "Alarm"
// (spots that raised an alarm, besides their own band) and 18 "23". The band
// row shows "ALL", the bands the band mask leaves shown and "Alarm".
namespace BandTable {

constexpr int EntryCount = 19;
constexpr int AllEntry = 0;
constexpr int AlarmEntry = 17;
constexpr int Entry23 = 18;
// The bands the band mask can hide: index i is bit i of the mask and band
// entry i + 1.
constexpr int MaskBandCount = 16;
constexpr int DefaultBandMask = 31748;

// "160", "80" .. "MW", "4" for the mask index 0..15; empty outside.
QString bandName(int maskIndex);

// The band entry a band button's caption selects; -1 for a caption that is
// no band entry.
int entryForCaption(QStringView caption);

// The band a new spot is filed under, by the in-band limits (both ends
// included). Entry 0 means the spot lies in no band and is not shown.
struct IntakeBand
{
    int entry = 0;
    QStringView name; // the band button's caption, empty for entry 0
};
IntakeBand intakeBand(double freqKhz);

// The band row the band mask leaves: the captions of the buttons after "ALL"
// (the shown bands in table order, then "Alarm"), their band entries, and the
// frequency-field width the shown bands need, raised from `FreqFieldWidth`.
struct BandRow
{
    QStringList captions;
    QList<int> entries;
    int BandsLoaded = 0;
    int BandLayoutSaved = 0;
};
BandRow bandRow(int DxBandMask, int FreqFieldWidth);

}

// Recovers a displayed line's frequency and band code. `freq` and `band`
// are written as the views expect: the two-character band text fills the
// band field of a sort key; below 1800 kHz `freq` becomes 1.0 and `band`
// keeps the caller's text. A line whose frequency field cannot be read
// gives band "1" and result 0 with `freq` untouched.
long GetBand(QStringView line, double &freq, QString &band, bool ClassicDisplay,
             const SpotLineLayout &layout);

// The number at the start of a text as the classic runtime reads it:
// leading blanks skipped, reading stops at the first character that cannot
// continue the number; no number gives 0.
double leadingNumber(QStringView text, bool *ok = nullptr);
