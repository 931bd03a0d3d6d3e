#include "platform/webengineenv.h"
#include "support/netguard.h"
#include <QApplication>
#include <gtest/gtest.h>

// One QApplication for the whole test program, offscreen unless told otherwise.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the entry routine does: the web engine's needs for this user.
    WebEngineEnvironment::prepare();
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never leave this machine: a connection anywhere else fails the
    // test that asked for it, and is never made.
    confineTestsToLoopback();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
