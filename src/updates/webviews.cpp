/*
 * Runs the page window from creation to delayed deletion and keeps the record of loaded pages.
 * Forgetting an address moves its key from the loaded record to the fresh set, the next navigation
 * uses that mark up, and a completed document puts the key back on record. The window is built
 * when a page is wanted, and its signals lead back into the handlers here, which show it, note a
 * failure or save its place. A closed window is parked in closed_ until the event loop deletes it,
 * so a new one can be built at once.
 */
#include "updates/webviews.h"
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "platform/webview.h"
#include "ui/form1.h"
#include "updates/frmweb2.h"
#include "updates/windowplacement.h"
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

WebViews::WebViews(Program &program) : program_(program) {}

WebViews::~WebViews()
{
    // A window closed a moment ago may still wait for its deletion: its
    // page must go before the program's web profile does.
    delete closed_.data();
    delete frmWeb2_.data();
}

QString WebViews::key(const QString &address)
{
    return QUrl(address.trimmed())
        .adjusted(QUrl::RemoveFragment | QUrl::StripTrailingSlash | QUrl::NormalizePathSegments)
        .toString(QUrl::FullyEncoded);
}

// Unlike key(), this keeps the fragment: two places in one page count as different addresses. An
// empty first address matches nothing, not even another empty one.
bool WebViews::sameAddress(const QString &a, const QString &b)
{
    const auto norm = [](const QString &x) {
        return QUrl(x.trimmed()).adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    };
    return !a.isEmpty() && norm(a) == norm(b);
}

int WebViews::OpenUrl(const QString &address)
{
    // Calls forget() and not ClearUrlCache(), so the main window's cache label stays as it is.
    forget(address);
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return UrlOpener::instance().open(url) ? OpenOk : OpenRefused;
}

bool WebViews::ClearUrlCache(const QString &address)
{
    if (!forget(address))
        return false;
    if (QLabel *l = program_.form1().lblCluster[2])
        l->setVisible(true);
    return true;
}

// Keeps loaded_ and loadedOrder_ in step: a key must leave both, or a later trim would count a
// page that is no longer on record. An address that is not on record gets no fresh mark.
bool WebViews::forget(const QString &address)
{
    const QString k = key(address);
    if (!loaded_.remove(k))
        return false;
    loadedOrder_.removeAll(k);
    fresh_.insert(k);
    return true;
}

bool WebViews::navigate(WebView &view, const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!WebView::isWebUrl(url))
        return false;
    // remove() reads and clears the mark in one step, so one ClearUrlCache buys one fresh load. An
    // address refused above keeps its mark.
    return view.navigate(url, fresh_.remove(key(address)));
}

void WebViews::watch(WebView &view)
{
    connect(&view, &WebView::DocumentComplete, this, [this](const QString &url) {
        const QString k = key(url);
        // A page already on record keeps its old place in loadedOrder_: the order is that of first
        // loading, not of last use.
        if (url.isEmpty() || loaded_.contains(k))
            return;
        loaded_.insert(k);
        loadedOrder_.append(k);
        // The 21st page pushes out the oldest. A page pushed out counts as never loaded, so
        // ClearUrlCache then returns false for it and sets no fresh mark.
        while (loadedOrder_.size() > MaxKeptPages)
            loaded_.remove(loadedOrder_.takeFirst());
    });
}

namespace {
constexpr int kLeastPageWidth = 9000, kLeastPageHeight = 7000; // twips
}

// Returns the open window or builds a new one, which is the case on first use and after each
// closing, since Form_QueryUnload clears frmWeb2_. The new window is left hidden;
// NavigateComplete2 shows it.
frmWeb2 &WebViews::loadWindow()
{
    if (!frmWeb2_) {
        frmWeb2_ = new frmWeb2();
        frmWeb2 &w = *frmWeb2_;
        const Settings &s = program_.core().settings;
        // The design's 5000 twips square holds no readable page: the window
        // opens at least large enough for one.
        WindowPlacement{s.WebLeft, s.WebTop, std::max(s.WebWidth, kLeastPageWidth),
                        std::max(s.WebHeight, kLeastPageHeight)}
            .applyTo(w);
        for (int i = 0; i < 2; ++i)
            connect(w.cmdWeb[i], &QPushButton::clicked, this, [this, i] { cmdWeb_Click(i); });
        connect(&w, &frmWeb2::closing, this, [this] { Form_QueryUnload(); });
        WebView *view = w.WebBrowser2;
        // Slots run in the order they were connected, so the record already holds the page when
        // this class's own DocumentComplete runs.
        watch(*view);
        connect(view, &WebView::NavigateComplete2, this, &WebViews::NavigateComplete2);
        connect(view, &WebView::DocumentComplete, this, &WebViews::DocumentComplete);
        connect(view, &WebView::NavigateError, this, &WebViews::NavigateError);
    }
    return *frmWeb2_;
}

