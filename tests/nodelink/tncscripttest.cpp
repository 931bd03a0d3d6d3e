/*
 * Runs the TNC connect script end to end over a pseudo-terminal: the program opens the slave side
 * as its serial port, while a fake TNC on the master side records each command and writes the
 * reply mapped to it. A test stores script rows in the settings, calls Run, then waits until
 * TncScriptRunning drops before it looks at the slot, the timers or the bytes sent. SetUp has to
 * map the port to the pty and fill the Tnc settings before anything opens the port. Other tests
 * use the same set-up for the script window's grid and saving, for the command line and for a
 * start from an ini file.
 */
#include "program/core.h"
#include "nodelink/frmtnc.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "platform/vbtimer.h"
#include "support/ptypair.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include "nodedir/frmcomm.h"
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include "ui/form1.h"
#include <gtest/gtest.h>

namespace {
constexpr int kPort = 8;

// A TNC on the master side of a pty: it answers each command line it
// receives with the reply scripted for it, and can stay silent.
class FakeTnc : public QObject
{
public:
    explicit FakeTnc(PtyPair &pty) : pty_(pty)
    {
        // The timer fires only while events are processed, so the fake answers during a wait and
        // not between two statements of a test.
        connect(&poll_, &QTimer::timeout, this, [this] { step(); });
        poll_.start(5);
    }
    // Keyed by the command as it arrives: upper case and without its carriage return. A command
    // with no entry is recorded but gets no answer.
    QMap<QByteArray, QByteArray> replies;
    QList<QByteArray> commands;

private:
    // Treats received() as one growing buffer in which seen_ marks the first byte not yet taken.
    // With "C N0\rC N" the return is at 4, so "C N0" is taken, seen_ becomes 5, and "C N" waits
    // for a later poll to bring its end.
    void step()
    {
        const QByteArray all = pty_.received();
        int end;
        while ((end = all.indexOf('\r', seen_)) >= 0) {
            const QByteArray cmd = all.mid(seen_, end - seen_);
            seen_ = end + 1;
            commands << cmd;
            if (replies.contains(cmd))
                pty_.write(replies.value(cmd));
        }
    }
    PtyPair &pty_;
    QTimer poll_;
    qsizetype seen_ = 0;
};

class ScriptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a pty.
        ASSERT_TRUE(pty.isValid());
        // The time scale and the port map are static, so TearDown has to reset both or the next
        // test in the process would inherit them.
        VbTimer::setTimeScale(0.1);
        CommPortMap::setDevicePath(kPort, pty.slavePath());
        Settings &s = tp->core().settings;
        s.TncMode = true;
        s.TncPort = kPort;
        s.TncBaud = 9600;
        s.TncParity = QStringLiteral("N");
        s.TncDataBits = QStringLiteral("8");
        s.TncStopBits = QStringLiteral("1");
        s.TncFlowControl = QStringLiteral("None");
        s.TncClusterCall = QStringLiteral("GB7DXC");
        s.NodeConnColour = QStringLiteral("65280");
        s.NodeTryingColour = QStringLiteral("65535");
        tp->nodeLink().SizeNodeSlots(50);
        tp->core().scheduler().TimeCounter(0).setEnabled(true); // the serial poll
    }
    void TearDown() override
    {
        VbTimer::setTimeScale(1.0);
        CommPortMap::reset();
    }
    // Copies the rows in from index 0 and sets the count. Entries left by an earlier, longer list
    // stay in the arrays; just the count shrinks. Callers here pass at most six rows.
    void store(const QList<TncGridRow> &rows)
    {
        Settings &s = tp->core().settings;
        for (int i = 0; i < rows.size(); ++i) {
            s.TncScriptCommand[size_t(i)] = rows[i].command;
            s.TncScriptReply[size_t(i)] = rows[i].reply;
            s.TncScriptTimeOut[size_t(i)] = rows[i].timeOut;
        }
        s.TncScriptRowCount = int(rows.size());
    }
    TncScript &script() { return tp->tncScript(); }
    NodeSlot &tncSlot() { return tp->nodeLink().slot(tp->tncLink().tncSlot()); }
    QString monitor() { return tp->nodeLink().monitor.text(); }

    // Declared before fake, which holds a reference to it: members are destroyed in reverse order,
    // so the fake's timer is gone before the pty is.
    PtyPair pty;
    TestProgram tp;
    FakeTnc fake{pty};
};
}

