#include "localclients/localclientlinehome.h"

namespace LocalClientLines {

void CheckRunaway(Program &, const QString &) {}
void SendLocal(Program &, const QString &) {}
bool IsQuitCommand(Program &, const QString &) { return false; }

}