void WebViews::ShowWebPage()
{
    // Must come before navigate(), which uses up the fresh mark set here; a page on record is thus
    // fetched anew each time it is asked for.
    ClearUrlCache(WebPageUrl);
    frmWeb2 &w = loadWindow();
    // An address that is no web page is never loaded: it counts as a
    // failed navigation.
    if (!navigate(*w.WebBrowser2, WebPageUrl))
        NavigateError(WebPageUrl);
}

// Ends the hourglass that openLookUp in the call-book code puts on the DX pane. All three
// navigation handlers call it first, before any early return, so that no outcome leaves the
// hourglass standing.
void WebViews::dxPointerArrow()
{
    if (RichTextPane *dx = program_.form1().RtbDx)
        dx->viewport()->unsetCursor();
}

void WebViews::NavigateComplete2(const QString &url)
{
    dxPointerArrow();
    // A closed window waiting for its deletion is still connected, so a late signal can arrive
    // when frmWeb2_ is already null.
    if (url.isEmpty() || !frmWeb2_)
        return;
    frmWeb2 &w = *frmWeb2_;
    if (w.isHidden())
        w.setVisible(true);
    w.setWindowState(w.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Only the page asked for brings the window to the front; a link followed inside it ends at
    // another address and does not take the focus.
    if (sameAddress(url, WebPageUrl)) {
        w.show();
        w.raise();
        w.activateWindow();
    }
    w.WebBrowser2->setVisible(true);
}

void WebViews::DocumentComplete(const QString &url)
{
    dxPointerArrow();
    if (frmWeb2_ && sameAddress(url, WebPageUrl))
        frmWeb2_->WebBrowser2->setVisible(true);
}

void WebViews::NavigateError(const QString &)
{
    dxPointerArrow();
    // "bad" equals no address a view reports for a web page, so later signals no longer match
    // until ShowWebPage is given a new address.
    WebPageUrl = QStringLiteral("bad");
}

void WebViews::cmdWeb_Click(int Index)
{
    if (!frmWeb2_)
        return;
    // A view without history simply does not move.
    if (Index == 0)
        frmWeb2_->WebBrowser2->back();
    else
        frmWeb2_->WebBrowser2->forward();
}

void WebViews::Form_QueryUnload()
{
    if (!frmWeb2_)
        return;
    frmWeb2 *w = frmWeb2_;
    // A minimized window has no useful place to keep, so the settings hold on to the earlier one.
    if (!(w->windowState() & Qt::WindowMinimized)) {
        Settings &s = program_.core().settings;
        const WindowPlacement p = WindowPlacement::of(*w);
        s.WebLeft = p.left;
        s.WebTop = p.top;
        s.WebWidth = p.width;
        s.WebHeight = p.height;
        program_.core().DelayedWriteCfg();
    }
    w->hide();
    w->WebBrowser2->stop();
    // Clearing the pointer makes windowLoaded() false at once and lets the next ShowWebPage build
    // a new window while this one still waits.
    frmWeb2_ = nullptr;
    // At most one closed window waits at a time. The one closing now is the sender of the signal
    // being handled, so it must not be deleted directly; deleteLater() puts that off until control
    // is back in the event loop.
    delete closed_.data();
    closed_ = w;
    w->deleteLater();
}

void WebViews::Web3_Click()
{
    if (program_.frmMsgLoaded()) {
        FrmMsg &msg = program_.frmMsg();
        if (msg.isVisible())
            msg.Command1_Click();
        program_.unloadFrmMsg();
    }
    openFromMenu(GroupPage);
}

void WebViews::openFromMenu(const QString &address)
{
    if (OpenUrl(address) == OpenOk)
        return;
    program_.prompter().ask(QStringLiteral("No web browser could be started for this page:\n\n") + address,
                            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Web Page"));
}

// Subtracting the border leaves the inner size, less 180 twips across and 600 down. An outer 9000
// by 7000 with an inner 8800 by 6600 gives left 90, top 400 / 2 + 295 = 495, width 8620 and height
// 6000. An inner width of 180 or less gives none.
std::optional<WebViews::Geometry> WebViews::browserGeometry(double width, double height,
                                                            double innerWidth, double innerHeight)
{
    const double borderW = width - innerWidth;
    const double borderH = height - innerHeight;
    const double w = (width - borderW) - 180;
    const double h = (height - borderH) - 600;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return Geometry{90, borderH / 2 + 295, w, h};
}
