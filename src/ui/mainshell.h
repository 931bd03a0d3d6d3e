#pragma once
#include "ui/shelllayout.h"
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include "ui/controlarray.h"

class FrmColour;
class Program;
class QObject;
class QWidget;
class QPushButton;
class WebPanes;

// The main window shell's actions that start-up and the settings call:
// colours of the panes, character metrics and the layout passes.
class MainShell
{
public:
    explicit MainShell(Program &program);

    // A colour value of the settings (red in the low byte) as the back or
    // text colour of a control.
    static void setBackColour(QWidget *control, int colour);
    static void setForeColour(QWidget *control, int colour);
    static int backColour(const QWidget *control);
    static int foreColour(const QWidget *control);

    // Character cells, in pixels.
    QSize FixedsysCell;
    QSize DxFontCell;
    void FindFixedsysSize();
    void FindFontSize(const QString &FontName, bool Bold, bool Italic, float Size);

    // Layout passes of the DX header and the tab in view, the spot-number
    // columns and the weather web view (their panes come with the shell).
    void DxTitleSize();
    void ResizeTabElements();
    void SetupSpotNrs();
    void cmdWx_Click(int Index);

    // ---- window metrics and layout passes (frame, tab panes, Users tab,
    // band rows and status boxes)
    ~MainShell();
    // Width of one "Fixedsys" character, twips; 0 until measured.
    int FixedsysCharWidth = 0;
    // The client width the last pass took, and the one the horizontal
    // layout was last done for (0: none yet).
    double FormInnerWidth = 0;
    double LaidOutWidth = 0;
    // Whole spot lines the DX pane shows (kept with the sorted views too).
    int DxVisibleLines = 0;
    ShellLayout::SysopCounts sysopCounts;

    // The frame of the window, then the tab panes; runs on every resize of
    // the window's client area and when a caller changes what it depends on.
    void Form_Resize();
    void ResizeLocals();
    void ResizeLocalUsers();
    void LayoutLocalUsers();
    void SetBandsLoadedPositions();
    void ResizeStatusChecks();
    void CaptionSetup();
    // Keeps `window` above all others (or not); position and size stay.
    static long SetTopMost(QWidget *window, bool OnTop);
    void BringMainToFront();
    // ---- end of window metrics and layout passes

    // ---- shell actions: raw display mode, layout buttons, menu toggles,
    // the main button array, the send/tool buttons and tab changes
    // (ui/shellactions.cpp). Connected to form1's controls once, at
    // construction.
    void Option1_Click(int Index);
    void SetupDisplay();
    void cmdRawplus_Click(int Index);
    // Raw pane height in twips kept while the pane is maximised.
    int RawRestoreHeight = 0;
    // The raw pane's height as the settings keep it ("InputHeight"), twips.
    // While the pane is maximised it is the height the pane returns to.
    double rawPaneHeight() const;
    void setRawPaneHeight(double twips);
    void cmdButton_Click(int Index);
    // Runs one connect start; false when it stopped (identity missing or a
    // failure that was logged).
    bool connectStart();
    int LoginWatchLimit = 0;
    void ClearSpots();
    void DontAsk_Click();
    void SelectedAlert_Click();
    void AutoTalk_Click();
    void AutoReconnect_Click();
    void AutoFilter_Click();
    void AutoStart_Click();
    void ShowSkimmerDupes_Click();
    void LocalUserSpot_Click();
    void About_Click();
    void FindForms_Click();
    // The DX pane's font to its title and, by PaneFontFlags, to the text
    // panes (the others get "Fixedsys" 9).
    void DxFontSet();
    // The talk and who frames' buttons (loaded into the Users page).
    ControlArray<QPushButton> cmdEnd{QStringLiteral("cmdEnd")};
    void cmdEnd_Click(int Index);
    void cmdHelp_Click(int Index);
    // The WWV page's "ClearWWV" (0) and the Mail page's directory clear (3).
    void cmdClear_Click(int Index);
    // The weather and WWV pages' web views (cmdWx 3 on, cmdRawplus 8 to 12).
    WebPanes &webPanes() { return *webPanes_; }
    // Tab change.
    QString TabType;
    void SetTabType(int TabNumber);
    void SSTab1_Click(int PreviousTab);
    // Character height of the raw pane's rows (twips).
    int rawRowHeight() const;
    // The raw pane fills the window (its maximise button shows "restore").
    bool rawMaximised() const;
    // "Colors/Fonts": the colour and font window, one at a time.
    void ColourSelection_Click();
    FrmColour *colourWindow() const;

private:
    // Where "Local Logins" stands: right of the users frame ending at
    // usersRight and of the station answer while that shows (twips).
    double loginsLeft(double usersRight) const;
    // The twips figure last given to the raw pane: kept as given while the
    // pane's pixel height still matches it, so a height is not worn down by
    // rounding to pixels at every save.
    double RawPaneTwips = 0;
    double rawPaneTwipsNow() const;
    // ---- window metrics and layout passes
    class ResizeWatch;
    QWidget *control(const QString &name) const;
    void layoutPanes();
    void layoutDxTab();
    void layoutMacroFields();
    // ---- shell actions
    void wireShellActions();
    // A new layout after the raw pane or its mode changed, and the
    // deferred save.
    void relayout();
    int previousTab_ = 0;
    // ---- end of shell actions

    Program &program_;
    QObject *resizeWatch_ = nullptr;
    QPointer<FrmColour> frmColour_;
    std::unique_ptr<WebPanes> webPanes_;
};
