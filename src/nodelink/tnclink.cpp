/*
 * Turns texts for the TNC into pieces on a queue and feeds the bytes that come back to NodeLink.
 * TncSend and DisconnectTNC queue pieces, pump writes them until one asks for a pause, and the
 * pace_ timer calls pump again when it is over. ReadTNC passes received bytes on one by one, and
 * classifyLine sorts lines into link down, connected and retry. NodeLink's CurrentSlot must be the
 * TNC's slot for this work, so sending, reading and disconnecting set it first.
 */
#include "nodelink/tnclink.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "nodelink/tncscript.h"
#include "ui/form1.h"
#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

TncLink::TncLink(Program &program) : program_(program)
{
    pace_.setInterval(PaceMs);
    connect(&pace_, &VbTimer::Timer, this, &TncLink::onPace);
}

TncLink::~TncLink() = default;

bool TncLink::TncMode() const
{
    return program_.core().settings.TncMode;
}

// The names are compared exactly; one that matches none of the three, an empty one included,
// selects RTS.
int TncLink::handshakeFor(const QString &flowControl)
{
    if (flowControl == QLatin1String("None"))
        return CommControl::comNone;
    if (flowControl == QLatin1String("Xon / Xoff"))
        return CommControl::comXOnXoff;
    if (flowControl == QLatin1String("Both"))
        return CommControl::comRTSXOnXOff;
    return CommControl::comRTS;
}

// Baud 9600, parity "None", 8 data bits and 1 stop bit give "9600,N,8,1".
QString TncLink::settingsText(const Settings &s)
{
    return QString::number(s.TncBaud) + QLatin1Char(',') + s.TncParity.left(1) + QLatin1Char(',')
           + s.TncDataBits + QLatin1Char(',') + s.TncStopBits;
}

// "^C" gives 67 - 64 = 3. Small letters do not qualify: "^c" gives 35, past the limit of 31, and
// returns -1.
int TncLink::controlByteFor(const QString &text)
{
    if (text.size() != 2 || text.at(0) != QLatin1Char('^'))
        return -1;
    const int code = text.at(1).unicode() - 64;
    return (code >= 0 && code <= 31) ? code : -1;
}

QString TncLink::echoText(const QString &text, const QString &password)
{
    QString shown = text;
    if (!password.isEmpty())
        shown.replace(password, QString(password.size(), QLatin1Char('*')));
    return QStringLiteral("   <- ") + shown;
}

// The link-down tests respect case, the connected and retry tests do not. Escape mode decides
// which wording counts: "*** DISCONNECTED" ends the link outside it but yields None within it,
// while "xxxcmd:" counts in both.
TncLink::LinkMessage TncLink::classifyLine(const QString &line, bool escapeMode)
{
    if (!escapeMode && line.startsWith(QLatin1String("*** DISCONNECTED")))
        return LinkMessage::LinkDown;
    if (escapeMode && line.startsWith(QLatin1String("DISCONNECTED fm")))
        return LinkMessage::LinkDown;
    if (line.startsWith(QLatin1String("xxxcmd:")))
        return LinkMessage::LinkDown;
    if (escapeMode && line.endsWith(QLatin1String("} Welcome back.")))
        return LinkMessage::LinkDown;
    if (line.startsWith(QLatin1String("*** CONNECTED"), Qt::CaseInsensitive))
        return LinkMessage::Connected;
    if (line.startsWith(QLatin1String("*** RETRY "), Qt::CaseInsensitive))
        return LinkMessage::Retry;
    return LinkMessage::None;
}

void TncLink::setIndicator(int colour)
{
    indicatorColour_ = colour;
    if (QLabel *l = program_.form1().lblTnc[0])
        ControlColours::setBack(l, ControlColours::fromValue(colour));
}

void TncLink::makeTncSlotCurrent()
{
    // Allocated once. With no slot free it stays 0, CurrentSlot is left as it was and the next
    // call tries again.
    if (tncSlot_ == 0)
        tncSlot_ = allocateSlot();
    if (tncSlot_ > 0)
        program_.nodeLink().CurrentSlot = tncSlot_;
}

