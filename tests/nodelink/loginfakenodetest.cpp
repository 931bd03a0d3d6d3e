#include "program/core.h"
#include "program/program.h"
#include "nodedir/noderows.h"
#include "nodelink/keepalive.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/spiderscripts.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "ui/form1.h"
#include "users/nodeusers.h"
#include "users/localuser.h"
#include <QCheckBox>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QFile>
#include <QTimer>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include "platform/richtextpane.h"
#include <gtest/gtest.h>

namespace {

struct LoginFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp.holdAutoConnectWalk();
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
    }
    void TearDown() override { VbTimer::setTimeScale(1); }
    NodeLink &nl() { return tp->nodeLink(); }
    void addRow(int r, FakeNode &n, const QString &call = QStringLiteral("W1AW-2"))
    {
        pointRowAtFakeNode(tp->nodeRows(), r, n, call);
    }
    void connectRow(int r) { nl().txtConn_Click(r); }
    // The lines the node received after the login call, once things settle:
    // at least `atLeast` of them (a loaded machine may take a while), then
    // whatever else comes within a short while.
    QStringList settle(qsizetype atLeast = 0)
    {
        waitUntil([&] { return node.received(0).size() >= atLeast; });
        spinFor(300);
        return node.received(0);
    }
};

struct NodeCase
{
    const char *name;
    QByteArray banner;       // up to and including the login prompt
    QByteArray afterCall;    // the node's answer to the login call
    const char *type;        // recognised node type
    QStringList expected;    // every line the node receives, in order
};

class NodePrograms : public LoginFixture, public ::testing::WithParamInterface<NodeCase>
{
};

TEST_P(NodePrograms, RecognisedAndGetsItsPostLoginCommands)
{
    const NodeCase &c = GetParam();
    node.setBanner(c.banner);
    node.whenLineIs(QStringLiteral("W1AW-2"), c.afterCall);
    node.whenLineIs(QStringLiteral("W1AW"), c.afterCall);
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; })) << c.name;
    EXPECT_EQ(nl().slot(1).NodeType, QString::fromLatin1(c.type)) << c.name;
    EXPECT_EQ(settle(c.expected.size()), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NodePrograms,
    ::testing::Values(
        NodeCase{"DXS", "Welcome to DXSpider\r\nlogin: ",
                 "Hello W1AW-2, this is GB7DJK running DXSpider V1.55 build 0.123\r\n"
                 "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n",
                 "DXS", {"W1AW-2", "stat/user", "set/kavlo"}},
        NodeCase{"ARC", "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
                 "W1AW-2 de N0ARC 12-Jan-2024 1200Z arc >\r\n", "ARC", {"W1AW-2", "set/dx_arpc on"}},
        NodeCase{"QVZ", "This is a Corvane node\r\nlogin: ",
                 "\r\nW1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n", "QVZ",
                 {"W1AW-2", "set/kavlo", "SH/SETTINGS"}},
        NodeCase{"CLX", "DL0XYZ CLX node\r\nlogin: ", "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n", "CLX",
                 {"W1AW-2", ""}},
        NodeCase{"DXN", "DL0DXN DxNet. V6.1\r\nlogin: ", "W1AW-2 de DL0DXN DxNet>\r\n", "DXN",
                 {"W1AW-2", "set/page 0"}},
        NodeCase{"WIN", "WinCluster 3\r\nlogin: ", "W1AW-2 de WW1WIN WinCluster>\r\n", "WIN", {"W1AW-2"}},
        NodeCase{"TPZ", "TPZserver 2\r\nlogin: ", "Hello\r\nZZ9TPZ TPZ-DCS>\r\n", "TPZ", {"W1AW-2"}},
        NodeCase{"SKM", "CW Skimmer Server\r\nPlease enter your callsign: ", "W1AW de SKIMMER >\r\n", "SKM",
                 {"W1AW"}},
        NodeCase{"RBN", "Please enter your call: ", "W1AW-2 de RELAY 12-Jan-2024 1200Z >\r\n", "RBN",
                 {"W1AW-2"}},
        NodeCase{"TwoNames", "AR-Cluster gateway to DXSpider\r\nPowered by DXSpider\r\nlogin: ",
                 "Hello W1AW-2\r\nW1AW-2 de GB7TWO 12-Jan-2024 1200Z dxspider >\r\n", "DXS",
                 {"W1AW-2", "set/kavlo", "stat/user"}}),
    [](const ::testing::TestParamInfo<NodeCase> &info) { return std::string(info.param.name); });

