#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QNetworkReply>

class QNetworkAccessManager;
class QTimer;

// One HTTP GET at a time, asynchronous: the event loop keeps running while
// the body arrives. Reports progress as the bytes come in and ends with
// finished() exactly once per started fetch. Only http and https addresses
// are fetched; a body larger than the limit, an HTTP error status or a
// silence longer than the time-out ends the fetch as a failure.
class HttpFetch : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        bool ok = false;
        int httpStatus = 0;   // 0 when no reply status arrived
        QString error;        // why it failed ("" when ok)
        QByteArray body;      // what arrived (complete only when ok)
    };

    explicit HttpFetch(QObject *parent = nullptr);
    ~HttpFetch() override;

    // Starts a fetch; false (and no finished()) when one is running or the
    // address is no http/https URL.
    bool get(const QUrl &url, const QByteArray &userAgent = QByteArray());
    bool busy() const { return reply_ != nullptr; }
    void abort();

    // The fetch fails when no byte arrives for this long (milliseconds;
    // shortened by the timer time scale of the tests).
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }
    // The largest body accepted.
    void setMaxBytes(qint64 bytes) { maxBytes_ = bytes; }
    qint64 maxBytes() const { return maxBytes_; }
    // Redirects stay on the address's own scheme, host and port (for a file
    // that must come from the site it names); off, any redirect that is no
    // less safe is followed.
    void setSameOriginRedirects(bool on) { sameOrigin_ = on; }

    static bool isFetchable(const QUrl &url);

Q_SIGNALS:
    void progress(qint64 received);
    void finished(const HttpFetch::Result &result);

private:
    void onReadyRead();
    void onFinished();
    void onTimeout();
    void fail(const QString &why);
    void end(Result result);
    void armTimeout();

    QNetworkAccessManager *manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QTimer *timeout_ = nullptr;
    QByteArray body_;
    int timeoutMs_ = 30000;
    qint64 maxBytes_ = 4 * 1024 * 1024;
    bool sameOrigin_ = false;
};
