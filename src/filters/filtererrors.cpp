/*
 * Turns an ARC node's refusal of a filter command into a notice window, and switches the local
 * correction of spots from its menu item. The constructor binds the menu click to the switch,
 * while refusals come in one line at a time through FilterErrorReply.
 */
#include "filters/filtererrors.h"
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QAction>
#include <QPlainTextEdit>

FilterErrors::FilterErrors(Program &program) : program_(program)
{
    if (QAction *item = program_.form1().CorrectErrors)
        Events::onMenuClick(item, [this] { CorrectErrors_Click(); });
}

bool FilterErrors::isCommandError(const QString &nodeType, const QString &line)
{
    return nodeType == u"ARC" && line.startsWith(QLatin1String("SET/FILTER command error"));
}

QString FilterErrors::commandErrorText()
{
    return QStringLiteral("\r\nYou have tried to set too many countries or band/modes\r\n\r\n"
                          "Decrease the number and try again");
}

bool FilterErrors::FilterErrorReply(const QString &line)
{
    NodeLink &link = program_.nodeLink();
    if (!isCommandError(link.slot(link.CurrentSlot).NodeType, line))
        return false;
    Core &core = program_.core();
    FrmMsg &notice = program_.frmMsg();
    core.MsgIsNotice = true;
    notice.setWindowTitle(QString());
    notice.txtError->setPlainText(commandErrorText());
    notice.show();
    // The notice closes itself after the notice element's minute.
    VbTimer &element10 = core.scheduler().TimeCounter(10);
    // Switching the element off and on restarts its wait, so a second refusal while the notice is
    // up gets the full time again.
    element10.setEnabled(false);
    element10.setEnabled(true);
    return true;
}

void FilterErrors::CorrectErrors_Click()
{
    Core &core = program_.core();
    if (core.menuTick(QStringLiteral("CorrectErrors"))) {
        core.setMenuTick(QStringLiteral("CorrectErrors"), false);
    } else {
        core.setMenuTick(QStringLiteral("CorrectErrors"), true);
        // Correction brings AutoFilter with it, tick and setting together. If AutoFilter was
        // already ticked, no SH/FILTER is sent, and unticking CorrectErrors later leaves
        // AutoFilter on.
        if (!core.menuTick(QStringLiteral("AutoFilter"))) {
            core.setMenuTick(QStringLiteral("AutoFilter"), true);
            core.settings.AutoFilter = true;
            // The node's filters must be known before spots are corrected.
            program_.nodeLink().SendAsIs(QStringLiteral("SH/FILTER"), 0);
        }
    }
    core.DelayedWriteCfg();
}
