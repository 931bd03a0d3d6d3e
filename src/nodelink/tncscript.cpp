/*
 * Runs a send-and-await script over the packet-radio link. Connect sends the first row's command,
 * Netrom compares incoming lines with the awaited reply and sends the next command, and linkUp
 * finishes once no awaited reply is left; ScriptTimeOut ends a run whose reply stays away.
 * TncScriptStep is the grid index of the awaited row and counts only while TncScriptRunning is
 * set. The grid is a working copy of the stored rows: ensureGrid fills it on first use, and Save
 * writes it back and drops it.
 */
#include "nodelink/tncscript.h"
#include "program/core.h"
#include "program/program.h"
#include "nodedir/frmcomm.h"
#include "nodelink/frmtnc.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/rowlink.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "nodelink/tnclink.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include <algorithm>

TncScript::TncScript(Program &program) : program_(program)
{
}

TncScript::~TncScript()
{
    // The window may already be gone; the QPointer is then null and the delete does nothing.
    delete window_.data();
}

int TncScript::colourSetting(const QString &text) const
{
    return Vb::Fix32(Vb::Val(text));
}

void TncScript::changed()
{
    // The script also runs with no window loaded, so a missing window is a normal case.
    if (window_)
        window_->refresh();
}

void TncScript::ensureGrid()
{
    if (!gridLoaded_)
        loadGrid();
}

// Leaves one to six rows: two stored rows give three with the empty one, six stay six. The grid is
// thus never empty, which Connect relies on when it uses grid[0].
void TncScript::loadGrid()
{
    Settings &s = program_.core().settings;
    txtCluster = s.TncClusterCall;
    grid.clear();
    // Every stored row gets its place, whatever its time-out; a time-out out
    // of range is clamped when the row runs.
    const int stored = std::clamp(s.TncScriptRowCount, 0, MaxRows);
    for (int i = 0; i < stored; ++i)
        grid.append(TncGridRow{s.TncScriptCommand[size_t(i)], s.TncScriptReply[size_t(i)],
                               s.TncScriptTimeOut[size_t(i)]});
    if (grid.size() < MaxRows)
        grid.append(TncGridRow{});
    // The clamped count goes back to the settings, as timeOutEnter compares and raises it later.
    s.TncScriptRowCount = stored;
    // Set before changed(), so an ensureGrid call during the refresh would not load a second time.
    gridLoaded_ = true;
    changed();
}

void TncScript::stopTimeOut()
{
    program_.core().scheduler().TimeCounter(13).setEnabled(false);
}

void TncScript::Connect()
{
    ensureGrid();
    TncScriptRunning = true;
    TncScriptStep = 0;
    // Wipes the colours a former run left on the rows.
    for (TncGridRow &r : grid)
        r.colour = White;
    grid[0].colour = colourSetting(program_.core().settings.NodeTryingColour);
    clusterColour = White;
    changed();
    TncLink &tnc = program_.tncLink();
    // Must precede colourStatusButton, which reads the node link's CurrentSlot.
    tnc.makeTncSlotCurrent();
    tnc.Send(grid[0].command);
    colourStatusButton();
    program_.core().scheduler().armScriptTimeOut(Vb::Val(grid[0].timeOut));
}

// True claims the line, false passes it on. With replies A and B in rows 0 and 1, a line holding A
// moves the step to 1 and sends row 1's command; a line holding B moves it to 2, where the empty
// row ends the script in linkUp.
bool TncScript::Netrom(const QString &line)
{
    if (!TncScriptRunning)
        return false;
    ensureGrid();
    TncLink &tnc = program_.tncLink();
    const int step = TncScriptStep;
    // Save can drop the grid during a run, and the reload may be shorter than the step: at step 3,
    // one stored row gives a grid of only two.
    if (step < 0 || step >= grid.size()) {
        // Nothing left to await: the script cannot go on.
        TncScriptRunning = false;
        stopTimeOut();
        return true;
    }
    const TncGridRow &row = grid[step];
    // Connect sends row 0 unchecked, so an incomplete script is noticed here, at the first line
    // received.
    if (step == 0 && (row.reply.isEmpty() || row.command.isEmpty() || txtCluster.isEmpty())) {
        // The script cannot run as it stands: stop it and let the user
        // complete the window. The window opens without a modal loop, so
        // the serial poll that brought this line is not re-entered.
        TncScriptRunning = false;
        stopTimeOut();
        frmTNC().showNormal();
        frmTNC().raise();
        return true;
    }
    // The reply may stand anywhere in the line, but its case must match. Other lines are claimed
    // too and leave the time-out running.
    if (!line.contains(row.reply, Qt::CaseSensitive))
        return true;

    Settings &s = program_.core().settings;
    grid[step].colour = colourSetting(s.NodeConnColour);
    tnc.indicateConnected();
    TncScriptStep = step + 1;
    const int next = TncScriptStep;
    // A row without a reply ends the script, and its command is not sent. After the sixth row the
    // index test ends it instead.
    if (next < grid.size() && !grid[next].reply.isEmpty()) {
        grid[next].colour = colourSetting(s.NodeTryingColour);
        changed();
        program_.core().scheduler().armScriptTimeOut(Vb::Val(grid[next].timeOut));
        tnc.makeTncSlotCurrent();
        tnc.Send(grid[next].command);
        return true;
    }
    // The last reply has come: the link is up.
    changed();
    tnc.makeTncSlotCurrent();
    linkUp();
    return true;
}

