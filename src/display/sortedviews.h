#pragma once
#include "display/dxpane.h"
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

class Program;
class QWidget;
class SpotDisplay;
struct SpotLineLayout;

// ---- Keys of the sorted views (widget-free) ------------------------------

// An IPv4 address "a.b.c.d" as one number of at least 10 digits
// (a x 16777216 + b x 65536 + c x 256 + d, "00" or "0" in front of shorter
// values); empty for anything but four dot-separated parts.
QString DottedToNumber(QStringView text);

// The 12-character key of a display line for the column view of a sort
// button (2 to 15). `DxColumnWidths` gives the field width per button. A
// two-character zone "5" becomes "05"; a leading "+", "-" or "=" is dropped.
// Button 15 gives the spotter IP's number (empty when the line has none).
QString SortKey(QStringView line, int button, const SpotLineLayout &layout,
                const std::array<int, 17> &DxColumnWidths);

// The minute of the day of a display line as four digits ("0000" for an
// empty line or a marker line). *ok is false when the time field holds no
// hour from 0 to 23 (the result is then "0000").
QString SpotTime(QStringView line, const SpotLineLayout &layout, bool *ok = nullptr);

// The frequency as the keys hold it: "00000000.0".
QString keyFrequency(double freqKhz);

// The key of the frequency-sorted view: frequency, the call field (12
// characters from `ColumnPos`(2)), the minute stamp in 7 digits, the band
// text, then the line from column 36.
QString freqViewKey(QStringView line, double freqKhz, int minuteStamp, QStringView bandText,
                    const SpotLineLayout &layout);
constexpr int FreqKeyLineColumn = 36;

// The key of the column view: the sort key, the current-day mark, the time,
// the frequency, then the line from column 31.
QString columnViewKey(QStringView line, QStringView sortKey, bool currentDay, QStringView time,
                      double freqKhz);
constexpr int ColumnKeyLineColumn = 31;

// The hidden sorter `cboDxSpot`: entries kept in ascending order, letters
// compared without regard to case; equal keys keep their order of arrival.
class DxSorter
{
public:
    void clear() { entries_.clear(); }
    void add(const QString &key);
    int count() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    const QString &at(int i) const { return entries_[size_t(i)]; }
    std::vector<QString> &entries() { return entries_; }
    const std::vector<QString> &entries() const { return entries_; }

private:
    std::vector<QString> entries_;
};

// The clock readings one filter pass of the frequency-sorted view works with.
struct FreqViewClock
{
    int SortNowMinutes = 0;   // UTC minute of the day
    int TodayMinuteBase = 0;  // today's day number x 1440
    int NowMinuteStamp = 0;   // TodayMinuteBase + SortNowMinutes
};

struct FreqFilterResult
{
    bool dropped = false;
    int latestDroppedMinute = 0; // minute of the day of the latest line dropped
};

// One filter pass over the sorter, from the highest key down: lines older
// than the window are removed; of one call in one band within 30 kHz only
// the latest spot stays (with equal stamps the higher key).
FreqFilterResult filterFreqEntries(DxSorter &sorter, const FreqViewClock &clock,
                                   int SortWindowMinutes, const SpotLineLayout &layout);

// The queue through which new lines reach a sorted view, drained one line
// per scheduler tick. Indexes go back to slot 0 whenever a line is offered
// to an empty queue.
class DxSpotQueue
{
public:
    void add(const QString &line);
    // The next line in the order they came; empty when none is waiting.
    QString take();

    int PendingLineCount = 0;
    int PendingWriteIndex = 0;
    int PendingReadIndex = 0;
    QStringList PendingLines;
};

// How the rows of a drawn pane map onto its per-line click data.
struct PaneRowOrder
{
    // 1-based row of the first entry (2 when the first row is empty or a
    // heading, 1 when the first line is on the first row).
    int firstEntryRow = 2;
    // Rows run newest first: the first row holds the last entry.
    bool reversed = false;

    // The 0-based entry of a 1-based row; -1 when the row holds none.
    int entryOfRow(int row, int entryCount) const;
};

// ---- The views -----------------------------------------------------------

// The frequency-sorted and column-sorted views of the DX pane, the queue
// that feeds them, the column buttons `optSortBy` (push buttons: cleared
// after every choice) and the "Lock" button that freezes a copy of the pane.
class SortedViews
{
public:
    SortedViews(Program &program, SpotDisplay &display);
    ~SortedViews();

    void optSortBy_Click(int Index);
    void optSortBy_MouseDown(int Index, int Shift);
    void SortBy(int mode);
    bool sort(const QString &line);
    void RunDxQue();
    void DxSort(const QString &line);
    void AllSort(const QString &line);
    // The refresh tick of the frequency-sorted view; true while it should
    // stay armed.
    bool refreshTick();

    // The number of spot rows the pane shows (set by the pane layout; 0:
    // measured from the pane).
    int DxVisibleLines = 0;

    DxSpotQueue queue;
    DxSorter cboDxSpot;
    bool SortByBusy = false;
    bool RunDxQueBusy = false;
    int SortClickCtrl = 0;
    int SortNowMinutes = 0;
    QString SortWindowCaption = QStringLiteral("Last Hour");
    bool MidnightMarkOn = false;

    // The click data of the locked copy and the row orders of both panes.
    DxPaneLines lockedLines;
    PaneRowOrder lockedRows;
    PaneRowOrder sortedRows; // of the sorted view last drawn
    // The row order of the live pane as it is drawn now.
    PaneRowOrder liveRows() const;

    // A view rebuild is running (its event passes may deliver clicks).
    bool viewBusy() const { return viewBusy_; }

private:
    void lockPane();
    // " Locked ": white on red.
    static void paintLock(QWidget *lock);
    void clearButton(int Index);
    void restartRefresh();
    int visibleLines() const;
    void showSorted(class QTextDocument &drawn, double seconds);

    Program &program_;
    SpotDisplay &display_;
    bool viewBusy_ = false;
    bool rebuildAgain_ = false;
};
