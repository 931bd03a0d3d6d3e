/*
 * Gathers each client's bytes in a property of its socket until a blank line ends the request
 * head, then records the path, writes one reply and closes. A reply scripted for the path wins
 * over the shared status and body.
 */
#include "support/loopbackhttp.h"
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

LoopbackHttp::LoopbackHttp(QObject *parent) : QObject(parent), server_(new QTcpServer(this))
{
    server_->listen(QHostAddress::LocalHost, 0);
    port_ = server_->serverPort();
    connect(server_, &QTcpServer::newConnection, this, &LoopbackHttp::onConnection);
}

LoopbackHttp::~LoopbackHttp() = default;

QString LoopbackHttp::authority() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port_);
}

void LoopbackHttp::onConnection()
{
    while (QTcpSocket *client = server_->nextPendingConnection()) {
        client->setParent(this);
        client->setProperty("request", QByteArray());
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onData(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void LoopbackHttp::onData(QTcpSocket *client)
{
    QByteArray request = client->property("request").toByteArray() + client->readAll();
    client->setProperty("request", request);
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Emptied once a head is complete, so in silent mode, where the connection stays open, a
    // further request is read from a clean start.
    client->setProperty("request", QByteArray());
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    // "GET /a.txt HTTP/1.1" splits into three and item 1 is the path, with any query still
    // attached. A line without a second word gives an empty path.
    const QString path = QString::fromLatin1(first.value(1));
    paths_ << path;
    if (silent_)
        return;
    const auto scripted = byPath_.constFind(path);
    const int status = scripted != byPath_.cend() ? scripted->first : status_;
    const QByteArray &body = scripted != byPath_.cend() ? scripted->second : body_;
    const QByteArray reason = status == 200 ? "OK" : "Error";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n"
                     + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\nConnection: close\r\n\r\n" + body;
    client->write(out);
    // Closes only after the queued reply has been written out.
    client->disconnectFromHost();
}
