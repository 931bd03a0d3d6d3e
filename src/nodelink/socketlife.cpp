/*
 * Carries a telnet slot from connect to drop and back again. A connect event marks the session
 * started and NodeConnected marks the slot up; a close, a socket error or a connect timeout writes
 * its text to the table row and ends in Disconnected. That clears the session flags and hands over
 * to AutoReconnectNode, which may arm the retry timer, whose tick opens the socket anew under a
 * five-second timeout. CurrentSlot is shared between the slots, so the socket events set it before
 * their work.
 */
#include "program/core.h"
#include "platform/controlcolours.h"
#include "program/program.h"
#include "nodedir/noderows.h"
#include "display/display.h"
#include "display/sortedviews.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "platform/wait.h"
#include "platform/vbruntime.h"
#include "platform/winsockcontrol.h"
#include "ui/form1.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>

namespace {
// Rows count from 1, so a slot without a table row (row 0) answers false here and gets no
// reconnect.
bool rowAuto(Program &program, int row)
{
    NodeRows &rows = program.nodeRows();
    return row >= 1 && row <= rows.count() && rows.row(row).chkAuto != 0;
}
}

// A slot without a table row is passed over silently, so callers need no check of their own.
void NodeLink::setRowStatus(int s, const QString &text, int colour)
{
    const int row = SlotRow(s);
    if (row < 1)
        return;
    RowLink &rl = rowLink(row);
    rl.lblStatus = text;
    rl.lblStatusColour = colour;
    Q_EMIT rowDisplayChanged(row);
}

bool NodeLink::connectSocket(int s)
{
    WinsockControl *sock = WinsockOut(s);
    if (!sock)
        return false;
    Q_EMIT connectAttempt(s, sock->RemoteHost());
    // The user's own connect: a session taken over elsewhere may come back.
    slot(s).SessionTakenOver = false;
    const ControlError e = sock->Connect();
    return !e;
}

bool NodeLink::waitForClosed(WinsockControl *sock)
{
    // A socket that never reports closed must not hold the link for ever.
    QElapsedTimer t;
    t.start();
    while (sock->State() != WinsockControl::sckClosed) {
        if (t.elapsed() > kCloseWaitMs)
            return false;
        Wait::yield();
    }
    return true;
}

// SlotConnected stays false here, as NodeConnected sets it. A link that drops between the two is
// therefore not counted by CountNodeDisconnect.
void NodeLink::WinsockOut_Connect(int Index)
{
    CurrentSlot = Index;
    if (VbTimer *ka0 = tmrKeepAlive(0))
        ka0->setEnabled(true);
    Slots[0].NodeType = QStringLiteral("KA");
    setRowStatus(Index, QStringLiteral("Connected"), NodeConnColour());
    program_.core().DelayedWriteCfg();
    NodeSlot &s = slot(Index);
    // Runs once per session: Disconnected clears the mark, so a second connect event before that
    // keeps the login text and the line received so far.
    if (!s.SlotSessionStarted) {
        s.SlotSessionStarted = true;
        program_.core().scheduler().TimeCounter(3).setEnabled(false);
        s.BannerPending = true;
        s.SlotLoginText.clear();
        program_.loginModule().setLoginPaneText(QString());
        s.resetLineBuffer();
        s.PromptTail = false;
    }
}

void NodeLink::UpdateNodeConn(int s)
{
    NodeSlot &ns = slot(s);
    ns.SlotConnected = true;
    program_.core().timeDate.MakeTodaysDate();
    // Absolute UTC seconds: a day base refreshed elsewhere would make the
    // duration jump back at UTC midnight.
    ns.SlotConnectTime = program_.clock().nowUtc().toSecsSinceEpoch();
    if (SlotRow(s) > 0) {
        slotRowLink(s).lblConnTimeColour = NodeConnColour();
        Q_EMIT rowDisplayChanged(SlotRow(s));
    }
}

