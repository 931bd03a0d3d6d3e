#include "users/nodeusers.h"

NodeUsers::NodeUsers(Program &program) : program_(program) {}

void NodeUsers::ReadHTML() {}
