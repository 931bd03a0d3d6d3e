#include "core/scheduler.h"
#include "program/core.h"
#include "program/program.h"
#include "core/userinfo.h"
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "display/display.h"
#include "display/dxpaneclicks.h"
#include "display/sortedviews.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "updates/updates.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include "users/nodeusers.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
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

// Writes a text into a box or label of the main window found by its name;
// the window may not have it (yet).
bool setTextOf(QWidget *w, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
        return true;
    }
    return false;
}
}

Scheduler::Scheduler(Program &program) : program_(program)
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
        tick(Index);
    } catch (const std::exception &e) {
        program_.core().LogError(QStringLiteral("timecounter ") + QString::number(Index), 0,
                                 QString::fromLocal8Bit(e.what()), QString());
    } catch (...) {
        program_.core().LogError(QStringLiteral("timecounter ") + QString::number(Index), 0,
                                 QStringLiteral("unknown error"), QString());
    }
}

void Scheduler::tick(int Index)
{
    VbTimer &self = TimeCounter(Index);
    switch (Index) {
    case 0:
        program_.nodeLink().ReadNetwork();
        program_.tncLink().ReadTNC();
        break;
    case 1:
        clockTick();
        break;
    case 2: case 4: case 6: case 7: case 8: case 16: case 19: case 20: case 23:
    case 28: case 29: case 34:
        // Flags and spares: the tick only ends the element.
        self.setEnabled(false);
        break;
    case 5:
        self.setEnabled(false);
        program_.localClients().ResetLoggerStatusColour();
        break;
    case 9:
        self.setEnabled(false);
        program_.core().WriteCfg();
        break;
    case 10:
        noticeTimeOut();
        break;
    case 11:
        UnloadReady = true;
        break;
    case 12:
        self.setEnabled(false);
        program_.nodeLink().MigrateFirstNode();
        break;
    case 13:
        self.setEnabled(false);
        program_.tncScript().ScriptTimeOut();
        break;
    case 14:
        self.setEnabled(false);
        TimeCounter(17).setEnabled(false);
        program_.display().paneClicks().SoundNow();
        break;
    case 15:
        minuteTick();
        break;
    case 17:
        program_.display().paneClicks().BlinkPauseBox();
        break;
    case 18:
        autoConnectStep();
        break;
    case 21:
        self.setEnabled(false);
        listingRequest();
        break;
    case 22:
        // The end of the settings file's quiet period. The call-book key is
        // read whole, so no file stays open for this element to close.
        self.setEnabled(false);
        break;
    case 24:
        if (program_.alarms().soundQueue().WaveQueueCount() > 0 && !pauseBoxVisible())
            program_.alarms().soundQueue().playque();
        break;
    case 25:
        if (AlarmMail &mail = program_.alarms().alarmMail(); mail.EmailQueueCount() != 0 && !mail.sending())
            mail.RunEmailQueue();
        break;
    case 27:
        if (program_.localClients().LoggerQueueCount != 0)
            program_.localClients().RunLoggerQueue();
        break;
    case 30:
        if (SortedViews &views = program_.display().sortedViews();
            views.queue.PendingLineCount != 0 && !pauseBoxVisible() && !views.RunDxQueBusy
            && !views.SortByBusy && !views.viewBusy())
            views.RunDxQue();
        break;
    case 31:
        self.setEnabled(false);
        for (const QString &call : program_.nodeUsers().configCallsToAsk())
            program_.nodeLink().SendAskNode(QStringLiteral("show/config ") + call);
        break;
    case 32:
        versionCheck();
        break;
    case 33:
        self.setEnabled(false);
        // The history save starts the ring over.
        program_.nodeMessages().wwvHistory().WwvHistory();
        program_.nodeMessages().WwvRingIndex = 0;
        break;
    case 35:
        program_.nodeMessages().wwv().WwvSoundLock = false;
        self.setEnabled(false);
        break;
    case 36:
        program_.nodeMessages().wwv().WcySoundLock = false;
        self.setEnabled(false);
        break;
    default:
        // 3 and 26: no work.
        break;
    }
}

void Scheduler::clockTick()
{
    Form1 &form = program_.form1();
    if (!form.isMinimized()) {
        // The skimmer-duplicate rate, while the technical page shows it.
        Spots &road = program_.spots();
        if (form.SSTab1 && form.SSTab1->currentIndex() == 0 && road.skimmer.SkimmerDupeSeen)
            road.UpdateSkimmerDupeDisplay();
        const QString t = program_.clock().nowUtc().toString(QStringLiteral("hh:mm:ss"));
        if (t != LastClockText
            && setTextOf(form.findChild<QWidget *>(QStringLiteral("Text4")), t))
            LastClockText = t;
    }
    const int h = program_.clock().nowLocal().time().hour();
    if (h != LastLocalHour) {
        program_.nodeMessages().wwv().SolarDelete();
        LastLocalHour = h;
    }
}

void Scheduler::minuteTick()
{
    program_.localClients().DecreaseLoggerInputCount();
    program_.nodeMessages().sun().SunCalc();
    const QString d = utcDateText();
    auto *label = program_.form1().findChild<QLabel *>(QStringLiteral("lblclock(1)"));
    const QString shown = label ? label->text() : lastDateText_;
    if (d != shown) {
        program_.nodeMessages().wwv().SolarDelete();
        if (label)
            label->setText(d);
        lastDateText_ = d;
        program_.core().timeDate.EnableLoggingSpots();
    }
}

QString Scheduler::utcDateText() const
{
    return QLocale::system().toString(program_.clock().nowUtc().date(), QStringLiteral("dd MMM"));
}

void Scheduler::noticeTimeOut()
{
    TimeCounter(10).setEnabled(false);
    AlarmMail &mail = program_.alarms().alarmMail();
    // An e-mail send under way deals with the notice itself.
    if (mail.EmailWatchdog())
        return;
    if (!program_.core().userInfo().frmSettingsShowing)
        mail.closeNotice();
}

void Scheduler::autoConnectStep()
{
    ++AutoConnectRow;
    NodeRows &rows = program_.nodeRows();
    if (AutoConnectRow > rows.count()) {
        TimeCounter(18).setEnabled(false);
        return;
    }
    // A row the user (or a retry) has already connected is left alone: its
    // button now disconnects, and pressing it would drop the link and untick
    // the very auto box the walk goes by.
    NodeLink &link = program_.nodeLink();
    if (AutoConnectRow >= 1 && rows.row(AutoConnectRow).chkAuto != 0
        && link.rowLink(AutoConnectRow).txtConn == QLatin1String("Conn"))
        link.txtConn_Click(AutoConnectRow);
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

void Scheduler::listingRequest()
{
    const QList<int> slots = std::exchange(listingSlots_, {});
    NodeLink &link = program_.nodeLink();
    const QString text = link.Slots[0].SysopLogin ? QStringLiteral("who") : QStringLiteral("sh/tnc");
    for (int slot : slots)
        link.SendAsIs(text, slot);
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

void Scheduler::versionCheck()
{
    ++UpdateCheckMinutes;
    if (UpdateCheckMinutes > 58) {
        UpdateCheckMinutes = 54;
        if (program_.core().currentSlotConnected())
            program_.updates().automaticCheck();
    }
}

bool Scheduler::pauseBoxVisible() const
{
    // The DX pane's pause box; its own frame decides, not whether the main
    // window is on screen.
    const QCheckBox *box = program_.form1().cmdScroll[0];
    return box && !box->isHidden();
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
