#pragma once
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A version server on 127.0.0.1: greets the token, answers the report with
// a scripted reply and records what the program sent and how often it
// connected.
class ScriptedVersionServer : public QObject
{
public:
    ScriptedVersionServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *c = server.nextPendingConnection();
            ++connections;
            QObject::connect(c, &QTcpSocket::readyRead, this, [this, c] {
                const QString text = QString::fromLatin1(c->readAll());
                received << text;
                if (text == u"^QEZ^0^")
                    c->write("^KAVLO^ version server");
                else if (text.startsWith(u"^QVY^"))
                    c->write(replyText.toLatin1());
            });
        });
    }
    quint16 port() const { return server.serverPort(); }
    // The status reports received, in order.
    QStringList reports() const
    {
        QStringList out;
        for (const QString &r : received)
            if (r.startsWith(u"^QVY^"))
                out << r;
        return out;
    }
    QTcpServer server;
    QStringList received;
    QString replyText;
    int connections = 0;
};
