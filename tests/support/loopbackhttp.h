#pragma once
#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 (port chosen by the system) that answers
// each GET with one scripted reply and records the paths asked for.
//
//   LoopbackHttp web;
//   web.reply(200, "\"VERSION\",\"21.3.4\",\"x\"\r\n...");
//   ... fetch "http://127.0.0.1:" + web.port() + "/telnet/DXCLUSTERS.DAT" ...
//
// Silent accepts the connection and reads the request but never answers,
// for time-outs.
class LoopbackHttp : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackHttp(QObject *parent = nullptr);
    ~LoopbackHttp() override;

    quint16 port() const { return port_; }
    QString authority() const;

    void reply(int status, const QByteArray &body)
    {
        status_ = status;
        body_ = body;
        silent_ = false;
    }
    void setSilent(bool on) { silent_ = on; }
    // A reply for one path only; other paths get the reply above.
    void replyFor(const QString &path, int status, const QByteArray &body) { byPath_[path] = {status, body}; }

    const QStringList &paths() const { return paths_; }

private:
    void onConnection();
    void onData(QTcpSocket *client);

    QTcpServer *server_ = nullptr;
    quint16 port_ = 0;
    int status_ = 200;
    QByteArray body_;
    bool silent_ = false;
    QStringList paths_;
    QHash<QString, QPair<int, QByteArray>> byPath_;
};
