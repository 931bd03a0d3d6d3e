#include "program/core.h"
#include "display/display.h"
#include "display/dxpaneclicks.h"
#include "localclients/localclients.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "platform/winsockcontrol.h"
#include "platform/winsocklistener.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QTabWidget>
#include <QLabel>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ScaledTime
{
    explicit ScaledTime(double scale) { VbTimer::setTimeScale(scale); }
    ~ScaledTime() { VbTimer::setTimeScale(1.0); }
};

// A logging program on 127.0.0.1: what it reads, line by line.
class Client
{
public:
    explicit Client(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2000);
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    QStringList lines()
    {
        raw += socket.readAll();
        QStringList out = QString::fromLatin1(raw).split(QStringLiteral("\r\n"));
        out.removeLast(); // the unfinished rest
        return out;
    }
    bool waitForLine(const QString &line, int ms = 3000)
    {
        return waitUntil([&] { return lines().contains(line); }, ms);
    }
    bool waitForLines(int n, int ms = 3000)
    {
        return waitUntil([&] { return lines().size() >= n; }, ms);
    }
    void clear()
    {
        lines();
        raw.clear();
    }
    QTcpSocket socket;
    QByteArray raw;
};

class LoggerServerTest : public ::testing::Test
{
protected:
    LoggerServerTest()
    {
        tp.holdAutoConnectWalk();
        tp->core().scheduler().TimeCounter(27).setEnabled(true); // the logger queue drains as in the program
        settings().LoggerEnabled = true;
        lc.EnableLogger(0); // a port the system picks
        port = quint16(lc.loggerPort());
    }

    Settings &settings() { return tp->core().settings; }

    // A node on slot 1, shown and queried.
    int connectNode()
    {
        const int s = connectRow(1, node);
        link.ShownSlot = link.QuerySlot = link.CurrentSlot = s;
        return s;
    }
    // Connection-table row r to a fake node; the slot it got.
    int connectRow(int r, FakeNode &to)
    {
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(r);
        NodeRow &row = rows.row(r);
        row.txtNode = QStringLiteral("NODE%1").arg(r);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(to.port());
        row.txtMyCall = QStringLiteral("W1AW");
        link.txtConn_Click(r);
        const int s = link.rowLink(r).RowSlot;
        EXPECT_TRUE(waitUntil([&] { return s > 0 && link.slot(s).SlotSessionStarted; }));
        EXPECT_TRUE(to.waitForConnections(1));
        link.slot(s).LoginCall = QStringLiteral("W1AW");
        link.slot(s).SlotNodeName = row.txtNode;
        return s;
    }

    // A client that connected and read the whole greeting.
    std::unique_ptr<Client> greeted()
    {
        auto c = std::make_unique<Client>(port);
        EXPECT_TRUE(c->waitForLine(QStringLiteral("Hello >")));
        c->clear();
        return c;
    }

    ScaledTime scale{0.01};
    FakeNode node;
    TestProgram tp;
    NodeLink &link = tp->nodeLink();
    LocalClients &lc = tp->localClients();
    quint16 port = 0;
};

TEST_F(LoggerServerTest, ListensOnLoopbackOnlyAndShowsItsPort)
{
    ASSERT_TRUE(lc.loggerListening());
    EXPECT_NE(port, 0);
    QLabel *l = tp->form1().lblTech[3];
    EXPECT_EQ(l->text(), QStringLiteral("Listening on Port 0"));
    // Listening again on the port it listens on changes nothing.
    lc.EnableLogger(port);
    EXPECT_EQ(lc.loggerPort(), port);
    // The machine's other addresses do not reach it.
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket probe;
        probe.connectToHost(a, port);
        EXPECT_FALSE(probe.waitForConnected(1000)) << a.toString().toStdString();
    }
    // A port in use is logged and leaves the label as it was.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    l->setText(QStringLiteral("before"));
    lc.EnableLogger(taken.serverPort());
    EXPECT_FALSE(lc.loggerListening());
    EXPECT_EQ(l->text(), QStringLiteral("before"));
}

