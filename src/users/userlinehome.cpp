#include "users/userlinehome.h"
#include "program/program.h"
#include "users/nodeusers.h"
#include "users/userlistings.h"
#include "users/userlogins.h"

namespace UserLines {

// ---- user log-ins and the user, configuration, network and passive listings
bool LocalUsers(Program &program, const QString &line) { return program.nodeUsers().logins().LocalUsers(line); }
bool Users(Program &program, const QString &line) { return program.nodeUsers().listings().Users(line); }
bool UserAGWorBPQ(Program &program, const QString &line) { return program.nodeUsers().listings().UserAGWorBPQ(line); }
bool ClusterCfg(Program &program, const QString &line) { return program.nodeUsers().listings().ClusterCfg(line); }
bool NetworkCfg(Program &program, const QString &line) { return program.nodeUsers().listings().NetworkCfg(line); }
bool Passives(Program &program, const QString &line) { return program.nodeUsers().listings().Passives(line); }
// ---- end of user log-ins and listings

// ---- mail directory and mail reading
bool GettingMailMsg(Program &program, const QString &line) { return program.nodeUsers().GettingMailMsg(line); }
bool Directory(Program &program, const QString &line) { return program.nodeUsers().Directory(line); }
// ---- end of mail directory and mail reading

}
