#pragma once
#include "platform/vbtimer.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class Program;

// All periodic and delayed work of the program: 37 timer elements with one
// tick handler that dispatches on the element. Other parts start, stop and
// re-time the elements directly through TimeCounter(Index); a few also poll an
// element's Enabled state as a time-out flag.
//
// An element's work that belongs to another subsystem is a direct call to
// the module that owns it, through the program object.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int ElementCount = 37;

    explicit Scheduler(Program &program);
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

private:
    void tick(int Index);
    void clockTick();
    void minuteTick();
    void noticeTimeOut();
    void autoConnectStep();
    void listingRequest();
    void versionCheck();
    bool pauseBoxVisible() const;

    Program &program_;
    std::array<std::unique_ptr<VbTimer>, ElementCount> TimeCounter_;
    QList<int> listingSlots_;
    QString lastDateText_;
    bool modulesReady_ = false;
};
