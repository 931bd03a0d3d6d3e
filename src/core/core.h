#pragma once
#include "core/scheduler.h"
#include "core/userinfo.h"
#include <QString>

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

    // The 37-element scheduler and the identity dialog's rules.
    Scheduler &scheduler() { return scheduler_; }
    UserInfoEditor &userInfo() { return userInfo_; }
    void DelayedWriteCfg() { scheduler_.DelayedWriteCfg(); }
    void WaitTimeCounter() { scheduler_.WaitTimeCounter(); }

    bool DebugMode = false;
    bool FormLoading = false;
    QString ProgramVersion;

private:
    Program &program_;
    Scheduler scheduler_{program_};
    UserInfoEditor userInfo_{program_};
};
