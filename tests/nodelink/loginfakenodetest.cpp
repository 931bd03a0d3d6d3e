#include "core/core.h"
#include "core/program.h"
#include "nodedir/noderows.h"
#include "nodelink/keepalive.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/spiderscripts.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct LoginFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
    }
    void TearDown() override { VbTimer::setTimeScale(1); }
    NodeLink &nl() { return tp->nodeLink(); }
    void addRow(int r, FakeNode &n, const QString &call = QStringLiteral("W1AW-2"))
    {
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(r);
        NodeRow &row = rows.row(r);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(n.port());
        row.txtMyCall = call;
        row.txtNode = QStringLiteral("TESTNODE");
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
    addRow(1, node);
    connectRow(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoginText.contains(QStringLiteral("number 1499")); }));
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
    for (int r = 1; r <= 3; ++r)
        connectRow(r);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(3).SlotLoggedIn && nl().slot(2).SlotLoggedIn; }));
    nl().txtConn_Click(3); // the user disconnects row 3
    ASSERT_TRUE(closed.waitForClosed(0));
    tp.prompter->answer(MsgAnswer::OK);
    EXPECT_FALSE(tp->core().shutDown.Form_QueryUnload(0));
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_EQ(tp.prompter->asked()[0].text, QStringLiteral("Do you really want to end this program? "));
    EXPECT_EQ(tp.prompter->asked()[0].title, QStringLiteral("Velmora"));
    EXPECT_TRUE(QFile::exists(tp->folder().path(QStringLiteral("kavlo.ini"))));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("bye")));
    EXPECT_TRUE(second.waitForLine(QStringLiteral("bye")));
    EXPECT_FALSE(closed.received().contains(QStringLiteral("bye")));
}

TEST_F(LoginFixture, CancelKeepsRunning)
{
    tp.prompter->answer(MsgAnswer::Cancel);
    EXPECT_TRUE(tp->core().shutDown.Form_QueryUnload(0));
    EXPECT_FALSE(tp->core().shutDown.ProgramClosing);
    EXPECT_TRUE(QFile::exists(tp->folder().path(QStringLiteral("kavlo.ini"))));
}

// A reconnect is a login like the first: the node gets the same questions,
// the settings report and the sun times among them.
TEST_F(LoginFixture, AnAutomaticReconnectAsksWhatTheFirstLoginAsked)
{
    tp->core().setMenuTick(QStringLiteral("SunCheck"), true);
    tp->core().setMenuTick(QStringLiteral("GetMissedOnes"), true);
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
    EXPECT_EQ(node.received(again), first);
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
