/*
 * Defines two Core methods with empty bodies; calling them changes nothing.
 */
#include "core/core.h"

void Core::ReadCfg() {}
void Core::WriteCfg() {}
