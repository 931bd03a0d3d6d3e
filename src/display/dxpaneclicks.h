#pragma once
#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>

class Program;
class RichTextPane;
class SpotDisplay;
struct SpotLineLayout;

// ---- Rules of the pane's clicks (widget-free) ------------------------------

// A clicked call as the look-ups want it: cut at its first blank and its
// first "-"; of a call with "/" the longest piece (the first of equal ones).
QString cleanClickedCall(QStringView call);

enum class PaneRegion { None, DxCall, Frequency, Spotter };

// What lies under the mouse at x twips from the pane's left edge, for a
// character cell of cw twips. The frequency is clickable only while the
// radio port is open.
PaneRegion paneRegion(double x, int cw, const SpotLineLayout &layout, bool ClassicDisplay,
                      bool radioPortOpen);

// The frequency text of a pane line (kHz) in Hz as plain digits.
qint64 frequencyHz(QStringView freqText);
// The radio command that tunes to it: "FA" + 11 digits + ";".
QString radioTuneCommand(QStringView freqText);

// ---- The clicks ------------------------------------------------------------

// Clicks, pointer and tool tip of the DX pane `RtbDx` and its locked copy
// `RtbDxLocked`, and the return of the pane to live scrolling.
class DxPaneClicks : public QObject
{
public:
    DxPaneClicks(Program &program, SpotDisplay &display);
    ~DxPaneClicks() override;

    struct Hooks
    {
        // Local logging programs that asked for spot selections.
        std::function<bool()> LoggerSelectionWanted;
        std::function<void(const QString &dxCall, const QString &spotter, const QString &hz)>
            SendSelectionToLoggers;
        // The radio's CAT port MSComm4: the command is written only while it
        // is open (`RadioPortEnabled`).
        std::function<void(const QString &command)> MSComm4Output;
    };
    Hooks hooks;

    // Handlers of the panes.
    void RtbDx_Click();
    void RtbDxLocked_Click();
    void RtbDx_MouseDown(int Button, int Shift);
    void DxPaneToolTip(int Button, int Shift, double X, double Y);
    // The click action at a 1-based row and column of the shown pane.
    void DxPaneClick(int line, int column);

    // Return to live scrolling.
    void cmdScroll_Click(int Index);
    void SoundNow();
    // Scheduler element 17: the pause box blinks black and red.
    void BlinkPauseBox();
    // The display intake during a pause: elements 14 (10 s) and 17 run.
    void startScrollPause();

    // The pointer of each pane: 0 the default, 99 the pane's own (a place
    // that can be clicked).
    int MousePointer(bool locked) const { return pointer_[locked ? 1 : 0]; }

    int DxClickShift = 0;
    // A sun-times request went from the pane; the sun report clears it.
    bool SunRequestPending = false;

    static QString toolTipText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RichTextPane *shownPane() const;
    void setPointer(bool locked, int value);
    void caretToLastLine();

    Program &program_;
    SpotDisplay &display_;
    int pointer_[2] = {0, 0};
    bool blinkRed_ = false;
};
