/*
 * Opens and closes the two local connections: a TCP server for logging programs on this machine
 * and the serial port of the radio. The settings code reaches both through hooks that the
 * constructor installs and the destructor removes. Each setup call first closes what was open, so
 * a failed attempt leaves the connection closed.
 */
#include "localclients/localclientports.h"
#include "core/core.h"
#include "core/program.h"
#include "platform/commcontrol.h"
#include "ui/form1.h"
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

LocalClientPorts::LocalClientPorts(Program &program) : program_(program)
{
    server_ = new QTcpServer(this);
    // Clients are accepted and kept until the feed to them is built; the
    // server closes them with itself.
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *c = server_->nextPendingConnection())
            c->setParent(server_);
    });
    SettingsHooks &h = program_.core().settingsHooks;
    h.EnableLogger = [this](int port) { EnableLogger(port); };
    h.K3Setup = [this](int mode) { K3Setup(mode); };
}

LocalClientPorts::~LocalClientPorts()
{
    SettingsHooks &h = program_.core().settingsHooks;
    // The hooks capture this object, and a call after its destruction would use a dangling
    // pointer.
    h.EnableLogger = nullptr;
    h.K3Setup = nullptr;
}

bool LocalClientPorts::loggerListening() const
{
    return server_->isListening();
}

int LocalClientPorts::loggerPort() const
{
    return server_->isListening() ? int(server_->serverPort()) : 0;
}

void LocalClientPorts::EnableLogger(int port)
{
    // Asking for the port already in use keeps the connected clients.
    if (server_->isListening() && int(server_->serverPort()) == port)
        return;
    // A server that is already listening refuses to listen again, so it is closed first.
    CloseWinsocksIn();
    QLabel *status = program_.form1().lblTech[3];
    // The range check comes before the cast: 65536 would become 0, which lets the system pick any
    // free port.
    if (port < 1 || port > 65535 || !server_->listen(QHostAddress::LocalHost, quint16(port))) {
        if (status) {
            status->setText(QStringLiteral("Port ") + QString::number(port) + QStringLiteral(" cannot be opened"));
            status->show();
        }
        return;
    }
    if (status) {
        status->setText(QStringLiteral("Listening on Port ") + QString::number(port));
        status->show();
    }
}

void LocalClientPorts::CloseWinsocksIn()
{
    for (QTcpSocket *c : server_->findChildren<QTcpSocket *>()) {
        c->abort();
        // Deletion waits for the event loop, since a socket's own signal may still be running.
        c->deleteLater();
    }
    server_->close();
}

void LocalClientPorts::VQLogSetup()
{
    VQLogLinked = true;
}

void LocalClientPorts::K3Setup(int mode)
{
    Settings &s = program_.core().settings;
    CommControl *port = program_.form1().MSComm4;
    port->setPortOpen(false);
    // Cleared up front, so that each early return below leaves the radio marked as off.
    s.RadioPortEnabled = 0;
    if (mode != 1)
        return;
    bool ok = false;
    const int n = s.K3Port.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return;
    // A nonzero result counts as failure and stops the chain, so the port opens only with its
    // number and settings accepted.
    if (port->setCommPort(n) || port->setSettings(QStringLiteral("38400,n,8,1")) || port->setPortOpen(true))
        return;
    s.RadioPortEnabled = 1;
}
