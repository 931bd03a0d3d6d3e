#pragma once
#include "platform/vbtimer.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class Program;

// All periodic and delayed work of the program: 37 timer elements with one
// tick handler that dispatches on the element. Other parts start, stop and
// re-time the elements directly through TimeCounter(Index); a few also poll an
// element's Enabled state as a time-out flag.
//
// Work that belongs to subsystems built elsewhere goes through the hooks
// below, one per called procedure or state read, named after it. A hook that
// nobody has set does nothing (or reads as zero / false), so an element ticks
// harmlessly until its owner plugs in.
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

    struct Hooks
    {
        // 0: serial input poll (node link / local clients).
        std::function<void()> ReadNetwork;
        std::function<void()> ReadTNC;
        // 1: the hourly propagation clean-up (node messages; also called by
        // 15).
        std::function<void()> SolarDelete;
        // 5: logger status label back to black (local clients).
        std::function<void()> ResetLoggerStatusColour;
        // 9: the settings save; unset = Core::WriteCfg.
        std::function<void()> WriteCfg;
        // 10: the alarm e-mail watchdog (alarms). Returns true when an e-mail
        // send was under way and it has dealt with the notice itself;
        // otherwise the notice window is closed through CloseNotice.
        std::function<bool()> EmailWatchdog;
        std::function<void()> CloseNotice;
        // 12: legacy single-node migration (node link); starts the walk.
        std::function<void()> MigrateFirstNode;
        // 13: the TNC connect-script time-out (node link).
        std::function<void()> TncScriptTimeOut;
        // 14: end of the DX-pane scroll pause (display).
        std::function<void()> SoundNow;
        // 15: logger input budget (local clients), sun count-down (node
        // messages), spot-log folder for a new year (time helpers).
        std::function<void()> DecreaseLoggerInputCount;
        std::function<void()> SunCalc;
        std::function<void()> EnableLoggingSpots;
        // 17: blink of the DX pane's pause box (display).
        std::function<void()> BlinkPauseBox;
        // 18: the connection table (node directory).
        std::function<int()> HighestNodeRow;
        std::function<bool(int row)> RowAutoTicked;
        std::function<void(int row)> txtConn_Click;
        // 21: sysop flag SysopLogin(0) and the send to one slot (node link).
        std::function<bool()> SysopLogin0;
        std::function<void(int slot, const QString &text)> SendToSlot;
        // 24: sound queue (alarms).
        std::function<int()> WaveQueueCount;
        std::function<void()> playque;
        // 25: alarm e-mail queue (alarms).
        std::function<int()> EmailQueueCount;
        std::function<bool()> EmailBusy;
        std::function<void()> RunEmailQueue;
        // 27: logger queue (local clients).
        std::function<int()> LoggerQueueCount;
        std::function<void()> RunLoggerQueue;
        // 30: sorted-view spot queue (display).
        std::function<int()> PendingLineCount;
        std::function<bool()> RunDxQueBusy;
        std::function<bool()> SortBusy;
        std::function<void()> RunDxQue;
        std::function<void(const QString &text)> SendAskNode;
        // 32: version check (updates).
        std::function<bool()> CurrentSlotConnected;
        std::function<void()> GetLastestVersions;
        // 33: WWV history save, which also sets WwvRingIndex to 0 (node
        // messages).
        std::function<void()> WwvHistory;
        // 35, 36: alert latches (node messages).
        std::function<void()> ClearWwvAlertLatch;
        std::function<void()> ClearWcyAlertLatch;
    };
    Hooks hooks;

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
};
