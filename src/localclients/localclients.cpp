#include "localclients/localclients.h"

LocalClients::LocalClients(Program &program) : program_(program) {}

void LocalClients::VQLogSetup() {}
