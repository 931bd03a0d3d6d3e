#include "program/core.h"
#include "core/scheduler.h"
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/display.h"
#include "display/sortedviews.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/wwvbulletins.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodelink/tncscript.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "updates/updates.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Shortens every timer from before the program creates its elements.
struct TimeScale
{
    explicit TimeScale(double scale) { VbTimer::setTimeScale(scale); }
    ~TimeScale() { VbTimer::setTimeScale(1.0); }
};

// A whole program whose timers all run shortened by the given factor.
class SchedulerTest : public ::testing::Test
{
protected:
    explicit SchedulerTest(double scale = 0.01) : scale_(scale) {}

    Scheduler &sched() { return p->core().scheduler(); }

    TimeScale scale_;
    TestProgram p;
};

class DeferredSaveTest : public SchedulerTest
{
protected:
    DeferredSaveTest() : SchedulerTest(0.05) {}
};

TEST_F(DeferredSaveTest, TenChangesWriteTheFileOnceTwoSecondsAfterTheLast)
{
    // The settings file appears with the save; removed, it shows a second one.
    const auto saved = [&] { return p.temp.has(QStringLiteral("kavlo.ini")); };
    QElapsedTimer sinceLast;
    // Ten changes 1.5 s apart (75 ms at this scale), each inside the 2-s window.
    for (int i = 0; i < 10; ++i) {
        sched().DelayedWriteCfg();
        sinceLast.start();
        if (i < 9)
            spinFor(75);
        ASSERT_FALSE(saved()) << "saved before the changes stopped, at change " << i;
    }
    ASSERT_TRUE(waitUntil(saved, 2000));
    EXPECT_GE(sinceLast.elapsed(), 95); // 2 s at this scale, less timer slack
    QFile::remove(p.temp.path(QStringLiteral("kavlo.ini")));
    spinFor(300);
    EXPECT_FALSE(saved()) << "saved twice";
    EXPECT_FALSE(sched().TimeCounter(9).Enabled());
}

TEST_F(SchedulerTest, PeriodicQueuesDrainAtTheirIntervalsAndRespectTheirGuards)
{
    // The real queues, filled: the sound queue with requests that play
    // nothing, the logger queue one line per tick, the sorted-view queue
    // with the DX pane in arrival order.
    SoundQueue &sounds = p->alarms().soundQueue();
    p->core().settings.SoundOptions[0] = true;
    for (int i = 0; i < 1000; ++i)
        sounds.WaveQueue.append(QString());
    LocalClients &loggers = p->localClients();
    // Restricted and within the pace: one line per tick.
    p->core().settings.CommOptions[13] = true;
    const int paced = LocalClients::kPacedBacklog;
    auto fillLoggerQueue = [&] {
        loggers.LoggerQueue = QStringList(paced + 1, QString());
        loggers.LoggerQueueCount = paced;
    };
    fillLoggerQueue();
    p->display().DxSortMode = 1;
    DxSpotQueue &dx = p->display().sortedViews().queue;
    for (int i = 0; i < 5000; ++i)
        dx.add(QStringLiteral("DX de K1ABC: 14025.0 DL1ABC"));
    const int dxStart = dx.PendingLineCount;
    auto played = [&] { return 1000 - sounds.WaveQueueCount(); };
    auto logged = [&] { return paced - loggers.LoggerQueueCount; };
    auto sorted = [&] { return dxStart - dx.PendingLineCount; };

    // At 1/100 the sound queue ticks every 10 ms, the logger queue every
    // 0.6 ms, the sorted-view queue every 1 ms. A loaded machine may tick
    // late, never early: the counts are awaited, and bounded by the time
    // that has passed.
    QElapsedTimer running;
    running.start();
    ASSERT_TRUE(waitUntil([&] { return played() >= 12; }, 20000));
    const qint64 ms = running.elapsed();
    EXPECT_LE(played(), ms / 10 + 2);
    EXPECT_GT(logged(), played());
    EXPECT_GT(sorted(), played());

    // A paused DX pane holds sounds and sorted lines; the logger feed goes on.
    p->form1().cmdScroll[0]->show();
    fillLoggerQueue();
    const int s = played(), d = sorted(), l = logged();
    spinFor(200);
    EXPECT_EQ(played(), s);
    EXPECT_EQ(sorted(), d);
    EXPECT_GT(logged(), l);
    p->form1().cmdScroll[0]->hide();

    // The e-mail queue waits while a mail is being sent; then its head is
    // tried (with no server set, the attempt is logged).
    AlarmMail &mail = p->alarms().alarmMail();
    mail.EmailBusy = true;
    mail.EmailQueue.append(QStringLiteral("DX alarm^K1ABC on 14025.0"));
    spinFor(100);
    EXPECT_FALSE(p.temp.get(QStringLiteral("error.log")).contains("RunEmailQueue"));
    mail.EmailBusy = false;
    EXPECT_TRUE(waitUntil([&] { return p.temp.get(QStringLiteral("error.log")).contains("RunEmailQueue"); }, 5000));
}

