#pragma once
#include "core/startuptables.h"
#include "core/timedate.h"
#include <QString>
#include <functional>

class Program;

// Core services: start-up, debug mode and the state the whole run shares.
class Core
{
public:
    explicit Core(Program &program);

    // The entry routine: the debug switch file, then the main window and its load.
    void Main();
    // The main window's load handler, run once by Main.
    void Form_Load();

    // The program's one error sink: one line into "error.log" (and a box in
    // debug mode). Callers pass the error they caught.
    void LogError(const QString &ProcName, int ErrNumber, const QString &ErrDescription,
                  const QString &Extra = QString());

    // The settings file: read at start-up, written whole on every save.
    void ReadCfg();
    void WriteCfg();

    // The "Debug Mode" menu entry: switches the mode and writes "debug.cfg".
    void DebuggingOn_Click();

    bool DebugMode = false;
    bool FormLoading = false;
    QString ProgramVersion;

    // The notice window's flags.
    bool MsgIsNotice = false;        // the shown notice must not lead to the identity dialog
    bool DontShowEmailForm = false;  // no notice window for alarm e-mail results
    bool EmailSendActive = false;    // an alarm e-mail is being sent

    // Links to modules built elsewhere; their owners set them when they are
    // created, so the notice window and the menus need no change.
    bool AutoReconnectSuspended = false;
    // Whether the link of the current slot is up.
    std::function<bool()> currentSlotConnected = [] { return false; };
    // Shows the identity dialog frmSettings modally; nothing while unset.
    std::function<void()> showIdentityDialog;

private:
    void readDebugSwitch();

    Program &program_;

public:
    // Start-up tables, and the UTC clock with the date state (declared after
    // program_, which the time module keeps).
    StartupTables startupTables;
    TimeDate timeDate{program_};
};