int TncLink::OpenComm1()
{
    if (MSComm1.PortOpen())
        return 0;
    const Settings &s = program_.core().settings;
    ControlError e = MSComm1.setCommPort(s.TncPort);
    if (!e)
        e = MSComm1.setSettings(settingsText(s));
    if (!e)
        e = MSComm1.setHandshaking(handshakeFor(s.TncFlowControl));
    if (!e)
        e = MSComm1.setPortOpen(true);
    if (e) {
        program_.core().LogError(QStringLiteral("OpenComm1"), e.Number, e.Description);
        program_.prompter().ask(QStringLiteral("error # ") + QString::number(e.Number)
                                    + QStringLiteral("\r\n\r\n") + e.Description,
                                MsgButtons::OK, MsgIcon::Exclamation,
                                QStringLiteral("Error trying to open Comm Port ")
                                    + QString::number(s.TncPort));
        return e.Number;
    }
    // Give the TNC half a second after the open, serving events meanwhile.
    VbTimer &wait = program_.core().scheduler().TimeCounter(8);
    wait.setEnabled(true);
    // Nothing in the loop itself disables the timer: it ends when something served inside it does.
    // The 1 ms shot makes Enabled be looked at again even if no tick arrives. Events run here, so
    // shared state such as CurrentSlot may change during the open.
    while (wait.Enabled()) {
        QEventLoop loop;
        const auto ticked = connect(&wait, &VbTimer::Timer, &loop, &QEventLoop::quit);
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
        disconnect(ticked);
    }
    return 0;
}

bool TncLink::TncSend(const QString &text)
{
    if (!TncMode())
        return false;
    if (!MSComm1.PortOpen() && OpenComm1() != 0)
        return false;
    makeTncSlotCurrent();

    // One id for all pieces of this text, so a failed write drops its remainder and no other text.
    const int id = nextTextId_++;
    auto bytes = [](const QString &t) { return t.toLatin1(); };
    // "!D" goes out as "!", 250 ms, "D", 250 ms, carriage return. Escape mode then stays on for
    // later texts until DisconnectTNC ends it.
    if (text.startsWith(QLatin1Char('!'))) {
        enqueue("!", PaceMs, id);
        enqueue(bytes(text.mid(1)), PaceMs, id);
        if (CurrentSlotConnected())
            setIndicator(ColourBlue);
        TncEscapeMode = true;
        TncEscapeIsBang = true;
    } else if (text.startsWith(QLatin1String("ESC"))) {
        enqueue(QByteArray(1, '\x1b'), PaceMs, id);
        enqueue(bytes(text.mid(3)), PaceMs, id);
        TncEscapeMode = true;
        TncEscapeIsBang = false;
    } else if (text.startsWith(QLatin1Char('^'))) {
        // A control byte goes out without carriage return or echo; a "^" text that names none,
        // such as "^Cx", sends nothing.
        const int code = controlByteFor(text);
        if (code >= 0)
            enqueue(QByteArray(1, char(code)), 0, id);
        return false;
    } else if (TncEscapeMode) {
        // With 250 ms after each character, the five of "SH/DX" hold the carriage return back
        // until 1250 ms after the first.
        const QByteArray all = bytes(text);
        for (char c : all)
            enqueue(QByteArray(1, c), PaceMs, id);
    } else {
        enqueue(bytes(text), 0, id);
    }
    enqueue("\r", 0, id);
    updateText2(echoText(text, program_.core().NodePassword));
    return true;
}

void TncLink::enqueue(QByteArray bytes, int pauseAfterMs, int textId)
{
    queue_.push_back(Piece{std::move(bytes), pauseAfterMs, textId});
    pump();
}

// Runs until the queue is empty or a pause begins. failedTextId_ starts at -1 and ids at 0, so no
// text is dropped before a write has failed. An empty piece, as from a lone "!", writes nothing
// but keeps its pause.
void TncLink::pump()
{
    while (!pausing_ && !queue_.empty()) {
        Piece p = std::move(queue_.front());
        queue_.pop_front();
        if (p.textId == failedTextId_)
            continue;
        if (!p.bytes.isEmpty() && MSComm1.Output(p.bytes)) {
            // A failed write ends that text; the next text tries again.
            failedTextId_ = p.textId;
            continue;
        }
        if (p.pauseAfterMs > 0) {
            pausing_ = true;
            pace_.setInterval(p.pauseAfterMs);
            pace_.restart();
        }
    }
}

