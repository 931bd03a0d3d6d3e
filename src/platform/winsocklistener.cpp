/*
 * Listens through a QTcpServer and keeps incoming connections as bare descriptors in pending_,
 * where the descriptor doubles as the request ID. onIncoming stores one and queues
 * ConnectionRequest; a handler can pass the ID to WinsockControl::Accept, which takes it over
 * through takeRequest. Whatever is still pending when the handlers return, or at Close, is closed.
 */
#include "platform/winsocklistener.h"
#include "platform/winsockcontrol.h"
#include <QHostAddress>
#include <QTcpServer>
#include <unistd.h>

namespace {
// Hands each incoming connection's descriptor on instead of wrapping it.
class DescriptorServer : public QTcpServer
{
public:
    std::function<void(qintptr)> onIncoming;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Without a callback nobody would own the descriptor, so it is closed at once.
        if (onIncoming)
            onIncoming(descriptor);
        else
            ::close(int(descriptor));
    }
};
}

WinsockListener::WinsockListener(QObject *parent) : QObject(parent)
{
    auto *server = new DescriptorServer;
    server->setParent(this);
    server->onIncoming = [this](qintptr d) { onIncoming(d); };
    server_ = server;
}

WinsockListener::~WinsockListener()
{
    // Pending descriptors are plain numbers that no QObject parent releases. server_ is still
    // alive here, as ~QObject deletes it later.
    Close();
}

int WinsockListener::LocalPort() const
{
    // With localPort_ at 0 the system chooses the port, and only the listening server knows it.
    return server_->isListening() ? int(server_->serverPort()) : localPort_;
}

QHostAddress WinsockListener::listeningAddress() const
{
    return server_->isListening() ? server_->serverAddress() : QHostAddress();
}

int WinsockListener::State() const
{
    return server_->isListening() ? sckListening : sckClosed;
}

ControlError WinsockListener::Listen(bool openToNetwork)
{
    if (server_->isListening())
        return {WinsockControl::sckInvalidOp, QStringLiteral("Invalid operation at current state")};
    if (localPort_ < 0 || localPort_ > 65535)
        return {WinsockControl::sckAddressNotAvailable,
                QStringLiteral("Address not available from the local machine")};
    const QHostAddress address = openToNetwork ? QHostAddress(QHostAddress::Any)
                                               : QHostAddress(QHostAddress::LocalHost);
    if (!server_->listen(address, quint16(localPort_))) {
        // Only a busy port keeps its own number, 10048; other failures to listen are all reported
        // as 10049.
        const ControlError e = WinsockControl::errorOf(server_->serverError(), false);
        return e.Number == WinsockControl::sckAddressInUse
                   ? e
                   : ControlError{WinsockControl::sckAddressNotAvailable,
                                  QStringLiteral("Address not available from the local machine")};
    }
    return {};
}

void WinsockListener::Close()
{
    server_->close();
    for (qintptr d : std::as_const(pending_))
        refuse(d);
    pending_.clear();
}

qintptr WinsockListener::takeRequest(qintptr requestID)
{
    // Removal passes ownership to the caller and keeps onIncoming and Close from closing the
    // descriptor. -1 means the request is no longer pending.
    return pending_.removeOne(requestID) ? requestID : -1;
}

void WinsockListener::onIncoming(qintptr descriptor)
{
    pending_.append(descriptor);
    QMetaObject::invokeMethod(
        this,
        [this, descriptor] {
            // Close may have run since this was queued, and the descriptor is then already closed.
            if (!pending_.contains(descriptor))
                return;
            Q_EMIT ConnectionRequest(descriptor);
            if (pending_.removeOne(descriptor))
                refuse(descriptor);
        },
        Qt::QueuedConnection);
}

void WinsockListener::refuse(qintptr descriptor)
{
    ::close(int(descriptor));
}
