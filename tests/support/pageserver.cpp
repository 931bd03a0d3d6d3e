/*
 * Serves pages from a table in memory over connections that stay open: onData gathers a socket's
 * bytes, records each complete request and answers it from pages_ or with a 404. The unfinished
 * rest of a head is kept on the socket between reads. Only the path picks the page; the method is
 * not looked at.
 */
#include "support/pageserver.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

PageServer::PageServer(QObject *parent) : QObject(parent), server_(new QTcpServer(this))
{
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = server_->nextPendingConnection()) {
            connect(client, &QTcpSocket::readyRead, this, [this, client] { onData(client); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        }
    });
}

PageServer::~PageServer() = default;

// Compares the whole line, name and value together, without regard to case; the spacing must
// match.
bool PageServer::Request::hasHeader(const QByteArray &line) const
{
    for (const QByteArray &h : headers)
        if (h.compare(line, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void PageServer::page(const QString &path, const QByteArray &body, const QByteArray &type)
{
    pages_.insert(path, Page{body, type});
}

QString PageServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

int PageServer::requestsFor(const QString &path) const
{
    int n = 0;
    for (const Request &r : requests_)
        n += r.path == path;
    return n;
}

// Takes a port from the system and gives it up again, so the address names a port that was just
// free. Nothing holds it afterwards.
QString PageServer::deadUrl(const QString &path)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

void PageServer::onData(QTcpSocket *client)
{
    // Requests are small GETs: wait for the whole head, then answer and
    // keep the connection for the next one.
    QByteArray head = client->property("head").toByteArray() + client->readAll();
    // One read may bring several requests, which are answered in order. For "GET /a.htm
    // HTTP/1.1\r\nHost: x\r\n\r\n" end is 28, and 32 bytes are removed with the blank line.
    for (;;) {
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        const QList<QByteArray> lines = head.left(end).split('\n');
        head.remove(0, end + 4);
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request r;
        // The query is dropped: "/a.htm?x=1" is recorded and looked up as "/a.htm".
        r.path = QUrl(QString::fromLatin1(first.value(1))).path();
        for (qsizetype i = 1; i < lines.size(); ++i)
            r.headers.append(lines.at(i).trimmed());
        requests_.append(r);
        const auto it = pages_.constFind(r.path);
        const bool found = it != pages_.constEnd();
        const QByteArray body = found ? it->body : QByteArrayLiteral("<html><body>not here</body></html>");
        QByteArray reply = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
        reply += "Content-Type: " + (found ? it->type : QByteArrayLiteral("text/html")) + "\r\n";
        // As the connection stays open, this length is what tells the client where the body ends.
        reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        client->write(reply);
    }
    client->setProperty("head", head);
}

// Also adds the page to site, which must stay alive as long as the record's address is in use.
QByteArray clubPageRecord(PageServer &site)
{
    site.page(QStringLiteral("/orlac/"), "<html><body>ORLAC</body></html>");
    return "\"Web Address\",\"" + site.url(QStringLiteral("/orlac/")).toLatin1() + "\"";
}
