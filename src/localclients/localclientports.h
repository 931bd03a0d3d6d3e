#pragma once
#include <QObject>
#include <QString>

class Program;
class QTcpServer;

// The local-client services the communications window starts: the logger
// server's listening socket, the DDE link to VQLog, and the radio port.
// Each does the least its callers rely on until the local-clients subsystem
// grows around it: the server listens and shows its port, the radio port
// opens and closes.
class LocalClientPorts : public QObject
{
    Q_OBJECT
public:
    explicit LocalClientPorts(Program &program);
    ~LocalClientPorts() override;

    // Listens on the port (loopback only) unless it already listens there;
    // shows "Listening on Port " and the port in lblTech(3). A port that
    // cannot be opened is shown there too.
    void EnableLogger(int port);
    // Closes the logger server and its client sockets.
    void CloseWinsocksIn();
    bool loggerListening() const;
    int loggerPort() const;

    // The DDE link to VQLog. There is no DDE here: the link is only noted.
    void VQLogSetup();
    bool VQLogLinked = false;

    // 1: opens the radio's port MSComm4 on K3Port at "38400,n,8,1" and sets
    // RadioPortEnabled to 1 (only when it opened); any other mode closes it
    // and clears RadioPortEnabled.
    void K3Setup(int mode);

private:
    Program &program_;
    QTcpServer *server_ = nullptr;
};
