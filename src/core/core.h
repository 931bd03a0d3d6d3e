#pragma once
#include "core/startuptables.h"
#include "core/timedate.h"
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

    bool DebugMode = false;
    bool FormLoading = false;
    QString ProgramVersion;

private:
    Program &program_;

public:
    // Start-up tables, and the UTC clock with the date state (declared after
    // program_, which the time module keeps).
    StartupTables startupTables;
    TimeDate timeDate{program_};
};
