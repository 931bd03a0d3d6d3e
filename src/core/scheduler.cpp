#include "core/scheduler.h"
#include "core/errorsink.h"
#include "platform/clock.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <cmath>
#include <exception>

namespace {
struct ElementDesign
{
    int interval;
    bool enabled;
};

// Interval and state in which the window creates each element.
constexpr std::array<ElementDesign, Scheduler::ElementCount> kDesign = {{
    {250, false},   // 0 serial input poll
    {1000, true},   // 1 UTC clock and hourly job
    {5000, false},  // 2 spare
    {1000, false},  // 3 spare; start-up gives it a random interval
    {15000, false}, // 4 spare
    {5000, false},  // 5 logger status label
    {5000, false},  // 6 NUL-byte flag
    {250, true},    // 7 WaitTimeCounter pause
    {500, false},   // 8 serial-port open wait
    {2000, false},  // 9 deferred settings save
    {60000, false}, // 10 notice and e-mail watchdog
    {2000, false},  // 11 shut-down grace
    {3000, true},   // 12 legacy node migration
    {0, true},      // 13 TNC script time-out (inert until given an interval)
    {10000, false}, // 14 end of the scroll pause
    {60000, true},  // 15 minute job
    {1000, false},  // 16 spare
    {1000, true},   // 17 pause box blink
    {6000, false},  // 18 auto-connect walk
    {200, false},   // 19 spare
    {5000, false},  // 20 "set/kavlo" re-send limiter
    {1000, false},  // 21 listing request
    {5000, false},  // 22 settings-file quiet period
    {500, false},   // 23 spare
    {1000, true},   // 24 sound queue
    {2000, true},   // 25 e-mail queue
    {250, false},   // 26 no work
    {60, true},     // 27 logger queue
    {10000, true},  // 28 spare, stops at its first tick
    {1000, false},  // 29 spare
    {100, true},    // 30 sorted-view queue
    {1000, false},  // 31 "show/config" per node
    {60000, false}, // 32 version check
    {100, false},   // 33 WWV history save
    {30000, false}, // 34 spare
    {6000, false},  // 35 WWV alert latch
    {60000, false}, // 36 WCY alert latch
}};

}

Scheduler::Scheduler(Clock &clock, ErrorSink &errors, SchedulerElements &elements)
    : clock_(clock), errors_(errors), elements_(elements)
{
    for (int i = 0; i < ElementCount; ++i) {
        auto timer = std::make_unique<VbTimer>(this);
        timer->setObjectName(QStringLiteral("TimeCounter(%1)").arg(i));
        timer->setInterval(kDesign[size_t(i)].interval);
        connect(timer.get(), &VbTimer::Timer, this, [this, i] { TimeCounter_Timer(i); });
        TimeCounter_[size_t(i)] = std::move(timer);
    }
    for (int i = 0; i < ElementCount; ++i)
        TimeCounter_[size_t(i)]->setEnabled(kDesign[size_t(i)].enabled);
}

Scheduler::~Scheduler() = default;

void Scheduler::TimeCounter_Timer(int Index)
{
    if (Index < 0 || Index >= ElementCount || !modulesReady_)
        return;
    // A failing tick is logged and the rest of it skipped; a one-shot element
    // that had already stopped itself stays stopped.
    try {
        elements_.tick(Index);
    } catch (const std::exception &e) {
        errors_.LogError(QStringLiteral("timecounter ") + QString::number(Index), 0,
                         QString::fromLocal8Bit(e.what()), QString());
    } catch (...) {
        errors_.LogError(QStringLiteral("timecounter ") + QString::number(Index), 0,
                         QStringLiteral("unknown error"), QString());
    }
}

QString Scheduler::utcDateText() const
{
    return QLocale::system().toString(clock_.nowUtc().date(), QStringLiteral("dd MMM"));
}

void Scheduler::startAutoConnectWalk()
{
    VbTimer &walk = TimeCounter(18);
    walk.setInterval(500);
    walk.setEnabled(false);
    walk.setEnabled(true);
}

void Scheduler::armListingRequest(int slot)
{
    // Every slot that asked within the second gets its own request.
    if (!listingSlots_.contains(slot))
        listingSlots_.append(slot);
    VbTimer &t = TimeCounter(21);
    t.setEnabled(false);
    t.setEnabled(true);
}

int Scheduler::scriptTimeOutMs(double seconds)
{
    if (!(seconds >= 1.0)) // also NaN
        return 1000;
    if (seconds > 65.0)
        return 65000;
    return int(std::lround(seconds * 1000.0));
}

void Scheduler::armScriptTimeOut(double seconds)
{
    VbTimer &t = TimeCounter(13);
    t.setEnabled(false);
    t.setInterval(scriptTimeOutMs(seconds));
    t.setEnabled(true);
}

QString Scheduler::scriptTimeOutText(const QString &awaitedReply)
{
    return QStringLiteral("Connect attempt time out.  Connect Response of: \"") + awaitedReply
           + QStringLiteral("\" not received!");
}

void Scheduler::DelayedWriteCfg()
{
    VbTimer &save = TimeCounter(9);
    save.setEnabled(false);
    save.setEnabled(true);
}

void Scheduler::WaitTimeCounter()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    VbTimer &pause = TimeCounter(7);
    pause.setEnabled(true);
    while (pause.Enabled()) {
        // Sleep in the event loop until the element ticks (or a short poll
        // passes, should something else stop the element without a tick).
        QEventLoop loop;
        const auto ticked = connect(&pause, &VbTimer::Timer, &loop, &QEventLoop::quit);
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
        disconnect(ticked);
    }
}