// Works on CurrentSlot, which the caller must have set. The index is read once, so the steps that
// use it stay with one slot even if a call moves CurrentSlot.
void NodeLink::NodeConnected()
{
    const int s = CurrentSlot;
    UpdateNodeConn(s);
    Form1 &f = program_.form1();
    if (f.txtCmdLine)
        f.txtCmdLine->clear();
    Scheduler &sch = program_.core().scheduler();
    if (tncMode()) {
        sch.TimeCounter(31).setInterval(60000);
        if (QLabel *tnc = f.lblTnc[0]) {
            const int c = TncEscapeMode ? 16711680 : 65280;
            ControlColours::setBack(tnc, ControlColours::fromValue(c));
        }
    } else {
        sch.TimeCounter(31).setInterval(1000);
    }
    for (int i : {0, 1})
        if (QLabel *l = f.lblTechnical[i])
            l->clear();
    slot(s).SlotConnected = true;
    SetPrimary();
    sch.TimeCounter(13).setEnabled(false);
    // Left running, this timer would fire on the live link: TmrConnTimeOut_Timer closes the socket
    // and calls Disconnected.
    if (VbTimer *t = TmrConnTimeOut(s))
        t->setEnabled(false);
}

void NodeLink::WinsockOut_Close(int Index)
{
    if (programClosing())
        return;
    WinsockControl *sock = WinsockOut(Index);
    if (!sock || Index < 1)
        return;
    CurrentSlot = Index;
    NodeSlot &s = slot(Index);
    // Read before Close below can change it, since the status text depends on how the link stood
    // when the event came.
    const int state = sock->State();
    // The node call is learned at login: a link closed before is named by
    // the row's node name, and with neither the status ends without colon.
    const auto naming = [&](const char *text) {
        QString status = QString::fromLatin1(text);
        const QString &node = s.SlotNodeCall.isEmpty() ? s.SlotNodeName : s.SlotNodeCall;
        if (!node.isEmpty())
            status += QStringLiteral(": ") + node;
        return status;
    };
    if (s.SlotConnected) {
        CountNodeDisconnect(Index);
        if (state == WinsockControl::sckClosing || state == WinsockControl::sckClosed)
            setRowStatus(Index, naming("Connection Closed by remote node"), NodeDiscColour());
        else
            setRowStatus(Index, naming("Forced disconnect with"), NodeDiscColour());
    } else {
        setRowStatus(Index, naming("Connection Closed by remote node"), NodeDiscColour());
    }
    setButtonColour(Index, NodeDiscColour());
    if (sock->State() != WinsockControl::sckClosed) {
        sock->Close();
        // Local port 0 lets the system choose a free port for the next connect, instead of asking
        // again for the one just used.
        sock->setLocalPort(0);
        waitForClosed(sock);
    }
    if (DataArrivalBusy && DataArrivalSlot == Index) {
        DataArrivalBusy = false;
        DataArrivalSlot = 0;
    }
    Disconnected(Index);
    s.resetLineBuffer();
}

// SlotConnected serves as the guard: the first call clears it, so an error followed by a close
// event raises the count by one, say from 2 to 3, and not by two.
void NodeLink::CountNodeDisconnect(int s)
{
    NodeSlot &ns = slot(s);
    if (!ns.SlotConnected)
        return;
    ns.SlotConnected = false;
    ++ns.SlotDisconnects;
    if (SlotRow(s) > 0) {
        RowLink &rl = slotRowLink(s);
        rl.lblDisconnects = QString::number(ns.SlotDisconnects);
        rl.lblConnTimeColour = NodeDiscColour();
        rl.lblDisconnectsColour = NodeDiscColour();
        Q_EMIT rowDisplayChanged(SlotRow(s));
    }
}

