/*
 * Runs modal windows and the program's end through replaceable services, and makes three windows
 * at first use. Their raw pointers double as the loaded flags, null meaning not loaded.
 */
#include "program/program.h"
#include "ui/frmmsg.h"
#include "nodedir/frmcomm.h"
#include "nodedir/frmnodeinfo.h"
#include <QDialog>
#include <utility>

void Program::quit()
{
    if (quit_)
        quit_();
}

int Program::runModal(QDialog &dialog)
{
    return runModal_ ? runModal_(dialog) : dialog.exec();
}

FrmMsg &Program::frmMsg()
{
    if (!frmMsg_)
        frmMsg_ = new FrmMsg(*this);
    return *frmMsg_;
}

void Program::unloadFrmMsg()
{
    // Deleted later: OK unloads the window from inside its own handler.
    if (FrmMsg *w = std::exchange(frmMsg_, nullptr)) {
        w->hide();
        w->deleteLater();
    }
}

frmNodeInfo &Program::nodeInfoWindow()
{
    if (!frmNodeInfo_)
        frmNodeInfo_ = new frmNodeInfo(*this);
    return *frmNodeInfo_;
}

frmComm &Program::commWindow()
{
    if (!frmComm_)
        frmComm_ = new frmComm(*this);
    return *frmComm_;
}

void Program::unloadCommWindow()
{
    // The pointer is cleared before hide(), so a later commWindow() builds a new window even while
    // the old one awaits deletion.
    if (frmComm *w = std::exchange(frmComm_, nullptr)) {
        w->hide();
        w->deleteLater();
    }
}
