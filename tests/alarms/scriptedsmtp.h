#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// An SMTP server on 127.0.0.1 that answers each command from a script and
// records what it receives. Replies are looked up by the command's first
// word (case ignored); DATA collects the message up to the lone ".".
class ScriptedSmtp : public QObject
{
public:
    ScriptedSmtp()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            peer = s;
            ++connections;
            s->write(greeting);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        });
    }
    quint16 port() const { return server.serverPort(); }

    QByteArray greeting = "220 mail.test ready\r\n";
    // First word (upper case) -> reply bytes.
    QList<QPair<QByteArray, QByteArray>> replies = {
        {"HELO", "250 hello\r\n"},   {"EHLO", "250-mail.test\r\n250 AUTH PLAIN\r\n"},
        {"AUTH", "235 ok\r\n"},      {"MAIL", "250 ok\r\n"},
        {"RCPT", "250 ok\r\n"},      {"DATA", "354 go\r\n"},
        {".", "250 queued\r\n"},     {"QUIT", "221 bye\r\n"}};
    QStringList lines;   // every command line
    QStringList message; // the lines of the last DATA
    int connections = 0;
    int messages = 0;
    QTcpServer server;
    QPointer<QTcpSocket> peer;

    void setReply(const QByteArray &word, const QByteArray &reply)
    {
        for (auto &r : replies)
            if (r.first == word)
                r.second = reply;
    }

private:
    void onData(QTcpSocket *s)
    {
        buffer += s->readAll();
        qsizetype end;
        while ((end = buffer.indexOf("\r\n")) >= 0) {
            const QByteArray line = buffer.left(end);
            buffer.remove(0, end + 2);
            if (inData) {
                if (line == ".") {
                    inData = false;
                    ++messages;
                    s->write(reply("."));
                } else {
                    message << QString::fromUtf8(line);
                }
                continue;
            }
            lines << QString::fromUtf8(line);
            const QByteArray word = line.split(' ').first().toUpper();
            // As a strict server: a path without its angle brackets is a
            // syntax error.
            const bool path = word == "MAIL" || word == "RCPT";
            const QByteArray r = path && !hasBracketedPath(line) ? QByteArray("501 5.5.4 syntax\r\n") : reply(word);
            if (word == "DATA" && r.startsWith("354")) {
                inData = true;
                message.clear();
            }
            s->write(r);
            if (word == "QUIT")
                s->disconnectFromHost();
        }
    }
    // "MAIL FROM:<a@b>" / "RCPT TO:<a@b>", any letter case.
    static bool hasBracketedPath(const QByteArray &line)
    {
        const QByteArray u = line.toUpper();
        const QByteArray lead = u.startsWith("MAIL") ? "MAIL FROM:<" : "RCPT TO:<";
        return u.startsWith(lead) && u.endsWith('>') && u.size() > lead.size() + 1;
    }
    QByteArray reply(const QByteArray &word) const
    {
        for (const auto &r : replies)
            if (r.first == word)
                return r.second;
        return "500 what\r\n";
    }
    QByteArray buffer;
    bool inData = false;
};