TEST_F(ScriptFixture, OneRowScriptConnectsAndStartsTheKeepAlive)
{
    store({{QStringLiteral("c gb7dxc"), QStringLiteral("*** CONNECTED"), QStringLiteral("10")}});
    // The row is stored as "c gb7dxc" but goes out upper-cased, so the fake's key has to be upper
    // case too.
    fake.replies["C GB7DXC"] = "*** CONNECTED to GB7DXC\r";
    script().Run();
    ASSERT_TRUE(waitUntil([&] { return !script().TncScriptRunning; }));
    EXPECT_EQ(fake.commands, QList<QByteArray>{"C GB7DXC"});
    EXPECT_TRUE(tncSlot().SlotConnected);
    // The answered row takes NodeConnColour, which SetUp stored as the text "65280".
    EXPECT_EQ(script().grid[0].colour, 65280);
    EXPECT_EQ(tp->tncLink().indicatorColour(), TncLink::ColourGreen);
    EXPECT_FALSE(tp->core().scheduler().TimeCounter(13).Enabled());
    EXPECT_TRUE(tp->nodeLink().tmrKeepAlive(tp->tncLink().tncSlot())->Enabled());
}

TEST_F(ScriptFixture, SixRowScriptRunsEveryRowAndEndsAfterTheLast)
{
    QList<TncGridRow> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({QStringLiteral("c n%1").arg(i), QStringLiteral("ok%1").arg(i), QStringLiteral("5")});
    store(rows);
    // The TNC's prompt ends a line without a carriage return.
    fake.replies["C N0"] = "cmd:";
    // The settings hold copies, so the changed reply of row 0 reaches the script only through
    // another store().
    rows[0].reply = QStringLiteral("cmd:");
    store(rows);
    // The expected text may stand inside the line: row 1 looks for "ok1" and is sent "Link ok1
    // up".
    for (int i = 1; i < 6; ++i)
        fake.replies[QByteArray("C N") + QByteArray::number(i)] =
            QByteArray("Link ok") + QByteArray::number(i) + " up\r";
    fake.replies["C N0"] = "cmd:";
    script().Run();
    ASSERT_TRUE(waitUntil([&] { return !script().TncScriptRunning; }, 8000));
    // Every reply but the last is answered by the next command; none after.
    fake.replies["C N0"] = "";
    EXPECT_EQ(fake.commands.size(), 6);
    EXPECT_EQ(fake.commands.last(), QByteArray("C N5"));
    // The step ends one past the last row: rows 0 to 5 leave it at 6.
    EXPECT_EQ(script().TncScriptStep, 6);
    EXPECT_TRUE(tncSlot().SlotConnected);
}

TEST_F(ScriptFixture, MissingReplyTimesOutEvenWithAZeroTimeOut)
{
    // The fake has no reply for this command, so nothing but the time-out can end the script. A
    // stored 0 must not mean waiting for ever.
    store({{QStringLiteral("c gb7dxc"), QStringLiteral("*** CONNECTED"), QStringLiteral("0")}});
    script().Run();
    ASSERT_TRUE(waitUntil([&] { return !script().TncScriptRunning; }, 3000));
    EXPECT_TRUE(monitor().contains(QStringLiteral(
        "Connect attempt time out.  Connect Response of: \"*** CONNECTED\" not received!")));
    // The radio link is taken down: bye, Ctrl-C, disconnect.
    ASSERT_TRUE(waitUntil([&] { return pty.received().contains("DISC\r"); }));
    // DISC comes last of the three, so once it has arrived the two before it can be checked
    // without another wait.
    EXPECT_TRUE(pty.received().contains("BYE\r\x03"));
    EXPECT_FALSE(tncSlot().SlotConnected);
}

