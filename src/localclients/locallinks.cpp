/*
 * Carries text between the program and three neighbours: a serial port that gets a copy of node
 * lines, a logging program reached over DDE, and a radio polled for its frequency. Each has its
 * own gate (the open port, VQLogLinkActive, RadioPortEnabled), and a closed gate makes the call
 * return quietly. The setup methods must run first, since they open the gates for the DDE link and
 * the radio. Errors from the controls are logged and go no further.
 */
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "messages/frmdx.h"
#include "messages/nodemessages.h"
#include "nodedir/frmcomm.h"
#include "platform/commcontrol.h"
#include "platform/ddelink.h"
#include "platform/vbruntime.h"
#include "ui/form1.h"
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

// ---- serial copy ---------------------------------------------------------------

void LocalClients::SendRS232(const QString &line)
{
    CommControl *port = program_.form1().MSComm2;
    if (!port || !port->PortOpen())
        return;
    if (ControlError e = port->Output(line + QStringLiteral("\r\n")))
        program_.core().LogError(QStringLiteral("SendRS232"), e.Number, e.Description);
}

void LocalClients::CheckRunaway(const QString &line)
{
    Settings &s = program_.core().settings;
    // The line must begin with "Runa" and also hold the whole sentence, so a line that quotes the
    // notice further in does not switch the copy off.
    if (!s.LocalNetwork || !line.startsWith(u"Runa")
        || !line.contains(u"Runaway problem!. Please contact KAVLO via email."))
        return;
    frmComm &w = program_.commWindow();
    for (QRadioButton *o : w.optCommPort) {
        if (!o || !o->isChecked())
            continue;
        // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted for
        // the moment of clearing. Blocked signals keep the button's toggle handlers from running
        // meanwhile.
        const QSignalBlocker quiet(o);
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    s.LocalNetwork = false;
}

// ---- DDE link ------------------------------------------------------------------

void LocalClients::VQLogSetup()
{
    DdeTextBox &box = *txtVQLog_;
    // Setting the mode to none closes any earlier link: the link is active
    // again only once the new one is open.
    VQLogLinkActive = false;
    box.setLinkMode(DdeTextBox::vbLinkNone);
    box.setLinkTopic(QStringLiteral("VQLog20|VQLog"));
    box.setLinkItem(QStringLiteral("ZAZovori"));
    // On failure VQLogLinkActive stays false, and later changes of the box are not poked.
    if (ControlError e = box.setLinkMode(DdeTextBox::vbLinkManual)) {
        program_.core().LogError(QStringLiteral("VQLogSetup"), e.Number, e.Description);
        return;
    }
    VQLogLinkActive = true;
}

void LocalClients::txtVQLog_Change()
{
    // The box can change with no link open; its text then simply stays there.
    if (!VQLogLinkActive)
        return;
    if (ControlError e = txtVQLog_->LinkPoke())
        program_.core().LogError(QStringLiteral("VQLog Change"), e.Number, e.Description);
}

void LocalClients::setTxtVQLog(const QString &text)
{
    txtVQLog_->setText(text);
}

// ---- radio ---------------------------------------------------------------------

void LocalClients::K3Setup(int mode)
{
    // A call that arrives while another is still at work is dropped, its mode included.
    if (k3Busy_)
        return;
    k3Busy_ = true;
    Core &core = program_.core();
    Settings &s = core.settings;
    CommControl *port = program_.form1().MSComm4;
    // The port is closed first in either mode, so a failed reopening leaves the radio off, not on
    // its earlier settings.
    port->setPortOpen(false);
    s.RadioPortEnabled = 0;
    if (mode == 1) {
        // Each step runs only if those before it succeeded, so the error logged below is the first
        // one.
        ControlError e = port->setCommPort(Vb::Fix32(Vb::Val(s.K3Port)));
        if (!e)
            e = port->setHandshaking(CommControl::comNone);
        if (!e)
            e = port->setSettings(QStringLiteral("38400,n,8,1"));
        if (!e) {
            port->setDTREnable(false);
            e = port->setPortOpen(true);
        }
        // The radio counts as enabled only with its port open; polls of a
        // port that never opened would fail four times a second.
        if (e)
            core.LogError(QStringLiteral("K3Setup"), e.Number, e.Description);
        else
            s.RadioPortEnabled = 1;
    }
    k3Busy_ = false;
}

// Takes the frequency in Hz from position 2, an offset from position 18 and its on/off digit from
// position 23. With 14025620, +0100 and 1 the sum is 14025720, giving " 14025.72"; with the digit
// 0 the offset drops out and the text is " 14025.62".
QString LocalClients::radioFrequencyText(const QString &reply)
{
    const double F = Vb::Val(QStringView(reply).mid(2, 11));
    const double O = Vb::Val(QStringView(reply).mid(18, 5));
    const double R = Vb::Val(QStringView(reply).mid(23, 1));
    return QStringLiteral(" ") + QString::number((F + O * R) / 1000.0, 'f', 2);
}

void LocalClients::ReadRadio()
{
    Core &core = program_.core();
    CommControl *port = program_.form1().MSComm4;
    if (core.settings.RadioPortEnabled != 1 || !port->PortOpen())
        return;
    if (port->InBufferCount() > 0) {
        const QString text = port->Input();
        // An unchanged answer leaves the box alone, so a frequency typed by hand stands until the
        // radio's answer changes. The answer is remembered even with no window open.
        if (text != RadioLastReply) {
            RadioLastReply = text;
            if (FrmDx *w = program_.nodeMessages().frmDxIfLoaded())
                w->txtDxFreq->setText(radioFrequencyText(text));
        }
    }
    // The question goes out after the reading, so its answer is picked up by a later poll.
    if (ControlError e = port->Output(QStringLiteral("IF;")))
        core.LogError(QStringLiteral("ReadRadio"), e.Number, e.Description);
}
