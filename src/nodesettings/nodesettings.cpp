#include "nodesettings/nodesettings.h"

NodeSettings::NodeSettings(Program &program) : program_(program)
{
    wireProfilesAndUserInfo(); // node-type profiles and user information
}