TEST_F(ScriptFixture, SuspendedReconnectTimesOutWithoutTheMonitorText)
{
    tp->core().AutoReconnectSuspended = true;
    store({{QStringLiteral("c gb7dxc"), QStringLiteral("*** CONNECTED"), QStringLiteral("1")}});
    script().Run();
    // Waiting for the disconnect shows that the time-out has been dealt with; otherwise the
    // monitor text might merely not be there yet.
    ASSERT_TRUE(waitUntil([&] { return pty.received().contains("DISC\r"); }, 3000));
    EXPECT_FALSE(monitor().contains(QStringLiteral("Connect attempt time out.")));
}

TEST_F(ScriptFixture, LinesAreSwallowedWhileTheScriptRunsAndSpotsFlowAfter)
{
    QStringList spots;
    tp->nodeLink().dispatcher.setHandler(QStringLiteral("dx"), [&](const QString &l) {
        if (!l.startsWith(QStringLiteral("DX de")))
            return LineDispatcher::Passed;
        spots << l;
        return LineDispatcher::Claimed;
    });
    store({{QStringLiteral("c gb7dxc"), QStringLiteral("Welcome"), QStringLiteral("10")}});
    script().Run();
    pty.write("DX de K1ABC:     14025.0  DL1XYZ       cq               1200Z\r");
    // Gives the spot time to arrive. Without this the empty list below would prove nothing.
    spinFor(150);
    EXPECT_TRUE(spots.isEmpty());
    EXPECT_TRUE(script().TncScriptRunning);
    // The row waits for "Welcome", which the spot line did not contain, so this is what ends the
    // script.
    pty.write("Welcome to GB7DXC\r");
    ASSERT_TRUE(waitUntil([&] { return !script().TncScriptRunning; }));
    pty.write("DX de K1ABC:     14025.0  DL1XYZ       cq               1201Z\r");
    // A size of exactly 1 also shows that the swallowed spot was not kept back and delivered late;
    // the differing times, 1200Z and 1201Z, tell the two apart.
    ASSERT_TRUE(waitUntil([&] { return spots.size() == 1; }));
    EXPECT_TRUE(spots[0].endsWith(QStringLiteral("1201Z")));
}

TEST_F(ScriptFixture, IncompleteFirstRowStopsTheScriptAndShowsTheWindow)
{
    store({{QStringLiteral("c gb7dxc"), QString(), QStringLiteral("10")}});
    script().Run();
    // Run starts even though row 0 has no reply text; the script stops once the TNC has sent
    // something.
    ASSERT_TRUE(script().TncScriptRunning);
    pty.write("cmd:");
    ASSERT_TRUE(waitUntil([&] { return !script().TncScriptRunning; }));
    ASSERT_NE(script().window(), nullptr);
    EXPECT_TRUE(script().window()->isVisible());
    EXPECT_FALSE(script().window()->isModal());
    EXPECT_FALSE(tp->core().scheduler().TimeCounter(13).Enabled());
}

