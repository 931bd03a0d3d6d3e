#pragma once
#include <QString>

class Program;

// User log-ins, listings and mail directories.
// Entry points the node link's line chain calls. Until this subsystem is
// built each one claims nothing and does nothing.
namespace UserLines {
bool LocalUsers(Program &program, const QString &line);
bool GettingMailMsg(Program &program, const QString &line);
bool Users(Program &program, const QString &line);
bool UserAGWorBPQ(Program &program, const QString &line);
bool ClusterCfg(Program &program, const QString &line);
bool NetworkCfg(Program &program, const QString &line);
bool Passives(Program &program, const QString &line);
bool Directory(Program &program, const QString &line);
}
