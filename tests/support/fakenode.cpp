/*
 * Runs the scripted node on a QTcpServer: each accepted socket gets a Client record, its bytes are
 * kept raw and cut into decoded lines, and each line is tried against the rules until one answers.
 * Records are appended and not removed, so an index in clients_ stays a client's number, and
 * socket handlers and delayed replies carry that index instead of a pointer. The wait functions
 * poll these same records through waitUntil. Recording goes on in every mode; only Normal sends
 * the banner and answers by rule.
 */
#include "support/fakenode.h"
#include "platform/cp1252.h"
#include "support/waituntil.h"
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

FakeNode::FakeNode(QObject *parent) : QObject(parent)
{
    listen();
}

// abort() emits disconnected at once, so the handlers are cut first; otherwise they would run
// onReadyRead while the node is being torn down.
FakeNode::~FakeNode()
{
    for (Client &c : clients_) {
        if (c.socket) {
            QObject::disconnect(c.socket, nullptr, this, nullptr);
            c.socket->abort();
        }
    }
}

void FakeNode::listen()
{
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &FakeNode::onNewConnection);
    // port_ is 0 the first time, which lets the system choose. The chosen number is stored below,
    // so listening again after Refuse asks for the same port.
    if (!server_->listen(QHostAddress::LocalHost, port_))
        qWarning("FakeNode: cannot listen on port %u: %s", unsigned(port_),
                 qPrintable(server_->errorString()));
    port_ = server_->serverPort();
}

void FakeNode::setMode(Mode mode)
{
    mode_ = mode;
    // Only the listener goes: clients already accepted stay connected. Changing between Normal and
    // Silent keeps the running server.
    if (mode == Mode::Refuse && server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    } else if (mode != Mode::Refuse && !server_) {
        listen();
    }
}

void FakeNode::whenLineIs(const QString &line, const QByteArray &reply)
{
    rules_.append({Match::Is, line, reply});
}

void FakeNode::whenLineStartsWith(const QString &prefix, const QByteArray &reply)
{
    rules_.append({Match::StartsWith, prefix, reply});
}

void FakeNode::whenLineContains(const QString &part, const QByteArray &reply)
{
    rules_.append({Match::Contains, part, reply});
}

void FakeNode::whenLineIs(const QString &line, const QByteArray &reply, const QByteArray &later, int afterMs)
{
    rules_.append({Match::Is, line, reply, later, afterMs});
}

void FakeNode::whenLineStartsWith(const QString &prefix, const QByteArray &reply, const QByteArray &later,
                                  int afterMs)
{
    rules_.append({Match::StartsWith, prefix, reply, later, afterMs});
}

// Closed clients are skipped, and a number that no client has yet sends nothing.
void FakeNode::send(const QByteArray &text, int client)
{
    for (int i = 0; i < clients_.size(); ++i) {
        Client &c = clients_[i];
        if ((client < 0 || client == i) && c.open)
            c.socket->write(text);
    }
}

void FakeNode::closeClient(int client)
{
    for (int i = 0; i < clients_.size(); ++i) {
        Client &c = clients_[i];
        if ((client < 0 || client == i) && c.open) {
            // Cleared before the socket has finished closing, so openCount() drops at once and
            // send() adds nothing more, while bytes already queued still go out.
            c.open = false;
            c.socket->disconnectFromHost();
        }
    }
}

int FakeNode::openCount() const
{
    int n = 0;
    for (const Client &c : clients_)
        n += c.open ? 1 : 0;
    return n;
}

// With -1 the lines are joined client by client, not in the order they arrived across clients.
QStringList FakeNode::received(int client) const
{
    QStringList all;
    for (int i = 0; i < clients_.size(); ++i)
        if (client < 0 || client == i)
            all += clients_[i].lines;
    return all;
}

QByteArray FakeNode::receivedBytes(int client) const
{
    QByteArray all;
    for (int i = 0; i < clients_.size(); ++i)
        if (client < 0 || client == i)
            all += clients_[i].raw;
    return all;
}

// pending and lastWasCr are kept: a line half received before the clear is still recorded whole
// when its end comes.
void FakeNode::clearReceived()
{
    for (Client &c : clients_) {
        c.raw.clear();
        c.lines.clear();
    }
}

bool FakeNode::waitForConnections(int count, int timeoutMs) const
{
    return waitUntil([&] { return connectionCount() >= count; }, timeoutMs);
}

bool FakeNode::waitForLine(const QString &line, int timeoutMs) const
{
    return waitUntil([&] { return received().contains(line); }, timeoutMs);
}

bool FakeNode::waitForBytes(qsizetype count, int client, int timeoutMs) const
{
    return waitUntil([&] { return receivedBytes(client).size() >= count; }, timeoutMs);
}

bool FakeNode::waitForClosed(int client, int timeoutMs) const
{
    return waitUntil(
        [&] {
            for (int i = 0; i < clients_.size(); ++i)
                if ((client < 0 || client == i) && clients_[i].open)
                    return false;
            // A client that has not come yet does not count as closed: with two accepted, asking
            // for client 2 goes on waiting. With -1 and no clients at all the answer is true at
            // once.
            return client < clients_.size();
        },
        timeoutMs);
}

void FakeNode::onNewConnection()
{
    // One newConnection signal can stand for several waiting sockets, so the queue is emptied
    // here.
    while (QTcpSocket *s = server_->nextPendingConnection()) {
        const int index = int(clients_.size());
        s->setParent(this); // outlives the listener in Refuse mode
        Client c;
        c.socket = s;
        clients_.append(c);
        connect(s, &QTcpSocket::readyRead, this, [this, index] { onReadyRead(index); });
        connect(s, &QTcpSocket::disconnected, this, [this, index] {
            // Set before the last bytes are drained, so final lines are recorded but get no reply
            // on the closed socket.
            clients_[index].open = false;
            onReadyRead(index);
        });
        if (mode_ == Mode::Normal && !banner_.isEmpty())
            s->write(banner_);
    }
}

void FakeNode::onReadyRead(int index)
{
    Client &c = clients_[index];
    const QByteArray bytes = c.socket->readAll();
    c.raw += bytes;
    for (char b : bytes) {
        // A CR ends the line at once and the LF of the same pair is dropped. "ab\r\n\r\n" gives
        // "ab" and one blank line. The flag lives in the Client because the LF may come in a later
        // read.
        if (b == '\n' && c.lastWasCr) {
            c.lastWasCr = false;
            continue;
        }
        c.lastWasCr = b == '\r';
        if (b == '\r' || b == '\n') {
            const QString line = Cp1252::decode(c.pending);
            c.pending.clear();
            clients_[index].lines.append(line);
            onLine(index, line);
        } else {
            c.pending.append(b);
        }
    }
}

void FakeNode::onLine(int index, const QString &line)
{
    if (mode_ != Mode::Normal)
        return;
    for (const Rule &r : rules_) {
        // Matching is case-sensitive, and an empty prefix or part matches every line.
        const bool hit = r.match == Match::Is           ? line == r.text
                         : r.match == Match::StartsWith ? line.startsWith(r.text)
                                                        : line.contains(r.text);
        if (hit) {
            if (clients_[index].open)
                clients_[index].socket->write(r.reply);
            // The text is captured by copy, so clearing the rules does not cancel it. send()
            // checks the client again when the timer fires, so one that has gone gets nothing.
            if (!r.later.isEmpty())
                QTimer::singleShot(r.laterMs, this, [this, index, later = r.later] { send(later, index); });
            return;
        }
    }
}