TEST_F(LoggerServerTest, AClientIsGreetedLikeANodeAndItsCommandsReachTheShownNode)
{
    node.setMode(FakeNode::Mode::Silent);
    connectNode();
    Client c(port);
    ASSERT_TRUE(c.waitForLines(7));
    EXPECT_EQ(c.lines(), (QStringList{"*** Connected to: Velmora", "Welcome to Velmora ",
                                      "Please enter your call:", "login:", "W1AW",
                                      "W1AW de NODE1 >", "Hello >"}));
    EXPECT_EQ(tp->form1().lblTech[3]->text(), QStringLiteral("Logging Programs x  1"));
    EXPECT_EQ(lc.LoggersConnected(), 1);

    // The answer to "login:" stays here; the commands after it reach the
    // node.
    c.send("K1ABC\r\n");
    c.send("sh/dx 5\r\n");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/dx 5")));
    EXPECT_EQ(node.received(), QStringList{QStringLiteral("sh/dx 5")});
    EXPECT_TRUE(link.ShDxReplyActive);
    EXPECT_FALSE(link.JustSentCommand);

    // Two lines in one arrival are two commands, never one with a line end
    // inside; a CR LF split over two arrivals is one line end.
    node.clearReceived();
    c.send("sh/wwv\r\nsh/ann\r\n");
    c.send("sh/sun\r");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/sun")));
    c.send("\nbye\r\n");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("bye")));
    EXPECT_EQ(node.received(), (QStringList{"sh/wwv", "sh/ann", "sh/sun", "bye"}));

    // A line that never ends is cut at a fixed size.
    node.clearReceived();
    c.send(QByteArray(3000, 'x'));
    spinFor(50);
    c.send("\r\n");
    ASSERT_TRUE(node.waitForLine(QString(LocalClients::kMaxClientLine, u'x')));
}

