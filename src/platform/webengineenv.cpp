/*
 * Fills in two environment variables where needed: root with no sandbox setting gets one, and
 * without a render node the GPU flag is added to any flags already there.
 */
#include "platform/webengineenv.h"
#include <QByteArray>
#include <QDir>
#include <QtGlobal>
#include <unistd.h>

namespace WebEngineEnvironment {

bool needsNoSandbox() { return ::geteuid() == 0; }

void prepare()
{
    if (needsNoSandbox() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without a render node the GPU process has nothing to draw with.
    const bool gpu = !QDir(QStringLiteral("/dev/dri"))
                          .entryList({QStringLiteral("renderD*")}, QDir::System)
                          .isEmpty();
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!gpu && !flags.contains("--disable-gpu")) {
        // Flags are separated by spaces, so an existing --foo becomes "--foo --disable-gpu" and
        // stays a separate switch.
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

}
