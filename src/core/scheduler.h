#pragma once
#include "platform/vbtimer.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>

class Clock;
class ErrorSink;

// What the scheduler's elements do at their ticks: the work of the modules,
// given to the scheduler when it is made (it knows none of the modules).
class SchedulerElements
{
public:
    virtual ~SchedulerElements() = default;
    // The work of element Index (0..36) at its tick.
    virtual void tick(int Index) = 0;
};

// All periodic and delayed work of the program: 37 timer elements with one
// tick handler that dispatches on the element. Other parts start, stop and
// re-time the elements directly through TimeCounter(Index); a few also poll an
// element's Enabled state as a time-out flag.
//
// What an element does is the element table's (SchedulerElements), a direct
// call to the module that owns the work.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int ElementCount = 37;

    Scheduler(Clock &clock, ErrorSink &errors, SchedulerElements &elements);
    ~Scheduler() override;

    VbTimer &TimeCounter(int Index) { return *TimeCounter_.at(size_t(Index)); }

    // The one tick handler. An index outside 0..36 does nothing.
    void TimeCounter_Timer(int Index);

    // Restart the settings save: the file is written once, 2 s after the
    // last call.
    void DelayedWriteCfg();
    // One 250-ms pause of element 7, events running meanwhile. A nested call
    // returns at the same tick as the outer one.
    void WaitTimeCounter();

    // Element 21: one listing request ("who" or "sh/tnc") a second later, to
    // the slot that asked for it, whatever slot is current by then.
    void armListingRequest(int slot);
    // Element 13: the TNC connect-script time-out for a row's time-out in
    // seconds as the user typed it; kept within 1 to 65 s so that a zero or
    // negative entry still times out.
    void armScriptTimeOut(double seconds);
    static int scriptTimeOutMs(double seconds);
    // Element 18: the start-up auto-connect walk, one row every 500 ms.
    void startAutoConnectWalk();

    // The UTC date as the clock label shows it: "dd mmm", the system's month
    // abbreviation.
    QString utcDateText() const;

    // The monitor line of an expired connect script.
    static QString scriptTimeOutText(const QString &awaitedReply);

    // Tick state.
    QString LastClockText;
    int LastLocalHour = 0;
    int AutoConnectRow = 0;
    int UpdateCheckMinutes = 0;
    bool UnloadReady = false;

    // Ticks do work only between the moment every module exists and the
    // start of the program object's destruction (the elements call into the
    // modules directly).
    void setModulesReady(bool ready) { modulesReady_ = ready; }

    // The slots that asked for a listing since the last request went out
    // (element 21), taken.
    QList<int> takeListingSlots() { return std::exchange(listingSlots_, {}); }

private:
    Clock &clock_;
    ErrorSink &errors_;
    SchedulerElements &elements_;
    std::array<std::unique_ptr<VbTimer>, ElementCount> TimeCounter_;
    QList<int> listingSlots_;
    bool modulesReady_ = false;
};
