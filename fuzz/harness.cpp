#include "harness.h"
#include "core/core.h"
#include "core/program.h"
#include "platform/urlopener.h"
#include "platform/vbtimer.h"
#include "platform/webview.h"
#include "support/testprogram.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace FuzzHarness {

namespace {
QApplication *app = nullptr;
TestProgram *tp = nullptr;
}

TestProgram &program()
{
    if (!tp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velmora-fuzz";
        static char *argv[] = {name, nullptr};
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app = new QApplication(argc, argv);
        // No input may start the web engine: views keep their address only.
        WebView::setEngineAllowed(false);
        // Pages are recorded, never handed to the desktop.
        UrlOpener::setInstance(new RecordingUrlOpener);
        // The program's timers a thousand times faster: its pauses and
        // settling waits would otherwise take most of every input's time.
        VbTimer::setTimeScale(0.001);
        tp = new TestProgram;
        // Nothing an input holds may make the program reach past this
        // machine: no version check, no list downloads, no web pages.
        Core &core = (*tp)->core();
        core.settings.CheckViaInternet = false;
        core.settings.AutoLotw = false;
        core.settings.AutoEqsl = false;
        core.settings.WxWebView = false;
        core.settings.VersionServerAddress = QStringLiteral("127.0.0.1");
        core.setMenuTick(QStringLiteral("CheckViaInternet"), false);
    }
    return *tp;
}

void drain()
{
    // A few passes: work queued by a handler may queue more.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = program()->folder().path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void readFile(const QString &name, const std::uint8_t *data, std::size_t size,
              const std::function<void(Program &)> &read)
{
    writeFile(name, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    read(*program());
    drain();
}

}