// 0 stands for CurrentSlot, which is how TncLink calls it. Drops are not counted here, yet
// SlotConnected is cleared, so a caller that wants the count must run CountNodeDisconnect first.
// The slotDropped signal comes after the reset and before the reconnect, so listeners find the
// slot already down.
void NodeLink::Disconnected(int s)
{
    if (s == 0)
        s = CurrentSlot;
    if (s < 1 || s >= int(Slots.size()))
        return;
    NodeSlot &ns = slot(s);
    if (VbTimer *ka = tmrKeepAlive(s))
        ka->setEnabled(false);
    if (SlotRow(s) > 0) {
        slotRowLink(s).txtConn = QStringLiteral("Conn");
        Q_EMIT rowDisplayChanged(SlotRow(s));
    }
    Slots[0].SysopLogin = false;
    ns.SlotSessionStarted = false;
    // A fresh line: buffer and position together, so the next bytes are
    // taken from the first one on.
    ns.resetLineBuffer();
    ns.PromptTail = false;
    ns.SlotStatReplySeen = false;
    ns.SlotLoggedIn = false;
    ns.BannerPending = false;
    ShDxReplyActive = false;
    ns.Ar17Mode = ns.ClassicSpotNode = ns.HistoryCmdChosen = ns.ShTncUnsupported = false;
    // The sun times are asked once per login. A node whose only line before
    // the login call is its login prompt never shows the prompt handler a
    // line of the unconnected slot, so the mark is cleared here as well:
    // otherwise a reconnect would choose no history command and ask neither
    // the settings report nor the sun times.
    ns.SunAskedOnce = false;
    ns.SpotFormatAsked = false;
    ns.SysopLogin = false;
    if (VbTimer *t = TmrConnTimeOut(s))
        t->setEnabled(false);
    ns.SlotConnected = false;
    Q_EMIT slotDropped(s);
    AutoReconnectNode(s);
}

// For r from 0 up to but not including 1 the delay runs from 35000 to 61000 ms: r = 0.5 gives
// 13000 + 35000 = 48000. The factor is 26001 because int() cuts the fraction, so 26000 can still
// be reached.
int NodeLink::retryDelayMs(double r)
{
    return int(r * 26001.0) + 35000;
}

// Only arms the timer; the connect is made in TmrConnRetry_Timer. A session taken over elsewhere
// stays down until connectSocket clears the mark, as the timed retries do not touch it.
void NodeLink::AutoReconnectNode(int s)
{
    if (programClosing())
        return;
    if (slot(s).SessionTakenOver) {
        setRowStatus(s, QStringLiteral("Logged in elsewhere as ") + slot(s).LoginCall
                            + QStringLiteral(": not reconnecting, connect to take the session back"),
                     NodeDiscColour());
        return;
    }
    if (!rowAuto(program_, SlotRow(s)))
        return;
    VbTimer *t = TmrConnRetry(s);
    if (!t)
        return;
    t->setInterval(retryDelayMs(QRandomGenerator::global()->generateDouble()));
    t->restart();
}

bool NodeLink::programClosing() const
{
    return program_.core().shutDown.ProgramClosing;
}

void NodeLink::TmrConnRetry_Timer(int Index)
{
    VbTimer *t = TmrConnRetry(Index);
    if (!t)
        return;
    if (Index == 0) {
        // The DX pane's refresh tick; with no sorted view to refresh it stops.
        if (!program_.display().sortedViews().refreshTick())
            t->setEnabled(false);
        return;
    }
    // Stopped first, so each early return below ends the retries; the timer is armed again only
    // after an attempt has been made.
    t->setEnabled(false);
    // A retry that falls due while the program closes opens nothing.
    if (programClosing())
        return;
    WinsockControl *sock = WinsockOut(Index);
    NodeSlot &ns = slot(Index);
    // A socket that is connected but not logged in does not count as up: it is closed and tried
    // again.
    if (sock->State() == WinsockControl::sckConnected && ns.SlotLoggedIn)
        return;
    const int row = SlotRow(Index);
    NodeRows &rows = program_.nodeRows();
    if (row < 1 || row > rows.count() || rows.row(row).chkAuto != 1)
        return;
    sock->Close();
    RowLink &rl = rowLink(row);
    const NodeRow &r = rows.row(row);
    // Retries alternate between two addresses: RetryUseIp is set once lblIP has been tried, so the
    // following attempt goes to txtAddress and the one after that to lblIP again. With lblIP
    // empty, txtAddress is used each time.
    if (rl.RetryUseIp) {
        sock->setRemoteHost(r.txtAddress);
        rl.RetryUseIp = false;
    } else if (r.lblIP.isEmpty()) {
        sock->setRemoteHost(r.txtAddress);
    } else {
        sock->setRemoteHost(r.lblIP);
        rl.RetryUseIp = true;
    }
    sock->setRemotePort(Vb::Fix32(Vb::Val(r.txtPort)));
    if (VbTimer *to = TmrConnTimeOut(Index)) {
        // If five seconds pass without NodeConnected, TmrConnTimeOut_Timer calls Disconnected, and
        // AutoReconnectNode then replaces the 60000 ms set below with its own 35000 to 61000 ms.
        to->setInterval(5000);
        to->restart();
    }
    setButtonColour(Index, NodeTryingColour());
    Q_EMIT connectAttempt(Index, sock->RemoteHost());
    if (const ControlError e = sock->Connect())
        program_.core().LogError(QStringLiteral("TmrConnRetry") + e.Description + QLatin1Char(' ')
                                     + QString::number(CurrentSlot),
                                 e.Number, e.Description);
    t->setInterval(60000);
    t->restart();
}

