/*
 * Runs one request-and-reply exchange with the version server, driven by socket signals. After
 * connecting it sends the token; a greeting is answered with the status report, and other text is
 * taken as the reply, passed on by signal and followed by the closing word and a disconnect. Text
 * is converted to and from code page 1252 at the socket.
 */
#include "updates/versioncheck.h"
#include "program/program.h"
#include "platform/cp1252.h"
#include "platform/netreach.h"
#include "updates/updates.h"
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

VersionCheck::VersionCheck(Program &program, QObject *parent)
    : QObject(parent), program_(program), socket_(new QTcpSocket(this))
{
    connect(socket_, &QTcpSocket::connected, this, &VersionCheck::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &VersionCheck::onReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The server closing after its reply is the normal end, not a fault.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;
        Q_EMIT failed(socket_->errorString());
    });
}

VersionCheck::~VersionCheck() = default;

void VersionCheck::start(const QString &host, quint16 port)
{
    // Aborting first gives connectToHost an unconnected socket. It happens even when the host is
    // then disallowed, so a refused start also ends the previous dialogue.
    close();
    if (!NetReach::allows(host, "version server")) {
        Q_EMIT failed(QStringLiteral("Host not found"));
        return;
    }
    socket_->connectToHost(host, port);
}

void VersionCheck::close()
{
    socket_->abort();
}

bool VersionCheck::active() const { return socket_->state() != QAbstractSocket::UnconnectedState; }

void VersionCheck::onConnected()
{
    // The server wants a moment after the accept before the token.
    QTimer::singleShot(15, this, [this] {
        // The connection may have gone during the 15 ms wait, so the state is checked again before
        // writing.
        if (socket_->state() == QAbstractSocket::ConnectedState)
            sendText(VersionReply::RequestToken);
    });
}

void VersionCheck::sendText(const QString &text)
{
    socket_->write(Cp1252::encode(text));
}

void VersionCheck::onReadyRead()
{
    QByteArray bytes = socket_->read(kMaxText);
    socket_->readAll(); // anything beyond the bound is dropped
    const QString text = Cp1252::decode(bytes);
    Q_EMIT received(text);
    if (VersionReply::isGreeting(text)) {
        sendText(VersionReply::VersionReport(program_.updates().buildStatus()));
        Q_EMIT reportSent(socket_->peerAddress().toString());
        return;
    }
    Q_EMIT replied(text);
    // Receivers of replied run first and may have closed the socket, so the farewell is sent only
    // if it is still connected.
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        sendText(VersionReply::Bye);
        socket_->flush();
    }
    socket_->disconnectFromHost();
}
