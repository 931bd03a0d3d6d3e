#pragma once
#include "display/bandtable.h"
#include "display/bandtexts.h"
#include "display/dxpane.h"
#include "core/settings.h"
#include "display/spotcolumns.h"
#include <QString>
#include <QStringView>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class Program;
class DxPaneClicks;
class DxTabLayout;
class SortedViews;
struct Settings;

// What the display intake reads of the spot being shown.
struct DisplaySpot
{
    double SpotFreq = 0;
    QStringView Spotter;
    QStringView SpotComment;
    QStringView DxLine;
    QStringView DxLineAlt;
    int SkimmerDupeMode = 0;
    bool ShDxListingActive = false;  // the current connection's listing is being collected
    bool ShDxListingDone = false;    // ... has been received
    bool ShDxReplyActive = false;    // a listing reply is active
    bool ReloadBusy = false;
    bool FedToLocalClients = false;  // the spot road has already fed it to the local clients
};

// The DX spot display: band selection, the intake of each displayed spot
// line with its band texts and counters, the column layout of the pane line
// and its header, and the DX pane.
class SpotDisplay
{
public:
    explicit SpotDisplay(Program &program);
    ~SpotDisplay();

    // Column layout
    void ArPcScreenSetup();
    void OptDisplayPositions();
    // The header text the last layout gave, before the words the column
    // buttons name are blanked from the header label.
    QString ColumnHeader;

    // Band row (built from the band mask at start-up)
    void SetupBands();
    long GetBand(QStringView line, double &freq, QString &band) const;
    void SelectBand(int Index);
    void optBand_Click(int Index);
    void UnlockDxDisplay(bool Force);

    // Intake
    void UpdateText5(const QString &line);
    void UpdateText5(const QString &line, const DisplaySpot &spot);
    // Counts a spot on the band button of a band entry; false when the band
    // row has no button for it.
    bool Increment(int entry);
    // Refills the band counter labels from the spots of the band views
    // (the chosen band's as the pane shows it), then lays the tab out again.
    void ShowBandTotals();
    bool ClearStars();
    void ShowSkimmerCheck();
    void chkShSkm_Click(int Index);
    void LookUpCalls(QStringView line);
    // Writes the time box now (a view drawn again shows its own time); a
    // spot's time waiting for the counters' pass is dropped.
    void showTime(const QString &text);

    // The time-order view of the shown band.
    void UpdateDxSpots();

    // The settings the display reads (the program's settings, read where
    // they are used).
    Settings &options;
    // The one layout of the program, shared with the spot road's line
    // assembly.
    SpotLineLayout &layout;
    BandTexts BandPaneText;
    int BandLayoutSaved = 0;
    int CharacterWidth = 120;
    int BandsLoaded = 0;
    std::array<int, BandTable::EntryCount> BandSpotCount{};
    std::array<int, BandTable::EntryCount> BandSpotTotal{};

    int CurrentBand = 0;
    bool SelectBandBusy = false;
    int SelectedBandButton = 0;
    int LastBandButton = 0;
    bool DxPaneLocked = false;
    bool SortedView = false;
    int DxSortMode = 0;
    int SortWindowMinutes = 0;
    int SortClickShift = 0;
    int SkimmerShowMode = 0;
    int NewSpotCount = 0;
    bool SkimmerSeen = false;
    bool AlarmFlag = false;
    int SpotBand = 0;
    QString SpotBandText;
    QString KeptPaneLine;      // the line for the logging program (CommOptions 19)

    DxPane &pane() { return *pane_; }

    // The sorted views and the lock, the pane's clicks and scroll pause, and
    // the DX tab's side panel.
    SortedViews &sortedViews() { return *sortedViews_; }
    DxPaneClicks &paneClicks() { return *paneClicks_; }
    DxTabLayout &tabLayout() { return *tabLayout_; }

private:
    // The spot being shown: the spot road's current spot, on the line's
    // connection.
    DisplaySpot currentSpot() const;
    bool dxTabShown() const;
    // The counter labels of a button (-1: the DX tab's count of unseen
    // spots) follow the counts at the next pass of the event loop: a burst
    // of spots sets each label once.
    void countersChanged(int index);
    void refreshCounters();
    void trimAndRebuild(int entry, int units, bool &rebuild);
    bool showsText(int entry, int mode) const;
    // The band button of a band entry, or -1: the band row's buttons are
    // captioned with their entries' band names (see SetupBands).
    int bandButton(int entry) const;

    Program &program_;
    std::unique_ptr<DxPane> pane_;
    std::unique_ptr<SortedViews> sortedViews_;
    std::unique_ptr<DxPaneClicks> paneClicks_;
    std::unique_ptr<DxTabLayout> tabLayout_;
    bool skimmerBoxesBusy_ = false;
    // The pane holds exactly the lines of the shown stored text, in stored
    // order, so a cut at the text's start can be followed line for line.
    // The empty pane of a new program mirrors the empty texts; a pane
    // emptied or refilled from outside the display (a font or colour
    // change) since the mirror began mirrors nothing.
    bool paneMirrorsText_ = true;
    int mirrorResets_ = 0; // the pane's resets when the mirror began
    // One marker line the shown text holds and the pane not (a band's first
    // spot while its counter is hidden), or the pane and the text not (the
    // unseen-spots marker while another tab is up), at this line under the
    // pane's first row: the mirror still holds around it, and a cut that
    // takes the line in with the lines before it is followed in place as a
    // redraw from the text would show it. -1: none.
    int unmirroredAt_ = -1;
    bool unmirroredInPane_ = false;
    // Notes such a line about to be filed after the lines the pane has
    // now; a second one, or one with the mirror broken, ends the mirror.
    void noteUnmirroredLine(bool inPane);
    void beginMirror();
    bool mirrorHolds() const;
    QString lastTime_;
    bool timeChanged_ = false; // lastTime_ waits for the counters' pass
    // The band button of each band entry, -1 for none, set with the row.
    std::array<int, BandTable::EntryCount> buttonOfEntry_;
    // The number the line-count box txtrtb2 holds, kept in step with its
    // text (a spot compares its count with it).
    int mostLinesShown_ = 0;
    int linesPeak_ = 0; // the most lines the pane held since the counters' pass
    quint32 changedCounters_ = 0; // a bit per button
    bool tabCountChanged_ = false;
    bool countersPending_ = false; // changes wait for the timer or the pane
    // The labels are written at most once per pane interval: in a flood
    // each write repaints the band row around them. While the pane has
    // lines to write they are written with them, so that the labels and
    // the pane are drawn in one frame, not in two.
    QTimer countersTimer_;
    QElapsedTimer lastCounters_;
};
