#pragma once
#include <QSize>
#include <QString>
#include "ui/controlarray.h"

class Program;
class QWidget;
class QPushButton;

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

    // ---- shell actions: raw display mode, layout buttons, menu toggles,
    // the main button array, the send/tool buttons and tab changes
    // (ui/shellactions.cpp). Connected to form1's controls once, at
    // construction.
    void Option1_Click(int Index);
    void SetupDisplay();
    void cmdRawplus_Click(int Index);
    // Raw pane height in twips kept while the pane is maximised.
    int RawRestoreHeight = 0;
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
    // A page of the program's help site.
    static QString helpPage(const QString &path);
    // Tab change.
    QString TabType;
    void SetTabType(int TabNumber);
    void SSTab1_Click(int PreviousTab);
    // Character height of the raw pane's rows (twips).
    int rawRowHeight() const;

private:
    void wireShellActions();
    // A new layout after the raw pane or its mode changed, and the
    // deferred save.
    void relayout();
    void resizeLocals();
    int previousTab_ = 0;
    // ---- end of shell actions

    Program &program_;
};