void TncScript::linkUp()
{
    TncLink &tnc = program_.tncLink();
    NodeLink &link = program_.nodeLink();
    program_.loginModule().setLoginPaneText(QString());
    // Handed over before NodeConnected runs, so that call already finds the TNC's escape mode in
    // place.
    link.TncEscapeMode = tnc.TncEscapeMode;
    link.NodeConnected();
    tnc.indicateConnected();
    // A time-out left running would reach ScriptTimeOut and disconnect the link just made.
    stopTimeOut();
    TncScriptRunning = false;
    // The script was the radio link's login: its keep-alive starts at once,
    // with a fresh idle count, whether or not a node prompt follows.
    const int s = tnc.tncSlot();
    // Slot numbers start at 1 here; allocateSlot gives 0 when no slot is free.
    if (s < 1 || s >= int(link.Slots.size()))
        return;
    link.slot(s).IdleTicks = 0;
    if (VbTimer *t = link.tmrKeepAlive(s))
        t->restart();
}

void TncScript::ScriptTimeOut()
{
    stopTimeOut();
    // Cleared before the disconnect, so Netrom claims no line that arrives from then on.
    TncScriptRunning = false;
    // Suspended reconnecting silences only the message; the disconnect below happens either way.
    if (!program_.core().AutoReconnectSuspended) {
        ensureGrid();
        const QString awaited = (TncScriptStep >= 0 && TncScriptStep < grid.size())
                                    ? grid[TncScriptStep].reply
                                    : QString();
        program_.tncLink().updateText2(Scheduler::scriptTimeOutText(awaited));
    }
    program_.tncLink().DisconnectTNC();
}

void TncScript::Save()
{
    // Without this load, saving before the grid was ever filled would overwrite the stored script
    // with nothing.
    ensureGrid();
    Settings &s = program_.core().settings;
    s.TncClusterCall = txtCluster.toUpper();
    TncLink &tnc = program_.tncLink();
    if (s.TncMode) {
        tnc.makeTncSlotCurrent();
        tnc.setSlotNodeCall(s.TncClusterCall);
    }
    int copied = 0;
    // All six places are emptied first, so rows beyond the new count keep no old text.
    for (int i = 0; i < MaxRows; ++i) {
        s.TncScriptCommand[size_t(i)].clear();
        s.TncScriptReply[size_t(i)].clear();
        s.TncScriptTimeOut[size_t(i)].clear();
    }
    for (const TncGridRow &r : std::as_const(grid)) {
        // Rows without a time-out or reply are left out and later ones move up: time-outs 30,
        // empty and 20, each with a reply, are stored as rows 0 and 1. The empty last row drops
        // out the same way.
        if (Vb::Val(r.timeOut) != 0 && !r.reply.isEmpty() && copied < MaxRows) {
            s.TncScriptCommand[size_t(copied)] = r.command;
            s.TncScriptReply[size_t(copied)] = r.reply;
            s.TncScriptTimeOut[size_t(copied)] = r.timeOut;
            ++copied;
        }
    }
    s.TncScriptRowCount = copied;
    program_.core().WriteCfg();
    // Closing may delete the window, which clears the QPointer; hence the second test inside.
    if (window_) {
        window_->close();
        // A window loaded hidden is not deleted by its close.
        if (window_)
            window_->deleteLater();
    }
    forgetGrid();
}

