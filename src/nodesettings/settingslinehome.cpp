#include "core/program.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/settingslinehome.h"

namespace SettingsLines {

bool SetEmail(Program &, const QString &) { return false; }
bool ConfirmSettings(Program &, const QString &) { return false; }
bool UserMacro(Program &, const QString &) { return false; }
bool Settings(Program &, const QString &) { return false; }
bool UserInfo(Program &, const QString &) { return false; }
bool StationInfo(Program &, const QString &) { return false; }
bool YourInfo(Program &, const QString &) { return false; }
bool StatUser(Program &, const QString &) { return false; }
bool ClxSettings(Program &, const QString &) { return false; }

void SetupCorvane(Program &program, int slot) { program.loginModule().profiles().SetupCorvane(slot); }
void SetupDxSpider(Program &program, int slot) { program.loginModule().profiles().SetupDxSpider(slot); }
void SetupArCluster(Program &program, int slot) { program.loginModule().profiles().SetupArCluster(slot); }
void SetupDxNet(Program &program, int slot) { program.loginModule().profiles().SetupDxNet(slot); }
void SetupWinCluster(Program &program, int slot) { program.loginModule().profiles().SetupWinCluster(slot); }
void SetupSkimmer(Program &program, int slot) { program.loginModule().profiles().SetupSkimmer(slot); }
void SetupTpz(Program &program, int slot) { program.loginModule().profiles().SetupTpz(slot); }

}
