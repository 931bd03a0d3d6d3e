#include "app/shutdown.h"
#include "program/core.h"
#include "program/program.h"
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "localclients/localclients.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "platform/commcontrol.h"
#include "platform/winsockcontrol.h"
#include "platform/wait.h"
#include "platform/windowplacement.h"
#include "ui/form1.h"
#include "ui/mousepointer.h"
#include <QPointer>
#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cmath>

ShutDown::ShutDown(Program &program) : program_(program) {}

bool ShutDown::Form_QueryUnload(int UnloadMode)
{
    Core &core = program_.core();
    auto hourglass = [](bool busy) { MousePointer::setBusy(busy); };
    // A save that found the folder not writable has ended the program.
    if (core.WriteCfg() == Core::CfgResult::Quit)
        return false;

    if (UnloadMode == 0) {
        Wait::until([&core] { return !core.scheduler().TimeCounter(22).Enabled(); });
        if (core.settings.DoNotAsk) {
            hourglass(true);
        } else {
            const int n = program_.localClients().LoggersConnected();
            MsgAnswer answer;
            if (n != 0) {
                const QString text = Question + QStringLiteral("\r\nThere are ") + QString::number(n)
                                     + QStringLiteral(" other logging programs connected.\r\n"
                                                      "Ending this program will terminate their data feed.");
                answer = program_.prompter().ask(text, MsgButtons::OKCancel, MsgIcon::Exclamation,
                                                 QStringLiteral("Velmora - End Program"));
            } else {
                answer = program_.prompter().ask(Question, MsgButtons::OKCancel, MsgIcon::None,
                                                 QStringLiteral("Velmora"));
            }
            if (answer != MsgAnswer::OK)
                return true;
        }
    }
    // Waiting for an e-mail handed to the mail object (skipped by "DoNotAsk"
    // for a close by the user).
    const AlarmMail &mail = program_.alarms().alarmMail();
    if (!(UnloadMode == 0 && core.settings.DoNotAsk) && mail.CdoSendInProgress) {
        hourglass(true);
        for (;;) {
            const MsgAnswer answer = program_.prompter().ask(
                QStringLiteral("Can't close until CDO MSG completes.\r\n"), MsgButtons::OKCancel,
                MsgIcon::Exclamation, QStringLiteral("Velmora - End Program"));
            if (answer != MsgAnswer::OK) {
                hourglass(false);
                return true;
            }
            if (!mail.CdoSendInProgress)
                break;
        }
    }

    Form1 &form = program_.form1();
    if (form.findChild<QAction *>(QStringLiteral("AutoReconnect")))
        form.findChild<QAction *>(QStringLiteral("AutoReconnect"))->setEnabled(false);

    // Moved since the write above, or minimised or maximised (whose place the
    // writer does not record).
    const QRect g = form.frameGeometry();
    const int left = int(std::lround(g.x() * 1440.0 / std::max(1, form.logicalDpiX())));
    const int top = int(std::lround(g.y() * 1440.0 / std::max(1, form.logicalDpiY())));
    if (WindowPlacement::maximized(form) || form.isMinimized() || left != core.settings.FormLeft
        || top != core.settings.FormTop) {
        core.WriteCfg();
        for (int i = 0; i < 4; ++i)
            core.WaitTimeCounter();
    }

    if (core.settings.TncMode) {
        program_.tncLink().DisconnectTNC();
    } else {
        ProgramClosing = true;
        // Every connected node, and no other, is told "bye" without waiting.
        NodeLink &link = program_.nodeLink();
        for (int slot = 1; slot <= link.SlotCount; ++slot) {
            const WinsockControl *sock = link.WinsockOut(slot);
            if (sock && sock->State() == WinsockControl::sckConnected) {
                link.QuerySlot = slot;
                link.SendAskNode(QStringLiteral("bye"));
            }
        }
        for (int i = 0; i < 5; ++i)
            core.WaitTimeCounter();
    }

    Scheduler &scheduler = core.scheduler();
    scheduler.UnloadReady = false;
    scheduler.TimeCounter(11).restart();
    Wait::until([&scheduler] { return scheduler.UnloadReady; });

    // The serial ports: the serial copy, the radio, then the TNC port
    // (paced output still waiting for it is dropped).
    form.MSComm2->setPortOpen(false);
    form.MSComm4->setPortOpen(false);
    core.settings.RadioPortEnabled = 0;
    TncLink &tnc = program_.tncLink();
    if (tnc.MSComm1.PortOpen())
        tnc.closePort();
    program_.localClients().CloseWinsocksIn();
    UnloadOtherForms(QStringLiteral("form1"));
    return false;
}

void ShutDown::EndSession()
{
    if (endingSession_)
        return;
    endingSession_ = true;
    // Only a refused close comes back (an e-mail hand-over the user would
    // not wait for): the program goes on and a later request is heard.
    Form_QueryUnload(UnloadModeSessionEnd);
    endingSession_ = false;
}

void ShutDown::UnloadOtherForms(const QString &KeepName)
{
    Form1 &form = program_.form1();
    // Every loaded window, hidden ones too, so that each one's own close
    // handler runs (placements, files); a window closed by another's
    // handler is not closed twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &form && window->objectName() != KeepName && window->isWindow()
            && !window->inherits("QMenu"))
            windows << window;
    for (const QPointer<QWidget> &window : windows)
        if (window)
            window->close();
    // Nothing of the program runs after this.
    program_.core().endProgram();
}
