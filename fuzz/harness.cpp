#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "core/scheduler.h"
#include "core/settings.h"
#include "localclients/localclients.h"
#include "platform/urlopener.h"
#include "platform/vbtimer.h"
#include "platform/webview.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <cstdlib>

namespace FuzzHarness {

namespace {
QApplication *app = nullptr;
TestProgram *tp = nullptr;

// A literal loopback address; a name (even "localhost") is never looked up.
bool isLoopbackAddress(const QString &host)
{
    QHostAddress a;
    if (!a.setAddress(host))
        return false;
    bool v4 = false;
    const quint32 mapped = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(mapped).isLoopback() : a.isLoopback();
}

// Whatever an input names, no connection leaves this machine: every socket
// and HTTP request of the program asks the application's proxy factory,
// and this one sends all but loopback peers to a proxy on loopback that
// hangs up at once. A proxy resolves the peer's name itself, so none is
// looked up here either.
class LoopbackOnly : public QNetworkProxyFactory
{
public:
    LoopbackOnly()
    {
        hold_.listen(QHostAddress::LocalHost);
        QObject::connect(&hold_, &QTcpServer::newConnection, &hold_, [this] {
            while (QTcpSocket *s = hold_.nextPendingConnection()) {
                s->abort();
                s->deleteLater();
            }
        });
    }
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        if (query.queryType() == QNetworkProxyQuery::TcpServer || isLoopbackAddress(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        ++held;
        return {QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), hold_.serverPort())};
    }
    int held = 0;

private:
    QTcpServer hold_;
};
LoopbackOnly *loopbackOnly = nullptr;

void reportHeld()
{
    if (loopbackOnly && loopbackOnly->held)
        std::fprintf(stderr, "harness: %d connection(s) to hosts beyond loopback held\n", loopbackOnly->held);
}

// The program's own roads out, closed again after every input, since an
// input (a settings file) may open them: the start-up connect walk, the
// version check, the list downloads, the queued alarm mail, web pages.
void holdOutside()
{
    Core &core = (*tp)->core();
    Settings &s = core.settings;
    s.CheckViaInternet = false;
    s.AutoLotw = false;
    s.AutoEqsl = false;
    s.WxWebView = false;
    s.VersionServerAddress = QStringLiteral("127.0.0.1");
    core.setMenuTick(QStringLiteral("CheckViaInternet"), false);
    // A settings file may open the logger server to the network; it closes
    // before the event loop could accept anyone.
    if (s.LoggerOnLan) {
        s.LoggerOnLan = false;
        (*tp)->localClients().CloseWinsocksIn();
    }
    Scheduler &sch = core.scheduler();
    for (int element : {12, 18, 25, 32})
        sch.TimeCounter(element).setEnabled(false);
}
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
        loopbackOnly = new LoopbackOnly;
        QNetworkProxyFactory::setApplicationProxyFactory(loopbackOnly);
        std::atexit(reportHeld);
        tp = new TestProgram;
        holdOutside();
    }
    return *tp;
}

QList<QByteArray> parts(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\xff');
}

bool runUntil(const std::function<bool()> &done, int ms)
{
    return waitUntil([&] { holdOutside(); return done(); }, ms);
}

void drain()
{
    holdOutside();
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

ScriptedPeer::ScriptedPeer(Turn turn) : turn_(turn), server_(new QTcpServer)
{
    server_->listen(QHostAddress::LocalHost);
    QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
        while (QTcpSocket *s = server_->nextPendingConnection()) {
            if (peer_) {
                s->abort();
                s->deleteLater();
                continue;
            }
            peer_ = s;
            at_ = 0;
            rest_.clear();
            QObject::connect(s, &QTcpSocket::readyRead, server_, [this] { onData(); });
            QObject::connect(s, &QTcpSocket::disconnected, server_, [this, s] {
                if (peer_ == s)
                    peer_ = nullptr;
                s->deleteLater();
            });
            next();
        }
    });
}

ScriptedPeer::~ScriptedPeer()
{
    delete server_;
}

quint16 ScriptedPeer::port() const
{
    return server_->serverPort();
}

void ScriptedPeer::play(const QList<QByteArray> &parts)
{
    parts_ = parts;
    at_ = 0;
}

bool ScriptedPeer::done() const
{
    return !peer_;
}

void ScriptedPeer::hangUp()
{
    if (peer_)
        peer_->abort();
}

void ScriptedPeer::next()
{
    if (!peer_)
        return;
    if (at_ >= parts_.size()) {
        peer_->disconnectFromHost();
        return;
    }
    peer_->write(parts_.at(at_++));
}

void ScriptedPeer::onData()
{
    if (!peer_)
        return;
    const QByteArray in = peer_->readAll();
    if (turn_ == Turn::PerArrival) {
        next();
        return;
    }
    rest_ += in;
    qsizetype end;
    while (peer_ && (end = rest_.indexOf('\n')) >= 0) {
        rest_.remove(0, end + 1);
        next();
    }
    if (rest_.size() > 65536)
        rest_.clear();
}
