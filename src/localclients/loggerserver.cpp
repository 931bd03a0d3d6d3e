/*
 * Runs the logger server from listening to closing. A connection request takes a free client
 * element or loads a new one, and a timer then sends the greeting line by line before the feed may
 * start. Arriving data is cut into lines, and clientLine either acts on a line itself or passes it
 * to the node link. All of this works on the Clients table, where each element holds its socket,
 * mode, buffer and counters. AnyLoggerClientMode and SelectionSubscribers sum up the modes for the
 * feed code and must be brought up to date when modes change.
 */
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "nodelink/nodelink.h"
#include "platform/cp1252.h"
#include "platform/winsockcontrol.h"
#include "platform/winsocklistener.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "platform/vbtimer.h"
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <utility>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

int greetingPause(int steps)
{
    // At scale 1, two steps make 500 ms. The lower bound of 1 keeps a very small scale from
    // rounding to zero.
    return std::max(1, int(std::lround(steps * LocalClients::kGreetingPauseMs * VbTimer::timeScale())));
}
}

WinsockControl *LocalClients::WinsockIn(int Index) const
{
    // Index 0 gives null like a number out of range, since the listener is not a client.
    return Index >= 1 && Index < int(Clients.size()) ? Clients[size_t(Index)].socket : nullptr;
}

void LocalClients::resetClientTable()
{
    for (size_t i = 1; i < Clients.size(); ++i)
        if (WinsockControl *s = Clients[i].socket) {
            s->Close();
            // Deletion waits for the event loop, so a socket whose signal is still being handled
            // is not destroyed under it. The greeting timer is its child and goes with it, and
            // late events find no element in the new table.
            s->deleteLater();
        }
    Clients.assign(1, LoggerClient{});
}

bool LocalClients::loggerListening() const
{
    return listener_->State() == WinsockListener::sckListening;
}

int LocalClients::loggerPort() const
{
    return loggerListening() ? listener_->LocalPort() : 0;
}

void LocalClients::setTechLabel(int index, const QString &text)
{
    if (QLabel *l = program_.form1().lblTech[index]) {
        l->setText(text);
        l->setVisible(true);
    }
}

QString LocalClients::clientsLabel(int count, bool signBlank)
{
    return QStringLiteral("Logging Programs x ") + (signBlank ? QStringLiteral(" ") : QString())
           + QString::number(count);
}

bool LocalClients::isLoginAnswer(const QString &line)
{
    // A call: an optional prefix ("EA8/"), letters and digits with a digit
    // among the first four and a letter at the end, an optional suffix
    // ("/P") and SSID ("-2"). No command word has that shape ("sh/dx",
    // "bye", "set/kavlo", "sh/dx/20").
    static const QRegularExpression call(
        QStringLiteral("^(?:[A-Z0-9]{1,4}/)?[A-Z0-9]{0,3}[0-9][A-Z0-9]*[A-Z](?:/[A-Z0-9]{1,4})?(?:-[0-9]{1,2})?$"),
        QRegularExpression::CaseInsensitiveOption);
    // The length is tested before trimming, so surrounding blanks count toward the 20.
    return line.size() <= 20 && call.match(line.trimmed()).hasMatch();
}

QStringList LocalClients::greetingLines(const QString &loginCall, const QString &nodeName)
{
    // The order is the dialogue a node would show; greetStep sends one entry per step and takes
    // the end of this list as the end of the greeting.
    return {QStringLiteral("*** Connected to: Velmora"),
            QStringLiteral("Welcome to Velmora "),
            QStringLiteral("Please enter your call:"),
            QStringLiteral("login:"),
            loginCall,
            loginCall + QStringLiteral(" de ") + nodeName + QStringLiteral(" >"),
            QStringLiteral("Hello >")};
}

// ---- listening -------------------------------------------------------------

