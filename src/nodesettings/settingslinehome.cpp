/*
 * Passes node lines and the choice of a node-type profile on to the objects that do the work, and
 * keeps no state itself. The line functions reach the reports, macros or user-information handlers
 * through the node settings, while applyProfile goes to the login module. The bool of the called
 * object comes back unchanged, so the caller learns whether a line was claimed.
 */
#include "program/program.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/nodemacros.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/settingsreports.h"
#include "nodesettings/settingslinehome.h"
#include "nodesettings/userinfolines.h"

namespace SettingsLines {

// ---- settings reports and node macros
bool ConfirmSettings(Program &program, const QString &line)
{
    // Claiming the line also sends sh/settings to the node.
    return program.nodeSettings().reports().ConfirmSettings(line);
}
bool UserMacro(Program &program, const QString &line) { return program.nodeSettings().macros().UserMacro(line); }
bool Settings(Program &program, const QString &line) { return program.nodeSettings().reports().Settings(line); }
bool StatUser(Program &program, const QString &line) { return program.nodeSettings().reports().StatUser(line); }
bool ClxSettings(Program &program, const QString &line)
{
    return program.nodeSettings().reports().ClxSettings(line);
}
// ---- end of settings reports and node macros

// ---- user information and login questions
bool SetEmail(Program &program, const QString &line) { return program.nodeSettings().userInfoLines().SetEmail(line); }
// The handlers behind userInfoLines() are created in wireProfilesAndUserInfo, which has to run
// before the first line arrives here.
bool UserInfo(Program &program, const QString &line) { return program.nodeSettings().userInfoLines().UserInfo(line); }
bool StationInfo(Program &program, const QString &line) { return program.nodeSettings().userInfoLines().StationInfo(line); }
bool YourInfo(Program &program, const QString &line) { return program.nodeSettings().userInfoLines().YourInfo(line); }
// ---- end of user information and login questions

// ---- node-type profiles
bool applyProfile(Program &program, const QString &nodeType, int slot, bool tabChange)
{
    return program.loginModule().profiles().applyForType(nodeType, slot, tabChange);
}
// ---- end of node-type profiles

}