// The status is written before Disconnected, because AutoReconnectNode may replace it with the
// text about a login elsewhere. The attempt is not counted as a disconnect.
void NodeLink::TmrConnTimeOut_Timer(int Index)
{
    if (VbTimer *t = TmrConnTimeOut(Index))
        t->setEnabled(false);
    setRowStatus(Index, QStringLiteral("Connect attempt timed out"), NodeDiscColour());
    setButtonColour(Index, NodeDiscColour());
    if (WinsockControl *sock = WinsockOut(Index))
        sock->Close();
    Disconnected(Index);
}

void NodeLink::WinsockOut_Error(int Index, int Number, const QString &Description)
{
    if (Index < 1 || Index >= int(Slots.size()) || programClosing())
        return;
    CurrentSlot = Index;
    // Must come before Disconnected, which clears SlotConnected and would leave nothing to count.
    CountNodeDisconnect(Index);
    // The slot's own configured name: the connect button keeps it per slot.
    updateText2(program_.core().timeDate.gmtTime() + QStringLiteral("Winsock Error: ")
                    + QString::number(Number) + QStringLiteral(": ") + Description
                    + QStringLiteral(": ") + slot(Index).SlotNodeName,
                Index);
    setRowStatus(Index, QStringLiteral("Winsock: ") + Description, NodeDiscColour());
    setButtonColour(Index, NodeDiscColour());
    Disconnected(Index);
}

// d is in seconds: 93784 is one day plus 7384 s and gives " 1 d 02:03:04". One-digit days get a
// leading space, so the width stays the same up to 99 days. A negative d, as after the clock was
// set back, shows as zero.
QString NodeLink::connectTimeText(qint64 d)
{
    if (d < 0)
        d = 0;
    const qint64 sec = d % 60, min = (d / 60) % 60, hours = (d / 3600) % 24, days = d / 86400;
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    QString text = QString::number(days);
    if (days <= 9)
        text.prepend(QLatin1Char(' '));
    return text + QStringLiteral(" d ") + two(hours) + QLatin1Char(':') + two(min) + QLatin1Char(':')
           + two(sec);
}

// The time is read once, so the rows share one instant. Slots without a row have nowhere to show
// it and are skipped.
void NodeLink::ConnectTime()
{
    const qint64 now = program_.clock().nowUtc().toSecsSinceEpoch();
    for (int i = 1; i <= SlotCount && i < int(Slots.size()); ++i) {
        const NodeSlot &ns = Slots[size_t(i)];
        if (!ns.SlotConnected || ns.SlotRow < 1)
            continue;
        rowLink(ns.SlotRow).lblConnTime = connectTimeText(now - ns.SlotConnectTime);
        Q_EMIT rowDisplayChanged(ns.SlotRow);
    }
}
