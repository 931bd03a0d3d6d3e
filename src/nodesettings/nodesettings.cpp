#include "nodesettings/nodesettings.h"

NodeSettings::NodeSettings(Program &program) : program_(program) {}

void NodeSettings::SetupModeChecks() {}
