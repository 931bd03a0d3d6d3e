#include "platform/webview.h"
#include "platform/netreach.h"
#include "platform/urlopener.h"
#include "platform/webengineapi.h"
#include "platform/webengineloader.h"
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVariant>
#include <QVBoxLayout>
#include <utility>

namespace {
bool engineAllowed = true;

// A page goes only to the web, and only where the program may reach now.
bool webAddress(const QUrl &url) { return WebView::isWebUrl(url) && NetReach::reachable(url); }
}

void WebView::setEngineAllowed(bool on) { engineAllowed = on; }

bool WebView::isWebUrl(const QUrl &url)
{
    // The same rule as for the desktop's browser.
    return UrlOpener::isWebUrl(url);
}

QString WebView::engineDownloadFolder()
{
    const WebEngineLoader::Result &r = WebEngineLoader::engine();
    return r.engine ? r.engine->downloadFolder() : QString();
}

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView()
{
    // The view goes before its page, the page before the profile.
    delete pane_;
}

QWidget *WebView::engineView() const { return pane_ ? pane_->widget() : nullptr; }

QString WebView::engineFailure() const { return failure_ ? failure_->text() : QString(); }

WebEngineApi::Pane *WebView::engine()
{
    if (pane_ || failure_)
        return pane_;
    const WebEngineLoader::Result &r = WebEngineLoader::engine();
    if (!r.engine) {
        // The pane says why there is no page, where the page would be.
        failure_ = new QLabel(r.failure, this);
        failure_->setObjectName(QStringLiteral("lblWebFailure"));
        failure_->setWordWrap(true);
        failure_->setAlignment(Qt::AlignCenter);
        failure_->setTextFormat(Qt::PlainText);
        layout()->addWidget(failure_);
        return nullptr;
    }
    using WebEngineApi::LoadStatus;
    WebEngineApi::PaneEvents events;
    events.loading = [this](LoadStatus status, const QUrl &at) {
        const QString url = at.toString();
        loading_ = status == LoadStatus::Started;
        if (!loading_)
            finishStop();
        switch (status) {
        case LoadStatus::Started: Q_EMIT NavigateComplete2(url); break;
        case LoadStatus::Succeeded:
            Q_EMIT DownloadComplete();
            Q_EMIT DocumentComplete(url);
            break;
        case LoadStatus::Failed: Q_EMIT NavigateError(url); break;
        case LoadStatus::Stopped: break;
        }
    };
    events.urlChanged = [this](const QUrl &url) {
        if (!url.isEmpty())
            Q_EMIT NavigateComplete2(url.toString());
    };
    events.newWindow = [this](const QUrl &url) { navigate(url); };
    pane_ = r.engine->createPane(this, std::move(events), webAddress);
    layout()->addWidget(pane_->widget());
    return pane_;
}

void WebView::load(const QUrl &url, bool fresh)
{
    // A load asked for while a stopped one is still winding down would be
    // swept away with it: it waits until the stop has ended (or a moment
    // has passed without a word from the engine).
    if (stopping_) {
        afterStop_ = url;
        afterStopFresh_ = fresh;
        QTimer::singleShot(500, this, [this] { finishStop(); });
        return;
    }
    if (!NetReach::reachable(url)) {
        // As a page that cannot be reached: the navigation begins (the
        // view takes its address) and fails.
        const int load = ++heldLoads_;
        QTimer::singleShot(0, this, [this, url, load] {
            if (load != heldLoads_)
                return;
            held_ = url;
            Q_EMIT NavigateComplete2(url.toString());
            Q_EMIT NavigateError(url.toString());
        });
        return;
    }
    ++heldLoads_;
    held_.clear();
    if (WebEngineApi::Pane *pane = engine()) {
        pane->load(url, fresh);
        return;
    }
    // No engine: the view says why in place of the page (no page failed,
    // so its window does not put it away), and keeps the address.
    waiting_ = url;
}

bool WebView::navigate(const QUrl &url, bool fresh)
{
    if (!isWebUrl(url))
        return false;
    if (!pane_ && (!engineAllowed || (waitUntilShown_ && !isVisible()))) {
        waiting_ = url;
        waitingFresh_ = fresh;
        return true;
    }
    waiting_.clear();
    load(url, fresh);
    return true;
}

void WebView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (waiting_.isEmpty() || !engineAllowed || failure_)
        return;
    const QUrl url = std::exchange(waiting_, QUrl());
    load(url, waitingFresh_);
}

void WebView::back()
{
    if (pane_)
        pane_->back();
}

void WebView::forward()
{
    if (pane_)
        pane_->forward();
}

void WebView::reload()
{
    if (pane_)
        pane_->reload();
}

void WebView::stop()
{
    waiting_.clear();
    afterStop_.clear();
    if (!pane_)
        return;
    stopping_ = loading_;
    pane_->stop();
}

void WebView::finishStop()
{
    if (!stopping_)
        return;
    stopping_ = false;
    if (afterStop_.isEmpty())
        return;
    const QUrl url = std::exchange(afterStop_, QUrl());
    load(url, afterStopFresh_);
}

bool WebView::canGoBack() const { return pane_ && pane_->canGoBack(); }
bool WebView::canGoForward() const { return pane_ && pane_->canGoForward(); }

QUrl WebView::url() const
{
    if (!held_.isEmpty())
        return held_;
    return pane_ ? pane_->url() : waiting_;
}

QString WebView::title() const { return pane_ ? pane_->title() : QString(); }

void WebView::pageText(std::function<void(const QString &)> done) const
{
    if (!pane_) {
        done(QString());
        return;
    }
    pane_->pageText(std::move(done));
}

void WebView::runScript(const QString &script, std::function<void(const QVariant &)> done) const
{
    if (!pane_) {
        done(QVariant());
        return;
    }
    pane_->runScript(script, std::move(done));
}
