/*
 * Answers from a replaceable check when one is set, and otherwise asks the system for the
 * effective user id.
 */
#include "platform/userrights.h"
#include <unistd.h>

namespace {
std::function<bool()> &replaced()
{
    static std::function<bool()> check;
    return check;
}
}

bool UserRights::isUserAnAdmin()
{
    if (const auto &check = replaced())
        return check();
    return geteuid() == 0;
}

void UserRights::setAdminCheck(std::function<bool()> check)
{
    replaced() = std::move(check);
}
