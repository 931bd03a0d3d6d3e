/*
 * Gives NetReach a callback that reports each host as a non-fatal test failure.
 */
#include "support/netguard.h"
#include "platform/netreach.h"
#include <gtest/gtest.h>

void confineTestsToLoopback()
{
    NetReach::confineToLoopback([](const QString &host, const char *road) {
        ADD_FAILURE() << "tried to reach " << host.toStdString() << " off this machine (" << road << ")";
    });
}
