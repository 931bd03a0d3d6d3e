#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "platform/richtextpane.h"
#include "platform/cp1252.h"
#include "platform/winsockcontrol.h"
#include "ui/form1.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
const QByteArray kCrLfBytes("\r\n");
}

QString NodeLink::sentEcho(const QString &text) const
{
    QString shown = text;
    const QString pw = nodePassword();
    if (!pw.isEmpty())
        shown.replace(pw, QString(pw.size(), QLatin1Char('*')));
    return QStringLiteral("   <- ") + shown;
}

bool NodeLink::SendAsIs(const QString &text, int slot)
{
    // The slot is fixed before any wait: events that run meanwhile may
    // change the current slot.
    const int s = slot == 0 ? CurrentSlot : slot;
    JustSentCommand = true;
    // In packet-radio mode the TNC path is the only one: a text it refused
    // (a control byte, a port that would not open) never reaches a socket.
    TncLink &tnc = program_.tncLink();
    if (tncMode())
        return tnc.TncSend(text);
    if (tnc.TncSend(text))
        return true;
    WinsockControl *sock = WinsockOut(s);
    if (!sock || s < 1)
        return false;
    while (sock->State() != WinsockControl::sckConnected) {
        program_.core().WaitTimeCounter();
        if (sock->State() != WinsockControl::sckConnecting
            && sock->State() != WinsockControl::sckConnected)
            return false;
    }
    if (sock->SendData(Cp1252::encode(text) + kCrLfBytes))
        return false;
    updateText2(sentEcho(text), s);
    return true;
}

void NodeLink::AskSpotFormat(int s)
{
    if (s < 1 || s >= int(Slots.size()) || Slots[size_t(s)].SpotFormatAsked)
        return;
    // Marked before the send: a send that waits runs events, and the next
    // spot of the slot may arrive inside it.
    Slots[size_t(s)].SpotFormatAsked = true;
    SendAsIs(QString(), s);
}

bool NodeLink::Send(const QString &text, int slot) { return SendAsIs(text.toUpper(), slot); }

bool NodeLink::SendSpecific(const QString &text)
{
    const int s = QuerySlot;
    const bool clx = s >= 0 && s < int(Slots.size()) && Slots[size_t(s)].NodeType == QLatin1String("CLX");
    return SendAsIs(clx ? text.toLower() : text, s);
}

bool NodeLink::SendAskNode(const QString &text)
{
    const int s = QuerySlot;
    if (s == 0)
        return false;
    WinsockControl *sock = WinsockOut(s);
    if (!sock)
        return false;
    if (const ControlError e = sock->SendData(Cp1252::encode(text) + kCrLfBytes)) {
        program_.core().LogError(QStringLiteral("SendAskNode ") + e.Description, e.Number, e.Description);
        // The slot written to is the one that failed.
        Disconnected(s);
        return false;
    }
    updateText2(text, s);
    return true;
}

// ---- command line

void NodeLink::connectCommandLine()
{
    QLineEdit *box = program_.form1().txtCmdLine;
    if (!box)
        return;
    box->installEventFilter(this);
    connect(box, &QLineEdit::returnPressed, this, [this] { txtCmdLine_KeyPress(13); });
    // Any typed change makes a recalled command a new one.
    connect(box, &QLineEdit::textEdited, this, [this](const QString &) { CmdHistoryPos = 0; });
}

bool NodeLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == program_.form1().txtCmdLine) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Up) {
            txtCmdLine_KeyDown(38, 0);
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            txtCmdLine_KeyDown(40, 0);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void NodeLink::txtCmdLine_KeyDown(int KeyCode, int)
{
    QuerySlot = ShownSlot;
    if (KeyCode == 38)
        CmdLineHistoryUp();
    else if (KeyCode == 40)
        CmdLineHistoryDown();
}

int NodeLink::txtCmdLine_KeyPress(int KeyAscii)
{
    QLineEdit *box = program_.form1().txtCmdLine;
    if (KeyAscii != 13) {
        CmdHistoryPos = 0;
        return KeyAscii;
    }
    if (!box)
        return 0;
    Form1 &f = program_.form1();
    // The history buttons stand once there is a history to walk.
    for (int i : {3, 7})
        if (QPushButton *b = f.cmdRawplus[i])
            b->show();
    QuerySlot = ShownSlot;
    const QString text = box->text();
    if (tncMode() && text.size() == 1) {
        if (text == QLatin1String("*")) {
            // The bare byte to the TNC port (no line end, no echo); the box
            // keeps it.
            TncLink &tnc = program_.tncLink();
            if (!tnc.MSComm1.PortOpen())
                tnc.OpenComm1();
            if (tnc.MSComm1.PortOpen())
                tnc.MSComm1.Output(QByteArray("*"));
            return 0;
        }
        SendAskNode(text);
    } else {
        QTabWidget *tabs = f.SSTab1;
        if (tabs && tabs->currentIndex() == 9) {
            WxReplyPending = true;
            const QString &t = QuerySlot >= 0 && QuerySlot < int(Slots.size())
                                   ? Slots[size_t(QuerySlot)].NodeType
                                   : QString();
            if (t == QLatin1String("QVZ") || t == QLatin1String("DXS")) {
                SendAskNode(QStringLiteral("unset/kavlo"));
                WxUnsetPending = true;
            }
            // The reply is written into the weather pane in black.
            if (f.rtbWx)
                f.rtbWx->setSelColor(0);
        }
        SendAskNode(text);
    }
    if (!text.isEmpty() && CmdHistoryPos == 0) {
        ++CmdHistoryCount;
        CmdHistory.insert(0, text);
        CmdHistory.resize(CmdHistoryCount + 1);
    }
    box->clear();
    CmdHistoryPos = 0;
    return 0;
}

void NodeLink::CmdLineHistoryUp()
{
    QLineEdit *box = program_.form1().txtCmdLine;
    if (CmdHistoryPos < 0 || CmdHistoryPos >= CmdHistory.size())
        CmdHistoryPos = 0;
    if (box)
        box->setText(CmdHistory.value(CmdHistoryPos));
    ++CmdHistoryPos;
    if (CmdHistoryPos >= CmdHistory.size() || CmdHistory.at(CmdHistoryPos).isEmpty())
        --CmdHistoryPos;
    if (box)
        box->setFocus();
}

void NodeLink::CmdLineHistoryDown()
{
    QLineEdit *box = program_.form1().txtCmdLine;
    if (CmdHistoryPos > 0) {
        --CmdHistoryPos;
        if (box)
            box->setText(CmdHistory.value(CmdHistoryPos));
    } else if (box) {
        box->clear();
    }
    if (box)
        box->setFocus();
}
