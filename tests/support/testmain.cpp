#include "support/netguard.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

// One QApplication for the whole test program, offscreen unless told otherwise.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine's sandbox refuses to run as root and there is no GPU
    // here; scripts/test says the same for a whole run, this covers a test
    // program started on its own.
    if (geteuid() == 0) {
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never leave this machine: a connection anywhere else fails the
    // test that asked for it, and is never made.
    confineTestsToLoopback();
    // Before the application object, for the embedded web views.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
