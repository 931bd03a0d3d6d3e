/*
 * Drives rows of the connection table against fake nodes and checks what the row, the slot and the
 * node each record. Rows are typed through the windows, written straight into the table or loaded
 * as settings records. A click on a row's button then takes a slot, starts the connection and
 * turns the button text to "Disc", and the tests wait for the node's count or the status text.
 * Timer speed is set through a static call and so outlasts a test unless it is put back. Slots are
 * numbered in the order rows first connect, not by row number.
 */
#include "program/core.h"
#include "nodedir/connectiontable.h"
#include "nodedir/frmnode.h"
#include "nodedir/frmnodeinfo.h"
#include "nodedir/nodedirectory.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include "support/waituntil.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The program is a member, so each test gets a new one, and it already exists when SetUp writes
// its settings.
class ConnectionStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Timer intervals shrink to a hundredth: a one second tick comes every 10 ms. Waits given
        // to spinFor are in real milliseconds, so 100 there is about ten seconds of timer time.
        VbTimer::setTimeScale(0.01);
        core().settings.LoginCall0 = QStringLiteral("W1AW");
        core().settings.NodeTryingColour = QStringLiteral("65535");
        // Colours are held as decimal text, while backColour returns a number. The first test
        // expects 65280 from this setting on a connected row.
        core().settings.NodeConnColour = QStringLiteral("65280");
        core().settings.NodeDiscColour = QStringLiteral("255");
    }
    // The scale belongs to the VbTimer class and not to this fixture, so without this call it
    // would carry over into whichever test runs next.
    void TearDown() override { VbTimer::setTimeScale(1); }
    Core &core() { return t->core(); }
    ConnectionTable &table() { return t->connectionTable(); }
    NodeLink &link() { return t->nodeLink(); }

    // The login call the node list gives row r of own call "W1AW".
    static QString loginCall(int r) { return r == 1 ? QStringLiteral("W1AW") : QStringLiteral("W1AW-%1").arg(r - 1); }
    // A field's text replaced by typing.
    static void retype(QLineEdit *field, const QString &text)
    {
        // With everything selected the first key replaces the old text. Key clicks pass through
        // the field's key handling, which setText would skip, and the capitals tests depend on
        // that.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Gives each row a call of its own, W1AW-1 for row 1 up to W1AW-n, so that no row is barred as
    // a repeat. The default port suits tests that never wait for a node to answer.
    void fillRows(int n, int port = 23)
    {
        table().LoadNodeRows(n);
        for (int r = 1; r <= n; ++r) {
            NodeRow &row = table().row(r);
            row.txtMyCall = QStringLiteral("W1AW-%1").arg(r);
            row.txtNode = QStringLiteral("N%1").arg(r);
            row.txtAddress = QStringLiteral("127.0.0.1");
            row.txtPort = QString::number(port);
        }
        // The fields were written directly and not through setField, so the duplicate marks have
        // to be worked out again here.
        table().CheckMyCall();
    }
    // Rows 1 (auto) and 2 (auto when asked) on two silent nodes, read as
    // from the settings file.
    void loadTwoRows(FakeNode &a, FakeNode &b, bool secondAuto)
    {
        a.setMode(FakeNode::Mode::Silent);
        b.setMode(FakeNode::Mode::Silent);
        // QString replaces the lowest numbered marker first, so the arguments must come as port of
        // a, auto box of row 2, port of b. With the own call "W1AW", the login fields "-1" and
        // "-2" become W1AW-1 and W1AW-2.
        const QString records = QStringLiteral("1^1^-1^^A^127.0.0.1^^%1^True^3\r\n"
                                               "2^%2^-2^^B^127.0.0.1^^%3^True^3\r\n")
                                    .arg(a.port())
                                    .arg(secondAuto ? 1 : 0)
                                    .arg(b.port());
        t->nodeRows().LoadNodeCfg(records, QStringLiteral("W1AW"));
    }
    TestProgram t;
};

