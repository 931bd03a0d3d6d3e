#include "users/userlinehome.h"
#include "core/program.h"
#include "users/nodeusers.h"

namespace UserLines {

bool LocalUsers(Program &, const QString &) { return false; }
bool Users(Program &, const QString &) { return false; }
bool UserAGWorBPQ(Program &, const QString &) { return false; }
bool ClusterCfg(Program &, const QString &) { return false; }
bool NetworkCfg(Program &, const QString &) { return false; }
bool Passives(Program &, const QString &) { return false; }

// ---- mail directory and mail reading
bool GettingMailMsg(Program &program, const QString &line) { return program.nodeUsers().GettingMailMsg(line); }
bool Directory(Program &program, const QString &line) { return program.nodeUsers().Directory(line); }
// ---- end of mail directory and mail reading

}
