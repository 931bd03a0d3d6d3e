#include "platform/webengineloader.h"
#include "platform/webengineapi.h"
#include "platform/webengineenv.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own share context, which it makes at start when asked before the
// application exists; made here on demand instead, so that the GL driver
// is loaded only with the engine. (QtGui exports both.)
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

bool moduleLoaded = false;

QString helperProgram()
{
    const QString set = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    return set.isEmpty() ? QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)
                               + QStringLiteral("/QtWebEngineProcess")
                         : set;
}

bool sandboxOff()
{
    const QByteArray set = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    return (!set.isEmpty() && set != "0") || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

// The context the engine's pages and the program's windows share, as the
// engine expects to find it.
void shareContext()
{
    if (qt_gl_global_share_context())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Kept also where it cannot be made (no GL here): the engine asks the
    // shared context for its format either way, and draws in software.
    context->create();
    qt_gl_set_global_share_context(context);
}

WebEngineLoader::Result start()
{
    WebEngineLoader::Result r;
    const QString prefix = QStringLiteral("The web engine could not be started: ");
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        r.failure = prefix + QStringLiteral("the program has no windows.");
        return r;
    }
    if (WebEngineEnvironment::needsNoSandbox() && !sandboxOff()) {
        r.failure = prefix + QStringLiteral("run as root, it needs its sandbox turned off "
                                            "(QTWEBENGINE_DISABLE_SANDBOX=1).");
        return r;
    }
    const QFileInfo helper(helperProgram());
    if (!helper.isFile() || !helper.isExecutable()) {
        r.failure = prefix + QStringLiteral("its helper program %1 is missing.").arg(helper.filePath());
        return r;
    }
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                    + QLatin1String(WebEngineApi::kModuleName));
    shareContext();
    if (!module.load()) {
        r.failure = prefix + module.errorString();
        return r;
    }
    moduleLoaded = true;
    const auto entry = reinterpret_cast<WebEngineApi::EntryPoint>(module.resolve(WebEngineApi::kEntryPoint));
    if (!entry) {
        r.failure = prefix + module.errorString();
        return r;
    }
    r.engine = entry();
    return r;
}

}

namespace WebEngineLoader {

const Result &engine()
{
    static const Result result = start();
    return result;
}

bool loaded() { return moduleLoaded; }

}