TEST_F(SchedulerTest, UtcClockTicksIntoText4FromThePinnedClock)
{
    // The window's own clock box, as the user reads it.
    QLineEdit *text4 = p->form1().Text4;
    ASSERT_NE(text4, nullptr);
    p.clock->pin(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 58), Qt::UTC), 2 * 3600);
    ASSERT_TRUE(waitUntil([&] { return text4->text() == u"23:59:58"; }, 1000));
    p.clock->advance(1000);
    ASSERT_TRUE(waitUntil([&] { return text4->text() == u"23:59:59"; }, 1000));
    EXPECT_EQ(sched().LastClockText, u"23:59:59");

    // Minimised, the box is left alone.
    p->form1().setWindowState(Qt::WindowMinimized);
    p.clock->advance(1000);
    sched().TimeCounter_Timer(1);
    EXPECT_EQ(text4->text(), u"23:59:59");
}

// The propagation labels of a reading more than seven hours old: the
// clean-up hides them when it runs.
void agePropagationLabels(WwvBulletins &w)
{
    w.ReadingHour = 1;
    w.LastReadingHour = w.HourStamp() - 8;
    w.SolarShown.fill(true);
}

TEST_F(SchedulerTest, ClockToleratesAMissingBoxAndRunsTheHourlyJobOnHourChanges)
{
    WwvBulletins &w = p->nodeMessages().wwv();
    sched().TimeCounter(1).setEnabled(false);
    sched().TimeCounter(15).setEnabled(false);
    delete p->form1().findChild<QWidget *>(QStringLiteral("Text4"));
    // Local hour 0 at the first tick: no job, as LastLocalHour starts at 0.
    p.clock->pin(QDateTime(QDate(2026, 3, 5), QTime(0, 10), Qt::UTC), 0);
    agePropagationLabels(w);
    sched().TimeCounter_Timer(1);
    EXPECT_TRUE(w.SolarShown[0]) << "the hourly job ran without an hour change";
    EXPECT_TRUE(sched().LastClockText.isEmpty()) << "no Text4 on this window";
    p.clock->advance(3600 * 1000);
    sched().TimeCounter_Timer(1);
    EXPECT_FALSE(w.SolarShown[0]);
    agePropagationLabels(w);
    sched().TimeCounter_Timer(1);
    EXPECT_TRUE(w.SolarShown[0]) << "the hourly job ran twice in one hour";
    EXPECT_EQ(sched().LastLocalHour, 1);
}

