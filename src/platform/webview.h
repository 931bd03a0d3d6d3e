#pragma once
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QVariant;
namespace WebEngineApi {
class Pane;
}

// The program's embedded browser view. Each of the program's page panes is
// one of these; the web engine behind it is only started when a page is
// first loaded into it, so a run that shows no page starts no engine.
//
// What a page may do is held tight, because the pages come from outside:
// only http and https addresses are ever loaded (the first load, links,
// redirects, frames and new-window requests alike; a new window opens in
// this same view), downloads are refused, plugins are off, file choosers
// and every permission request (camera, microphone, location,
// notifications, screen capture, full screen) are refused, and script
// dialogs are silent. All views share one program profile that keeps its
// HTTP cache and cookies in memory only, so nothing is written to disk.
//
// The engine is a module of its own, loaded with the first page shown. One
// that cannot start leaves the program running: the view says why.
class WebView : public QWidget
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // An absolute http or https address with a host.
    static bool isWebUrl(const QUrl &url);

    // Loads the address; false (and nothing loaded) when it is no web
    // address. fresh: the page is fetched from the server, not the cache.
    // A view that waits until shown (waitUntilShown) keeps the address and
    // loads it when it first appears on the screen.
    bool navigate(const QUrl &url, bool fresh = false);
    void back();
    void forward();
    void reload();
    // Stops loading; a load still waiting for the view to be shown is
    // dropped.
    void stop();
    bool canGoBack() const;
    bool canGoForward() const;
    // The page's address now (the one waiting to load while none is shown).
    QUrl url() const;

    // A pane that is not on the screen need not start the engine: its page
    // is loaded when the pane is first shown.
    void setWaitUntilShown(bool on) { waitUntilShown_ = on; }
    // True once the engine's view exists (a page was loaded into it).
    bool engineStarted() const { return pane_ != nullptr; }
    // The engine's view, for tests that read the page or press on it;
    // nullptr before the first load.
    QWidget *engineView() const;
    // Why the engine could not start, as the view shows it (empty while
    // nothing failed).
    QString engineFailure() const;

    // The page's text, handed to done when the page has given it (empty
    // when no page is loaded).
    void pageText(std::function<void(const QString &)> done) const;
    // The page's title, and a script's result on it (null with no page).
    QString title() const;
    void runScript(const QString &script, std::function<void(const QVariant &)> done) const;

    // Where the engine's profile would keep downloads (it refuses them);
    // starts the engine.
    static QString engineDownloadFolder();
    // A process that must never start the engine (the fuzz harness) turns
    // it off: views then keep the address asked for and load nothing.
    static void setEngineAllowed(bool on);

Q_SIGNALS:
    // A navigation began or the page's address changed (a redirect, a link,
    // an anchor).
    void NavigateComplete2(const QString &url);
    // The page has loaded: DownloadComplete, then DocumentComplete.
    void DownloadComplete();
    void DocumentComplete(const QString &url);
    // The page could not be loaded.
    void NavigateError(const QString &url);

protected:
    void showEvent(QShowEvent *event) override;

private:
    WebEngineApi::Pane *engine();
    void load(const QUrl &url, bool fresh);
    void finishStop();

    WebEngineApi::Pane *pane_ = nullptr;
    QLabel *failure_ = nullptr;
    bool waitUntilShown_ = false;
    QUrl waiting_;
    // A page off this machine that a confined run does not load (its address
    // is the one shown).
    QUrl held_;
    int heldLoads_ = 0;
    bool waitingFresh_ = false;
    // A page is loading; a stop of it has not ended yet, and the load that
    // waits for that.
    bool loading_ = false;
    bool stopping_ = false;
    QUrl afterStop_;
    bool afterStopFresh_ = false;
};