void LocalClients::EnableLogger(int port)
{
    // A change of LoggerOnLan alone does nothing while the port stays the same; the listener has
    // to be closed first.
    if (loggerListening() && listener_->LocalPort() == port)
        return;
    Core &core = program_.core();
    // The earlier port is given up before the new one is tried, so after a failed Listen the
    // server is not listening at all.
    listener_->Close();
    listener_->setLocalPort(port);
    if (ControlError e = listener_->Listen(core.settings.LoggerOnLan)) {
        core.LogError(QStringLiteral("EnableLogger"), e.Number, e.Description);
        return;
    }
    setTechLabel(3, QStringLiteral("Listening on Port ") + QString::number(port));
    if (QLabel *l = program_.form1().lblTech[3])
        MainShell::setForeColour(l, 255);
    // The scheduler's element 5 turns the label black again; restarting its counter gives the red
    // its full time from now.
    core.scheduler().TimeCounter(5).restart();
}

void LocalClients::ResetLoggerStatusColour()
{
    if (QLabel *l = program_.form1().lblTech[3])
        MainShell::setForeColour(l, 0);
}

void LocalClients::CloseWinsocksIn()
{
    // The listener goes first, so no new client can enter the table while it is being emptied.
    listener_->Close();
    resetClientTable();
    // Nobody is left to receive selections: the DX pane's clicks look calls
    // up again.
    AnyLoggerClientMode = 0;
    SelectionSubscribers = false;
}

int LocalClients::LoggersConnected() const
{
    int n = 0;
    // Each loaded element has a socket, because loadClient sets it before adding the entry; hence
    // no null test here.
    for (int i = 1; i <= highestClient(); ++i)
        if (WinsockIn(i)->State() == WinsockControl::sckConnected)
            ++n;
    return n;
}

// ---- accepting -------------------------------------------------------------

int LocalClients::loadClient()
{
    // Entry 0 is always present, so the size before adding is the new element's number, starting
    // at 1.
    const int Index = int(Clients.size());
    auto *s = new WinsockControl(this);
    s->setObjectName(QStringLiteral("WinsockIn(%1)").arg(Index));
    LoggerClient client;
    client.socket = s;
    Clients.push_back(client);
    // The element's number is looked up at each event: the table may have
    // been rebuilt meanwhile.
    auto indexOf = [this, s] {
        for (int i = 1; i <= highestClient(); ++i)
            if (Clients[size_t(i)].socket == s)
                return i;
        return 0;
    };
    connect(s, &WinsockControl::DataArrival, this, [this, indexOf](qint64 n) {
        if (const int i = indexOf())
            WinsockIn_DataArrival(i, n);
    });
    connect(s, &WinsockControl::CloseEvent, this, [this, indexOf] {
        if (const int i = indexOf())
            WinsockIn_Close(i);
    });
    connect(s, &WinsockControl::Error, this, [this, indexOf](int number, const QString &text) {
        if (const int i = indexOf())
            WinsockIn_Error(i, number, text);
    });
    // The socket owns the timer, so the timer cannot outlive the connection it greets.
    auto *timer = new QTimer(s);
    timer->setSingleShot(true);
    // Clients greeted side by side finish in the order they arrived.
    timer->setTimerType(Qt::PreciseTimer);
    Clients.back().greetTimer = timer;
    connect(timer, &QTimer::timeout, this, [this, indexOf] {
        if (const int i = indexOf())
            greetStep(i);
    });
    return Index;
}