TEST_F(SchedulerTest, MinuteJobShowsTheUtcDateAndActsOnADayChange)
{
    // The window's own date label.
    QLabel *label = p->form1().lblclock[1];
    ASSERT_NE(label, nullptr);
    sched().TimeCounter(15).setEnabled(false);
    WwvBulletins &w = p->nodeMessages().wwv();
    const QDateTime lateOnNewYearsEve(QDate(2026, 12, 31), QTime(23, 59, 30), Qt::UTC);
    p.clock->pin(lateOnNewYearsEve, -5 * 3600);
    QDir(p.temp.root()).rmdir(QStringLiteral("2026"));
    // A sun report read today: sunrise 06:00, sunset 18:00 UTC; each minute
    // counts the time to or since them.
    SunTimes &sun = p->nodeMessages().sun();
    sun.SunReport = QStringLiteral("Local  Sunrise: 06:00  Sunset: 18:00");
    sun.SunriseMinute = 6 * 60;
    sun.SunsetMinute = 18 * 60;
    QLabel *sinceSunrise = p->form1().lblSun[2];
    ASSERT_NE(sinceSunrise, nullptr);

    // The first minute shows the date, cleans up the propagation labels and
    // makes the year's spot-log folder.
    agePropagationLabels(w);
    sched().TimeCounter_Timer(15);
    EXPECT_EQ(label->text(), QLocale::system().toString(QDate(2026, 12, 31), u"dd MMM"));
    EXPECT_FALSE(w.SolarShown[0]);
    EXPECT_TRUE(QFileInfo(p.temp.path(QStringLiteral("2026"))).isDir());
    EXPECT_EQ(sinceSunrise->text(), u"+17:59");
    // The same day again: nothing of that.
    agePropagationLabels(w);
    sched().TimeCounter_Timer(15);
    EXPECT_TRUE(w.SolarShown[0]);
    // The new year.
    p.clock->advance(60 * 1000);
    sched().TimeCounter_Timer(15);
    EXPECT_EQ(label->text(), QLocale::system().toString(QDate(2027, 1, 1), u"dd MMM"));
    EXPECT_FALSE(w.SolarShown[0]);
    EXPECT_TRUE(QFileInfo(p.temp.path(QStringLiteral("2027"))).isDir());
    EXPECT_EQ(sinceSunrise->text(), u"-6:00");
    EXPECT_TRUE(p->core().timeDate.SpotLogPath.endsWith(QStringLiteral("2027/dx-")));
}

TEST_F(SchedulerTest, ListingRequestGoesToTheSlotsThatAskedNotTheCurrentOne)
{
    FakeNode node;
    p.connectRow1(node.port());
    ASSERT_TRUE(node.waitForConnections(1));
    NodeLink &link = p->nodeLink();
    ASSERT_TRUE(waitUntil([&] {
        const WinsockControl *s = link.WinsockOut(1);
        return s && s->State() == WinsockControl::sckConnected;
    }));
    link.CurrentSlot = 2;
    link.Slots[0].SysopLogin = false;
    node.clearReceived();

    sched().armListingRequest(1);
    sched().armListingRequest(1);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/tnc"), 2000));
    EXPECT_FALSE(sched().TimeCounter(21).Enabled());
    spinFor(50);
    EXPECT_EQ(node.received().count(QStringLiteral("sh/tnc")), 1) << "asked twice, sent once";

    link.Slots[0].SysopLogin = true;
    sched().armListingRequest(1);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("who"), 2000));
    spinFor(50);
    EXPECT_EQ(node.received().count(QStringLiteral("who")), 1);
}

