#include "users/userlinehome.h"

namespace UserLines {

bool LocalUsers(Program &, const QString &) { return false; }
bool GettingMailMsg(Program &, const QString &) { return false; }
bool Users(Program &, const QString &) { return false; }
bool UserAGWorBPQ(Program &, const QString &) { return false; }
bool ClusterCfg(Program &, const QString &) { return false; }
bool NetworkCfg(Program &, const QString &) { return false; }
bool Passives(Program &, const QString &) { return false; }
bool Directory(Program &, const QString &) { return false; }

}