// Follows three rows through their whole life: typed in the node list, connected side by side,
// timed, saved on closing and read back by a second program on the same folder.
TEST_F(ConnectionStartTest, RowsAppliedFromTheNodeListConnectToSeveralNodesAtOnceAndComeBackAfterARestart)
{
    std::vector<std::unique_ptr<FakeNode>> nodes;
    frmNodeInfo &w = t->nodeInfoWindow();
    w.showTable();
    // Each node is typed into the node list window, added and applied: it
    // takes the next row of the table with a login call of its own.
    NodeDirectory &dir = t->nodeDirectory();
    dir.showFrmNode();
    FrmNode &list = *dir.frmNode();
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        nodes.push_back(std::make_unique<FakeNode>());
        nodes.back()->setMode(FakeNode::Mode::Silent);
        // Index -1 drops the entry chosen in the previous round, so the text set next stands for a
        // new node and not for a change to the old one.
        list.cboNode->setCurrentIndex(-1);
        list.cboNode->setEditText(QStringLiteral("node%1").arg(r));
        list.cmdNewNode->click();
        retype(list.txtNodeAddress[0], QStringLiteral("127.0.0.1"));
        retype(list.txtNodePort[0], QString::number(nodes.back()->port()));
        list.cmdApply->click();
        // The pointer is used on the next lines, so a missing row has to stop the test here.
        ASSERT_TRUE(w.txtConn[r]);
        EXPECT_EQ(w.txtNode[r]->text(), QStringLiteral("NODE%1").arg(r)) << "added in capitals";
        EXPECT_EQ(w.txtMyCall[r]->text(), loginCall(r));
        EXPECT_FALSE(table().row(r).duplicateCall);
        // What the table window takes by typing.
        retype(w.txtNode[r], QStringLiteral("node%1").arg(r));
        EXPECT_EQ(table().row(r).txtNode, QStringLiteral("NODE%1").arg(r)) << "typed in capitals";
        retype(w.txtComments[r], QStringLiteral("row %1").arg(r));
        w.chkAuto[r]->setChecked(true);
    }
    for (int r = 1; r <= 3; ++r) {
        w.txtConn[r]->click();
        // The button changes at the click, before the node has answered. The status still reads
        // "Connecting" just below.
        EXPECT_EQ(w.txtConn[r]->text(), QStringLiteral("Disc"));
    }
    EXPECT_EQ(w.lblStatus[1]->text(), QStringLiteral("Connecting"));
    for (auto &n : nodes)
        ASSERT_TRUE(n->waitForConnections(1));
    // All three rows must read "Connected" in the same pass, which shows that one link coming up
    // does not push out another.
    ASSERT_TRUE(waitUntil([&] {
        for (int r = 1; r <= 3; ++r)
            if (w.lblStatus[r]->text() != QStringLiteral("Connected"))
                return false;
        return true;
    }));
    EXPECT_EQ(frmNodeInfo::backColour(w.lblStatus[2]), 65280);
    EXPECT_EQ(link().SlotCount, 3);

    // The link comes up (the login handler's part) and the clock shows it.
    t.clock->pin(QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC));
    // NodeConnected takes no argument and works on CurrentSlot, so row 2's slot has to be selected
    // first.
    link().CurrentSlot = table().link(2).RowSlot;
    link().NodeConnected();
    t.clock->advance(3725 * 1000);
    ASSERT_TRUE(waitUntil([&] { return w.lblConnTime[2]->text() == QStringLiteral(" 0 d 01:02:05"); }));

    // Closing saves the table; a new run on the same folder reads it back.
    w.close();
    EXPECT_FALSE(w.isVisible());
    const QString path = t.temp.path(QStringLiteral("kavlo.ini"));
    ASSERT_TRUE(t.temp.has(QStringLiteral("kavlo.ini")));
    Program::Services services;
    services.prompter = std::make_unique<ScriptedPrompter>();
    services.secretStore = std::make_unique<SecretStore>(t.temp.path(QStringLiteral(".key/secret.key")));
    // The first program is still alive here, so the values checked below can have reached the
    // second one through the files in the folder alone.
    Program second(t.temp.folder(), std::move(services));
    ASSERT_EQ(second.core().ReadCfg(), Core::CfgResult::Done);
    ConnectionTable &again = second.connectionTable();
    ASSERT_EQ(again.highestRow(), 3);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(again.row(r).txtNode, QStringLiteral("NODE%1").arg(r));
        EXPECT_EQ(again.row(r).txtMyCall, loginCall(r));
        // Rows count from 1 and the vector from 0, so row 3 belongs to nodes[2].
        EXPECT_EQ(again.row(r).txtPort, QString::number(nodes[size_t(r - 1)]->port()));
        EXPECT_EQ(again.row(r).chkAuto, 1);
    }
}