// Run pressed in the TNC window while the link kind is telnet: OK opens the
// communications window to choose the TNC there, Cancel opens nothing.
TEST_F(ScriptFixture, RunOutsideTncModeAsksForTheLinkKind)
{
    // Cancel has to go first: the OK pass leaves the communications window open, and a Cancel pass
    // after it would find it shown.
    for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::OK}) {
        tp->core().settings.TncMode = false;
        store({{QStringLiteral("c gb7dxc"), QStringLiteral("x"), QStringLiteral("10")}});
        // Drops the question of the pass before, so that the count of 1 below holds for both
        // passes.
        tp.prompter->clear();
        tp.prompter->answer(answer);
        FrmTnc &window = script().frmTNC();
        window.show();
        QPushButton *run = window.cmdMode[2];
        ASSERT_TRUE(run && run->isVisible() && run->isEnabled());
        run->click();
        ASSERT_EQ(tp.prompter->asked().size(), 1);
        EXPECT_EQ(tp.prompter->asked()[0].title, QStringLiteral("TNC Not Enabled"));
        EXPECT_EQ(tp.prompter->asked()[0].text, QStringLiteral("Please Select \"TNC\" in \"Node Connection\""));
        EXPECT_FALSE(script().TncScriptRunning);
        EXPECT_TRUE(pty.received().isEmpty());
        const bool shown = tp->commWindowLoaded() && tp->commWindow().isVisible();
        EXPECT_EQ(shown, answer == MsgAnswer::OK);
    }
}

TEST_F(ScriptFixture, InitialisationCommandsGoOutInOrder)
{
    tp->core().settings.LoginCall0 = QStringLiteral("g4abc");
    script().Command1_Click();
    // No replies are set, so all eight commands must go out although none of them is answered.
    ASSERT_TRUE(waitUntil([&] { return fake.commands.size() == 8; }));
    const QList<QByteArray> expected{"ECHO OFF", "MYCALL G4ABC", "ACK OFF", "TXD 60",
                                     "PACLEN 255", "FRACK 7", "MAX 6", "MCON 0"};
    EXPECT_EQ(fake.commands, expected);
}

