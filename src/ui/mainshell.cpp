#include "ui/mainshell.h"
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace {
QColor fromValue(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
int toValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
QSize cellOf(const QFont &font)
{
    const QFontMetrics m(font);
    return QSize(m.horizontalAdvance(QLatin1Char('W')), m.height());
}
}

MainShell::MainShell(Program &program) : program_(program)
{
    // shell actions
    wireShellActions();
}

void MainShell::setBackColour(QWidget *control, int colour)
{
    if (!control)
        return;
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, fromValue(colour));
    pal.setColor(QPalette::Window, fromValue(colour));
    control->setPalette(pal);
    control->setAutoFillBackground(true);
}

void MainShell::setForeColour(QWidget *control, int colour)
{
    if (!control)
        return;
    QPalette pal = control->palette();
    pal.setColor(QPalette::Text, fromValue(colour));
    pal.setColor(QPalette::WindowText, fromValue(colour));
    control->setPalette(pal);
}

int MainShell::backColour(const QWidget *control)
{
    return toValue(control->palette().color(QPalette::Base));
}

int MainShell::foreColour(const QWidget *control)
{
    return toValue(control->palette().color(QPalette::Text));
}

void MainShell::FindFixedsysSize()
{
    QFont fixed(QStringLiteral("Fixedsys"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    FixedsysCell = cellOf(fixed);
}

void MainShell::FindFontSize(const QString &FontName, bool Bold, bool Italic, float Size)
{
    QFont font(FontName);
    if (Size > 0)
        font.setPointSizeF(Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    DxFontCell = cellOf(font);
}

void MainShell::DxTitleSize() {}
void MainShell::ResizeTabElements() {}
void MainShell::SetupSpotNrs() {}

