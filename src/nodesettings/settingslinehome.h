#pragma once
#include <QString>

class Program;

// Node settings reports, user data and macros.
// Entry points the node link's line chain calls. Until this subsystem is
// built each one claims nothing and does nothing.
namespace SettingsLines {
bool SetEmail(Program &program, const QString &line);
bool ConfirmSettings(Program &program, const QString &line);
bool UserMacro(Program &program, const QString &line);
bool Settings(Program &program, const QString &line);
bool UserInfo(Program &program, const QString &line);
bool StationInfo(Program &program, const QString &line);
bool YourInfo(Program &program, const QString &line);
bool StatUser(Program &program, const QString &line);
bool ClxSettings(Program &program, const QString &line);
// The main window's profile of a node program, applied for a slot.
void SetupCorvane(Program &program, int slot);
void SetupDxSpider(Program &program, int slot);
void SetupArCluster(Program &program, int slot);
void SetupDxNet(Program &program, int slot);
void SetupWinCluster(Program &program, int slot);
void SetupSkimmer(Program &program, int slot);
void SetupTpz(Program &program, int slot);
}