void LocalClients::WinsockIn_ConnectionRequest(int Index, qintptr requestID)
{
    if (Index != 0)
        return;
    Core &core = program_.core();
    int element = 0;
    // The lowest unconnected element is reused: with 1 and 3 connected and 2 closed, the new
    // client becomes 2. A new element is loaded only when all are in use, so the limit on elements
    // is also the limit on clients.
    for (int i = 1; i <= highestClient(); ++i)
        if (WinsockIn(i)->State() != WinsockControl::sckConnected) {
            element = i;
            break;
        }
    if (element == 0) {
        if (highestClient() >= kMaxClients)
            return; // refused by the listener
        element = loadClient();
    }
    WinsockControl *sock = WinsockIn(element);
    sock->Close();
    // This reference must be taken after loadClient, which may move the vector's contents.
    LoggerClient &c = Clients[size_t(element)];
    c.LoggerClientMode = 0;
    // A new client never inherits the half line of the one before.
    c.LoggerClientBuffer.clear();
    c.lastBreak = QChar();
    c.greeted = false;
    c.greetStep = 0;
    c.LoggerArrivalCount = 0;
    c.firstLine = true;
    // Stops a timer still running for the former client, whose next step would otherwise cut into
    // the new greeting.
    c.greetTimer->stop();
    // After a failed Accept the element stays loaded but unconnected, and a later request can take
    // it.
    if (ControlError e = sock->Accept(*listener_, requestID)) {
        core.LogError(QStringLiteral("WinsockIn_ConnectionRequest"), e.Number, e.Description);
        return;
    }
    // The greeting runs on the client's own timer: two pauses, then one line
    // per pause. Many clients arriving together are greeted side by side,
    // each from its own arrival, and none waits inside another's greeting.
    c.greetTimer->start(greetingPause(2));
}

void LocalClients::greetStep(int Index)
{
    WinsockControl *sock = WinsockIn(Index);
    LoggerClient &c = Clients[size_t(Index)];
    // With the connection gone the timer is not started again, and the greeting ends here.
    if (!sock || sock->State() != WinsockControl::sckConnected)
        return;
    // The call and node name are read once, at the first line, so a change of slot during the
    // greeting cannot mix two of them. A slot number out of range gives an empty text.
    if (c.greetStep == 0) {
        NodeLink &link = program_.nodeLink();
        auto slotField = [&link](int s, QString NodeSlot::*field) {
            return s >= 0 && s < int(link.Slots.size()) ? link.Slots[size_t(s)].*field : QString();
        };
        c.greeting = greetingLines(slotField(link.CurrentSlot, &NodeSlot::LoginCall),
                                   slotField(link.QuerySlot, &NodeSlot::SlotNodeName));
    }
    sock->SendData(c.greeting.value(c.greetStep) + kCrLf);
    // Seven lines are sent, the first after 500 ms and six more at 250 ms each, so at scale 1 a
    // client is greeted 2 seconds after it arrived.
    if (++c.greetStep < c.greeting.size()) {
        c.greetTimer->start(greetingPause(1));
        return;
    }
    // From here fedClient is true and the feed reaches this client.
    c.greeted = true;
    c.greeting.clear();
    setTechLabel(3, clientsLabel(LoggersConnected(), true));
}

bool LocalClients::fedClient(int Index) const
{
    const WinsockControl *s = WinsockIn(Index);
    return s && s->State() == WinsockControl::sckConnected && Clients[size_t(Index)].greeted;
}

void LocalClients::dropClient(int Index, const QString &why)
{
    program_.core().LogError(QStringLiteral("LoggerClient ") + QString::number(Index),
                             WinsockControl::sckNoBufferSpace, why);
    // The element stays in the table, unconnected, and can serve a later connection.
    WinsockInClose(Index);
}

// ---- client input ------------------------------------------------------------

