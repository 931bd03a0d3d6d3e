#include "nodesettings/settingslinehome.h"

namespace NodeSettings {

bool SetEmail(Program &, const QString &) { return false; }
bool ConfirmSettings(Program &, const QString &) { return false; }
bool UserMacro(Program &, const QString &) { return false; }
bool Settings(Program &, const QString &) { return false; }
bool UserInfo(Program &, const QString &) { return false; }
bool StationInfo(Program &, const QString &) { return false; }
bool YourInfo(Program &, const QString &) { return false; }
bool StatUser(Program &, const QString &) { return false; }
bool ClxSettings(Program &, const QString &) { return false; }

void SetupCorvane(Program &, int) {}
void SetupDxSpider(Program &, int) {}
void SetupArCluster(Program &, int) {}
void SetupDxNet(Program &, int) {}
void SetupWinCluster(Program &, int) {}
void SetupSkimmer(Program &, int) {}
void SetupTpz(Program &, int) {}

}