// A logging program answers the greeting's "login:" with a call (tlf's
// CLUSTERLOGIN, xdx's auto-login), at once or after the whole greeting:
// that answer never reaches the node, once per client; a first line of any
// other shape is a command and goes on, as does a call sent later.
TEST_F(LoggerServerTest, TheAnswerToTheLoginPromptNeverReachesTheNode)
{
    node.setMode(FakeNode::Mode::Silent);
    connectNode();
    const struct
    {
        const char *lines;
        bool afterGreeting;
        QStringList atNode;
    } cases[] = {
        {"K1ABC\r\nsh/dx 5\r\n", true, {"sh/dx 5"}},
        {"k1abc\n", false, {}},
        {"W1AW-2\r\n", true, {}},
        {"EA8/DL1ABC/P\r\n", true, {}},
        {"2E0XYZ\r\n", false, {}},
        {"sh/dx 5\r\nK1ABC\r\n", true, {"sh/dx 5", "K1ABC"}},
        {"sh/dx/20\r\n", true, {"sh/dx/20"}},
        {"dir\r\n", true, {"dir"}},
        {"\r\nK1ABC\r\n", true, {"", "K1ABC"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        node.clearReceived();
        auto client = std::make_unique<Client>(port);
        if (c.afterGreeting)
            ASSERT_TRUE(client->waitForLine(QStringLiteral("Hello >")));
        else
            ASSERT_TRUE(client->waitForLine(QStringLiteral("login:")));
        client->send(c.lines);
        client->send("sh/wwv\r\n"); // marks the end at the node
        ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/wwv")));
        EXPECT_EQ(node.received(), c.atNode + QStringList{QStringLiteral("sh/wwv")});
        client.reset();
        ASSERT_TRUE(waitUntil([&] { return lc.LoggersConnected() == 0; }));
    }
}

TEST_F(LoggerServerTest, ClientElementsAreReusedAndCountedForTheLabelAndTheShutDown)
{
    auto a = greeted();
    auto b = greeted();
    EXPECT_EQ(lc.highestClient(), 2);
    EXPECT_EQ(lc.LoggersConnected(), 2);
    // Closing the main window warns of the two feeds; Cancel keeps the program.
    tp.prompter->clear();
    tp.prompter->answer(MsgAnswer::Cancel);
    tp->core().settings.DoNotAsk = false;
    EXPECT_TRUE(tp->core().shutDown.Form_QueryUnload(0));
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_TRUE(tp.prompter->texts().at(0).contains(
        QStringLiteral("There are 2 other logging programs connected.")));

    a->send("set/kavlo\r\n");
    ASSERT_TRUE(waitUntil([&] { return lc.Clients[1].LoggerClientMode == 1; }));
    a->socket.disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return lc.LoggersConnected() == 1; }));
    EXPECT_EQ(tp->form1().lblTech[3]->text(), QStringLiteral("Logging Programs x 1"));
    EXPECT_EQ(lc.Clients[1].LoggerClientMode, 0);

    auto c = greeted(); // takes element 1 again, as a plain client
    EXPECT_EQ(lc.highestClient(), 2);
    EXPECT_EQ(lc.Clients[1].LoggerClientMode, 0);

    // The close question names the connected logging programs.
    tp.prompter->answer(MsgAnswer::Cancel);
    EXPECT_TRUE(tp->core().shutDown.Form_QueryUnload(0));
    ASSERT_FALSE(tp.prompter->texts().isEmpty());
    EXPECT_TRUE(tp.prompter->texts().last().contains(
        QStringLiteral("There are 2 other logging programs connected.")));

    // Switched off, the server drops every client.
    lc.CloseWinsocksIn();
    EXPECT_FALSE(lc.loggerListening());
    EXPECT_EQ(lc.LoggersConnected(), 0);
    EXPECT_TRUE(waitUntil([&] { return c->socket.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(LoggerServerTest, PlainClientsGetQueuedLinesAndRawClientsGetRecordsAtOnce)
{
    auto plain = greeted();
    auto raw = greeted();
    raw->send("SET/KAVLO"); // switches at once, before its line end
    ASSERT_TRUE(waitUntil([&] { return lc.Clients[2].LoggerClientMode == 1; }));
    raw->send("\r\n");

    CurrentSpot &s = tp->spots().current;
    s.reset();
    s.SpotFreq = 14025.5;
    s.DxCall = QStringLiteral("K1ABC");
    s.SpotDate = QStringLiteral("05-Mar-2024");
    s.SpotTimeText = QStringLiteral("1234");
    s.SpotComment = QStringLiteral("cq ^ up");
    s.Spotter = QStringLiteral("W2XYZ-#");
    lc.SendLocalDxSpot(QStringLiteral("DX de W2XYZ-#: 14025.5  K1ABC  cq ^ up  1234Z"));
    ASSERT_TRUE(raw->waitForLines(1));
    const QString record = raw->lines().first();
    EXPECT_EQ(record.count(u'^'), 20);
    EXPECT_EQ(record, QStringLiteral("QV11^14025.5^K1ABC^05-Mar-2024^1234^cq   up^W2XYZ-#^^^^^^^^^^^^^^"));

    lc.SendLocal(QStringLiteral("WWV de W0MU <18>:   SFI=150"));
    ASSERT_TRUE(plain->waitForLines(2));
    EXPECT_EQ(plain->lines(), (QStringList{"DX de W2XYZ:   14025.5  K1ABC  cq ^ up  1234Z",
                                           "WWV de W0MU <18>:   SFI=150"}));
    EXPECT_EQ(lc.LoggerQueueCount, 0);
    EXPECT_EQ(raw->lines().size(), 1); // no queued lines for a raw client

    // The skimmer mark stays with its option on.
    settings().CommOptions[20] = true;
    lc.SendLocal(QStringLiteral("DX de W2XYZ-#: 7001.0 K9Q"));
    EXPECT_TRUE(plain->waitForLine(QStringLiteral("DX de W2XYZ-#: 7001.0 K9Q")));

    // "echo #": every raw client answers.
    raw->send("echo #\r\n");
    EXPECT_TRUE(raw->waitForLine(QStringLiteral("#")));
}

TEST_F(LoggerServerTest, ARawClientSpeaksToTheSlotOfItsOwnNumberAndEchoReachesEveryRawClient)
{
    node.setMode(FakeNode::Mode::Silent);
    FakeNode second;
    second.setMode(FakeNode::Mode::Silent);
    ASSERT_EQ(connectNode(), 1);
    ASSERT_EQ(connectRow(2, second), 2);
    ASSERT_EQ(link.ShownSlot, 1);

    auto one = greeted();
    auto two = greeted();
    auto plain = greeted();
    ASSERT_EQ(lc.highestClient(), 3);
    one->send("SET/KAVLO\r\n");
    two->send("set/kavlo\r\n");
    ASSERT_TRUE(waitUntil([&] { return lc.Clients[1].LoggerClientMode == 1 && lc.Clients[2].LoggerClientMode == 1; }));
    // The switch itself is relayed, each to its own slot's node.
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SET/KAVLO")));
    EXPECT_TRUE(second.waitForLine(QStringLiteral("set/kavlo")));
    node.clearReceived();
    second.clearReceived();

    // Raw client 2 reaches slot 2 whichever slot the window shows; a plain
    // client reaches the shown one.
    two->send("sh/dx 3\r\n");
    EXPECT_TRUE(second.waitForLine(QStringLiteral("sh/dx 3")));
    plain->send("sh/wwv\r\n");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/wwv")));
    EXPECT_FALSE(node.received().contains(QStringLiteral("sh/dx 3")));
    EXPECT_FALSE(second.received().contains(QStringLiteral("sh/wwv")));

    // "echo #" is answered to every raw client and still goes to the node.
    one->clear();
    two->clear();
    plain->clear();
    two->send("echo #\r\n");
    EXPECT_TRUE(two->waitForLine(QStringLiteral("#")));
    EXPECT_TRUE(one->waitForLine(QStringLiteral("#")));
    EXPECT_TRUE(second.waitForLine(QStringLiteral("echo #")));
    spinFor(50);
    EXPECT_FALSE(plain->lines().contains(QStringLiteral("#")));
    EXPECT_FALSE(node.received().contains(QStringLiteral("echo #")));
    EXPECT_TRUE(link.monitor.text().contains(QStringLiteral("log2<- #")));
}

TEST_F(LoggerServerTest, SelectionSubscribersGetTheUsersClicksAndSendNothingToTheNode)
{
    node.setMode(FakeNode::Mode::Silent);
    connectNode();
    auto dx = greeted();
    auto fr = greeted();
    dx->send("^DX\r\n");
    fr->send("^dx+freq\r\n");
    ASSERT_TRUE(waitUntil([&] { return lc.SelectionSubscribers && lc.Clients[2].LoggerClientMode == 8; }));
    EXPECT_EQ(lc.Clients[1].LoggerClientMode, 2);

    // The user's plain clicks on the DX pane: the dx call of a K1ABC spot on
    // 14025.5 kHz, then the spotter of the next line.
    SpotDisplay &d = tp->display();
    settings().applyDefaults(9000);
    settings().LoggerEnabled = true;
    d.SetupBands();
    d.ArPcScreenSetup();
    tp->form1().SSTab1->setCurrentIndex(5);
    auto add = [&d](const QString &spotter, double freq, const QString &call) {
        QString l = spotter.leftJustified(12, u' ', true);
        l += QString::number(freq, 'f', 1).rightJustified(d.layout.FreqFieldWidth) + u' ';
        l += u' ' + call.leftJustified(14) + QStringLiteral("1200Z 10 test");
        d.BandPaneText.append(0, 0, l);
    };
    add(QStringLiteral("DL1ABC"), 14025.5, QStringLiteral("K1ABC"));
    add(QStringLiteral("W2XYZ"), 7001.0, QStringLiteral("JA1XYZ"));
    d.UpdateDxSpots();
    DxPaneClicks &clicks = d.paneClicks();
    clicks.DxPaneClick(2, d.layout.ColumnPos[2] + 2); // row 1 is the empty first row
    // Calls of eight stars (a hidden call) never go out.
    lc.SendSelectionToLoggers(QStringLiteral("********X"), QString(), QStringLiteral("1"));
    clicks.DxPaneClick(3, 3);
    ASSERT_TRUE(dx->waitForLine(QStringLiteral("DX=K1ABC")));
    ASSERT_TRUE(fr->waitForLine(QStringLiteral("FR=14025500")));
    spinFor(50);
    EXPECT_EQ(dx->lines(), QStringList{"DX=K1ABC"});
    EXPECT_EQ(fr->lines(), QStringList{"FR=14025500"});

    // Mode 2 blocks commands, mode 8 does not; other caret lines go nowhere.
    dx->send("sh/dx\r\n");
    fr->send("^FOO\r\nsh/wwv ^ x\r\nsh/ann\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann")));
    EXPECT_EQ(node.received(), QStringList{"sh/ann"});

    lc.CloseWinsocksIn();
    EXPECT_FALSE(lc.SelectionSubscribers);
}

TEST_F(LoggerServerTest, TheArrivalLimitDropsAFloodUntilItDecays)
{
    node.setMode(FakeNode::Mode::Silent);
    connectNode();
    auto c = greeted();
    auto other = greeted();
    int &count = lc.Clients[1].LoggerArrivalCount;
    count = LocalClients::kArrivalLimit - 1;
    // One arrival of many lines counts one arrival per line.
    c->send("a\r\nb\r\nc\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("a")));
    spinFor(50);
    EXPECT_EQ(node.received(), QStringList{"a"});
    c->send("d\r\n");
    spinFor(50);
    EXPECT_EQ(node.received(), QStringList{"a"});
    // The flood of one client leaves the others their say.
    other->send("from the other\r\n");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("from the other")));
    const int before = count;
    // The scheduler's minute job lets the count decay.
    tp->core().scheduler().TimeCounter_Timer(15);
    EXPECT_EQ(count, before - 1);
    count = 0;
    c->send("e\r\n");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("e")));
}