TEST(TncScriptRules, TimeOutEnterLimits)
{
    // A value above 65, or one that reads as 0, becomes 65. Leading digits count, so "30abc" gives
    // 30 while "abc" gives 65.
    const struct { const char *typed, *left; } cases[] = {
        {"120", "65"}, {"", "65"}, {"0", "65"}, {"abc", "65"}, {"30abc", "30"}, {"65", "65"}, {"7", "7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TncScript::limitedTimeOut(QString::fromLatin1(c.typed)), QString::fromLatin1(c.left))
            << c.typed;
}

TEST_F(ScriptFixture, SaveDropsRowsWithoutReplyOrTimeOut)
{
    store({});
    script().loadGrid();
    script().txtCluster = QStringLiteral("gb7dxc");
    // Rows b (no reply) and d (time-out 0) are dropped and the rest close up: c moves from index 2
    // to 1, the count is 2 and index 2 must be empty.
    script().grid = {{QStringLiteral("a"), QStringLiteral("ra"), QStringLiteral("5")},
                     {QStringLiteral("b"), QString(), QStringLiteral("5")},
                     {QStringLiteral("c"), QStringLiteral("rc"), QStringLiteral("7")},
                     {QStringLiteral("d"), QStringLiteral("rd"), QStringLiteral("0")}};
    script().Save();
    const Settings &s = tp->core().settings;
    EXPECT_EQ(s.TncClusterCall, QStringLiteral("GB7DXC"));
    EXPECT_EQ(s.TncScriptRowCount, 2);
    EXPECT_EQ(s.TncScriptCommand[1], QStringLiteral("c"));
    EXPECT_EQ(s.TncScriptReply[1], QStringLiteral("rc"));
    EXPECT_TRUE(s.TncScriptReply[2].isEmpty());
    EXPECT_TRUE(tp.temp.get(QStringLiteral("kavlo.ini")).contains("\"rc\""));
}

TEST_F(ScriptFixture, SixStoredRowsKeepTheirPlaceAndAddNoSeventh)
{
    QList<TncGridRow> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({QStringLiteral("c%1").arg(i), QStringLiteral("r%1").arg(i),
                     i == 2 ? QStringLiteral("-4") : QStringLiteral("9")});
    store(rows);
    FrmTnc &w = script().frmTNC();
    // Six rows fill the grid, so no empty row is offered after them, and Enter (key 13) in the
    // last one adds none.
    EXPECT_EQ(script().grid.size(), 6);
    EXPECT_TRUE(w.txtCmd.has(5));
    EXPECT_FALSE(w.txtCmd.has(6));
    EXPECT_EQ(w.txtScript[3]->text(), QStringLiteral("r3")); // after the negative time-out
    w.txtTimeOut_KeyPress(5, 13);
    EXPECT_EQ(script().grid.size(), 6);
    EXPECT_FALSE(w.txtCmd.has(6));
    w.cmdMode_Click(3); // Save keeps all six
    // The row with "-4" is kept, unlike one with "0", which Save drops.
    EXPECT_EQ(tp->core().settings.TncScriptRowCount, 6);
    EXPECT_EQ(tp->core().settings.TncScriptReply[5], QStringLiteral("r5"));

    // Fewer rows: the grid offers one empty row, and Enter in it adds the next.
    // Save closed the window; its deletion is deferred.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The reference w is dead from here on, so the window is fetched again as w2.
    ASSERT_EQ(script().window(), nullptr);
    store({rows[0]});
    FrmTnc &w2 = script().frmTNC();
    // One stored row plus the empty one offered for input.
    ASSERT_EQ(script().grid.size(), 2);
    w2.txtTimeOut[1]->setText(QStringLiteral("120"));
    // Enter first limits the typed 120 to 65, then adds the row.
    w2.txtTimeOut_KeyPress(1, 13);
    EXPECT_EQ(w2.txtTimeOut[1]->text(), QStringLiteral("65"));
    EXPECT_EQ(script().grid.size(), 3);
    EXPECT_TRUE(w2.txtCmd.has(2));
}

namespace {
// In TNC mode a lone "*" typed on the command line goes to the TNC port as
// that one byte (the port is opened for it), and stays in the box.
TEST_F(ScriptFixture, AStarOnTheCommandLineGoesBareToTheTnc)
{
    ASSERT_FALSE(tp->tncLink().MSComm1.PortOpen());
    QLineEdit *cmd = tp->form1().txtCmdLine;
    cmd->setText(QStringLiteral("*"));
    QTest::keyClick(cmd, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !pty.received().isEmpty(); }));
    // The wait above ends at the first byte. This pause lets a trailing carriage return show up,
    // so the comparison proves that none follows.
    spinFor(200);
    EXPECT_EQ(pty.received(), QByteArray("*"));
    EXPECT_EQ(cmd->text(), u"*");
    EXPECT_FALSE(tp->nodeLink().monitor.text().contains(QStringLiteral("<- *")));
}
}


namespace {
// Started in TNC mode with the Rx keep-alive: the indicator stands, and a
// NUL byte from the TNC counts as activity of the link.
TEST_F(ScriptFixture, StartedInTncModeANulFromTheTncClearsTheIdleCount)
{
    // The file has to be in place before Main() starts the program from it. -1 is how Visual Basic
    // writes True.
    tp.temp.put(QStringLiteral("kavlo.ini"),
                QByteArray("\"My Call\",\"G4ABC\"\r\n\"Tnc\",-1\r\n\"TncPort\",") + QByteArray::number(kPort)
                    + "\r\n\"TncBaud\",9600\r\n\"TncFlowControl\",\"None\"\r\n\"TncKA\",\"Rx\"\r\n");
    ASSERT_TRUE(tp->core().Main());
    EXPECT_TRUE(tp->form1().lblTnc[0]->isVisible());
    ASSERT_TRUE(tp->tncLink().MSComm1.PortOpen());
    tp->tncLink().makeTncSlotCurrent();
    NodeSlot &s = tncSlot();
    // A count other than 0, so that the 0 awaited below can come only from a reset.
    s.IdleTicks = 9;
    // The length is given explicitly because a NUL in a plain C string would end it and send
    // nothing.
    ASSERT_TRUE(pty.write(QByteArray(1, '\0')));
    EXPECT_TRUE(waitUntil([&] { return s.IdleTicks == 0; }));
}
}
