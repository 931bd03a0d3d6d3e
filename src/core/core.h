#pragma once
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

    bool DebugMode = false;
    bool FormLoading = false;
    QString ProgramVersion;

private:
    Program &program_;
};