void TncLink::onPace()
{
    pace_.setEnabled(false);
    // Cleared before pump, whose loop would otherwise stop at once and leave the queue waiting.
    pausing_ = false;
    pump();
}

void TncLink::closePort()
{
    queue_.clear();
    pace_.setEnabled(false);
    pausing_ = false;
    MSComm1.setPortOpen(false);
}

void TncLink::ReadTNC()
{
    if (!TncMode() || !MSComm1.PortOpen() || MSComm1.InBufferCount() == 0)
        return;
    const QByteArray in = MSComm1.InputBytes();
    makeTncSlotCurrent();
    NodeLink &link = program_.nodeLink();
    // Where char is signed, the cast keeps bytes above 127 positive: E9 hex arrives as 233, not
    // -23.
    for (char c : in)
        link.InputCharacter(static_cast<unsigned char>(c));
}

void TncLink::DisconnectTNC()
{
    if (!TncMode())
        return;
    makeTncSlotCurrent();
    Send(QStringLiteral("BYE"));
    program_.core().WaitTimeCounter();
    const int id = nextTextId_++;
    if (TncEscapeMode) {
        enqueue(TncEscapeIsBang ? QByteArray("!") : QByteArray(1, '\x1b'), PaceMs, id);
        updateText2(TncEscapeIsBang ? QStringLiteral("   <- !D") : QStringLiteral("   <- ESCD"));
        enqueue("D", PaceMs, id);
        enqueue("\r", 0, id);
        TncEscapeMode = false;
    } else {
        enqueue(QByteArray(1, '\x03'), 0, id);
        updateText2(QStringLiteral("   <- ^C"));
        program_.core().WaitTimeCounter();
        makeTncSlotCurrent();
        Send(QStringLiteral("DISC"));
        updateText2(QStringLiteral("   <- Disconnect in progress ")
                    + slotNodeCall());
        program_.tncScript().TncScriptRunning = false;
    }
    makeTncSlotCurrent();
    // 0 means CurrentSlot, hence the call before. The TNC slot has no table row, so no reconnect
    // is armed.
    program_.nodeLink().Disconnected(0);
}

// Disconnected(0) acts on CurrentSlot, so the line must be handled while the TNC slot is current,
// as ReadTNC sets it.
bool TncLink::TncLinkState(const QString &line)
{
    if (!TncMode() || classifyLine(line, TncEscapeMode) != LinkMessage::LinkDown)
        return false;
    setIndicator(ColourRed);
    program_.nodeLink().Disconnected(0);
    return true;
}

// Returns false even on a match: the indicator changes, but the line is left for other handlers to
// claim.
bool TncLink::TncConnected(const QString &line)
{
    if (TncMode() && classifyLine(line, TncEscapeMode) == LinkMessage::Connected)
        indicateConnected();
    return false;
}

bool TncLink::CountTncRetry(const QString &line)
{
    return TncMode() && classifyLine(line, TncEscapeMode) == LinkMessage::Retry;
}

void TncLink::RadioClus_Click()
{
    Core &core = program_.core();
    QAction *autoReconnect = program_.form1().AutoReconnect;
    const bool slotDown = !CurrentSlotConnected();
    if (core.scheduler().TimeCounter(3).Enabled() && slotDown && autoReconnect
        && autoReconnect->isChecked()) {
        // Suspended before the box opens, so it already holds while the user decides; any answer
        // but Yes leaves it so.
        autoReconnect->setEnabled(false);
        core.AutoReconnectSuspended = true;
        const MsgAnswer a = program_.prompter().ask(
            QStringLiteral("Auto Reconnect has been temporarily disabled.\r\n"
                           "Do you wish to re-enable now?\r\n"
                           "Pressing \"Connect\" will also re-enable it."),
            MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Disabled"));
        if (a == MsgAnswer::Yes) {
            core.AutoReconnectSuspended = false;
            autoReconnect->setEnabled(true);
        }
    }
    program_.tncScript().showFromMenu();
}