TEST_F(ConnectionStartTest, TheStartUpWalkConnectsTheAutoRowsOnly)
{
    FakeNode a, b;
    loadTwoRows(a, b, false);
    core().scheduler().startAutoConnectWalk();
    ASSERT_TRUE(a.waitForConnections(1));
    // That something does not happen can only be shown by waiting. Node a has already been
    // reached, and these 100 ms give the walk about ten seconds of timer time to go on to row 2.
    spinFor(100);
    EXPECT_EQ(b.connectionCount(), 0);
    EXPECT_EQ(table().link(1).txtConn, QStringLiteral("Disc"));
    EXPECT_EQ(table().link(2).txtConn, QStringLiteral("Conn"));
}

// A user who connects an auto row in the first seconds, before the walk
// comes to it: the walk leaves that link up and the row's auto box ticked.
TEST_F(ConnectionStartTest, TheStartUpWalkLeavesARowTheUserConnectedAlone)
{
    FakeNode a, b;
    // Row 2 has its auto box ticked, so the walk would have a reason to act on it if the user had
    // not been there first.
    loadTwoRows(a, b, true);
    frmNodeInfo &w = t->nodeInfoWindow();
    w.showTable();
    ASSERT_TRUE(w.txtConn[2]);
    w.txtConn[2]->click();
    ASSERT_TRUE(b.waitForConnections(1));
    core().scheduler().startAutoConnectWalk();
    ASSERT_TRUE(a.waitForConnections(1));
    // TimeCounter(18) going off is taken as the end of the walk. Checked any earlier, row 2 could
    // look untouched just because the walk had not come to it.
    ASSERT_TRUE(waitUntil([&] { return !core().scheduler().TimeCounter(18).Enabled(); }));
    // Both counts are needed: a link that was dropped and made again would still show one open
    // connection, but two connections in all.
    EXPECT_EQ(b.openCount(), 1);
    EXPECT_EQ(b.connectionCount(), 1);
    EXPECT_EQ(table().link(2).txtConn, QStringLiteral("Disc"));
    EXPECT_EQ(table().row(2).chkAuto, 1);
}

TEST_F(ConnectionStartTest, APortThatIsNoNumberFromOneTo65535IsRefusedWithoutASlot)
{
    fillRows(1);
    // 0 and 65536 lie just outside the range, and "23x" shows that a number with something behind
    // it is not cut down to 23.
    for (const char *port : {"", "0", "65536", "abc", "23x", "-5"}) {
        SCOPED_TRACE(port);
        table().row(1).txtPort = QString::fromLatin1(port);
        link().txtConn_Click(1);
        EXPECT_EQ(table().link(1).txtConn, QStringLiteral("Conn"));
        EXPECT_EQ(table().link(1).lblStatus, QStringLiteral("Port must be a number from 1 to 65535"));
        // RowSlot 0 means that the row has no slot. A row keeps its slot once it has one, so a
        // refused port must not use one up.
        EXPECT_EQ(table().link(1).RowSlot, 0);
        EXPECT_EQ(link().SlotCount, 0);
    }
    // Blanks around the number are dropped before it is read, and 65535 is the highest port
    // accepted.
    EXPECT_EQ(NodeLink::portOf(QStringLiteral(" 7300 ")), 7300);
    EXPECT_EQ(NodeLink::portOf(QStringLiteral("65535")), 65535);
}

