/*
 * Gives the user-info code access to the main window's personal-data boxes and station-query
 * frame. Box calls go through boxWidget, and widgets that do not exist are skipped, so callers
 * need no test of their own.
 */
#include "nodesettings/formuserinfopanel.h"
#include "program/core.h"
#include "program/program.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QLineEdit *FormUserInfoPanel::boxWidget(InfoBox box) const
{
    Form1 &f = program_.form1();
    switch (box) {
    case InfoBox::Name: return f.txtMyName[0];
    case InfoBox::Qth: return f.txtMyQTH[0];
    case InfoBox::Location: return f.txtMyLocation[0];
    case InfoBox::Grid: return f.txtMyQRA[0];
    case InfoBox::HomeNode: return f.txtMyHomeNode[0];
    case InfoBox::Email: return f.txtMyEmail[0];
    }
    // Reached only by a value without a case above; setBox and colourBox then do nothing.
    return nullptr;
}

void FormUserInfoPanel::setBox(InfoBox box, const QString &text)
{
    if (QLineEdit *b = boxWidget(box))
        b->setText(text);
}

void FormUserInfoPanel::colourBox(InfoBox box)
{
    // Text that is no whole number converts to 0, which is black.
    if (QLineEdit *b = boxWidget(box))
        MainShell::setBackColour(b, program_.core().settings.ColourSettings.toInt());
}

void FormUserInfoPanel::setFrameCaption(const QString &caption, bool black)
{
    QGroupBox *frame = program_.form1().fraUserInfo[0];
    if (!frame)
        return;
    frame->setTitle(caption);
    // Without the flag the frame keeps the colour it has.
    if (black)
        MainShell::setForeColour(frame, 0);
}

QString FormUserInfoPanel::whoLabel(int index) const
{
    QLabel *l = program_.form1().lblCall[index];
    return l ? l->text() : QString();
}

void FormUserInfoPanel::setWhoLabel(int index, const QString &text)
{
    if (QLabel *l = program_.form1().lblCall[index])
        l->setText(text);
}

void FormUserInfoPanel::showWhoFrame()
{
    Form1 &f = program_.form1();
    QGroupBox *who = f.fraWho[0];
    if (!who)
        return;
    who->setVisible(true);
    // The layout is redone before measuring, so the overlap test below uses the final positions.
    program_.mainShell().ResizeTabElements();
    // The talk frame gives way when the answer reaches below its top.
    auto *talk = f.findChild<QWidget *>(QStringLiteral("fraTalk"));
    if (talk && who->parentWidget()) {
        // Both edges are mapped to the form, because the frames may have different parents. A
        // bottom of 400 against a top of 380 hides the talk frame; equal values leave it.
        const int whoBottom = who->mapTo(&f, QPoint(0, who->height())).y();
        const int talkTop = talk->mapTo(&f, QPoint(0, 0)).y();
        if (whoBottom > talkTop)
            talk->hide();
    }
}
