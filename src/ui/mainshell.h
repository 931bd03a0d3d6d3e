#pragma once
#include "ui/shelllayout.h"
#include <QSize>
#include <QString>
#include <array>

class Program;
class QObject;
class QWidget;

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
    // Figures of the last users listing (the users views set them).
    int UsersListLines = 0;
    int UsersListWidth = 0;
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

private:
    class ResizeWatch;
    QWidget *control(const QString &name) const;
    void layoutPanes();
    void layoutDxTab();
    Program &program_;
    QObject *resizeWatch_ = nullptr;
};