TEST_F(SchedulerTest, ScriptTimeOutIsKeptWithinOneToSixtyFiveSeconds)
{
    struct Case
    {
        double seconds;
        int ms;
    };
    const Case cases[] = {{0, 1000}, {-5, 1000}, {0.4, 1000}, {std::nan(""), 1000},
                          {7, 7000}, {2.5, 2500}, {65, 65000}, {100, 65000}};
    for (const Case &c : cases) {
        EXPECT_EQ(Scheduler::scriptTimeOutMs(c.seconds), c.ms) << c.seconds;
    }

    // The expired script says so in the monitor.
    p->core().AutoReconnectSuspended = false;
    p->tncScript().TncScriptRunning = true;
    const RawMonitor &monitor = p->nodeLink().monitor;
    sched().armScriptTimeOut(0);
    EXPECT_EQ(sched().TimeCounter(13).Interval(), 1000);
    ASSERT_TRUE(waitUntil([&] { return monitor.text().contains(u"Connect attempt time out."); }, 2000))
        << "a zero time-out never fired";
    EXPECT_FALSE(p->tncScript().TncScriptRunning);
    EXPECT_FALSE(sched().TimeCounter(13).Enabled());
    EXPECT_EQ(Scheduler::scriptTimeOutText(QStringLiteral("CONNECTED")),
              u"Connect attempt time out.  Connect Response of: \"CONNECTED\" not received!");
}

TEST_F(SchedulerTest, AutoConnectWalkVisitsTickedRowsOnceAndNeverAgain)
{
    // Three rows, each at a node of its own; rows 1 and 3 connect at start.
    FakeNode nodes[3];
    NodeRows &rows = p->nodeRows();
    for (int r = 1; r <= 3; ++r) {
        pointRowAtFakeNode(rows, r, nodes[r - 1]);
        rows.row(r).chkAuto = (r != 2) ? 1 : 0;
    }
    ASSERT_EQ(rows.count(), 3);

    sched().startAutoConnectWalk();
    EXPECT_EQ(sched().TimeCounter(18).Interval(), 500);
    ASSERT_TRUE(waitUntil([&] { return !sched().TimeCounter(18).Enabled(); }, 2000));
    EXPECT_TRUE(nodes[0].waitForConnections(1));
    EXPECT_TRUE(nodes[2].waitForConnections(1));
    spinFor(50);
    EXPECT_EQ(nodes[1].connectionCount(), 0);

    sched().startAutoConnectWalk();
    ASSERT_TRUE(waitUntil([&] { return !sched().TimeCounter(18).Enabled(); }, 2000));
    spinFor(50);
    EXPECT_EQ(nodes[0].connectionCount(), 1);
    EXPECT_EQ(nodes[1].connectionCount(), 0);
    EXPECT_EQ(nodes[2].connectionCount(), 1);
}

TEST_F(SchedulerTest, VersionCheckAtMinute59ThenEveryFiveAndAfterAReply)
{
    // The version server a run remembered, here on loopback; each check
    // starts with the remembered one (attempt 0 -> 1).
    FakeNode server;
    Updates &updates = p->updates();
    p->core().settings.VersionServerAddress = QStringLiteral("127.0.0.1");
    p->core().settings.CheckViaInternet = true;
    updates.VersionServerPort = QString::number(server.port());
    NodeLink &link = p->nodeLink();
    link.CurrentSlot = 1;
    auto setConnected = [&](bool up) { link.slot(1).SlotConnected = up; };
    setConnected(true);
    QList<int> checks;
    int minute = 0;
    auto tick = [&] {
        updates.VersionServerAttempt = 0;
        sched().TimeCounter_Timer(32);
        if (updates.VersionServerAttempt != 0)
            checks.append(minute);
    };
    for (minute = 1; minute <= 70; ++minute)
        tick();
    EXPECT_EQ(checks, QList<int>({59, 64, 69}));

    // A reply at minute 71 (the reply handler sets the counter to 0): next at 130.
    checks.clear();
    sched().UpdateCheckMinutes = 0;
    for (minute = 72; minute <= 131; ++minute)
        tick();
    EXPECT_EQ(checks, QList<int>({130}));

    // Not connected when due: skipped, tried again five minutes later.
    checks.clear();
    setConnected(false);
    for (minute = 132; minute <= 135; ++minute)
        tick();
    setConnected(true);
    for (; minute <= 140; ++minute)
        tick();
    EXPECT_EQ(checks, QList<int>({140}));
}

