#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small web site on 127.0.0.1 for the program's web views: each path has
// its own page (text/html unless told), any other path is 404, and every
// request is recorded with its header lines.
//
//   PageServer site;
//   site.page("/a.htm", "<a href='/b.htm'>next</a>");
//   view.navigate(site.url("/a.htm"));
class PageServer : public QObject
{
    Q_OBJECT
public:
    explicit PageServer(QObject *parent = nullptr);
    ~PageServer() override;

    struct Request
    {
        QString path;
        QList<QByteArray> headers; // "Name: value", as sent
        bool hasHeader(const QByteArray &line) const;
    };

    void page(const QString &path, const QByteArray &body, const QByteArray &type = "text/html; charset=utf-8");
    // "http://127.0.0.1:PORT" and a page's address on it.
    QString base() const;
    QString url(const QString &path) const { return base() + path; }
    const QList<Request> &requests() const { return requests_; }
    int requestsFor(const QString &path) const;

    // An address on this machine where nothing listens.
    static QString deadUrl(const QString &path);

private:
    void onData(QTcpSocket *client);

    struct Page
    {
        QByteArray body, type;
    };
    QTcpServer *server_ = nullptr;
    QHash<QString, Page> pages_;
    QList<Request> requests_;
};

// The settings record that makes the weather page's club page one of site's
// pages ("/orlac/"), so a program that shows that page stays on this machine.
QByteArray clubPageRecord(PageServer &site);