void LocalClients::WinsockIn_DataArrival(int Index, qint64 bytesTotal)
{
    WinsockControl *sock = WinsockIn(Index);
    if (!sock || bytesTotal <= 0)
        return;
    const QString text = Cp1252::decode(sock->GetData());
    if (text.isEmpty())
        return;

    // The raw-mode switch acts on the arrival itself, before its line ends.
    const QString upper = text.toUpper();
    LoggerClient &c = Clients[size_t(Index)];
    // "UNSET/KAVLO" contains "SET/KAVLO", so it has to be tested first. Switching to raw
    // overwrites the mode and thereby ends the client's selection subscriptions.
    if (upper.contains(u"UNSET/KAVLO")) {
        c.LoggerClientMode = 0;
        recomputeModes();
    } else if (upper.contains(u"SET/KAVLO")) {
        c.LoggerClientMode = 1;
        AnyLoggerClientMode = 1;
    }

    int &arrivals = c.LoggerArrivalCount;
    ++arrivals;
    // The count goes on rising while arrivals are dropped. A client at 100 needs 61 decays before
    // it is heard again, as the next arrival adds one before the test: 39 becomes 40 and passes.
    if (arrivals > kArrivalLimit)
        return;

    // Complete lines are taken one by one; each is one command at most. A
    // CR LF (or LF CR) pair is one line end even across arrivals.
    QStringList lines;
    QString &buffer = c.LoggerClientBuffer;
    // For "a", CR in one arrival and LF, "b", CR in the next, the first CR yields "a", the LF is
    // skipped as its other half, and the second CR yields "b". Two equal breaks in a row do yield
    // an empty line. Text after the last break stays in the buffer for the next arrival.
    for (const QChar ch : text) {
        if (isLineEnd(ch)) {
            if (!c.lastBreak.isNull() && c.lastBreak != ch) {
                c.lastBreak = QChar(); // the second half of CR LF or LF CR
                continue;
            }
            lines << buffer;
            buffer.clear();
            c.lastBreak = ch;
            continue;
        }
        c.lastBreak = QChar();
        if (buffer.size() < kMaxClientLine)
            buffer += ch;
    }
    // Each line after the first of one arrival counts as an arrival of its
    // own, so a batch of lines cannot get round the limit.
    for (int n = 0; n < lines.size(); ++n) {
        // The first line was counted with the arrival. From a count of 38, an arrival of five
        // lines gets two through: 39, 40, and the third would make 41, so the rest are dropped.
        if (n > 0 && ++Clients[size_t(Index)].LoggerArrivalCount > kArrivalLimit)
            break;
        if (!WinsockIn(Index))
            return;
        clientLine(Index, lines[n]);
    }
}

void LocalClients::clientLine(int Index, const QString &line)
{
    NodeLink &link = program_.nodeLink();
    const QString element = QString::number(Index);
    // The line is shown before the filters, so those kept from the node can be seen too.
    link.updateText2(QStringLiteral("log") + element + QStringLiteral("-> ") + line, link.ShownSlot);
    // The greeting has already named the call the feed runs under; the
    // answer to its "login:" is taken here and goes no further.
    const bool first = std::exchange(Clients[size_t(Index)].firstLine, false);
    if (first && isLoginAnswer(line))
        return;
    // The filter comes before the modes, so it holds for raw clients as well.
    if (IsQuitCommand(line))
        return;

    int &mode = Clients[size_t(Index)].LoggerClientMode;
    const QString upper = line.toUpper();
    // Repeats the test made on the arrival, which misses a switch that came in pieces, such as
    // "set/ka" and then "vlo". These two branches do not return, so the switch itself also travels
    // on to the node link.
    if (upper.contains(u"UNSET/KAVLO")) {
        mode = 0;
        recomputeModes();
    } else if (upper.contains(u"SET/KAVLO")) {
        mode = 1;
        AnyLoggerClientMode = 1;
    } else if (upper.contains(u'^')) {
        int bit = 0;
        // "^DX+FREQ" also begins with "^DX", so the longer word is tested first. Bits add up: ^DX
        // followed by ^SPOTTER gives 6.
        if (upper.startsWith(u"^DX+FREQ"))
            bit = 8;
        else if (upper.startsWith(u"^DX"))
            bit = 2;
        else if (upper.startsWith(u"^SPOTTER"))
            bit = 4;
        if (bit) {
            mode |= bit;
            AnyLoggerClientMode = 1;
            SelectionSubscribers = true;
        }
        // A line with a caret stays here even when it names no known subscription.
        return;
    }

    if (mode & 1) {
        if (line == u"echo #") {
            EchoToLoggers(QStringLiteral("#"));
            link.updateText2(QStringLiteral("log") + element + QStringLiteral("<- #"), 0);
        }
        // A raw client speaks to the connection of its own number.
        link.SendAsIs(line, Index);
        return;
    }
    // Clients subscribed with ^DX or ^SPOTTER only listen; their other lines end here.
    if (mode & 6)
        return;
    link.SendAsIs(line, link.ShownSlot);
    // The words may stand anywhere in the line, so "sh/dx/20" counts. The asterisk is an ordinary
    // character, not a wildcard.
    for (const char *cmd : {"SH/DX", "SHOW/DX", "SH/MYDX", "SHOW/MYDX", "*/DX", "*/MYDX"})
        if (upper.contains(QLatin1String(cmd))) {
            const int q = link.QuerySlot;
            if (q >= 0 && q < int(link.Slots.size()))
                link.Slots[size_t(q)].ShDxListingDone = false;
            link.ShDxReplyActive = true;
            break;
        }
    // With the flag clear, SendLocalDxSpot does not hold back the prompt that follows the client's
    // own command.
    link.JustSentCommand = false;
}