class WaitTest : public SchedulerTest
{
protected:
    WaitTest() : SchedulerTest(0.2) {}
};

TEST_F(WaitTest, PauseLetsEventsRunAndANestedPauseEndsAtTheSameTick)
{
    Scheduler &s = sched();
    // Let element 7's own first tick at load pass.
    ASSERT_TRUE(waitUntil([&] { return !s.TimeCounter(7).Enabled(); }, 1000));

    QElapsedTimer clock;
    qint64 innerEnd = -1;
    bool eventRan = false;
    QTimer::singleShot(10, [&] {
        eventRan = true;
        s.WaitTimeCounter();
        innerEnd = clock.elapsed();
    });
    clock.start();
    s.WaitTimeCounter();
    const qint64 outerEnd = clock.elapsed();
    EXPECT_TRUE(eventRan);
    EXPECT_GE(outerEnd, 45); // 250 ms at this scale, less slack
    EXPECT_LT(outerEnd, 400);
    ASSERT_GE(innerEnd, 0);
    EXPECT_LE(outerEnd - innerEnd, 20);
}

TEST_F(SchedulerTest, IndexesWithoutWorkDoNothing)
{
    // Indexes without work, and outside the array, do nothing.
    sched().TimeCounter_Timer(26);
    sched().TimeCounter_Timer(37);
    sched().TimeCounter_Timer(-1);
    EXPECT_TRUE(sched().TimeCounter(27).Enabled());
}

TEST_F(SchedulerTest, NoticeTimeOutLeavesTheNoticeOpenWhileTheIdentityDialogShows)
{
    Core &core = p->core();
    auto showNotice = [&] {
        FrmMsg &w = p->frmMsg();
        w.show();
        sched().TimeCounter(10).setEnabled(true);
    };

    showNotice();
    sched().TimeCounter_Timer(10);
    EXPECT_FALSE(p->frmMsgLoaded()) << "the notice stayed";
    EXPECT_FALSE(sched().TimeCounter(10).Enabled());

    showNotice();
    core.userInfo().frmSettingsShowing = true;
    sched().TimeCounter_Timer(10);
    EXPECT_TRUE(p->frmMsgLoaded());

    // An alarm e-mail under way: its watchdog ends the send and closes the
    // notice itself, the identity dialog or not.
    core.EmailSendActive = true;
    p->alarms().alarmMail().EmailShowFailure = false;
    sched().TimeCounter(10).setEnabled(true);
    sched().TimeCounter_Timer(10);
    EXPECT_FALSE(core.EmailSendActive);
    EXPECT_FALSE(p->frmMsgLoaded());
    core.userInfo().frmSettingsShowing = false;
}

TEST_F(SchedulerTest, OneShotsRunOnceWhenStarted)
{
    NodeMessages &m = p->nodeMessages();
    m.WwvRing[0] = QStringLiteral("05-Jan-2026 18 139  5  1 No Storms");
    m.WwvRingIndex = 7;
    m.wwv().WwvSoundLock = true;
    for (int i = 0; i < 3; ++i) { // three history lines in a row
        sched().TimeCounter(33).restart();
        spinFor(0);
    }
    sched().TimeCounter(35).restart();
    ASSERT_TRUE(waitUntil([&] { return p.temp.has(QStringLiteral("wwv.dat")) && m.WwvRingIndex == 0
                                       && !m.wwv().WwvSoundLock; }, 1000));
    // Nothing more: the history is not written again, the latch stays set.
    QFile::remove(p.temp.path(QStringLiteral("wwv.dat")));
    m.WwvRingIndex = 3;
    m.wwv().WwvSoundLock = true;
    spinFor(150);
    EXPECT_FALSE(p.temp.has(QStringLiteral("wwv.dat")));
    EXPECT_EQ(m.WwvRingIndex, 3);
    EXPECT_TRUE(m.wwv().WwvSoundLock);
}

} // namespace
