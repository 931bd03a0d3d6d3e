#include "updates/updates.h"

Updates::Updates(Program &program) : program_(program) {}

void Updates::prepareVersionServer()
{
    WinsockUpdateRemoteHost = VersionServerHost;
    WinsockUpdateRemotePort = 9001;
}
