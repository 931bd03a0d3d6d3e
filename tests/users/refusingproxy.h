#pragma once
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>

// While it lives, every web fetch of the program goes to a proxy on a
// loopback port that nobody listens on: look-ups of real call-book sites
// fail at once and never leave the machine.
struct RefusingProxy
{
    RefusingProxy()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    }
    ~RefusingProxy() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }
};