void TncScript::Run()
{
    Core &core = program_.core();
    TncLink &tnc = program_.tncLink();
    // CurrentSlotConnected looks at CurrentSlot, so the TNC's slot has to be current before the
    // question is put.
    tnc.makeTncSlotCurrent();
    if (tnc.CurrentSlotConnected())
        return;
    if (core.settings.TncMode) {
        if (!tnc.MSComm1.PortOpen())
            tnc.OpenComm1();
        Connect();
        return;
    }
    const MsgAnswer a = program_.prompter().ask(
        QStringLiteral("Please Select \"TNC\" in \"Node Connection\""), MsgButtons::OKCancel,
        MsgIcon::Exclamation, QStringLiteral("TNC Not Enabled"));
    if (a == MsgAnswer::OK)
        program_.commWindow().Communications_Click();
}

void TncScript::colourStatusButton()
{
    // The first status button takes the back colour of the current slot's
    // row in the connection table (its node box shows the link state).
    NodeLink &link = program_.nodeLink();
    const int row = link.SlotRow(link.CurrentSlot);
    // Rows count from 1; a lower number means the slot has no row to take a colour from.
    if (row < 1)
        return;
    const int colour = link.rowLink(row).txtNodeColour;
    if (QWidget *button = program_.form1().findChild<QWidget *>(QStringLiteral("chkStatus(0)")))
        MainShell::setBackColour(button, colour >= 0 ? colour : White);
}

QStringList TncScript::initialisationCommands() const
{
    // The TNC's own call is the station's call.
    return {QStringLiteral("echo off"),
            QStringLiteral("MyCall ") + program_.core().settings.LoginCall0,
            QStringLiteral("ack off"),
            QStringLiteral("txd 60"),
            QStringLiteral("paclen 255"),
            QStringLiteral("frack 7"),
            QStringLiteral("max 6"),
            QStringLiteral("mcon 0")};
}

void TncScript::Command1_Click()
{
    TncLink &tnc = program_.tncLink();
    for (const QString &c : initialisationCommands()) {
        // Chosen again for each command, so the sequence does not depend on the slot staying
        // current across the wait.
        tnc.makeTncSlotCurrent();
        tnc.Send(c);
        program_.core().WaitTimeCounter();
    }
}

void TncScript::HelpTNC_Click()
{
    program_.prompter().ask(
        QStringLiteral("\r\n"
                       "To add additional lines, put a value in the \"Time Out\" box and press the \"Enter\" key\r\n"
                       "\r\n"
                       "To delete a line, remove the value from the \"Time Out\" box and press save.\r\n"
                       "This will also delete all the following lines."),
        MsgButtons::OK, MsgIcon::None, QStringLiteral("TNC Scripting Help"));
}

// Caps at 65 and turns zero or empty text into 65: "90" and "" both give "65", "12.5" stays. So
// Enter never leaves a zero, and a row is dropped by Save only if its box was emptied without
// Enter.
QString TncScript::limitedTimeOut(const QString &text)
{
    double v = Vb::Val(text);
    if (v > 65)
        v = 65;
    if (v == 0)
        v = 65;
    return QString::number(v, 'g', 15);
}

int TncScript::timeOutEnter(int row)
{
    ensureGrid();
    if (row < 0 || row >= grid.size())
        return row;
    Settings &s = program_.core().settings;
    grid[row].timeOut = limitedTimeOut(grid[row].timeOut);
    s.TncScriptTimeOut[size_t(row)] = grid[row].timeOut;
    // With two rows stored and three shown, Enter in row 2 raises the count to 3, appends row 3
    // and returns 3. Enter in row 0 changes no count and returns 2, the empty row. In row 5 the
    // result stays 5.
    if (s.TncScriptRowCount < row + 1) {
        s.TncScriptRowCount = row + 1;
        // Six rows are all the settings can hold: no row after the sixth.
        if (grid.size() < MaxRows && grid.size() == row + 1)
            grid.append(TncGridRow{});
    }
    changed();
    return std::min(s.TncScriptRowCount, int(grid.size()) - 1);
}

FrmTnc &TncScript::frmTNC()
{
    if (!window_) {
        // Stored before Form_Load, so a changed() call during loading reaches the new window.
        window_ = new FrmTnc(program_);
        window_->Form_Load();
    }
    return *window_;
}

// A loaded window is reused. TncFormLoading covers only this way of loading; frmTNC, which Netrom
// uses, leaves it alone.
void TncScript::showFromMenu()
{
    TncFormLoading = true;
    if (!window_) {
        window_ = new FrmTnc(program_);
        window_->Form_Load();
    }
    TncFormLoading = false;
    window_->showNormal();
    window_->raise();
}

FrmTnc *TncScript::window() const
{
    return window_.data();
}