TEST_F(LoginFixture, BannerNamingTwoProgramsTakesTheFirstTest)
{
    node.setBanner("AR-Cluster gateway to DXSpider\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).NodeType.isEmpty(); }));
    EXPECT_EQ(nl().slot(1).NodeType, QStringLiteral("ARC"));
}

TEST_F(LoginFixture, AGreetingRightAfterTheLoginPromptNamesTheNodeOnItsButton)
{
    // Nodes that answer the login call with their greeting at once, with no
    // line end between: the prompt's own trailing blank must not become the
    // start of the greeting.
    const struct
    {
        const char *program;
        QByteArray banner, afterCall;
    } cases[] = {
        {"AR-Cluster", "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
         "W1AW-2 de GB7DJK 20-Dec-2026 1234Z arc >\r\n"},
        {"Corvane", "This is a Corvane node\r\nlogin: ", "W1AW-2 de GB7DJK 20-Dec-2026 1234Z QVZ >\r\n"},
        {"CLX", "GB7DJK CLX node\r\nlogin:   ", "w1aw-2 de GB7DJK 20-Dec-2026 1234Z clx >\r\n"},
        {"DX Spider", "Welcome to DXSpider\r\nlogin: ",
         "Hello W1AW-2, this is GB7DJK\r\nW1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        FakeNode n;
        n.setBanner(c.banner);
        n.whenLineIs(QStringLiteral("W1AW-2"), c.afterCall);
        nl().Disconnected(1);
        addRow(1, n);
        connectRow(1);
        ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
        EXPECT_EQ(nl().optNode(1)->text(), QStringLiteral("GB7DJK"));
    }
}

TEST_F(LoginFixture, PasswordOnlyAtLoginAndMaskedInTheMonitor)
{
    tp->core().NodePassword = QStringLiteral("s3cret");
    node.setBanner("DL0XYZ CLX node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("s3cret")));
    // A logged-in node asking for a password again gets nothing.
    node.send("password: please\r\nCallsign : \r\n");
    EXPECT_EQ(settle().count(QStringLiteral("s3cret")), 1);
    tp->form1().show(); // a shown monitor pane takes the kept text
    EXPECT_FALSE(tp->form1().Text2->toPlainText().contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(tp->form1().Text2->toPlainText().contains(QStringLiteral("******")));
}

TEST_F(LoginFixture, VersionAddressOnlyFromTheMakersHost)
{
    node.setBanner("This is a Corvane node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "\r\nW1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n");
    addRow(1, node);
    NodeLogin &login = tp->loginModule().login();
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    EXPECT_EQ(nl().slot(1).SlotNodeCall, QStringLiteral("KAVLO-1"));
    EXPECT_EQ(tp->nodeRows().row(1).lblIP, QStringLiteral("127.0.0.1")); // shown
    EXPECT_TRUE(login.VersionServerAddress.isEmpty());                   // not adopted

    // A connection to the configured maker's host may set it.
    FakeNode maker;
    maker.setBanner("This is a Corvane node\r\nlogin: ");
    maker.whenLineIs(QStringLiteral("W1AW-2"), "\r\nW1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n");
    login.VersionNodeHost = QStringLiteral("localhost");
    addRow(2, maker);
    tp->nodeRows().row(2).txtAddress = QStringLiteral("localhost");
    connectRow(2);
    ASSERT_TRUE(waitUntil([&] { return !login.VersionServerAddress.isEmpty(); }));
}

TEST_F(LoginFixture, DialogueShowsInMonitorAndLoginPane)
{
    node.setBanner("Welcome to DXSpider\r\nNews: the node moves on Monday\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    settle();
    tp->form1().show();
    const QString raw = tp->form1().Text2->toPlainText();
    for (const char *part : {"Welcome to DXSpider", "News: the node moves on Monday", "login",
                             "   <- W1AW-2", "dxspider >", "   <- set/kavlo", "   <- stat/user"})
        EXPECT_TRUE(raw.contains(QLatin1String(part))) << part;
    const QString pane = tp->form1().rtbLoginMsg->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("News: the node moves on Monday")));
    EXPECT_FALSE(pane.contains(QStringLiteral("dxspider >")));
    EXPECT_TRUE(nl().slot(1).SlotLoginText.contains(QStringLiteral("Welcome to DXSpider")));
}

TEST_F(LoginFixture, UnrecognisedBannerIsBounded)
{
    QByteArray banner;
    for (int i = 0; i < 1500; ++i)
        banner += "An endless greeting line number " + QByteArray::number(i) + "\r\n";
    node.setBanner(banner);
    // A first connect has 50 s to reach a login before it is given up and
    // torn down. Scaled, that is half a second: less than showing these
    // lines takes once they come in several reads, so the time-out would cut
    // the greeting off. It runs at its own length here.
    VbTimer::setTimeScale(1);
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] {
        return tp->form1().rtbLoginMsg->toPlainText().contains(QStringLiteral("number 1499"));
    }));
    EXPECT_NE(nl().rowLink(1).lblStatus, QStringLiteral("Connect attempt timed out"));
    EXPECT_LE(nl().slot(1).SlotLoginText.size(), NodeLogin::PaneLimit);
    EXPECT_LE(tp->form1().rtbLoginMsg->toPlainText().size(), NodeLogin::PaneLimit);
}

TEST_F(LoginFixture, KeepAliveRxSendsEchoThenGivesUp)
{
    VbTimer::setTimeScale(0.001); // a 10-s tick is 10 ms
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    addRow(1, node);
    tp->nodeRows().row(1).chkAuto = 0;
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("echo Rx"), 3000));
    ASSERT_TRUE(node.waitForClosed(0, 3000));
}

