/*
 * Drives one QTcpSocket at a time and turns its signals into queued events. Connect or Accept
 * creates the socket; its slots call post, which leaves the state change and the signal to the
 * event loop, so both happen together. generation_ numbers the connections, and a queued event
 * with an outdated number is dropped. dataPosted_ and endPosted_ allow one waiting arrival and one
 * ending per connection. After a Close or Error event, Close must run before the socket can
 * connect again.
 */
#include "platform/winsockcontrol.h"
#include "platform/cp1252.h"
#include "platform/netreach.h"
#include "platform/winsocklistener.h"
#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>
#include <unistd.h>

namespace {
ControlError make(int number, const char *text)
{
    return {number, QString::fromLatin1(text)};
}
}

WinsockControl::WinsockControl(QObject *parent) : QObject(parent) {}

WinsockControl::~WinsockControl()
{
    // Detaches the socket while this object is still whole; left to ~QObject, the child could
    // still signal into a half-destroyed control.
    dropSocket();
}

ControlError WinsockControl::errorOf(QAbstractSocket::SocketError error, bool whileConnecting)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return make(sckConnectionRefused, "Connection is forcefully rejected");
    case QAbstractSocket::HostNotFoundError:
        return make(sckHostNotFound, "Authoritative answer: Host not found");
    case QAbstractSocket::SocketTimeoutError:
        return make(sckTimedout, "Connection is timed out");
    case QAbstractSocket::RemoteHostClosedError:
        return make(sckConnectionReset, "The connection is reset by remote side");
    case QAbstractSocket::NetworkError:
        // After the connection is up, the same error falls through to the general 10053 at the
        // end.
        if (whileConnecting)
            return make(sckNetworkUnreachable,
                        "The network cannot be reached from this host at this time");
        break;
    case QAbstractSocket::SocketAccessError:
        return make(sckAccess, "Permission denied");
    case QAbstractSocket::SocketResourceError:
        return make(sckNoBufferSpace, "No buffer space is available");
    case QAbstractSocket::AddressInUseError:
        return make(sckAddressInUse, "Address in use");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return make(sckAddressNotAvailable, "Address not available from the local machine");
    default:
        break;
    }
    return make(sckConnectAborted, "Connection is aborted due to timeout or other failure");
}

int WinsockControl::LocalPort() const
{
    // With localPort_ at 0 the system picks the port, so only the connected socket knows the real
    // number.
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        return socket_->localPort();
    return localPort_;
}

ControlError WinsockControl::Connect(const QString &host, int port)
{
    if (state_ != sckClosed)
        return make(sckInvalidOp, "Invalid operation at current state");
    remoteHost_ = host;
    remotePort_ = port;
    return Connect();
}

ControlError WinsockControl::Connect()
{
    if (state_ != sckClosed)
        return make(sckInvalidOp, "Invalid operation at current state");
    dropSocket();
    ++generation_;
    // These flags are normally cleared by the queued events, which the new generation drops. Left
    // true, they would silence every DataArrival, Close or Error of the new connection.
    dataPosted_ = false;
    endPosted_ = false;
    wasConnected_ = false;
    remoteHostIp_.clear();
    state_ = sckConnecting;

    socket_ = new QTcpSocket(this);
    socket_->setReadBufferSize(readBufferSize_);
    connect(socket_, &QTcpSocket::connected, this, &WinsockControl::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &WinsockControl::onReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, &WinsockControl::onSocketError);
    connect(socket_, &QTcpSocket::disconnected, this, &WinsockControl::onDisconnected);

    // A port the system cannot connect to fails like any other attempt: with
    // an Error event, so the caller's error handling and retries run as usual.
    if (remotePort_ < 1 || remotePort_ > 65535 || localPort_ < 0 || localPort_ > 65535) {
        // The failure is only queued: Connect returns no error, and the state stays sckConnecting
        // until the Error event runs.
        fail(errorOf(QAbstractSocket::SocketAddressNotAvailableError, true));
        return {};
    }
    // The range check above keeps the cast to 16 bits exact; without it port 70000 would turn into
    // 4464.
    if (localPort_ != 0 && !socket_->bind(QHostAddress::Any, quint16(localPort_))) {
        fail(errorOf(socket_->error(), true));
        return {};
    }
    // A host that NetReach does not allow is reported as not found (11001), and no lookup is
    // started.
    if (!NetReach::allows(remoteHost_, "socket")) {
        fail(errorOf(QAbstractSocket::HostNotFoundError, true));
        return {};
    }
    socket_->connectToHost(remoteHost_.trimmed(), quint16(remotePort_));
    return {};
}

ControlError WinsockControl::Accept(WinsockListener &listener, qintptr requestID)
{
    if (state_ != sckClosed)
        return make(sckInvalidOp, "Invalid operation at current state");
    // Taken only after the state check, so a refused Accept leaves the request pending. From here
    // on the descriptor belongs to this object.
    const qintptr descriptor = listener.takeRequest(requestID);
    if (descriptor < 0)
        return make(sckBadState,
                    "Wrong protocol or connection state for the requested transaction or request");
    dropSocket();
    ++generation_;
    dataPosted_ = false;
    endPosted_ = false;
    socket_ = new QTcpSocket(this);
    socket_->setReadBufferSize(readBufferSize_);
    connect(socket_, &QTcpSocket::readyRead, this, &WinsockControl::onReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, &WinsockControl::onSocketError);
    connect(socket_, &QTcpSocket::disconnected, this, &WinsockControl::onDisconnected);
    if (!socket_->setSocketDescriptor(descriptor)) {
        // The socket did not adopt the descriptor and the listener no longer lists it, so it has
        // to be closed here or it would leak.
        dropSocket();
        ::close(int(descriptor));
        return make(sckConnectAborted, "Connection is aborted due to timeout or other failure");
    }
    // An accepted socket never emits connected, so what onConnected would record is set here, and
    // no ConnectEvent follows.
    wasConnected_ = true;
    state_ = sckConnected;
    const QHostAddress peer = socket_->peerAddress();
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    remoteHostIp_ = isV4 ? QHostAddress(v4).toString() : peer.toString();
    remotePort_ = socket_->peerPort();
    // Bytes that came with the connection raise their event as usual.
    if (socket_->bytesAvailable() > 0)
        onReadyRead();
    return {};
}

