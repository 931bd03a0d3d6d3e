#pragma once
#include <QStringList>

class Program;

// Local clients: logger server, serial copy, the logging program's link and
// the radio. What exists so far is the stores start-up creates.
class LocalClients
{
public:
    explicit LocalClients(Program &program);

    QList<int> LoggerClientMode;
    QStringList LoggerQueue; // 0..100 once created
    int LoggerQueueCount = 0;

    // Opens the link to the logging program (it comes with the local links).
    void VQLogSetup();

private:
    Program &program_;
};
