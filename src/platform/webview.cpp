#include "platform/webview.h"
#include "platform/netreach.h"
#include "platform/urlopener.h"
#include <QCoreApplication>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

// A page that only goes to web addresses and never asks the user anything.
class WebPage : public QWebEnginePage
{
public:
    WebPage(QWebEngineProfile &profile, QObject *parent) : QWebEnginePage(&profile, parent) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Frames may hold inline documents of their own page; nothing else
        // but the web is ever navigated to.
        if (!isMainFrame && url.scheme() == QLatin1String("about"))
            return true;
        return WebView::isWebUrl(url) && NetReach::reachable(url);
    }
    // New windows open in this view (the view takes the request's address);
    // no second page is ever made.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    // No local file is ever offered to a page.
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    // Script dialogs are silent: nothing pops up over the program.
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

namespace {
bool engineAllowed = true;
}

void WebView::setEngineAllowed(bool on) { engineAllowed = on; }

bool WebView::isWebUrl(const QUrl &url)
{
    // The same rule as for the desktop's browser.
    return UrlOpener::isWebUrl(url);
}

QWebEngineProfile &WebView::programProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // A profile without a storage name is kept off the record: cache,
        // cookies and site data live in memory and end with the program.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setSpellCheckEnabled(false);
        QWebEngineSettings *s = profile->settings();
        using S = QWebEngineSettings;
        for (S::WebAttribute off : {S::PluginsEnabled, S::PdfViewerEnabled, S::LocalContentCanAccessFileUrls,
                                    S::LocalContentCanAccessRemoteUrls, S::JavascriptCanOpenWindows,
                                    S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
                                    S::FullScreenSupportEnabled, S::ScreenCaptureEnabled,
                                    S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins,
                                    S::AllowWindowActivationFromJavaScript, S::HyperlinkAuditingEnabled,
                                    S::DnsPrefetchEnabled, S::NavigateOnDropEnabled, S::WebGLEnabled})
            s->setAttribute(off, false);
        s->setAttribute(S::WebRTCPublicInterfacesOnly, true);
        s->setAttribute(S::PlaybackRequiresUserGesture, true);
        // Addresses of other kinds (mail, programs) are never handed to
        // the desktop.
        s->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
    }
    return *profile;
}

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView()
{
    // The view goes before its page, the page before the profile.
    delete view_;
    delete page_;
}

QWebEngineView &WebView::engine()
{
    if (view_)
        return *view_;
    page_ = new WebPage(programProfile(), this);
    WebPage *page = page_;
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        const QString url = info.url().toString();
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            loading_ = true;
        } else {
            loading_ = false;
            finishStop();
        }
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            Q_EMIT NavigateComplete2(url);
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (info.isErrorPage()) {
                Q_EMIT NavigateError(url);
                break;
            }
            Q_EMIT DownloadComplete();
            Q_EMIT DocumentComplete(url);
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            Q_EMIT NavigateError(url);
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            break;
        }
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (!url.isEmpty())
            Q_EMIT NavigateComplete2(url.toString());
    });
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { navigate(request.requestedUrl()); });
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [page](const QUrl &origin, QWebEnginePage::Feature feature) {
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(page, &QWebEnginePage::fullScreenRequested, page,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(page, &QWebEnginePage::fileSystemAccessRequested, page,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(page, &QWebEnginePage::registerProtocolHandlerRequested, page,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(page, &QWebEnginePage::selectClientCertificate, page,
            [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
    view_ = new QWebEngineView(this);
    view_->setPage(page);
    // Its own menu would offer to save the page or open links elsewhere.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    layout()->addWidget(view_);
    return *view_;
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
    QWebEngineView &v = engine();
    if (!fresh) {
        v.load(url);
        return;
    }
    QWebEngineHttpRequest request(url);
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    v.page()->load(request);
}

bool WebView::navigate(const QUrl &url, bool fresh)
{
    if (!isWebUrl(url))
        return false;
    if (!view_ && (!engineAllowed || (waitUntilShown_ && !isVisible()))) {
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
    if (waiting_.isEmpty() || !engineAllowed)
        return;
    const QUrl url = std::exchange(waiting_, QUrl());
    load(url, waitingFresh_);
}

void WebView::back()
{
    if (view_)
        view_->back();
}

void WebView::forward()
{
    if (view_)
        view_->forward();
}

void WebView::reload()
{
    if (view_)
        view_->reload();
}

void WebView::stop()
{
    waiting_.clear();
    afterStop_.clear();
    if (!view_)
        return;
    stopping_ = loading_;
    view_->stop();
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

bool WebView::canGoBack() const { return view_ && view_->history()->canGoBack(); }
bool WebView::canGoForward() const { return view_ && view_->history()->canGoForward(); }

QUrl WebView::url() const
{
    if (!held_.isEmpty())
        return held_;
    return view_ ? view_->url() : waiting_;
}

void WebView::pageText(std::function<void(const QString &)> done) const
{
    if (!view_) {
        done(QString());
        return;
    }
    view_->page()->toPlainText([done = std::move(done)](const QString &text) { done(text); });
}
