#include "core/program.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/nodemacros.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/settingsreports.h"
#include "nodesettings/settingslinehome.h"

namespace SettingsLines {

bool SetEmail(Program &, const QString &) { return false; }
bool UserInfo(Program &, const QString &) { return false; }
bool StationInfo(Program &, const QString &) { return false; }
bool YourInfo(Program &, const QString &) { return false; }

// ---- settings reports and node macros
bool ConfirmSettings(Program &program, const QString &line)
{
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

void SetupCorvane(Program &program, int slot) { program.loginModule().profiles().SetupCorvane(slot); }
void SetupDxSpider(Program &program, int slot) { program.loginModule().profiles().SetupDxSpider(slot); }
void SetupArCluster(Program &program, int slot) { program.loginModule().profiles().SetupArCluster(slot); }
void SetupDxNet(Program &program, int slot) { program.loginModule().profiles().SetupDxNet(slot); }
void SetupWinCluster(Program &program, int slot) { program.loginModule().profiles().SetupWinCluster(slot); }
void SetupSkimmer(Program &program, int slot) { program.loginModule().profiles().SetupSkimmer(slot); }
void SetupTpz(Program &program, int slot) { program.loginModule().profiles().SetupTpz(slot); }

}
