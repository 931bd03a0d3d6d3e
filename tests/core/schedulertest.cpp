#include "core/core.h"
#include "core/scheduler.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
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
    QLineEdit *addText4()
    {
        auto *box = new QLineEdit(&p->form1());
        box->setObjectName(QStringLiteral("Text4"));
        return box;
    }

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
    int writes = 0;
    sched().hooks.WriteCfg = [&] { ++writes; };
    QElapsedTimer sinceLast;
    // Ten changes 1.5 s apart (75 ms at this scale), each inside the 2-s window.
    for (int i = 0; i < 10; ++i) {
        sched().DelayedWriteCfg();
        sinceLast.start();
        if (i < 9)
            spinFor(75);
        ASSERT_EQ(writes, 0) << "saved before the changes stopped, at change " << i;
    }
    ASSERT_TRUE(waitUntil([&] { return writes > 0; }, 2000));
    EXPECT_GE(sinceLast.elapsed(), 95); // 2 s at this scale, less timer slack
    spinFor(300);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(sched().TimeCounter(9).Enabled());
}

TEST_F(SchedulerTest, PeriodicQueuesDrainAtTheirIntervalsAndRespectTheirGuards)
{
    int sounds = 0, mails = 0, loggerRuns = 0, dxLines = 0;
    bool mailBusy = false;
    auto &h = sched().hooks;
    h.WaveQueueCount = [] { return 3; };
    h.playque = [&] { ++sounds; };
    h.EmailQueueCount = [] { return 1; };
    h.EmailBusy = [&] { return mailBusy; };
    h.RunEmailQueue = [&] { ++mails; };
    h.LoggerQueueCount = [] { return 1; };
    h.RunLoggerQueue = [&] { ++loggerRuns; };
    h.PendingLineCount = [] { return 1; };
    h.RunDxQue = [&] { ++dxLines; };

    // At 1/100 the sound queue ticks every 10 ms, the e-mail queue every
    // 20 ms. A loaded machine may tick late, never early: the counts are
    // awaited, and bounded by the time that has passed.
    QElapsedTimer running;
    running.start();
    ASSERT_TRUE(waitUntil([&] { return sounds >= 12 && mails >= 6; }, 20000));
    const qint64 ms = running.elapsed();
    EXPECT_LE(sounds, ms / 10 + 2);
    EXPECT_LE(mails, ms / 20 + 2);
    EXPECT_GT(sounds, mails);
    EXPECT_GT(loggerRuns, sounds); // every 60 ms
    EXPECT_GT(dxLines, sounds);    // every 100 ms

    // A paused DX pane holds sounds and sorted lines; a busy e-mail holds the queue.
    p->form1().cmdScroll[0]->show();
    mailBusy = true;
    const int s = sounds, m = mails, d = dxLines, l = loggerRuns;
    spinFor(200);
    EXPECT_EQ(sounds, s);
    EXPECT_EQ(mails, m);
    EXPECT_EQ(dxLines, d);
    EXPECT_GT(loggerRuns, l);
}

