#include "core/program.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/settingslinehome.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/userinfolines.h"

namespace SettingsLines {

bool ConfirmSettings(Program &, const QString &) { return false; }
bool UserMacro(Program &, const QString &) { return false; }
bool Settings(Program &, const QString &) { return false; }
bool StatUser(Program &, const QString &) { return false; }
bool ClxSettings(Program &, const QString &) { return false; }

// ---- user information and login questions
bool SetEmail(Program &program, const QString &line) { return program.nodeSettings().userInfoLines().SetEmail(line); }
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