TEST_F(LoggerServerTest, NodeLinesTheHandlersLeaveReachPlainClientsThroughTheChain)
{
    node.setMode(FakeNode::Mode::Silent);
    connectNode();
    auto plain = greeted();
    settings().CommOptions[5] = true;
    node.send("Some node chatter\r\n");
    EXPECT_TRUE(plain->waitForLine(QStringLiteral("Some node chatter")));
}

// The numbers of the lines "#n:..." a client reads, taken as they come.
struct NumberedReader
{
    QTcpSocket &socket;
    QByteArray rest;
    QList<int> numbers;
    void read()
    {
        rest += socket.readAll();
        qsizetype from = 0, end;
        while ((end = rest.indexOf("\r\n", from)) >= 0) {
            if (rest.at(from) == '#')
                numbers << rest.mid(from + 1, rest.indexOf(':', from) - from - 1).toInt();
            from = end + 2;
        }
        rest.remove(0, from);
    }
};

TEST_F(LoggerServerTest, ClientsThatStopReadingAreDroppedAndTheReaderGetsEveryLine)
{
    auto client = greeted();
    NumberedReader reader{client->socket, {}, {}};
    std::vector<std::unique_ptr<Client>> stuck;
    for (int i = 0; i < 3; ++i) {
        stuck.push_back(greeted());
        // Takes nothing more from the system: the kernel's buffers fill, and
        // then the server's.
        stuck.back()->socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        stuck.back()->socket.setReadBufferSize(1);
    }
    ASSERT_EQ(lc.LoggersConnected(), 4);
    const QString fill(500, u'x');
    const int total = 40000; // 20 MB, more than any kernel buffer holds
    for (int n = 1; n <= total; ++n) {
        lc.SendLocal(QStringLiteral("#%1:").arg(n) + fill);
        if (n % 100 == 0) {
            spinFor(1);
            reader.read();
        }
        for (int i = 1; i <= lc.highestClient(); ++i)
            if (WinsockControl *s = lc.WinsockIn(i))
                ASSERT_LE(s->BytesToSend(), LocalClients::kMaxClientBacklog + 1024);
    }
    ASSERT_TRUE(waitUntil([&] { reader.read(); return reader.numbers.size() >= total; }, 20000));
    QList<int> expected;
    for (int n = 1; n <= total; ++n)
        expected << n;
    EXPECT_EQ(reader.numbers, expected);
    EXPECT_EQ(lc.LoggersConnected(), 1);
    EXPECT_EQ(tp.temp.get(QStringLiteral("error.log")).count("the logging program stopped reading"), 3);
}