TEST_F(LoginFixture, KeepAliveTxGiveUpClosesTheSocket)
{
    VbTimer::setTimeScale(0.001);
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    addRow(1, node);
    tp->nodeRows().row(1).KeepAliveRxMode = false;
    tp->nodeRows().row(1).KeepAliveMinutes = 3;
    tp->nodeRows().row(1).chkAuto = 0;
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("echo Tx"), 3000));
    ASSERT_TRUE(node.waitForClosed(0, 3000));
    EXPECT_FALSE(tp->nodeRows().row(1).KeepAliveRxMode); // the row keeps its own mode
}

// Nodes that answer "bye" by closing their side, as node programs do.
struct ClosesAfterBye : QObject
{
    QList<FakeNode *> nodes;
    QTimer poll;
    explicit ClosesAfterBye(QList<FakeNode *> n) : nodes(std::move(n))
    {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, this, [this] {
            for (FakeNode *n : nodes)
                if (n->openCount() > 0 && n->received().contains(QStringLiteral("bye")))
                    n->closeClient();
        });
        poll.start();
    }
};

TEST_F(LoginFixture, ClosingAsksWritesSettingsAndSaysByeToConnectedNodes)
{
    FakeNode second, closed;
    for (FakeNode *n : {&node, &second, &closed}) {
        n->setBanner("Welcome to DXSpider\r\nlogin: ");
        n->whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    }
    addRow(1, node);
    addRow(2, second);
    addRow(3, closed);
    // Rows 1 and 2 reconnect by themselves when their node drops.
    tp->nodeRows().row(1).chkAuto = 1;
    tp->nodeRows().row(2).chkAuto = 1;
    for (int r = 1; r <= 3; ++r)
        connectRow(r);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(3).SlotLoggedIn && nl().slot(2).SlotLoggedIn
                                       && nl().slot(1).SlotLoggedIn; }));
    nl().txtConn_Click(3); // the user disconnects row 3
    ASSERT_TRUE(closed.waitForClosed(0));
    const QString status1 = nl().rowLink(1).lblStatus;
    const QString drops1 = nl().rowLink(1).lblDisconnects;

    ClosesAfterBye byeCloses({&node, &second});
    tp.prompter->answer(MsgAnswer::OK);
    EXPECT_FALSE(tp->core().shutDown.Form_QueryUnload(0));
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_EQ(tp.prompter->asked()[0].text, QStringLiteral("Do you really want to end this program? "));
    EXPECT_EQ(tp.prompter->asked()[0].title, QStringLiteral("Velmora"));
    EXPECT_TRUE(QFile::exists(tp->folder().path(QStringLiteral("kavlo.ini"))));
    EXPECT_TRUE(node.received(0).contains(QStringLiteral("bye")));
    EXPECT_TRUE(second.received(0).contains(QStringLiteral("bye")));
    EXPECT_FALSE(closed.received().contains(QStringLiteral("bye")));
    ASSERT_TRUE(node.waitForClosed(0));
    ASSERT_TRUE(second.waitForClosed(0));

    // Their drops came during the closing: nothing reconnects, retries, is
    // counted or shown. A retry falls due 0.35 to 0.61 s after a drop here.
    spinFor(1500);
    EXPECT_EQ(node.connectionCount(), 1);
    EXPECT_EQ(second.connectionCount(), 1);
    EXPECT_EQ(closed.connectionCount(), 1);
    for (int s : {1, 2})
        EXPECT_FALSE(nl().TmrConnRetry(s)->Enabled()) << s;
    EXPECT_EQ(nl().rowLink(1).lblStatus, status1);
    EXPECT_EQ(nl().rowLink(1).lblDisconnects, drops1);
    EXPECT_TRUE(tp->core().QuitRequested) << "the process ends after the windows";
}

