/*
 * Runs one GET through a chain of Qt signals. get() creates the reply and arms a silence timer;
 * each readyRead adds a piece to body_ and arms it again. A finished reply, the time-out, abort()
 * and an oversized body all lead to end(), which drops the reply and then emits finished. A set
 * reply_ marks a fetch as running, and the slots do nothing without it.
 */
#include "platform/httpfetch.h"
#include "platform/netreach.h"
#include "platform/vbtimer.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cmath>
#include <utility>

HttpFetch::HttpFetch(QObject *parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), timeout_(new QTimer(this))
{
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, &HttpFetch::onTimeout);
}

HttpFetch::~HttpFetch()
{
    if (reply_) {
        // Aborting makes the reply emit finished at once, which must not reach an object being
        // destroyed.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

bool HttpFetch::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

bool HttpFetch::get(const QUrl &url, const QByteArray &userAgent)
{
    if (reply_ || !isFetchable(url) || !NetReach::allows(url, "web fetch"))
        return false;
    QNetworkRequest request(url);
    if (!userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         sameOrigin_ ? QNetworkRequest::SameOriginRedirectPolicy
                                     : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    body_.clear();
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpFetch::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &HttpFetch::onFinished);
    armTimeout();
    return true;
}

void HttpFetch::abort()
{
    if (reply_)
        fail(QStringLiteral("Aborted"));
}

void HttpFetch::armTimeout()
{
    const double scaled = timeoutMs_ * VbTimer::timeScale();
    // The floor of 1 ms matters for small scales: 30 ms at a scale of 0.01 is 0.3, which rounds to
    // 0.
    timeout_->start(std::max(1, int(std::lround(scaled))));
}

void HttpFetch::onReadyRead()
{
    if (!reply_)
        return;
    const QByteArray piece = reply_->readAll();
    // Tested before the append, so body_ never outgrows the limit; a body of exactly maxBytes_
    // passes.
    if (body_.size() + piece.size() > maxBytes_) {
        fail(QStringLiteral("Reply larger than %1 bytes").arg(maxBytes_));
        return;
    }
    body_ += piece;
    armTimeout();
    Q_EMIT progress(body_.size());
}

void HttpFetch::onFinished()
{
    if (!reply_)
        return;
    // Bytes may still be unread when finished arrives.
    onReadyRead();
    if (!reply_)
        return; // the last piece went over the limit
    Result r;
    r.httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError) {
        r.error = reply_->errorString();
    } else if (r.httpStatus < 200 || r.httpStatus > 299) {
        // Qt reports statuses such as 404 as errors itself; this catches the rest outside 2xx,
        // such as 304.
        r.error = QStringLiteral("HTTP status %1").arg(r.httpStatus);
    } else {
        r.ok = true;
        r.body = std::exchange(body_, QByteArray());
    }
    end(std::move(r));
}

void HttpFetch::onTimeout()
{
    if (reply_)
        fail(QStringLiteral("Timed out"));
}

void HttpFetch::fail(const QString &why)
{
    Result r;
    if (reply_)
        r.httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.error = why;
    end(std::move(r));
}

void HttpFetch::end(Result result)
{
    timeout_->stop();
    if (QNetworkReply *reply = reply_.data()) {
        reply_ = nullptr;
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    body_.clear();
    // Emitted last: a handler may call get() at once, and its new reply and timer must not be torn
    // down here.
    Q_EMIT finished(result);
}