// Checks three separate limits: eleven slots in normal use, fifty slots in debug mode, and row
// number 50 as the last that may connect.
TEST_F(ConnectionStartTest, TheTwelfthRowGetsNoSlotOutsideDebugModeAndDebugModeStopsAtFifty)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    fillRows(12, node.port());
    for (int r = 1; r <= 12; ++r)
        link().txtConn_Click(r);
    EXPECT_EQ(link().SlotCount, 11);
    EXPECT_EQ(table().link(12).RowSlot, 0);
    EXPECT_EQ(table().link(12).txtConn, QStringLiteral("Conn"));
    EXPECT_NE(table().link(12).lblStatus, QStringLiteral("Connecting"));

    // The limit is looked up at each click, so the row refused a moment ago now gets the next
    // number, 12, without a reload.
    core().DebugMode = true;
    link().txtConn_Click(12);
    EXPECT_EQ(table().link(12).RowSlot, 12);

    // All fifty slots handed out: a further row is told so.
    link().SlotCount = kNodeSlotsCreated;
    table().LoadNodeRows(13);
    NodeRow &row = table().row(13);
    row.txtMyCall = QStringLiteral("W1AW-13");
    row.txtPort = QStringLiteral("23");
    link().txtConn_Click(13);
    EXPECT_EQ(table().link(13).RowSlot, 0);
    EXPECT_TRUE(table().link(13).lblStatus.contains(QStringLiteral("50")));

    // A settings file may hold more rows than can be connected.
    t->nodeRows().ensureRows(51);
    table().row(51).txtPort = QStringLiteral("23");
    // The count goes back to 12 so that slots are free again and the row number alone is the cause
    // of the refusal.
    link().SlotCount = 12;
    link().txtConn_Click(51);
    EXPECT_EQ(table().link(51).RowSlot, 0);
    EXPECT_EQ(table().link(51).lblStatus, QStringLiteral("Only rows 1 to 50 can be connected"));
}

TEST_F(ConnectionStartTest, ARowKeepsItsSlotAndButtonAcrossADisconnect)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    fillRows(2, node.port());
    table().row(1).lblIP = QStringLiteral("192.0.2.1"); // never used by the button
    table().setAuto(1, 1);
    link().txtConn_Click(2); // row 2 first: slot 1
    link().txtConn_Click(1);
    EXPECT_EQ(table().link(2).RowSlot, 1);
    EXPECT_EQ(table().link(1).RowSlot, 2);
    WinsockControl *sock = link().WinsockOut(2);
    EXPECT_EQ(sock->RemoteHost(), QStringLiteral("127.0.0.1"));
    VbTimer *timeOut = link().TmrConnTimeOut(2);
    EXPECT_EQ(timeOut->Interval(), NodeLink::kFirstConnectTimeOutMs);
    EXPECT_TRUE(timeOut->Enabled());
    // Both rows point at the same node, so its count is the sum of the two. The reconnect at the
    // end makes it three.
    ASSERT_TRUE(node.waitForConnections(2));

    // Drop: auto unticked, slot kept; connect again with a longer name.
    link().txtConn_Click(1);
    EXPECT_EQ(table().link(1).txtConn, QStringLiteral("Conn"));
    EXPECT_EQ(table().row(1).chkAuto, 0);
    table().row(1).txtNode = QStringLiteral("ABCDEFGH");
    link().txtConn_Click(1);
    EXPECT_EQ(table().link(1).RowSlot, 2);
    // The count still stands at 2: the reconnect took up the row's old slot 2 and did not hand out
    // a third.
    EXPECT_EQ(link().SlotCount, 2);
    QRadioButton *b = link().optNode(2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(b->property("WidthTwips").toInt(), 1160);
    EXPECT_TRUE(link().slot(2).ShDxListingDone);
    ASSERT_TRUE(node.waitForConnections(3));
}

