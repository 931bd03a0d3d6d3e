/*
 * Swaps two web views with the text panes they stand in for and keeps their browser buttons in
 * step. A weather page request goes from showWxPage to WebViews::navigate; the view's signals then
 * come back to the WebWx_ handlers, which use WxNavigateFailed and WxRequestUrl to decide whether
 * the view may show. The WWV view has no such handlers: it is put up once navigate returns true.
 * In cmdRawplus, buttons 8, 9 and 12 belong to WebWx, 10 and 11 to Web1.
 */
#include "ui/webpanes.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/richtextpane.h"
#include "platform/webview.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Page indexes in SSTab1, compared with currentIndex() so that a view put up behind another tab
// does not bring its buttons onto that tab.
constexpr int kWwvTab = 6;
constexpr int kWxTab = 9;

double tw(const QWidget *w, int px, bool vertical)
{
    return vertical ? Twips::fromPixelsY(w, px) : Twips::fromPixelsX(w, px);
}
// Moves a widget to a top and left (twips) and keeps its size.
void moveTo(QWidget *w, double left, double top)
{
    if (w)
        w->move(Twips::toPixelsX(w, left), Twips::toPixelsY(w, top));
}
double topOf(const QWidget *w) { return tw(w, w->y(), true); }
double leftOf(const QWidget *w) { return tw(w, w->x(), false); }
} // namespace

WebPanes::WebPanes(Program &program) : program_(program)
{
    Form1 &f = program_.form1();
    WebViews &views = program_.updates().webViews();
    for (WebView *v : {f.WebWx, f.Web1}) {
        if (!v)
            continue;
        // A pane off the screen starts no web engine until it is shown.
        v->setWaitUntilShown(true);
        views.watch(*v);
    }
    if (WebView *wx = f.WebWx) {
        connect(wx, &WebView::DownloadComplete, this, &WebPanes::WebWx_DownloadComplete);
        connect(wx, &WebView::NavigateComplete2, this, &WebPanes::WebWx_NavigateComplete2);
        connect(wx, &WebView::NavigateError, this, &WebPanes::WebWx_NavigateError);
    }
    // The index is captured by value, as the loop variable is gone by the time of a click. The
    // click goes to the main shell's handler, not straight to browserButton.
    for (int i : {8, 9, 10, 11, 12})
        if (QPushButton *b = f.cmdRawplus[i])
            Events::onButtonClick(b, [this, i] { program_.mainShell().cmdRawplus_Click(i); });
}

void WebPanes::showButtons(std::initializer_list<int> indexes, bool shown)
{
    Form1 &f = program_.form1();
    for (int i : indexes)
        if (QPushButton *b = f.cmdRawplus[i])
            b->setVisible(shown);
}

void WebPanes::ShowWxWeb()
{
    Form1 &f = program_.form1();
    WebView *web = f.WebWx;
    RichTextPane *text = f.rtbWx;
    if (!web || !text)
        return;
    // Only a hidden view is swapped in; a repeated call, such as one for each finished download,
    // just lays the view and its buttons out again.
    if (web->isHidden()) {
        web->show();
        text->hide();
        if (f.SSTab1 && f.SSTab1->currentIndex() == kWxTab)
            showButtons({8, 9, 12}, true);
    }
    // The view takes the text pane's left and width but keeps its own height. Its top lies 100
    // twips lower, which is 7 pixels at 96 DPI.
    web->setGeometry(text->x(), text->y() + Twips::toPixelsY(web, 100), text->width(), web->height());
    for (int i : {8, 9, 12})
        if (QPushButton *b = f.cmdRawplus[i])
            moveTo(b, leftOf(b), topOf(web) + 45);
}

void WebPanes::ShowWwvWeb()
{
    Form1 &f = program_.form1();
    WebView *web = f.Web1;
    QPlainTextEdit *text = f.txtWWV;
    if (!web || !text)
        return;
    if (web->isHidden()) {
        web->show();
        text->hide();
        if (f.SSTab1 && f.SSTab1->currentIndex() == kWwvTab)
            showButtons({10, 11}, true);
    }
    // Only the position follows the text pane; unlike the weather view, this one keeps its own
    // width as well as its height.
    web->move(text->pos());
    for (int i : {10, 11})
        if (QPushButton *b = f.cmdRawplus[i])
            moveTo(b, leftOf(b), topOf(web) + 45);
}

bool WebPanes::showWwvPage(const QString &address)
{
    Form1 &f = program_.form1();
    WebViews &views = program_.updates().webViews();
    // The cache call runs before the navigation, and even when there is no Web1. If navigation is
    // refused, the panes stay as they were.
    views.ClearUrlCache(address);
    if (!f.Web1 || !views.navigate(*f.Web1, address))
        return false;
    ShowWwvWeb();
    return true;
}