TEST_F(LoginFixture, CancelKeepsRunning)
{
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    addRow(1, node);
    tp->nodeRows().row(1).chkAuto = 1;
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    tp.prompter->answer(MsgAnswer::Cancel);
    EXPECT_TRUE(tp->core().shutDown.Form_QueryUnload(0));
    EXPECT_TRUE(QFile::exists(tp->folder().path(QStringLiteral("kavlo.ini"))));
    EXPECT_FALSE(node.received().contains(QStringLiteral("bye")));
    // The link still lives: a node that drops is reconnected.
    node.closeClient(0);
    EXPECT_TRUE(node.waitForConnections(2, 10000));
    EXPECT_FALSE(tp->core().QuitRequested);
}

// A reconnect is a login like the first: the node gets the same questions,
// the settings report and the sun times among them.
TEST_F(LoginFixture, AnAutomaticReconnectAsksWhatTheFirstLoginAsked)
{
    tp->core().setMenuTick(QStringLiteral("SunCheck"), true);
    // The user ticks "Auto Get Missed Spots".
    if (!tp->form1().GetMissedOnes->isChecked())
        tp->form1().GetMissedOnes->trigger();
    node.setBanner("login: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2, this is GB7DJK running DXSpider V1.57 build 0.512\r\n"
                                              "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    addRow(1, node);
    tp->nodeRows().row(1).chkAuto = 1;
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    const QStringList first = settle(5);
    EXPECT_TRUE(first.contains(QStringLiteral("stat/user"))) << first.join(u'|').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("sh/sun W1AW-2"))) << first.join(u'|').toStdString();
    node.closeClient(0);
    // A retry on a loaded machine may time out and be followed by another:
    // the session that logged in is the one that got as far as the first.
    int again = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int i = 1; i < node.connectionCount(); ++i)
                if (node.received(i).size() >= first.size())
                    again = i;
            return again > 0;
        },
        10000));
    spinFor(300);
    // The keep-alive runs at its own pace beside the login's questions.
    const auto questions = [](QStringList lines) {
        lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("echo ")); });
        return lines;
    };
    EXPECT_EQ(questions(node.received(again)), questions(first));
}

// DX Spider drops a session when the same call logs in elsewhere; coming
// back by itself would drop the other session in turn, for ever.
TEST_F(LoginFixture, ASessionTakenOverElsewhereIsNotReconnectedUntilTheUserConnects)
{
    node.setBanner("login: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2, this is GB7DJK running DXSpider V1.57 build 0.512\r\n"
                                              "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    addRow(1, node);
    tp->nodeRows().row(1).chkAuto = 1;
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    node.send(SpiderScripts::reconnectedElsewhere(QStringLiteral("W1AW-2"), QStringLiteral("127.0.0.1")));
    node.closeClient(0);
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotConnected; }));
    const RowLink &row = nl().rowLink(1);
    EXPECT_TRUE(row.lblStatus.contains(QLatin1String("not reconnecting"))) << row.lblStatus.toStdString();
    EXPECT_FALSE(nl().TmrConnRetry(1)->Enabled());
    // The retry delay is 35 to 61 s at a hundredth of the time: none comes.
    spinFor(1000);
    EXPECT_EQ(node.connectionCount(), 1);
    // The user connects the row: the link comes back and, once up again,
    // is retried after a loss like any other.
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    node.closeClient(1);
    ASSERT_TRUE(node.waitForConnections(3, 10000));
}

// The rotating keep-alive of element 0 over the slots in use.
struct RoundRobinLink : KeepAliveLink
{
    int count = 5;
    std::vector<bool> up{false, true, false, true, false, true};
    std::vector<int> idle = std::vector<int>(6, 0);
    bool rx0 = false;
    int minutes0 = 3;
    QList<int> written;
    int slotCount() const override { return count; }
    bool socketConnected(int s) const override { return s >= 1 && s <= count && up[size_t(s)]; }
    QString nodeType(int s) const override { return s == 0 ? QStringLiteral("KA") : QStringLiteral("DXS"); }
    int &IdleTicks(int s) override { return idle[size_t(s)]; }
    bool &KeepAliveRxMode(int) override { return rx0; }
    int &KeepAliveMinutes(int) override { return minutes0; }
    int SlotRow(int s) const override { return s; }
    void writeLine(int s, const QString &text) override
    {
        EXPECT_EQ(text, QStringLiteral("echo %T"));
        written.append(s);
    }
    void updateText2(const QString &, int) override {}
    void WinsockOut_Close(int) override {}
    void txtConn_Click(int) override {}
};

