/*
 * Connects table rows to fake nodes and checks what a socket's life leaves in the row, the slot
 * and the monitor text. Most tests add a row, click it to connect and wait for the session to
 * start; linkUp then takes the place of a login. A row finds its slot through RowSlot and the slot
 * finds its row through SlotRow, so tests that skip the connect set what they need by hand. Socket
 * events come through the event loop, so their effects are awaited with waitUntil before they are
 * compared.
 */
#include "linkfixture.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

class SocketLifeTest : public LinkFixture
{
protected:
    // Connects a row and waits for its socket's Connect event.
    int connectRow(int row)
    {
        // The click hands out the slot before it returns, so RowSlot can be read at once; only the
        // session start has to be awaited.
        link.txtConn_Click(row);
        const int s = link.rowLink(row).RowSlot;
        EXPECT_GT(s, 0);
        EXPECT_TRUE(waitUntil([&] { return link.slot(s).SlotSessionStarted; }));
        return s;
    }
    // The login handler's part: the link counts as up.
    void linkUp(int s)
    {
        // NodeConnected takes no slot argument, so the slot has to be chosen through CurrentSlot
        // first.
        link.CurrentSlot = s;
        link.NodeConnected();
    }
};

TEST_F(SocketLifeTest, RowsGetSlotsInTheOrderTheyConnectAndATwelfthGetsNone)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    for (int i = 0; i < 12; ++i)
        addRow(node.port());
    // Slot numbers follow the order of connecting, not the row number: row 3 goes first and gets
    // slot 1, row 1 follows and gets slot 2.
    EXPECT_EQ(connectRow(3), 1);
    EXPECT_EQ(connectRow(1), 2);
    EXPECT_EQ(link.slot(1).SlotRow, 3);
    // Row 2 has not been clicked yet, and 0 stands for a row without a slot.
    EXPECT_EQ(link.rowLink(2).RowSlot, 0);
    // Nine more rows on top of the two already connected fill all eleven slots.
    for (int r : {2, 4, 5, 6, 7, 8, 9, 10, 11})
        connectRow(r);
    EXPECT_EQ(link.SlotCount, 11);
    // Clicked directly, because connectRow expects a slot above 0 and a session start, and this
    // row gets neither.
    link.txtConn_Click(12);
    EXPECT_EQ(link.rowLink(12).RowSlot, 0);
    EXPECT_EQ(link.rowLink(12).txtConn, QStringLiteral("Conn"));
    EXPECT_EQ(link.SlotCount, 11);
    // Disconnect and connect again: same slot, no new one.
    link.txtConn_Click(3);
    EXPECT_EQ(link.rowLink(3).txtConn, QStringLiteral("Conn"));
    EXPECT_EQ(connectRow(3), 1);
    EXPECT_EQ(link.SlotCount, 11);
    // Eleven first connects and the second one of row 3 make twelve; the row without a slot must
    // not have reached the node.
    EXPECT_TRUE(node.waitForConnections(12));
}

TEST_F(SocketLifeTest, DebugModeStopsAtTheSlotsThatExist)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    tp->core().DebugMode = true;
    // Two clicks more than there are slots, so the count has to stop at the limit instead of
    // following the clicks. Nothing waits for the sockets, since the slot is taken in the click
    // itself.
    for (int i = 0; i < kNodeSlotsCreated + 2; ++i)
        link.txtConn_Click(addRow(node.port()));
    EXPECT_EQ(link.SlotCount, kNodeSlotsCreated);
}

