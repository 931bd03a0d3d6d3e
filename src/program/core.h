#pragma once
#include "core/startuptables.h"
#include "core/timedate.h"
#include "core/scheduler.h"
#include "nodesettings/userinfo.h"
#include "program/shutdownsequence.h"
#include <QString>
#include <functional>
#include "core/settings.h"
#include <QDateTime>
#include <QStringList>
#include <memory>

class EndSignals;
class SettingsKeyTable;

class Program;

// Core services: start-up, debug mode and the state the whole run shares.
// It is the error log and the date routines' host of the mechanisms it holds
// (TimeDateHost); the scheduler's element table, the settings-key table and
// the shut-down sequence are handed in by the one who makes it (the program
// object), so none can be missing.
class Core : public TimeDateHost
{
public:
    Core(Program &program, SchedulerElements &schedulerElements, const SettingsKeyTable &settingsKeys,
         ShutDownSequence &shutDown);
    ~Core();
    Program &program() const { return program_; }

    // The entry routine: the debug switch file, then the main window and its
    // load. False when the program is to end at once (exit code 0): the
    // user declined to create a settings file; the window is not shown then.
    bool Main();
    // The main window's load handler, run once by Main; false as for Main.
    bool Form_Load();
    // Connects the modules to each other once they all exist (Program).
    void wireModules();

    // A failure a start-up step (or a routine it calls) may raise: the
    // classic error number and text. Start-up logs it under "load form1"
    // and goes on with the next statement.
    struct Failure
    {
        int number;
        QString description;
    };
    // One statement of the main window's load: a failure is logged under
    // "load form1" and the load goes on with the next one; it is never
    // retried.
    void runLoadStatement(const std::function<void()> &statement);

    // The colour restore rule of the pane colours: the colour a control
    // gets from a colour setting. An unset setting (its leading number is 0
    // or negative) gives the design default, and is set to it when
    // writeBack, so the next save stores it.
    static int restoreColour(QString &setting, int designDefault, bool writeBack);
    // The raw monitor's text colour: a negative number becomes "0".
    static int restoreTextColour(QString &setting);

    // The menu entry "User Info": the identity dialog, modally.
    void CS_Click();

    // Ends the program with exit code 0 (a settings save found the folder not
    // writable, or the shut-down is done) through the program's quit service.
    bool QuitRequested = false;
    void endProgram();

    // Values start-up sets that the run shares.
    QDateTime ProgramStartTime;
    // Fetch the missed spots after each login ("Get Missed"). The settings
    // reading and the menu entry set it; the menu tick shows it until the
    // missed-spot page's "Enabled" box (bit 15 of "Missed") takes the tick
    // over, which leaves this switch as it is.
    bool GetMissedOnes = false;
    // The system's number format writes one half as "0,5".
    bool DecimalComma = false;
    // The DX pane's sort column: 1 = the time column, spots in arrival order.
    int DxSortColumn = 1;

    // The program's one error sink: one line into "error.log" (and a box in
    // debug mode). Callers pass the error they caught.
    void LogError(const QString &ProcName, int ErrNumber, const QString &ErrDescription,
                  const QString &Extra = QString()) override;
    // A node date's month name that is none of the twelve: into the raw
    // monitor.
    void unknownNodeMonth(const QString &text) override;

    // ---- settings file (settingsfile.cpp)
    // Quit: the user chose to end the program (or a save found the folder
    // not writable); start-up and callers end it with exit code 0.
    enum class CfgResult { Done, Quit };
    // Loads the defaults and "kavlo.ini" (asking what to do when it is
    // missing or unreadable) and runs the after-read steps.
    CfgResult ReadCfg();
    // Rewrites "kavlo.ini" whole and refreshes its ".bak" when the new file
    // is the longer one.
    CfgResult WriteCfg();
    // Check marks of the main window's menu items the settings keep: the
    // menu item of form1 with that objectName when it exists, else the
    // matching Settings::ticks member.
    bool menuTick(const QString &item) const;
    void setMenuTick(const QString &item, bool on);

    Settings settings;
    // Set by the end of every reading: web-page records are then skipped.
    bool WebPagesLoaded = false;
    // Folders searched for a legacy "kavlo.cfg" when nothing else is found.
    QStringList legacyConfigFolders;

    // The "Debug Mode" menu entry: switches the mode and writes "debug.cfg".
    void DebuggingOn_Click();

    // The 37-element scheduler and the identity dialog's rules.
    Scheduler &scheduler() { return scheduler_; }
    UserInfoEditor &userInfo() { return userInfo_; }
    void DelayedWriteCfg() { scheduler_.DelayedWriteCfg(); }
    void WaitTimeCounter() { scheduler_.WaitTimeCounter(); }

    // The node login password: memory and "kavlo.pwd" only, never the
    // settings file; never shown or logged in clear.
    QString NodePassword;

    bool DebugMode = false;
    bool FormLoading = false;
    QString ProgramVersion;

    // The notice window's flags.
    bool MsgIsNotice = false;        // the shown notice must not lead to the identity dialog
    bool DontShowEmailForm = false;  // no notice window for alarm e-mail results
    bool EmailSendActive = false;    // an alarm e-mail is being sent

    bool AutoReconnectSuspended = false;
    // Whether the node link's current slot is up.
    bool currentSlotConnected() const;
    // Shows the identity dialog frmSettings modally.
    void showIdentityDialog();

private:
    void readDebugSwitch();
    CfgResult readCfgFile();
    // The files the program comes with, into a program folder that lacks them.
    void installShippedFiles();

    Program &program_;
    // Which variable each key of the settings file reads and writes.
    const SettingsKeyTable &settingsKeys_;

public:
    // Start-up tables, and the UTC clock with the date state (declared after
    // program_, which the time module keeps).
    StartupTables startupTables;
    TimeDate timeDate;
    Scheduler scheduler_;
    UserInfoEditor userInfo_;
    // Closing the main window.
    ShutDownSequence &shutDown;

private:
    // The session's end and the terminal's interrupt, from the entry routine
    // on.
    std::unique_ptr<EndSignals> endSignals_;
};
