#pragma once
#include "platform/controlerror.h"
#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;
class WinsockListener;

// A TCP client socket with the classic socket control's behaviour: a state
// number, an asynchronous Connect that answers with a Connect or an Error
// event, a DataArrival event for each arrival of new bytes, a Close event when
// the peer closes, and Winsock error numbers with their texts.
//
// Every event is delivered from the event loop, never from inside the
// operation that caused it, so a handler may close, connect again or run a
// nested event loop freely. The state a handler reads is the state its event
// announces; events of a connection that was closed meanwhile are dropped.
class WinsockControl : public QObject
{
    Q_OBJECT
public:
    // State values the program tests.
    enum StateValue {
        sckClosed = 0,
        sckConnecting = 6, // also while the host name is being looked up
        sckConnected = 7,
        sckClosing = 8, // the peer closed; Close() brings it to sckClosed
        sckError = 9,
    };

    // Error numbers reported by Error events and by failing operations.
    enum ErrorNumber {
        sckAccess = 10013,
        sckAddressInUse = 10048,
        sckAddressNotAvailable = 10049,
        sckNetworkUnreachable = 10051,
        sckConnectAborted = 10053,
        sckConnectionReset = 10054,
        sckNoBufferSpace = 10055,
        sckTimedout = 10060,
        sckConnectionRefused = 10061,
        sckHostNotFound = 11001,
        sckBadState = 40006,
        sckInvalidOp = 40020,
    };

    explicit WinsockControl(QObject *parent = nullptr);
    ~WinsockControl() override;

    // Settable before a connect.
    QString RemoteHost() const { return remoteHost_; }
    void setRemoteHost(const QString &host) { remoteHost_ = host; }
    int RemotePort() const { return remotePort_; }
    void setRemotePort(int port) { remotePort_ = port; }
    // The local port of a live connection; before a connect, the port to bind
    // (0 = any).
    int LocalPort() const;
    void setLocalPort(int port) { localPort_ = port; }

    int State() const { return state_; }
    // Dotted address of the peer of the last connection that came up.
    QString RemoteHostIP() const { return remoteHostIp_; }

    // Starts connecting and returns at once: the state becomes sckConnecting,
    // then a ConnectEvent or an Error event follows. Refused with sckInvalidOp
    // unless the socket is closed.
    ControlError Connect();
    ControlError Connect(const QString &host, int port);
    // Takes a connection request of a listening element: the state becomes
    // sckConnected at once. Refused with sckInvalidOp unless the socket is
    // closed, and with sckBadState when the request is no longer pending.
    ControlError Accept(WinsockListener &listener, qintptr requestID);
    // Closes at once, in any state; no event of the old connection follows.
    // Data already queued for sending is handed to the system first.
    void Close();

    // Queues the whole text for sending. Refused with sckBadState unless
    // connected. Text goes out in the 8-bit code page.
    ControlError SendData(const QByteArray &bytes);
    ControlError SendData(const QString &text);
    // Takes every byte that has arrived and not been taken yet.
    QByteArray GetData();
    // The most bytes taken in from the system ahead of GetData (0: no
    // limit). With a limit, a peer that sends faster than the program reads
    // waits in the system's socket buffer (and, through it, at the sender),
    // and each DataArrival event brings at most that many bytes, so a flood
    // is read in bounded steps with the event loop running between them.
    void setReadBufferSize(qint64 bytes);
    qint64 readBufferSize() const { return readBufferSize_; }
    qint64 BytesReceived() const;
    // Bytes queued by SendData that the system has not taken yet: what a
    // peer that stops reading leaves waiting here.
    qint64 BytesToSend() const;

    // The classic number and text of a socket error. whileConnecting tells a
    // network failure before the connection came up from one after it.
    static ControlError errorOf(QAbstractSocket::SocketError error, bool whileConnecting);

Q_SIGNALS:
    void ConnectEvent();
    // Raised when new bytes have arrived; bytesTotal is the number waiting.
    // Bytes left unread wait for the next arrival.
    void DataArrival(qint64 bytesTotal);
    void CloseEvent();
    void Error(int Number, const QString &Description);

private:
    void post(std::function<void()> event);
    void onConnected();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void fail(const ControlError &error);
    void dropSocket();

    QTcpSocket *socket_ = nullptr;
    QString remoteHost_;
    int remotePort_ = 0;
    int localPort_ = 0;
    qint64 readBufferSize_ = 0;
    int state_ = sckClosed;
    QString remoteHostIp_;
    quint64 generation_ = 0; // bumped by Connect and Close
    bool dataPosted_ = false;
    bool endPosted_ = false; // a Close or Error event of this connection is on its way
    bool wasConnected_ = false;
};
