#pragma once
#include "updates/versionreply.h"
#include <QObject>
#include <QString>

class Program;
class QTcpSocket;

// One short dialogue with the version server over TCP: request token,
// greeting, the status report, the reply, "Bye". Each arriving text is
// handled by itself; the socket closes after the reply (or a refused one).
// The status report is the updates module's, built when the greeting arrives.
class VersionCheck : public QObject
{
    Q_OBJECT
public:
    explicit VersionCheck(Program &program, QObject *parent = nullptr);
    ~VersionCheck() override;

    // Closes any dialogue under way and connects.
    void start(const QString &host, quint16 port);
    void close();
    bool active() const;

    // A received text longer than this is cut (a server never needs more).
    static constexpr qint64 kMaxText = 16 * 1024;

Q_SIGNALS:
    // Every text that arrives, for the raw monitor pane.
    void received(const QString &text);
    // The report went out; peerAddress is the server's numeric address.
    void reportSent(const QString &peerAddress);
    // A reply arrived (refused ones too); the socket is closed afterwards.
    void replied(const QString &text);
    void failed(const QString &why);

private:
    void onConnected();
    void onReadyRead();
    void sendText(const QString &text);

    Program &program_;
    QTcpSocket *socket_ = nullptr;
};