// The status names the node by the call it gave at login, else by the name
// the row configures; with neither it ends without an empty colon.
TEST_F(SocketLifeTest, TheClosedStatusNamesTheNodeItKnows)
{
    struct Case
    {
        const char *call, *name, *status;
    } cases[] = {
        {"GB7DXC", "PRIMARY", "Connection Closed by remote node: GB7DXC"},
        {"", "PRIMARY", "Connection Closed by remote node: PRIMARY"},
        {"", "", "Connection Closed by remote node"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        FakeNode node;
        node.setMode(FakeNode::Mode::Silent);
        // The auto box is 0 here, so no retry follows that could replace the closed status before
        // it is read.
        const int row = addRow(node.port(), QStringLiteral("127.0.0.1"), 0);
        const int s = connectRow(row);
        linkUp(s);
        // The case's names are written after linkUp, so nothing that happens while the link comes
        // up can replace them.
        link.slot(s).SlotNodeCall = QString::fromLatin1(c.call);
        link.slot(s).SlotNodeName = QString::fromLatin1(c.name);
        // A TCP client can see its connect succeed before the other side has accepted it, so the
        // fake must hold the connection before it is told to close it.
        ASSERT_TRUE(node.waitForConnections(1));
        node.closeClient();
        ASSERT_TRUE(waitUntil([&] { return !link.slot(s).SlotConnected; }));
        EXPECT_EQ(link.rowLink(row).lblStatus, QString::fromLatin1(c.status));
    }
}

TEST_F(SocketLifeTest, ANodeThatClosesAnUpLinkIsCountedAndRetriedWithTheAutoBox)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    const int row = addRow(node.port(), QStringLiteral("127.0.0.1"), 1);
    const int s = connectRow(row);
    linkUp(s);
    link.slot(s).SlotNodeCall = QStringLiteral("GB7DXC");
    ASSERT_TRUE(node.waitForConnections(1));
    node.closeClient();
    ASSERT_TRUE(waitUntil([&] { return !link.slot(s).SlotConnected; }));
    EXPECT_EQ(link.rowLink(row).lblStatus, QStringLiteral("Connection Closed by remote node: GB7DXC"));
    EXPECT_EQ(link.rowLink(row).lblDisconnects, QStringLiteral("1"));
    EXPECT_EQ(link.rowLink(row).txtConn, QStringLiteral("Conn"));
    VbTimer *retry = link.TmrConnRetry(s);
    EXPECT_TRUE(retry->Enabled());
    // The interval is nominal: it is at least 35 seconds, yet the second connection is expected
    // within 3, which holds only while timers run faster than real time. A range is checked so
    // that the test does not depend on one exact delay.
    EXPECT_GE(retry->Interval(), 35000);
    EXPECT_LE(retry->Interval(), 61000);
    // The retry connects again.
    EXPECT_TRUE(node.waitForConnections(2, 3000));
}

TEST_F(SocketLifeTest, ARefusedConnectShowsTheErrorAndIsNotRetriedWithoutTheAutoBox)
{
    FakeNode node;
    // The port is read before the switch to Refuse, so the row's address does not depend on what
    // port() gives in that mode.
    const quint16 port = node.port();
    node.setMode(FakeNode::Mode::Refuse);
    const int row = addRow(port);
    // connectRow would wait for a session start that a refused connect does not bring.
    link.txtConn_Click(row);
    const int s = link.rowLink(row).RowSlot;
    ASSERT_TRUE(waitUntil([&] { return link.rowLink(row).lblStatus.startsWith(QStringLiteral("Winsock: ")); }));
    // 10061 is Winsock's number for a refused connection; the test wants it in the monitor, while
    // the row's status carries only the "Winsock: " prefix that was awaited above.
    EXPECT_TRUE(link.monitor.text().contains(QStringLiteral("Winsock Error: 10061: ")));
    EXPECT_TRUE(link.monitor.text().endsWith(QStringLiteral(": NODE1")));
    EXPECT_EQ(link.rowLink(row).lblDisconnects, QString()); // never up: not counted
    EXPECT_EQ(link.optNode(s)->property("BackColor").toInt(), link.NodeDiscColour());
    EXPECT_FALSE(link.TmrConnRetry(s)->Enabled());
}

TEST_F(SocketLifeTest, RetriesAlternateHostNameAndStoredIp)
{
    FakeNode node;
    const quint16 port = node.port();
    node.setMode(FakeNode::Mode::Refuse);
    QStringList hosts;
    // Recording the host of each attempt shows the order in which they are tried, which the row's
    // final status would not.
    QObject::connect(&link, &NodeLink::connectAttempt, [&](int, const QString &h) { hosts << h; });
    const int row = addRow(port, QStringLiteral("localhost"), 1, QStringLiteral("127.0.0.1"));
    link.txtConn_Click(row);
    ASSERT_TRUE(waitUntil([&] { return hosts.size() >= 5; }, 10000));
    // The click tries the host name, the first retry repeats it, and from then on the stored IP
    // and the name take turns. Only the first five entries are compared, as a further attempt may
    // have been added before the wait returned.
    EXPECT_EQ(hosts.mid(0, 5), (QStringList{"localhost", "localhost", "127.0.0.1", "localhost", "127.0.0.1"}));
}