TEST(KeepAliveRoundRobin, RotatesOverEveryConnectedSlotInUse)
{
    RoundRobinLink link;
    KeepAlive ka(link);
    for (int tick = 0; tick < 6; ++tick) {
        link.idle[0] = 19; // inside the sending window
        ka.tmrKeepAlive_Timer(0);
    }
    EXPECT_EQ(link.written, (QList<int>{1, 3, 5, 1, 3, 5}));
    link.up.assign(6, false);
    link.idle[0] = 19;
    ka.tmrKeepAlive_Timer(0);
    EXPECT_EQ(ka.KeepAliveRoundRobin, -1);
    EXPECT_EQ(link.written.size(), 6);
}

} // namespace

namespace {
// A node that refuses "sh/tnc": the users view turns to the configuration
// listing, and the sysop menu goes.
TEST_F(LoginFixture, ShTncRefusalAsksForTheConfigurationInstead)
{
    node.setBanner("DL0XYZ CLX node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
    node.whenLineIs(QStringLiteral("sh/tnc"), "SH/TNC command error\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    QAction *sysop = tp->form1().SysopEnabled->menuAction();
    sysop->setVisible(true);
    nl().slot(0).SysopLogin = true;
    nl().ReplyMode = 4;
    nl().SendAsIs(QStringLiteral("sh/tnc"), 1);
    const QString ask = QStringLiteral("show/config ") + nl().slot(1).SlotNodeCall;
    ASSERT_TRUE(node.waitForLine(ask)) << ask.toStdString();
    EXPECT_EQ(nl().ReplyMode, 5);
    EXPECT_TRUE(nl().slot(1).ShTncUnsupported);
    EXPECT_FALSE(sysop->isVisible());
    EXPECT_FALSE(nl().slot(nl().ShownSlot).SysopLogin);
}
}

namespace {
// The keep-alive's first tick runs the link at 3 minutes Rx; the row keeps
// what the user configured, and that is what the settings save.
TEST_F(LoginFixture, AKeepAliveTickLeavesTheRowsConfiguredValues)
{
    node.setBanner("DL0XYZ CLX node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
    addRow(1, node);
    tp->nodeRows().row(1).KeepAliveRxMode = false;
    tp->nodeRows().row(1).KeepAliveMinutes = 5;
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    // A tick every 100 ms at this scale.
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).KeepAliveMinutes == 3; }));
    EXPECT_TRUE(nl().slot(1).KeepAliveRxMode);
    const QStringList records = tp->nodeRows().nodeOutValues();
    ASSERT_EQ(records.size(), 1);
    const QStringList fields = records.first().split(u'^');
    ASSERT_EQ(fields.size(), 10);
    EXPECT_EQ(fields[8], u"False");
    EXPECT_EQ(fields[9], u"5");
}

// "DX ArPc enabled" classifies an AR-Cluster node: the display-format window
// says so, also before it was ever opened.
TEST_F(LoginFixture, AnAr17NodeIsNamedInTheDisplayFormatWindow)
{
    node.setBanner("Welcome to AR-Cluster Version 6\r\nPlease enter your call: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de N0ARC 12-Jan-2024 1200Z arc >\r\n");
    node.whenLineIs(QStringLiteral("set/dx_arpc on"), "DX ArPc enabled\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).Ar17Mode; }));
    frmAR17 *w = tp->displayWindows().ar17();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblAR17(0)"))->text(), u"Node is AR17 Capable");
    EXPECT_EQ(w->chkAR17[8]->text(), u"Orig State/Province");
    EXPECT_EQ(w->chkAR17[13]->text(), u"DX State");
    EXPECT_TRUE(w->lblAR17[1]->isHidden());
}

// A DxNet node's call heads the configuration-listing call list, and every
// login starts the users view's count afresh.
TEST_F(LoginFixture, ADxNetLoginPutsItsCallFirstResetsTheLocalUserCountAndRelaysTheDxPane)
{
    tp->nodeUsers().local.LocalUserCount = 7;
    tp->form1().lblDX[1]->setText(QStringLiteral("stale"));
    node.setBanner("DL0DXN DxNet. V6.1\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de DL0DXN DxNet>\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    ASSERT_EQ(nl().slot(1).NodeType, u"DXN");
    const QStringList &calls = tp->nodeUsers().ConfigNodeCalls;
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls[0], u"DL0DXN");
    EXPECT_EQ(tp->nodeUsers().local.LocalUserCount, 0);
    // Classified as a classic node: the DX pane's columns are laid out anew.
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).ClassicSpotNode; }));
    EXPECT_NE(tp->form1().lblDX[1]->text(), u"stale");
    EXPECT_FALSE(tp->form1().lblDX[1]->text().isEmpty());
}
}

