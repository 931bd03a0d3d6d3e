/*
 * Forwards node and serial lines to the program's local clients object, so that callers need only
 * these functions and not its class.
 */
#include "localclients/localclientlinehome.h"
#include "program/program.h"
#include "localclients/localclients.h"

namespace LocalClientLines {

void CheckRunaway(Program &program, const QString &line)
{
    program.localClients().CheckRunaway(line);
}

void SendLocal(Program &program, const QString &line)
{
    program.localClients().SendLocal(line);
}

bool IsQuitCommand(Program &program, const QString &line)
{
    return program.localClients().IsQuitCommand(line);
}

}
