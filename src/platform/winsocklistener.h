#pragma once
#include "platform/controlerror.h"
#include <QList>
#include <QHostAddress>
#include <QObject>

class QTcpServer;

// The listening element of a socket control array: a local port, Listen and
// Close, a state number (0 closed, 2 listening) and a ConnectionRequest event
// for each client that knocks. A request is taken by WinsockControl::Accept
// on another element; a request nobody accepts is refused when its event
// handler has returned.
//
// The event is delivered from the event loop, never from inside the socket
// layer, so a handler may run nested waits.
class WinsockListener : public QObject
{
    Q_OBJECT
public:
    enum StateValue { sckClosed = 0, sckListening = 2 };

    explicit WinsockListener(QObject *parent = nullptr);
    ~WinsockListener() override;

    // The port to listen on; while listening, the port in use.
    int LocalPort() const;
    void setLocalPort(int port) { localPort_ = port; }
    int State() const;
    // Where it listens: the loopback or the any address; null while closed.
    QHostAddress listeningAddress() const;

    // Listens on the loopback address, or on every address of the machine
    // when openToNetwork is set. Port in use: 10048; a port out of range or
    // an address the system refuses: 10049.
    ControlError Listen(bool openToNetwork = false);
    // Stops listening; requests not yet delivered are refused.
    void Close();

    // Hands a request's connection over (once); -1 when it is not pending.
    qintptr takeRequest(qintptr requestID);

Q_SIGNALS:
    void ConnectionRequest(qintptr requestID);

private:
    void onIncoming(qintptr descriptor);
    void refuse(qintptr descriptor);

    QTcpServer *server_ = nullptr;
    int localPort_ = 0;
    QList<qintptr> pending_;
};