TEST_F(LoggerServerTest, TheRestrictedPaceDropsPlainClientsFarBehindRatherThanLines)
{
    auto c = greeted();
    settings().CommOptions[13] = true;
    const QString fill(1000, u'y');
    // Keeps every line until the queue is far past any burst a node sends.
    for (int n = 1; n <= 5000; ++n)
        lc.SendLocal(QStringLiteral("#%1:").arg(n) + fill);
    EXPECT_GE(lc.LoggerQueueCount, 4900);
    EXPECT_EQ(lc.LoggersConnected(), 1);
    while (lc.loggerQueueChars() + 1006 <= LocalClients::kLoggerQueueCharLimit)
        lc.SendLocal(QStringLiteral("#0:") + fill);
    lc.SendLocal(QStringLiteral("#0:") + fill);
    EXPECT_EQ(lc.LoggersConnected(), 0);
    EXPECT_EQ(lc.LoggerQueueCount, 1);
    EXPECT_TRUE(tp.temp.get(QStringLiteral("error.log")).contains("of the plain feed waited"));
    EXPECT_TRUE(waitUntil([&] { return c->socket.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(LoggerServerTest, ClientsArrivingTogetherAreGreetedSideBySideInOrderAndFedOnlyAfter)
{
    // 50-ms pauses: one greeting takes 400 ms, twenty one after another 8 s.
    VbTimer::setTimeScale(0.2);
    settings().CommOptions[5] = true;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 20; ++i)
        clients.push_back(std::make_unique<Client>(port));
    const QStringList greeting = LocalClients::greetingLines(tp->nodeLink().slot(0).LoginCall, QString());
    std::vector<int> doneAt(clients.size(), -1);
    int turn = 0;
    auto allDone = [&] {
        ++turn;
        // Node output flows the whole time; none may come before a greeting.
        lc.SendLocal(QStringLiteral("#%1:spot").arg(turn));
        bool all = true;
        for (size_t i = 0; i < clients.size(); ++i) {
            if (doneAt[i] < 0 && clients[i]->lines().contains(QStringLiteral("Hello >")))
                doneAt[i] = turn;
            all = all && doneAt[i] >= 0;
        }
        return all;
    };
    ASSERT_TRUE(waitUntil(allDone, 4000));
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList lines = clients[i]->lines();
        ASSERT_GE(lines.size(), 7);
        EXPECT_EQ(lines.mid(0, 7), greeting);
        if (i > 0)
            EXPECT_LE(doneAt[i - 1], doneAt[i]); // in the order they arrived
    }
    EXPECT_EQ(lc.LoggersConnected(), 20);
}

TEST(LoggerQuitFilter, DropsOnlyAWholeQuitWordWithTheOptionOn)
{
    TestProgram tp;
    LocalClients &lc = tp->localClients();
    struct Case
    {
        const char *line;
        bool option;
        bool quit;
    } cases[] = {
        {"bye", true, true},     {"B", true, true},     {"Quit", true, true},
        {"by", true, true},      {"bye\r", true, true}, {"bye now", true, false},
        {"byebye", true, false}, {"", true, false},     {"bye", false, false},
        {"quitting", true, false},
    };
    for (const Case &c : cases) {
        tp->core().settings.CommOptions[17] = c.option;
        EXPECT_EQ(lc.IsQuitCommand(QString::fromLatin1(c.line)), c.quit) << c.line;
    }
}

TEST(LoggerQueue, KeepsEveryLineOfABurstAndDrainsOneLinePerTickWhenRestricted)
{
    TestProgram tp;
    LocalClients &lc = tp->localClients();
    for (int i = 1; i <= 3000; ++i)
        lc.SendLogger(QString::number(i));
    EXPECT_EQ(lc.LoggerQueueCount, 3000);
    EXPECT_EQ(lc.LoggerQueue[1], QStringLiteral("1"));
    EXPECT_EQ(lc.LoggerQueue[3000], QStringLiteral("3000"));

    // Restricted, a backlog beyond the paced one goes at the next tick; then
    // one line per tick, in order.
    tp->core().settings.CommOptions[13] = true;
    const int paced = LocalClients::kPacedBacklog;
    lc.RunLoggerQueue();
    EXPECT_EQ(lc.LoggerQueueCount, paced);
    EXPECT_EQ(lc.LoggerQueue[1], QString::number(3001 - paced));
    EXPECT_EQ(tp->form1().lblTech[12]->text(), QString::number(paced));
    lc.RunLoggerQueue();
    EXPECT_EQ(lc.LoggerQueueCount, paced - 1);
    EXPECT_EQ(lc.LoggerQueue[1], QString::number(3002 - paced));
    EXPECT_EQ(tp->form1().lblTech[12]->text(), QString::number(paced - 1));
    tp->core().settings.CommOptions[13] = false;
    lc.RunLoggerQueue();
    EXPECT_EQ(lc.LoggerQueueCount, 0);
    EXPECT_EQ(lc.LoggerQueue.size(), 111);
    EXPECT_EQ(lc.loggerQueueChars(), 0);
}

TEST(Qv11Record, HasTwentySeparatorsWhateverTheFieldsHold)
{
    CurrentSpot s;
    EXPECT_EQ(LocalClients::Qv11Record(s), QStringLiteral("QV11^0.0^^^^^^^^^^^^^^^^^^^"));
    s.SpotFreq = 7001.04;
    s.DxItuZone = QStringLiteral(" 8");
    s.DxLatLon = QStringLiteral("40N/75W");
    s.SpotComment = QStringLiteral("a\r\nb^c");
    const QString r = LocalClients::Qv11Record(s);
    EXPECT_EQ(r.count(u'^'), 20);
    const QStringList f = r.split(u'^');
    EXPECT_EQ(f[1], QStringLiteral("7001.0"));
    EXPECT_EQ(f[5], QStringLiteral("a  b c"));
    EXPECT_EQ(f[10], QStringLiteral(" 8"));
    EXPECT_EQ(f[20], QStringLiteral("40N/75W"));
}

} // namespace

// "LoggerOnLan" means the same wherever it stands in the settings file: the
// file as the program writes it (the switch after "LoggingProgram") opens
// the server to the network at the start, and so it stays after a save and
// a restart. Without the switch the server keeps to the loopback address.
TEST(LoggerOnLan, SurvivesASaveAndARestartWhereverItStands)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QByteArray port = QByteArray::number(probe.serverPort());
    probe.close();
    const struct
    {
        const char *name;
        QByteArray file;
        QHostAddress expected;
    } cases[] = {
        {"written order", "\"LoggerPort\"," + port + "\r\n\"LoggingProgram\",#TRUE#\r\n\"LoggerOnLan\",#TRUE#\r\n",
         QHostAddress(QHostAddress::Any)},
        {"switch first", "\"LoggerOnLan\",#TRUE#\r\n\"LoggingProgram\",#TRUE#\r\n\"LoggerPort\"," + port + "\r\n",
         QHostAddress(QHostAddress::Any)},
        {"no switch", "\"LoggingProgram\",#TRUE#\r\n\"LoggerPort\"," + port + "\r\n",
         QHostAddress(QHostAddress::LocalHost)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n" + c.file);
        ASSERT_TRUE(t->core().Main());
        WinsockListener &listener = t->localClients().listener();
        EXPECT_EQ(listener.LocalPort(), port.toInt());
        EXPECT_EQ(listener.listeningAddress(), c.expected);
        t->core().WriteCfg();
        t.restart();
        ASSERT_TRUE(t->core().Main());
        EXPECT_EQ(t->localClients().listener().listeningAddress(), c.expected) << "after a save and a restart";
        EXPECT_EQ(t->core().settings.LoggerOnLan, c.expected == QHostAddress(QHostAddress::Any));
    }
}
