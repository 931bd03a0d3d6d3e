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
// ---- node-type profiles
// The main window's profile for a slot's node type, as a node-button choice
// (tabChange false) or a tab change picks it; false when the type has none.
bool applyProfile(Program &program, const QString &nodeType, int slot, bool tabChange);
// ---- end of node-type profiles
}