TEST_F(SocketLifeTest, ARetryTheNodeNeverAnswersTimesOut)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    const int row = addRow(node.port(), QStringLiteral("127.0.0.1"), 1);
    const int s = connectRow(row);
    // The link never comes up: the retry's 5-s time-out ends the attempt.
    link.TmrConnRetry(s)->setInterval(10);
    // The connect succeeded, so no failure has armed this timer; the test starts it by hand with
    // the short interval.
    link.TmrConnRetry(s)->restart();
    ASSERT_TRUE(waitUntil([&] { return link.rowLink(row).lblStatus == QStringLiteral("Connect attempt timed out"); }));
    EXPECT_TRUE(link.TmrConnRetry(s)->Enabled()); // armed again by the teardown
}

TEST_F(SocketLifeTest, ConnectTimeRunsAcrossUtcMidnight)
{
    // 3725 seconds are 3600 + 120 + 5, hence 01:02:05. The day count is padded with a space to two
    // places, the clock part with zeros.
    EXPECT_EQ(NodeLink::connectTimeText(3725), QStringLiteral(" 0 d 01:02:05"));
    EXPECT_EQ(NodeLink::connectTimeText(10 * 86400 + 5), QStringLiteral("10 d 00:00:05"));
    // Ten seconds before midnight, so the 20-second step ends at 00:00:10 of the next day.
    // Subtracting the times of day alone would give 10 - 86390 = -86380 seconds, so the date has
    // to take part.
    tp.clock->pin(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 50), Qt::UTC));
    const int row = addRow(1);
    // Row and slot are tied together by hand in both directions, so the test needs no socket and
    // port 1 is not dialled.
    link.rowLink(row).RowSlot = 1;
    link.slot(1).SlotRow = row;
    link.SlotCount = 1;
    linkUp(1);
    tp.clock->advance(20000);
    link.ConnectTime();
    EXPECT_EQ(link.rowLink(row).lblConnTime, QStringLiteral(" 0 d 00:00:20"));
}

TEST_F(SocketLifeTest, TypedCommandsReachTheShownSlotWithCrLfAndAreEchoed)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    const int s = connectRow(addRow(node.port()));
    linkUp(s);
    // Typed commands go to the shown slot, and linkUp leaves that at 0 while no node button is
    // selected.
    link.ShownSlot = s;
    QLineEdit *box = tp->form1().txtCmdLine;
    box->setText(QStringLiteral("sh/dx 5"));
    // 13 is the carriage return, the code of the Enter key.
    link.txtCmdLine_KeyPress(13);
    // Seven characters of text and CR LF make nine bytes.
    ASSERT_TRUE(node.waitForBytes(9));
    EXPECT_EQ(node.receivedBytes(), QByteArray("sh/dx 5\r\n"));
    EXPECT_TRUE(link.monitor.text().endsWith(QStringLiteral("\r\nsh/dx 5")));
    EXPECT_TRUE(box->text().isEmpty());
    // The send layer's echo masks the node password.
    tp->core().NodePassword = QStringLiteral("s3cret");
    // The mask is for the monitor alone: the node must still get the password in full, as the last
    // check shows.
    EXPECT_TRUE(link.SendAsIs(QStringLiteral("pw s3cret"), s));
    EXPECT_TRUE(link.monitor.text().endsWith(QStringLiteral("   <- pw ******")));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("pw s3cret")));
}

TEST_F(SocketLifeTest, ThePasswordPromptIsAnsweredBeforeLogin)
{
    FakeNode node;
    // The prompt has no line end, so it has to be recognised from an unfinished line.
    node.setBanner("Welcome\r\nPassword: ");
    tp->core().NodePassword = QStringLiteral("s3cret");
    const int s = connectRow(addRow(node.port()));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("s3cret")));
    // The whole answer is the password line and then an empty line, 6 + 2 + 2 = 10 bytes. The wait
    // above may return after the password line alone, so the rest needs its own.
    EXPECT_TRUE(waitUntil([&] { return node.receivedBytes() == QByteArray("s3cret\r\n\r\n"); }));
    EXPECT_TRUE(lines.contains(QStringLiteral("Welcome")));
    EXPECT_FALSE(link.monitor.text().contains(QStringLiteral("s3cret")));
    (void)s;
}