TEST_F(SchedulerTest, UtcClockTicksIntoText4FromThePinnedClock)
{
    QLineEdit *text4 = addText4();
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

TEST_F(SchedulerTest, ClockToleratesAMissingBoxAndRunsTheHourlyJobOnHourChanges)
{
    int solar = 0;
    sched().hooks.SolarDelete = [&] { ++solar; };
    sched().TimeCounter(1).setEnabled(false);
    delete p->form1().findChild<QWidget *>(QStringLiteral("Text4"));
    // Local hour 0 at the first tick: no job, as LastLocalHour starts at 0.
    p.clock->pin(QDateTime(QDate(2026, 3, 5), QTime(0, 10), Qt::UTC), 0);
    sched().TimeCounter_Timer(1);
    EXPECT_EQ(solar, 0);
    EXPECT_TRUE(sched().LastClockText.isEmpty()) << "no Text4 on this window";
    p.clock->advance(3600 * 1000);
    sched().TimeCounter_Timer(1);
    sched().TimeCounter_Timer(1);
    EXPECT_EQ(solar, 1);
    EXPECT_EQ(sched().LastLocalHour, 1);
}

TEST_F(SchedulerTest, MinuteJobShowsTheUtcDateAndActsOnADayChange)
{
    auto *label = new QLabel(&p->form1());
    label->setObjectName(QStringLiteral("lblclock(1)"));
    int solar = 0, folders = 0, budget = 0, sun = 0;
    auto &h = sched().hooks;
    h.SolarDelete = [&] { ++solar; };
    h.EnableLoggingSpots = [&] { ++folders; };
    h.DecreaseLoggerInputCount = [&] { ++budget; };
    h.SunCalc = [&] { ++sun; };
    const QDateTime lateOnNewYearsEve(QDate(2026, 12, 31), QTime(23, 59, 30), Qt::UTC);
    p.clock->pin(lateOnNewYearsEve, -5 * 3600);

    sched().TimeCounter_Timer(15);
    EXPECT_EQ(label->text(), QLocale::system().toString(QDate(2026, 12, 31), u"dd MMM"));
    sched().TimeCounter_Timer(15);
    EXPECT_EQ(folders, 1);
    EXPECT_EQ(solar, 1);
    p.clock->advance(60 * 1000);
    sched().TimeCounter_Timer(15);
    EXPECT_EQ(label->text(), QLocale::system().toString(QDate(2027, 1, 1), u"dd MMM"));
    EXPECT_EQ(folders, 2);
    EXPECT_EQ(solar, 2);
    EXPECT_EQ(budget, 3);
    EXPECT_EQ(sun, 3);
}

TEST_F(SchedulerTest, ListingRequestGoesToTheSlotsThatAskedNotTheCurrentOne)
{
    QList<QPair<int, QString>> sent;
    bool sysop = false;
    sched().hooks.SysopLogin0 = [&] { return sysop; };
    sched().hooks.SendToSlot = [&](int slot, const QString &text) { sent.append({slot, text}); };

    sched().armListingRequest(3);
    sched().armListingRequest(5);
    sched().armListingRequest(3);
    ASSERT_TRUE(waitUntil([&] { return sent.size() == 2; }, 1000));
    EXPECT_EQ(sent[0], qMakePair(3, QStringLiteral("sh/tnc")));
    EXPECT_EQ(sent[1], qMakePair(5, QStringLiteral("sh/tnc")));
    EXPECT_FALSE(sched().TimeCounter(21).Enabled());

    sysop = true;
    sched().armListingRequest(2);
    ASSERT_TRUE(waitUntil([&] { return sent.size() == 3; }, 1000));
    EXPECT_EQ(sent[2], qMakePair(2, QStringLiteral("who")));
    spinFor(50);
    EXPECT_EQ(sent.size(), 3);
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

    int timeOuts = 0;
    sched().hooks.TncScriptTimeOut = [&] { ++timeOuts; };
    sched().armScriptTimeOut(0);
    EXPECT_EQ(sched().TimeCounter(13).Interval(), 1000);
    ASSERT_TRUE(waitUntil([&] { return timeOuts == 1; }, 1000)) << "a zero time-out never fired";
    EXPECT_FALSE(sched().TimeCounter(13).Enabled());
    EXPECT_EQ(Scheduler::scriptTimeOutText(QStringLiteral("CONNECTED")),
              u"Connect attempt time out.  Connect Response of: \"CONNECTED\" not received!");
}

TEST_F(SchedulerTest, AutoConnectWalkVisitsTickedRowsOnceAndNeverAgain)
{
    QList<int> connected;
    auto &h = sched().hooks;
    h.HighestNodeRow = [] { return 3; };
    h.RowAutoTicked = [](int row) { return row == 1 || row == 3; };
    h.txtConn_Click = [&](int row) { connected.append(row); };

    sched().startAutoConnectWalk();
    EXPECT_EQ(sched().TimeCounter(18).Interval(), 500);
    ASSERT_TRUE(waitUntil([&] { return !sched().TimeCounter(18).Enabled(); }, 1000));
    EXPECT_EQ(connected, QList<int>({1, 3}));

    sched().startAutoConnectWalk();
    ASSERT_TRUE(waitUntil([&] { return !sched().TimeCounter(18).Enabled(); }, 1000));
    EXPECT_EQ(connected, QList<int>({1, 3}));
}

TEST_F(SchedulerTest, VersionCheckAtMinute59ThenEveryFiveAndAfterAReply)
{
    QList<int> checks;
    bool connected = true;
    int minute = 0;
    sched().hooks.CurrentSlotConnected = [&] { return connected; };
    sched().hooks.GetLastestVersions = [&] { checks.append(minute); };
    for (minute = 1; minute <= 70; ++minute)
        sched().TimeCounter_Timer(32);
    EXPECT_EQ(checks, QList<int>({59, 64, 69}));

    // A reply at minute 71 (the reply handler sets the counter to 0): next at 130.
    checks.clear();
    sched().UpdateCheckMinutes = 0;
    for (minute = 72; minute <= 131; ++minute)
        sched().TimeCounter_Timer(32);
    EXPECT_EQ(checks, QList<int>({130}));

    // Not connected when due: skipped, tried again five minutes later.
    checks.clear();
    connected = false;
    for (minute = 132; minute <= 135; ++minute)
        sched().TimeCounter_Timer(32);
    connected = true;
    for (; minute <= 140; ++minute)
        sched().TimeCounter_Timer(32);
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

TEST_F(SchedulerTest, FailingTickIsContainedAndPeriodicElementGoesOn)
{
    int runs = 0;
    sched().hooks.LoggerQueueCount = [] { return 1; };
    sched().hooks.RunLoggerQueue = [&] {
        ++runs;
        throw std::runtime_error("queue broke");
    };
    ASSERT_TRUE(waitUntil([&] { return runs >= 3; }, 1000));
    EXPECT_TRUE(sched().TimeCounter(27).Enabled());

    // Indexes without work, and outside the array, do nothing.
    sched().TimeCounter_Timer(26);
    sched().TimeCounter_Timer(37);
    sched().TimeCounter_Timer(-1);
}

TEST_F(SchedulerTest, NoticeTimeOutLeavesTheNoticeOpenWhileTheIdentityDialogShows)
{
    int closed = 0;
    bool mailUnderWay = false;
    sched().hooks.CloseNotice = [&] { ++closed; };
    sched().hooks.EmailWatchdog = [&] { return mailUnderWay; };

    sched().TimeCounter(10).setEnabled(true);
    sched().TimeCounter_Timer(10);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sched().TimeCounter(10).Enabled());

    p->core().userInfo().frmSettingsShowing = true;
    sched().TimeCounter_Timer(10);
    EXPECT_EQ(closed, 1);

    p->core().userInfo().frmSettingsShowing = false;
    mailUnderWay = true;
    sched().TimeCounter_Timer(10);
    EXPECT_EQ(closed, 1);
}

TEST_F(SchedulerTest, OneShotsRunOnceWhenStarted)
{
    int wwv = 0, latch = 0;
    sched().hooks.WwvHistory = [&] { ++wwv; };
    sched().hooks.ClearWwvAlertLatch = [&] { ++latch; };
    for (int i = 0; i < 3; ++i) { // three history lines in a row
        sched().TimeCounter(33).restart();
        spinFor(0);
    }
    sched().TimeCounter(35).restart();
    ASSERT_TRUE(waitUntil([&] { return wwv == 1 && latch == 1; }, 1000));
    spinFor(150);
    EXPECT_EQ(wwv, 1);
    EXPECT_EQ(latch, 1);
}

} // namespace