void WebPanes::hideWwvWeb()
{
    Form1 &f = program_.form1();
    if (WebView *web = f.Web1) {
        web->stop();
        web->hide();
    }
    if (f.txtWWV)
        f.txtWWV->show();
    showButtons({10, 11}, false);
}

void WebPanes::showWxText()
{
    Form1 &f = program_.form1();
    if (QPushButton *b = f.cmdWx[3])
        b->hide();
    // Clearing this setting is what sets the method apart from hideWxView, which leaves it alone;
    // showWxPage sets it again.
    program_.core().settings.WxWebView = false;
    hideWxView();
}

void WebPanes::hideWxView()
{
    Form1 &f = program_.form1();
    if (WebView *web = f.WebWx) {
        web->hide();
        web->stop();
    }
    if (f.rtbWx)
        f.rtbWx->show();
    showButtons({8, 9, 12}, false);
    if (f.lblWx)
        f.lblWx->hide();
}

void WebPanes::showWxPage(int Index)
{
    Form1 &f = program_.form1();
    Settings &s = program_.core().settings;
    s.WxWebView = true;
    if (QPushButton *b = f.cmdWx[3])
        b->show();
    showButtons({8, 9, 12}, true);
    // Reset before navigating, or an earlier failure would keep WebWx_DownloadComplete from
    // showing this page.
    WxNavigateFailed = false;
    // Index 4 gives entry 1, so entry 0 is never used here. An Index below 4 or past the list
    // gives an empty address instead of a read outside the list.
    const int entry = Index - 3;
    const QString address =
        entry >= 1 && entry < int(s.WebPageAddresses.size()) ? s.WebPageAddresses[size_t(entry)].trimmed() : QString();
    if (f.lblWx) {
        f.lblWx->setText(address);
        f.lblWx->show();
    }
    WxRequestUrl = address;
    WebViews &views = program_.updates().webViews();
    views.ClearUrlCache(WxRequestUrl);
    // An address that is no web page (a file, a script) is never loaded:
    // it fails as a page that cannot be reached does.
    if (!f.WebWx || !views.navigate(*f.WebWx, WxRequestUrl)) {
        // The handler is called directly and hides the buttons shown above again. It does not
        // touch lblWx, which goes on showing the refused address.
        WebWx_NavigateError();
        return;
    }
    // A view already up just gets the new page; a hidden one is swapped in now, without waiting
    // for its download to complete.
    if (f.WebWx->isHidden())
        ShowWxWeb();
}

void WebPanes::WebWx_DownloadComplete()
{
    // After a failure both tests hold the view back, so a late completion cannot cover the text
    // pane again. Before the first request the empty address does it alone, since the flag starts
    // false.
    if (!WxNavigateFailed && !WxRequestUrl.isEmpty())
        ShowWxWeb();
}

void WebPanes::WebWx_NavigateComplete2(const QString &URL)
{
    if (QLabel *l = program_.form1().lblWx)
        l->setText(URL);
}

void WebPanes::WebWx_NavigateError()
{
    WxNavigateFailed = true;
    WxRequestUrl.clear();
    // The failed page never stands in place of the text pane: the pane
    // the click replaced comes back.
    Form1 &f = program_.form1();
    if (WebView *web = f.WebWx)
        web->hide();
    if (f.rtbWx)
        f.rtbWx->show();
    showButtons({8, 9, 12}, false);
}

void WebPanes::browserButton(int Index)
{
    Form1 &f = program_.form1();
    // Every Index other than 10 and 11 picks WebWx, but one outside 8 to 12 then reaches the
    // default case and does nothing.
    WebView *web = Index == 10 || Index == 11 ? f.Web1 : f.WebWx;
    if (!web)
        return;
    // A view without history simply does not move.
    switch (Index) {
    case 8:
    case 10: web->back(); break;
    case 9:
    case 11: web->forward(); break;
    case 12: web->reload(); break;
    default: break;
    }
}

void WebPanes::wxTabOpened()
{
    Form1 &f = program_.form1();
    // isHidden() tells whether the view itself was hidden. isVisible() would also be false for a
    // view that is up on a tab page not yet in front.
    showButtons({8, 9, 12}, f.WebWx && !f.WebWx->isHidden());
}

void WebPanes::wwvTabOpened()
{
    Form1 &f = program_.form1();
    showButtons({10, 11}, f.Web1 && !f.Web1->isHidden());
}

// The view's own state is left alone, so wwvTabOpened can bring the buttons back from it.
void WebPanes::wwvTabLeft() { showButtons({10, 11}, false); }