void LocalClients::recomputeModes()
{
    // Starts from zero, so the flag falls only when no client has a mode left.
    AnyLoggerClientMode = 0;
    for (int i = 1; i <= highestClient(); ++i)
        if (Clients[size_t(i)].LoggerClientMode != 0)
            AnyLoggerClientMode = 1;
}

bool LocalClients::IsQuitCommand(const QString &line) const
{
    if (!program_.core().settings.CommOptions[17] || line.isEmpty())
        return false;
    QString u = line.toUpper();
    // Short texts lose characters from the end until no line break remains: "BYE", CR, LF becomes
    // "BYE". The comparison is exact, so "BYE" followed by another word is not a quit.
    if (u.size() < 7)
        while (!u.isEmpty() && (u.contains(u'\r') || u.contains(u'\n')))
            u.chop(1);
    return u == u"QUIT" || u == u"BYE" || u == u"BY" || u == u"B";
}

void LocalClients::DecreaseLoggerInputCount()
{
    for (size_t i = 1; i < Clients.size(); ++i)
        if (Clients[i].LoggerArrivalCount > 0)
            --Clients[i].LoggerArrivalCount;
}

// ---- closing one client --------------------------------------------------------

void LocalClients::WinsockIn_Close(int Index)
{
    WinsockInClose(Index);
}

void LocalClients::WinsockIn_Error(int Index, int Number, const QString &Description)
{
    program_.core().LogError(QStringLiteral("WinsockIn_Error ") + QString::number(Index), Number, Description);
    // A socket error ends the connection just as a close does.
    WinsockInClose(Index);
}

void LocalClients::WinsockInClose(int Index)
{
    WinsockControl *sock = WinsockIn(Index);
    if (!sock)
        return;
    // The socket is closed and the mode cleared before the recount below, so the leaving client is
    // no longer included. Its half line and counters stay until the element is taken again.
    sock->Close();
    sock->setRemotePort(0);
    sock->setLocalPort(0);
    Clients[size_t(Index)].LoggerClientMode = 0;
    Clients[size_t(Index)].greeted = false;
    Clients[size_t(Index)].greetTimer->stop();
    AnyLoggerClientMode = 0;
    SelectionSubscribers = false;
    int count = 0;
    for (int i = 1; i <= highestClient(); ++i) {
        if (WinsockIn(i)->State() != WinsockControl::sckConnected)
            continue;
        const int m = Clients[size_t(i)].LoggerClientMode;
        if (m != 0)
            AnyLoggerClientMode = 1;
        // 14 is 2 + 4 + 8, the three selection bits. A raw client with mode 1 sets the first flag
        // but not this one.
        if (m & 14)
            SelectionSubscribers = true;
        ++count;
    }
    setTechLabel(3, clientsLabel(count, false));
}
