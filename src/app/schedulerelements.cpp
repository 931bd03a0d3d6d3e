/*
 * Does the work that falls due when one of the scheduler's numbered elements ticks. tick() picks
 * the case by element number and calls the owning module directly or goes through one of the
 * private steps. One-shot elements switch themselves off, while periodic ones stay enabled and
 * test at each tick whether there is anything to do. What must last from tick to tick, such as the
 * texts and hour last seen and the row and minute counters, is kept in the Scheduler, apart from
 * the date text held here.
 */
#include "app/schedulerelements.h"
#include "program/core.h"
#include "program/program.h"
#include "nodesettings/userinfo.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {
// Writes a text into a box or label of the main window found by its name;
// the window may not have it (yet).
bool setTextOf(QWidget *w, const QString &text)
{
    // A null widget fails both casts, so the caller gets false and can tell that nothing was
    // shown.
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

// Fetched through the core at each call: the program object creates this table before the core, so
// no reference can be taken in the constructor.
Scheduler &SchedulerElementTable::scheduler() const
{
    return program_.core().scheduler();
}

void SchedulerElementTable::tick(int Index)
{
    Scheduler &sched = scheduler();
    VbTimer &self = sched.TimeCounter(Index);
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
        // Switched off before the call, so that an enable made during the call is not undone
        // afterwards.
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
        sched.UnloadReady = true;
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
        // Sounding now also ends element 17, whose tick blinks the pause box.
        sched.TimeCounter(17).setEnabled(false);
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
        // While sending() is true the queue waits; the element stays enabled and tries again at
        // its next tick.
        if (AlarmMail &mail = program_.alarms().alarmMail(); mail.EmailQueueCount() != 0 && !mail.sending())
            mail.RunEmailQueue();
        break;
    case 27:
        if (program_.localClients().LoggerQueueCount != 0)
            program_.localClients().RunLoggerQueue();
        break;
    case 30:
        // Each condition that fails leaves the pending lines queued for a later tick, since this
        // element is not switched off here.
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

// The window part is skipped while the window is minimized; the hourly part below runs regardless.
void SchedulerElementTable::clockTick()
{
    Scheduler &sched = scheduler();
    Form1 &form = program_.form1();
    if (!form.isMinimized()) {
        // The skimmer-duplicate rate, while the technical page shows it.
        Spots &road = program_.spots();
        if (form.SSTab1 && form.SSTab1->currentIndex() == 0 && road.skimmer.SkimmerDupeSeen)
            road.UpdateSkimmerDupeDisplay();
        const QString t = program_.clock().nowUtc().toString(QStringLiteral("hh:mm:ss"));
        // The text is remembered only when it was really written, so a missing box is tried again
        // at the next tick.
        if (t != sched.LastClockText
            && setTextOf(form.findChild<QWidget *>(QStringLiteral("Text4")), t))
            sched.LastClockText = t;
    }
    const int h = program_.clock().nowLocal().time().hour();
    // Comparing hours instead of waiting for minute 0 means a late tick or a changed clock still
    // counts: going from 13 to 14 runs SolarDelete() once.
    if (h != sched.LastLocalHour) {
        program_.nodeMessages().wwv().SolarDelete();
        sched.LastLocalHour = h;
    }
}

void SchedulerElementTable::minuteTick()
{
    program_.localClients().DecreaseLoggerInputCount();
    program_.nodeMessages().sun().SunCalc();
    const QString d = scheduler().utcDateText();
    auto *label = program_.form1().findChild<QLabel *>(QStringLiteral("lblclock(1)"));
    // The label itself is the record of the last date handled. Without a label lastDateText_
    // stands in; it starts empty, so the first tick then counts as a new day.
    const QString shown = label ? label->text() : lastDateText_;
    if (d != shown) {
        program_.nodeMessages().wwv().SolarDelete();
        if (label)
            label->setText(d);
        lastDateText_ = d;
        program_.core().timeDate.EnableLoggingSpots();
    }
}

void SchedulerElementTable::noticeTimeOut()
{
    scheduler().TimeCounter(10).setEnabled(false);
    AlarmMail &mail = program_.alarms().alarmMail();
    // An e-mail send under way deals with the notice itself.
    if (mail.EmailWatchdog())
        return;
    // The notice stays open while the settings form is marked as showing; the element is already
    // off, so this timeout does not try again.
    if (!program_.core().userInfo().frmSettingsShowing)
        mail.closeNotice();
}

// Handles one row per tick. Counting from 0 with three rows, the ticks reach rows 1, 2 and 3, and
// the fourth switches the element off. The counter is not reset here.
void SchedulerElementTable::autoConnectStep()
{
    Scheduler &sched = scheduler();
    ++sched.AutoConnectRow;
    NodeRows &rows = program_.nodeRows();
    if (sched.AutoConnectRow > rows.count()) {
        sched.TimeCounter(18).setEnabled(false);
        return;
    }
    // A row the user (or a retry) has already connected is left alone: its
    // button now disconnects, and pressing it would drop the link and untick
    // the very auto box the walk goes by.
    NodeLink &link = program_.nodeLink();
    if (sched.AutoConnectRow >= 1 && rows.row(sched.AutoConnectRow).chkAuto != 0
        && link.rowLink(sched.AutoConnectRow).txtConn == QLatin1String("Conn"))
        link.txtConn_Click(sched.AutoConnectRow);
}

// The slots are taken from the scheduler once, and slot 0's login decides the command for all of
// them.
void SchedulerElementTable::listingRequest()
{
    const QList<int> slots = scheduler().takeListingSlots();
    NodeLink &link = program_.nodeLink();
    const QString text = link.Slots[0].SysopLogin ? QStringLiteral("who") : QStringLiteral("sh/tnc");
    for (int slot : slots)
        link.SendAsIs(text, slot);
}

void SchedulerElementTable::versionCheck()
{
    Scheduler &sched = scheduler();
    ++sched.UpdateCheckMinutes;
    if (sched.UpdateCheckMinutes > 58) {
        // Falling back to 54 brings the next check five ticks later, at 59. This happens even when
        // the slot is not connected, so a check passed over is tried again after five ticks.
        sched.UpdateCheckMinutes = 54;
        if (program_.core().currentSlotConnected())
            program_.updates().automaticCheck();
    }
}

bool SchedulerElementTable::pauseBoxVisible() const
{
    // The DX pane's pause box; its own frame decides, not whether the main
    // window is on screen.
    const QCheckBox *box = program_.form1().cmdScroll[0];
    // A missing box counts as not visible, so it holds no queue back.
    return box && !box->isHidden();
}
