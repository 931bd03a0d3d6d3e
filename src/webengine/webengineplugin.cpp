// The web engine module: Qt WebEngine behind the program's WebEngineApi.
// The program loads it on demand; see platform/webengineapi.h.
#include "platform/webengineapi.h"
#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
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

namespace {

using namespace WebEngineApi;

// A page that only goes to web addresses and never asks the user anything.
class WebPage : public QWebEnginePage
{
public:
    WebPage(QWebEngineProfile &profile, QObject *parent, bool (*isWebUrl)(const QUrl &))
        : QWebEnginePage(&profile, parent), isWebUrl_(isWebUrl)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Frames may hold inline documents of their own page; nothing else
        // but the web is ever navigated to.
        if (!isMainFrame && url.scheme() == QLatin1String("about"))
            return true;
        return isWebUrl_(url);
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

private:
    bool (*isWebUrl_)(const QUrl &);
};

QWebEngineProfile &programProfile()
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

class EnginePane : public Pane
{
public:
    EnginePane(QWidget *parent, PaneEvents events, bool (*isWebUrl)(const QUrl &))
        : events_(std::move(events))
    {
        view_ = new QWebEngineView(parent);
        page_ = new WebPage(programProfile(), view_, isWebUrl);
        WebPage *page = page_;
        QObject::connect(page, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo &info) {
            LoadStatus status = LoadStatus::Stopped;
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus: status = LoadStatus::Started; break;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                status = info.isErrorPage() ? LoadStatus::Failed : LoadStatus::Succeeded;
                break;
            case QWebEngineLoadingInfo::LoadFailedStatus: status = LoadStatus::Failed; break;
            case QWebEngineLoadingInfo::LoadStoppedStatus: status = LoadStatus::Stopped; break;
            }
            if (events_.loading)
                events_.loading(status, info.url());
        });
        QObject::connect(page, &QWebEnginePage::urlChanged, view_, [this](const QUrl &url) {
            if (events_.urlChanged)
                events_.urlChanged(url);
        });
        QObject::connect(page, &QWebEnginePage::newWindowRequested, view_,
                         [this](QWebEngineNewWindowRequest &request) {
                             if (events_.newWindow)
                                 events_.newWindow(request.requestedUrl());
                         });
        QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                         [page](const QUrl &origin, QWebEnginePage::Feature feature) {
                             page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                         });
        QObject::connect(page, &QWebEnginePage::fullScreenRequested, page,
                         [](QWebEngineFullScreenRequest request) { request.reject(); });
        QObject::connect(page, &QWebEnginePage::fileSystemAccessRequested, page,
                         [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        QObject::connect(page, &QWebEnginePage::registerProtocolHandlerRequested, page,
                         [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        QObject::connect(page, &QWebEnginePage::selectClientCertificate, page,
                         [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
        view_->setPage(page);
        // Its own menu would offer to save the page or open links elsewhere.
        view_->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // The view goes before its page (its child), the page before the
    // profile; a view its parent already took is gone with its page.
    ~EnginePane() override { delete view_.data(); }

    QWidget *widget() override { return view_; }
    void load(const QUrl &url, bool fresh) override
    {
        if (!fresh) {
            view_->load(url);
            return;
        }
        QWebEngineHttpRequest request(url);
        request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        view_->page()->load(request);
    }
    void back() override { view_->back(); }
    void forward() override { view_->forward(); }
    void reload() override { view_->reload(); }
    void stop() override { view_->stop(); }
    bool canGoBack() const override { return view_->history()->canGoBack(); }
    bool canGoForward() const override { return view_->history()->canGoForward(); }
    QUrl url() const override { return view_->url(); }
    QString title() const override { return view_->title(); }
    void pageText(std::function<void(const QString &)> done) const override
    {
        view_->page()->toPlainText([done = std::move(done)](const QString &text) { done(text); });
    }
    void runScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        view_->page()->runJavaScript(script, [done = std::move(done)](const QVariant &v) { done(v); });
    }

private:
    PaneEvents events_;
    QPointer<QWebEngineView> view_;
    WebPage *page_ = nullptr;
};

class QtEngine : public Engine
{
public:
    Pane *createPane(QWidget *parent, PaneEvents events, bool (*isWebUrl)(const QUrl &)) override
    {
        return new EnginePane(parent, std::move(events), isWebUrl);
    }
    QString downloadFolder() const override { return programProfile().downloadPath(); }
};

}

extern "C" Q_DECL_EXPORT WebEngineApi::Engine *velmoraWebEngine()
{
    // The views draw through Qt Quick on OpenGL, which the engine shares
    // its textures with.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    static QtEngine engine;
    return &engine;
}