void WinsockControl::Close()
{
    // Events already queued for the old connection now carry an outdated number and will not be
    // delivered.
    ++generation_;
    dataPosted_ = false;
    endPosted_ = false;
    dropSocket();
    state_ = sckClosed;
}

ControlError WinsockControl::SendData(const QByteArray &bytes)
{
    // The state turns sckConnected only when ConnectEvent is delivered, so sending is refused
    // until then even if the TCP connection is already up.
    if (state_ != sckConnected || !socket_)
        return make(sckBadState,
                    "Wrong protocol or connection state for the requested transaction or request");
    if (socket_->write(bytes) != bytes.size())
        return errorOf(socket_->error(), false);
    socket_->flush(); // on its way now, whatever the caller does next
    return {};
}

qint64 WinsockControl::BytesToSend() const
{
    return socket_ ? socket_->bytesToWrite() : 0;
}

ControlError WinsockControl::SendData(const QString &text)
{
    return SendData(Cp1252::encode(text));
}

QByteArray WinsockControl::GetData()
{
    if (!socket_)
        return {};
    // Sized once for all that waits: a read of unknown length grows its
    // buffer step by step, copying it each time, and a flood reads tens of
    // kilobytes at once.
    const qint64 waiting = socket_->bytesAvailable();
    if (waiting <= 0)
        return socket_->readAll();
    QByteArray out(waiting, Qt::Uninitialized);
    const qint64 got = socket_->read(out.data(), waiting);
    // A failed read returns -1, which becomes an empty result here; a short read drops the
    // uninitialized tail.
    out.resize(std::max<qint64>(0, got));
    return out;
}

void WinsockControl::setReadBufferSize(qint64 bytes)
{
    // Negative sizes count as 0, no limit. The value is kept so that the next socket gets it too.
    readBufferSize_ = std::max<qint64>(0, bytes);
    if (socket_)
        socket_->setReadBufferSize(readBufferSize_);
}

qint64 WinsockControl::BytesReceived() const
{
    return socket_ ? socket_->bytesAvailable() : 0;
}

void WinsockControl::post(std::function<void()> event)
{
    // The number is captured now and compared on delivery. If connection 1 queues an event and
    // Close raises generation_ to 2, the event finds 1 against 2 and does nothing.
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, event = std::move(event)] {
            if (generation == generation_)
                event();
        },
        Qt::QueuedConnection);
}

void WinsockControl::onConnected()
{
    wasConnected_ = true;
    const QHostAddress peer = socket_->peerAddress();
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    // An IPv4 peer reported in IPv6-mapped form is still written as a dotted address.
    remoteHostIp_ = isV4 ? QHostAddress(v4).toString() : peer.toString();
    // Queued before any later arrival or ending, so ConnectEvent comes first.
    post([this] {
        state_ = sckConnected;
        Q_EMIT ConnectEvent();
    });
}

void WinsockControl::onReadyRead()
{
    // Arrivals before the event is delivered join it; the flag drops before
    // the handler runs, so bytes that come during the handler raise a new one.
    if (dataPosted_)
        return;
    dataPosted_ = true;
    post([this] {
        dataPosted_ = false;
        // Counted on delivery, not on arrival: 100 bytes followed by 50 before the event runs give
        // one DataArrival(150). If everything was read meanwhile, no event is raised.
        const qint64 waiting = BytesReceived();
        if (waiting > 0)
            Q_EMIT DataArrival(waiting);
    });
}

void WinsockControl::onSocketError(QAbstractSocket::SocketError error)
{
    // Once connected, the peer's closing is a normal end and gives a CloseEvent; before that it is
    // an Error.
    if (error == QAbstractSocket::RemoteHostClosedError && wasConnected_) {
        onDisconnected();
        return;
    }
    fail(errorOf(error, !wasConnected_));
}

void WinsockControl::onDisconnected()
{
    // The first ending wins. A reset connection signals an error and then disconnected, and the
    // handlers see only the Error event.
    if (endPosted_)
        return;
    endPosted_ = true;
    post([this] {
        state_ = sckClosing;
        Q_EMIT CloseEvent();
    });
}

void WinsockControl::fail(const ControlError &error)
{
    if (endPosted_)
        return;
    endPosted_ = true;
    post([this, error] {
        state_ = sckError;
        Q_EMIT Error(error.Number, error.Description);
    });
}

void WinsockControl::dropSocket()
{
    if (!socket_)
        return;
    QTcpSocket *old = socket_;
    // Cleared first, so that nothing reached from the calls below finds a socket that is going
    // away.
    socket_ = nullptr;
    // Must come before abort, whose disconnected signal would otherwise queue a CloseEvent for a
    // socket closed on purpose.
    QObject::disconnect(old, nullptr, this, nullptr);
    // abort discards unsent data, so what the system will take at once is handed over first.
    if (old->state() == QAbstractSocket::ConnectedState && old->bytesToWrite() > 0)
        old->flush();
    old->abort();
    // Not deleted directly, because the call may come from within one of the socket's own signals.
    old->deleteLater();
}