TEST_F(SocketLifeTest, AFailedSendAskNodeTearsDownTheSlotItWroteTo)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    const int up = connectRow(addRow(node.port()));
    linkUp(up);
    const int downRow = addRow(1);
    link.txtConn_Click(downRow); // port 1: nothing listens
    const int down = link.rowLink(downRow).RowSlot;
    ASSERT_TRUE(waitUntil([&] { return link.rowLink(downRow).lblStatus.startsWith(QStringLiteral("Winsock: ")); }));
    // The button text is set to "Disc" by hand, so that its return to "Conn" below can only come
    // from the failed send.
    link.rowLink(downRow).txtConn = QStringLiteral("Disc");
    // The two slots differ on purpose. The question goes to QuerySlot, so its failure must tear
    // down that slot and leave the one in CurrentSlot connected.
    link.CurrentSlot = up;
    link.QuerySlot = down;
    EXPECT_FALSE(link.SendAskNode(QStringLiteral("sh/users")));
    EXPECT_EQ(link.rowLink(downRow).txtConn, QStringLiteral("Conn"));
    EXPECT_TRUE(link.slot(up).SlotConnected);
    EXPECT_TRUE(link.slot(up).SlotSessionStarted);
}

TEST_F(SocketLifeTest, BytesThatArriveWhileTheIntakeIsBusyAreReadWhenItFrees)
{
    FakeNode one, two;
    one.setMode(FakeNode::Mode::Silent);
    two.setMode(FakeNode::Mode::Silent);
    const int a = connectRow(addRow(one.port()));
    const int b = connectRow(addRow(two.port()));
    link.slot(a).SlotLoggedIn = link.slot(b).SlotLoggedIn = true;
    // Setting the flag by hand imitates an intake that is still at work when the second node's
    // bytes come in.
    link.DataArrivalBusy = true;
    two.send("waiting line\r\n");
    ASSERT_TRUE(waitUntil([&] { return link.WinsockOut(b)->BytesReceived() > 0; }));
    // The bytes are already in the socket; the extra turns of the event loop give a wrong read the
    // chance to show itself.
    spinFor(20);
    EXPECT_TRUE(lines.isEmpty());
    link.DataArrivalBusy = false;
    // The second node sends nothing more, so its line can only appear if the intake also looks for
    // bytes that were left waiting on other sockets.
    one.send("first\r\n");
    ASSERT_TRUE(waitUntil([&] { return lines.contains(QStringLiteral("waiting line")); }));
    EXPECT_TRUE(lines.contains(QStringLiteral("first")));
}

// A node that sends faster than the program reads: the bytes are taken in
// bounded steps, the rest waits in the system's socket buffer, the event
// loop runs between the steps, and every line arrives once, in order.
TEST_F(SocketLifeTest, AFloodIsTakenInBoundedStepsWithTheEventLoopRunningBetween)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    const int s = connectRow(addRow(node.port()));
    linkUp(s);
    link.slot(s).SlotLoggedIn = true;
    constexpr int kLines = 40000; // about 1.1 MB
    QByteArray flood;
    QStringList expected;
    for (int i = 0; i < kLines; ++i) {
        // The six-digit number makes each line unique, so a lost, doubled or swapped line shows in
        // the final comparison.
        expected << QStringLiteral("flood line %1 of the test").arg(i, 6, 10, QLatin1Char('0'));
        flood += expected.back().toLatin1() + "\r\n";
    }
    qint64 mostWaiting = 0;
    int ticksMidFlood = 0;
    QTimer probe;
    // An interval of 0 fires on each turn of the event loop, which lets the probe look at the
    // socket between two intake steps.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        mostWaiting = std::max(mostWaiting, link.WinsockOut(s)->BytesReceived());
        // Only turns between the first and the last line count; idle turns before the flood would
        // prove nothing.
        if (!lines.isEmpty() && lines.size() < kLines)
            ++ticksMidFlood;
    });
    probe.start();
    node.send(flood);
    // The test is for at least kLines, so a doubled line ends the wait and then fails the
    // comparison instead of running into the time-out.
    ASSERT_TRUE(waitUntil([&] { return lines.size() >= kLines; }, 60000)) << lines.size();
    probe.stop();
    EXPECT_EQ(lines, expected);
    EXPECT_LE(mostWaiting, NodeLink::kIntakeChunkBytes) << "read ahead of the intake";
    // Half the number of whole chunks in the flood, which leaves room for steps between which the
    // probe did not fire.
    EXPECT_GE(ticksMidFlood, int(flood.size() / NodeLink::kIntakeChunkBytes) / 2)
        << "the event loop ran between the steps";
}