namespace {
// Enter on the command line: the history buttons appear, and on the weather
// tab the reply is to be written in black.
TEST_F(LoginFixture, EnterShowsTheHistoryButtonsAndTheWeatherTabWritesBlack)
{
    node.setBanner("DL0XYZ CLX node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    Form1 &f = tp->form1();
    f.show();
    for (int i : {3, 7})
        ASSERT_TRUE(f.cmdRawplus[i]->isHidden()) << i;
    f.SSTab1->setCurrentIndex(9);
    f.rtbWx->setSelColor(255);
    QTest::keyClicks(f.txtCmdLine, QStringLiteral("sh/wx"));
    QTest::keyClick(f.txtCmdLine, Qt::Key_Return);
    EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/wx")));
    for (int i : {3, 7})
        EXPECT_FALSE(f.cmdRawplus[i]->isHidden()) << i;
    EXPECT_EQ(f.rtbWx->SelColor(), 0);
}
}

namespace {
// Log-ins from other nodes name those nodes: each is asked for its
// configuration once, by the delayed request or by the log-in handler.
TEST_F(LoginFixture, NodesNamedByLoginLinesAreEachAskedForTheirConfigurationOnce)
{
    node.setBanner("DL0XYZ CLX node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    ASSERT_EQ(nl().ShownSlot, 1);
    nl().ReplyMode = 5;
    node.send("Logging in user on node GB7AAA: G1ABC\r\n"
              "Logging in user on node GB7AAA: G1ABD\r\n"
              "Logging in user on node GB7BBB: G2ABC\r\n"
              "Logging in user on node GB7AAA: G1ABE\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config GB7BBB")));
    spinFor(300); // past the delayed request (1 s at this scale is 10 ms)
    const QStringList got = node.received(0);
    EXPECT_EQ(got.count(QStringLiteral("show/config GB7AAA")), 1) << got.join(u'|').toStdString();
    EXPECT_EQ(got.count(QStringLiteral("show/config GB7BBB")), 1) << got.join(u'|').toStdString();
}
}

namespace {

// A login asks the node for the sun times once, the first login of the run
// as each reconnect; the node's answer counts down without asking again.
TEST_F(LoginFixture, EachLoginAsksTheSunTimesOnce)
{
    tp.clock->pin(QDateTime(QDate(2024, 1, 12), QTime(12, 0), Qt::UTC));
    tp->core().setMenuTick(QStringLiteral("SunCheck"), true);
    node.setBanner("login: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2, this is GB7DJK running DXSpider V1.57 build 0.512\r\n"
                                              "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n");
    // Sunrise is the nearer event: the nearest-event label leaves its
    // design caption "Sunset".
    const QByteArray sun = QByteArray("Local  Sunrise: 11:50").leftJustified(33, ' ') + "16:05\r\n"
                           + "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n";
    node.whenLineIs(QStringLiteral("sh/sun W1AW-2"), sun);
    addRow(1, node);
    tp->nodeRows().row(1).chkAuto = 1;
    connectRow(1);
    QLabel *nearest = tp->form1().lblSun[6];
    ASSERT_TRUE(waitUntil([&] { return nearest->text() == QLatin1String("Sunrise"); }));
    EXPECT_EQ(settle(3).count(QStringLiteral("sh/sun W1AW-2")), 1) << node.received(0).join(u'|').toStdString();
    node.closeClient(0);
    ASSERT_TRUE(waitUntil([&] { return node.connectionCount() >= 2 && node.received(1).contains(QStringLiteral("sh/sun W1AW-2")); }, 10000));
    spinFor(300);
    EXPECT_EQ(node.received(node.connectionCount() - 1).count(QStringLiteral("sh/sun W1AW-2")), 1);
}

} // namespace
