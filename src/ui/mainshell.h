#pragma once
#include <QSize>
#include <QString>

class Program;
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

private:
    Program &program_;
};
