/*
 * Connects the reject menu item and the spot request button to their handlers, and keeps one
 * reject window in a QPointer, which turns null once the window is destroyed.
 */
#include "program/core.h"
#include "program/program.h"
#include "spots/frmreject.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QAction>
#include <QCheckBox>
#include <QPushButton>

void Spots::connectProgram()
{
    Events::onMenuClick(program_.form1().RejSpots, [this] { RejSpots_Click(); });
    Events::onButtonClick(program_.form1().cmdGetSpots, [this] { cmdGetSpots_Click(); });
}

void Spots::RejSpots_Click()
{
    Form1 &main = program_.form1();
    if (!rejectWindow_) {
        // Loading the window reads "reject.dat"; it unloads when closed, so
        // each opening reads the file again.
        rejectWindow_ = new frmReject(program_, &main);
        rejectWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A ticked menu item checks the box; without the tick the box stays as the window has it.
    if (program_.core().menuTick(QStringLiteral("RejSpots")))
        rejectWindow_->chkRej->setChecked(true);
    rejectWindow_->show();
    rejectWindow_->raise();
}

frmReject *Spots::rejectWindow() const
{
    return rejectWindow_.data();
}
