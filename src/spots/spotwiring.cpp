#include "core/core.h"
#include "core/frmmsg.h"
#include "core/program.h"
#include "display/display.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "spots/frmreject.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mousepointer.h"
#include "ui/plaintooltip.h"
#include "ui/twips.h"
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

// The spot road's hooks reach the other modules through the program at call
// time, so the order in which the program builds its modules does not matter.
void Spots::connectProgram()
{
    Program *p = &program_;
    hooks.SendAsIs = [p](const QString &text, int slot) { p->nodeLink().SendAsIs(text, slot); };
    hooks.AskSpotFormat = [p](int slot) { p->nodeLink().AskSpotFormat(slot); };
    hooks.updateText2 = [p](const QString &text, int slot, bool rawSpotLine) {
        NodeLink &link = p->nodeLink();
        // A flagged spot echo shows only in the "DX Spots" display mode.
        link.monitor.SpotLineFlag = rawSpotLine;
        link.updateText2(text, slot);
        link.monitor.SpotLineFlag = false;
    };
    hooks.setLineHandled = [p] { p->nodeLink().LineHandled = true; };
    hooks.UpdateText5 = [p](const QString &line) { p->display().UpdateText5(line); };
    hooks.SysopLogin0 = [p] {
        NodeLink &link = p->nodeLink();
        return !link.Slots.empty() && link.Slots[0].SysopLogin;
    };
    hooks.setTechLabel = [p](int index, const QString &caption, const QString *toolTip) {
        QLabel *label = p->form1().lblTech[index];
        if (!label)
            return;
        // The tool tips carry node text (a failed record, a node's country
        // token): shown as text, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        if (toolTip)
            label->setToolTip(plainToolTip(*toolTip));
        label->show();
    };
    hooks.DelayedWriteCfg = [p] { p->core().DelayedWriteCfg(); };
    hooks.showNotice = [p](const QString &caption, const QString &text) {
        Core &core = p->core();
        Form1 &main = p->form1();
        FrmMsg &w = p->frmMsg();
        core.MsgIsNotice = true;
        w.setWindowTitle(caption);
        w.txtError->setPlainText(text);
        // Over the main window, right of and below its top-left corner.
        w.move(main.x() + 120, main.y() + 120);
        w.show();
        VbTimer &element10 = core.scheduler().TimeCounter(10);
        element10.setEnabled(false);
        element10.setEnabled(true);
    };

    // The reload.
    hooks.setReloadBusy = [p](bool on) { p->nodeLink().setReloadBusy(on); };
    hooks.setDxPaneHidden = [p](bool hidden) { p->form1().RtbDx->setHidden(hidden); };
    hooks.UnlockDxDisplay = [p](bool force) { p->display().UnlockDxDisplay(force); };
    hooks.setBusyPointer = [](bool on) { MousePointer::setBusy(on); };
    hooks.letEventsRun = [p] {
        p->form1().repaint();
        QCoreApplication::processEvents();
    };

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
    if (program_.core().menuTick(QStringLiteral("RejSpots")))
        rejectWindow_->chkRej->setChecked(true);
    rejectWindow_->show();
    rejectWindow_->raise();
}

frmReject *Spots::rejectWindow() const
{
    return rejectWindow_.data();
}
