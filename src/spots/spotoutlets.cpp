/*
 * Passes the spot road's results on to the modules that own them, fetching each module from the
 * Program object at the time of the call, so no pointer to a module is kept here. Most methods are
 * a single forwarded call. The raw monitor echo, the technical labels, the notice window and the
 * repainting during a reload add steps of their own, because they depend on a flag, a pointer that
 * may be null, or an order of calls.
 */
#include "spots/spotoutlets.h"
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "display/frmspots.h"
#include "localclients/localclients.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/mousepointer.h"
#include "ui/plaintooltip.h"
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

void SpotOutlets::SendAsIs(const QString &text, int slot)
{
    program_.nodeLink().SendAsIs(text, slot);
}

void SpotOutlets::AskSpotFormat(int slot)
{
    program_.nodeLink().AskSpotFormat(slot);
}

void SpotOutlets::updateText2(const QString &text, int slot, bool rawSpotLine)
{
    NodeLink &link = program_.nodeLink();
    // A spot's echo is shown in one mode only; in the others it would just
    // be turned away (with every spot of a flood).
    if (rawSpotLine && !link.monitor.showsSpotEchoes()) {
        // Cleared on this way out too, so the flag is down after every call, shown or not.
        link.monitor.SpotLineFlag = false;
        return;
    }
    // The flag holds for the one call below and is lowered right after it, so text that reaches
    // the monitor by another way is not taken for a spot echo.
    link.monitor.SpotLineFlag = rawSpotLine;
    link.updateText2(text, slot);
    link.monitor.SpotLineFlag = false;
}

void SpotOutlets::setLineHandled()
{
    program_.nodeLink().LineHandled = true;
}

void SpotOutlets::UpdateText5(const QString &line)
{
    program_.display().UpdateText5(line);
}

void SpotOutlets::SendLocalDxSpot(const QString &line)
{
    program_.localClients().SendLocalDxSpot(line);
}

void SpotOutlets::setTxtVQLog(const QString &text)
{
    program_.localClients().setTxtVQLog(text);
}

void SpotOutlets::setTechLabel(int index, const QString &caption, const QString *toolTip)
{
    QLabel *label = program_.form1().lblTech[index];
    if (!label)
        return;
    // The tool tips carry node text (a failed record, a node's country
    // token): shown as text, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    // With a null tool tip the label keeps the one it had, as when only the skimmer caption is
    // renewed.
    if (toolTip)
        label->setToolTip(plainToolTip(*toolTip));
    label->show();
}

void SpotOutlets::ResizeTabElements()
{
    program_.mainShell().ResizeTabElements();
}

bool SpotOutlets::SysopLogin0() const
{
    const NodeLink &link = program_.nodeLink();
    // The empty test must come first, since Slots[0] may not be read while there are no slots; the
    // answer is then false.
    return !link.Slots.empty() && link.Slots[0].SysopLogin;
}

void SpotOutlets::DelayedWriteCfg()
{
    program_.core().DelayedWriteCfg();
}

void SpotOutlets::showNotice(const QString &caption, const QString &text)
{
    Core &core = program_.core();
    Form1 &main = program_.form1();
    FrmMsg &w = program_.frmMsg();
    core.MsgIsNotice = true;
    w.setWindowTitle(caption);
    w.txtError->setPlainText(text);
    // Over the main window, right of and below its top-left corner.
    w.move(main.x() + 120, main.y() + 120);
    w.show();
    VbTimer &element10 = core.scheduler().TimeCounter(10);
    // Switched off first, so that enabling it is a real change even when an earlier notice left
    // the timer running.
    element10.setEnabled(false);
    element10.setEnabled(true);
}

void SpotOutlets::setReloadBusy(bool on)
{
    program_.nodeLink().setReloadBusy(on);
}

void SpotOutlets::setDxPaneHidden(bool hidden)
{
    program_.form1().RtbDx->setHidden(hidden);
}

void SpotOutlets::UnlockDxDisplay(bool force)
{
    program_.display().UnlockDxDisplay(force);
}

void SpotOutlets::setBusyPointer(bool on)
{
    MousePointer::setBusy(on);
}

void SpotOutlets::setReloadCount(int count)
{
    if (frmSpots *w = program_.displayWindows().spotsWindow())
        w->setReloadCount(count);
}

void SpotOutlets::letEventsRun()
{
    if (frmSpots *w = program_.displayWindows().spotsWindow())
        w->repaint();
    program_.form1().repaint();
    // Handlers run here in the middle of the ReloadSpots loop. It tests ReloadStop right after
    // this record, and parseRecord resets the shared current spot before filling it again.
    QCoreApplication::processEvents();
}