TEST_F(SocketLifeTest, NodeButtonsShowTheSlotAndLayOutInARow)
{
    // Each left edge is the one before plus that button's width plus 30: 2040 + 900 + 30 = 2970,
    // then 2970 + 1200 + 30 = 4200. The last width does not affect the result.
    EXPECT_EQ(NodeLink::nodeButtonLefts({900, 1200, 800}), (std::vector<int>{2040, 2970, 4200}));
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
    const int s = connectRow(addRow(node.port()));
    linkUp(s); // SetPrimary: no button selected, so nothing is shown yet
    EXPECT_EQ(link.ShownSlot, 0);
    link.optNode(s)->setChecked(true); // a user's click
    EXPECT_EQ(link.ShownSlot, s);
    EXPECT_EQ(link.QuerySlot, s);
    // The button is released again after the click, so the choice is kept in ShownSlot and
    // QuerySlot, not in the radio button.
    EXPECT_FALSE(link.optNode(s)->isChecked());
    EXPECT_EQ(link.optNode(s)->property("BackColor").toInt(), 16776960);
}

TEST_F(SocketLifeTest, TheNodeListMenuSuspendsReconnectOnlyWhileTheLinkIsDown)
{
    link.CurrentSlot = 1;
    // The flag alone decides here; no socket is opened, and clearing it below makes the same click
    // suspend the reconnect.
    link.slot(1).SlotConnected = true;
    link.TelnetClus_Click();
    EXPECT_FALSE(tp->core().AutoReconnectSuspended);
    link.slot(1).SlotConnected = false;
    link.TelnetClus_Click();
    EXPECT_TRUE(tp->core().AutoReconnectSuspended);
    EXPECT_FALSE(tp->form1().AutoReconnect->isEnabled());
}

TEST_F(SocketLifeTest, TheLegacyNodeIsMigratedOnlyIntoAnEmptyTable)
{
    Settings &set = tp->core().settings;
    set.SlotNodeName1 = QStringLiteral("OLDNODE");
    set.SlotPort1 = QStringLiteral("7300");
    set.LegacyHost = QStringLiteral("old.example.net");
    set.LoginCall0 = QStringLiteral("W1AW");
    link.MigrateFirstNode();
    // An ASSERT, because row 1 is read right after it.
    ASSERT_EQ(tp->nodeRows().count(), 1);
    const NodeRow &r = tp->nodeRows().row(1);
    EXPECT_EQ(r.chkAuto, 1);
    EXPECT_EQ(r.txtMyCall, QStringLiteral("W1AW"));
    EXPECT_EQ(r.txtNode, QStringLiteral("OLDNODE"));
    EXPECT_EQ(r.txtAddress, QStringLiteral("old.example.net"));
    EXPECT_EQ(r.txtPort, QStringLiteral("7300"));
    EXPECT_TRUE(tp->core().scheduler().TimeCounter(18).Enabled());
    EXPECT_EQ(tp->core().scheduler().TimeCounter(18).Interval(), 500);
    // Stopped so that the work it was armed for cannot run in the middle of the second half.
    tp->core().scheduler().TimeCounter(18).setEnabled(false);

    tp->nodeRows().row(1).txtNode = QStringLiteral("KEPT");
    // The old name is still there to be migrated, so "KEPT" survives only because the table
    // already has a row.
    link.slot(1).SlotNodeName = QStringLiteral("OLDNODE");
    link.MigrateFirstNode();
    EXPECT_EQ(tp->nodeRows().row(1).txtNode, QStringLiteral("KEPT"));
    tp->core().scheduler().TimeCounter(18).setEnabled(false);
}

TEST_F(SocketLifeTest, CommandHistoryRecallsNewestFirst)
{
    QLineEdit *box = tp->form1().txtCmdLine;
    // No link is up in this test, so the history must fill from the key press whether or not the
    // text can be sent.
    for (const char *c : {"A", "B", "C"}) {
        box->setText(QString::fromLatin1(c));
        link.txtCmdLine_KeyPress(13);
    }
    QStringList shown;
    // One step more than there are commands: the fourth must stay on the oldest, "A". Going down
    // again, the step past the newest empties the box.
    for (int i = 0; i < 4; ++i) {
        link.CmdLineHistoryUp();
        shown << box->text();
    }
    for (int i = 0; i < 3; ++i) {
        link.CmdLineHistoryDown();
        shown << box->text();
    }
    EXPECT_EQ(shown, (QStringList{"C", "B", "A", "A", "B", "C", ""}));
    // A recalled command sent unchanged is not added again.
    link.CmdLineHistoryUp();
    // The step up from the empty box brought back "C", the newest entry, so sending it must leave
    // the count at three.
    link.txtCmdLine_KeyPress(13);
    EXPECT_EQ(link.CmdHistoryCount, 3);
}

}