TEST_F(ConnectionStartTest, DuplicateRowsShowRedWithoutTheirConnectButton)
{
    fillRows(2);
    frmNodeInfo &w = t->nodeInfoWindow();
    w.showTable();
    // Typing turns row 2's W1AW-2 into row 1's call. The mark goes on the later row, so row 1
    // keeps its button.
    w.txtMyCall[2]->selectAll();
    QTest::keyClicks(w.txtMyCall[2], QStringLiteral("W1AW-1"));
    EXPECT_TRUE(table().row(2).duplicateCall);
    EXPECT_EQ(frmNodeInfo::backColour(w.txtMyCall[2]), ConnectionTable::kRed);
    EXPECT_FALSE(w.txtConn[2]->isVisible());
    EXPECT_FALSE(w.chkAuto[2]->isVisible());
    EXPECT_TRUE(w.txtConn[1]->isVisible());
    // Backspace leaves "W1AW-" and the 2 makes W1AW-2 again, which must bring the button back
    // without a reload.
    QTest::keyClick(w.txtMyCall[2], Qt::Key_Backspace);
    QTest::keyClicks(w.txtMyCall[2], QStringLiteral("2"));
    EXPECT_TRUE(w.txtConn[2]->isVisible());
    EXPECT_EQ(frmNodeInfo::backColour(w.txtMyCall[2]), ConnectionTable::kWhite);
    // A fresh row shows the design texts as hints, holding no text.
    table().LoadNodeRows(3);
    EXPECT_EQ(w.txtNode[3]->placeholderText(), QStringLiteral("Node call."));
    EXPECT_TRUE(w.txtNode[3]->text().isEmpty());
    EXPECT_EQ(w.lblStatus[3]->text(), QStringLiteral("Status of link."));
    EXPECT_EQ(w.lblNr[3]->text(), QStringLiteral("3"));
}


TEST_F(ConnectionStartTest, ANodeCallWithMarkupShowsAsTextInTheTable)
{
    VbTimer::setTimeScale(1); // no keep-alive round before the status is read
    FakeNode node;
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    // The node answers when the line it receives is W1AW-2, so the row has to log in with exactly
    // that call. The markup stands in place of the node's call in both the greeting and the
    // prompt.
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2, this is <b>X</b> running DXSpider V1.50 build 0.40\r\n"
                                              "W1AW-2 de <b>X</b> 05-Jan-2026 1200Z dxspider >\r\n");
    frmNodeInfo &w = t->nodeInfoWindow();
    w.showTable();
    pointRowAtFakeNode(t->nodeRows(), 1, node);
    table().CheckMyCall();
    ASSERT_TRUE(w.txtConn[1]);
    w.txtConn[1]->click();
    const QString status = QStringLiteral("Connected <B>X</B>");
    ASSERT_TRUE(waitUntil([&] { return w.lblStatus[1]->text() == status; })) << w.lblStatus[1]->text().toStdString();
    // text() returns the raw string whatever the format is, so the status check above cannot tell.
    // Left to guess the format, a QLabel would draw <B> as bold type and not as characters.
    for (QLabel *label : {w.lblStatus[1], w.lblType[1], w.lblIP[1]})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST(ConnectionClock, RunsWhileTheTableWindowShowsAndStopsOnceItIsHidden)
{
    const TimeScale fast(0.01);
    TestProgram t;
    frmNodeInfo &w = t->nodeInfoWindow();
    w.showTable();
    ConnectionTable &table = t->connectionTable();
    // The timer is switched on by hand and no row is connected, so the window being shown is what
    // keeps it running through the ticks.
    table.tmrNode(1).setEnabled(true);
    spinFor(100); // ten ticks
    EXPECT_TRUE(table.tmrNode(1).Enabled());
    w.hide();
    // The state is polled because the timer may stop at a later tick and not within hide() itself.
    EXPECT_TRUE(waitUntil([&] { return !table.tmrNode(1).Enabled(); }));
}

}
