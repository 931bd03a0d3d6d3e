#include "updates/webviews.h"
#include "core/core.h"
#include "core/frmmsg.h"
#include "core/program.h"
#include "platform/httpfetch.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "updates/frmweb2.h"
#include "updates/windowplacement.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QUrl>
#include <cmath>

WebViews::WebViews(Program &program) : program_(program), fetch_(new HttpFetch(this))
{
    connect(fetch_, &HttpFetch::finished, this, [this](const HttpFetch::Result &r) {
        const QString address = std::exchange(fetching_, QString());
        if (address.isEmpty())
            return; // superseded by a newer page: that one's outcome counts
        onFetched(address, r.ok, r.body, r.error);
    });
}

WebViews::~WebViews()
{
    delete frmWeb2_.data();
}

int WebViews::OpenUrl(const QString &address)
{
    cache_.remove(address);
    cacheOrder_.removeAll(address);
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return UrlOpener::instance().open(url) ? OpenOk : OpenRefused;
}

bool WebViews::ClearUrlCache(const QString &address)
{
    if (!cache_.remove(address))
        return false;
    cacheOrder_.removeAll(address);
    if (QLabel *l = program_.form1().lblCluster[2])
        l->setVisible(true);
    return true;
}

void WebViews::keep(const QString &address, const QString &text)
{
    if (!cache_.contains(address))
        cacheOrder_.append(address);
    cache_.insert(address, text);
    while (cacheOrder_.size() > MaxKeptPages)
        cache_.remove(cacheOrder_.takeFirst());
}

frmWeb2 &WebViews::loadWindow()
{
    if (!frmWeb2_) {
        frmWeb2_ = new frmWeb2();
        frmWeb2 &w = *frmWeb2_;
        const Settings &s = program_.core().settings;
        WindowPlacement{s.WebLeft, s.WebTop, s.WebWidth, s.WebHeight}.applyTo(w);
        for (int i = 0; i < 2; ++i)
            connect(w.cmdWeb[i], &QPushButton::clicked, this, [this, i] { cmdWeb_Click(i); });
        connect(&w, &frmWeb2::closing, this, [this] { Form_QueryUnload(); });
        history_.clear();
        historyAt_ = -1;
    }
    return *frmWeb2_;
}

void WebViews::ShowWebPage()
{
    ClearUrlCache(WebPageUrl);
    loadWindow();
    navigate(WebPageUrl, true);
}

void WebViews::navigate(const QString &address, bool record)
{
    if (record) {
        history_.erase(history_.begin() + (historyAt_ + 1), history_.end());
        history_.append(address);
        historyAt_ = history_.size() - 1;
    }
    if (cache_.contains(address)) {
        onFetched(address, true, QByteArray(), QString());
        return;
    }
    if (fetch_->busy()) {
        // The newer request wins; the old one ends unseen, so that its
        // failure neither marks the new page bad nor shows in the window.
        fetching_.clear();
        fetch_->abort();
    }
    fetching_ = address;
    if (!fetch_->get(QUrl(address, QUrl::StrictMode))) {
        fetching_.clear();
        onFetched(address, false, QByteArray(), QStringLiteral("not a web address"));
    }
}

void WebViews::onFetched(const QString &address, bool ok, const QByteArray &body, const QString &error)
{
    if (!frmWeb2_)
        return;
    QString text;
    if (ok) {
        if (!cache_.contains(address))
            keep(address, pageText(body));
        text = cache_.value(address);
    } else {
        NavigateError(address);
        text = QStringLiteral("The page could not be loaded: ") + address + QStringLiteral("\n") + error;
    }
    frmWeb2_->WebBrowser2->setPlainText(text);
    NavigateComplete2(address);
    if (ok)
        DocumentComplete(address);
}

void WebViews::dxPointerArrow()
{
    if (RichTextPane *dx = program_.form1().RtbDx)
        dx->viewport()->unsetCursor();
}

void WebViews::NavigateComplete2(const QString &url)
{
    dxPointerArrow();
    if (url.isEmpty() || !frmWeb2_)
        return;
    frmWeb2 &w = *frmWeb2_;
    if (w.isHidden())
        w.setVisible(true);
    w.setWindowState(w.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (url == WebPageUrl) {
        w.show();
        w.raise();
        w.activateWindow();
    }
    w.WebBrowser2->setVisible(true);
}

void WebViews::DocumentComplete(const QString &url)
{
    dxPointerArrow();
    if (frmWeb2_ && !url.isEmpty() && url == WebPageUrl)
        frmWeb2_->WebBrowser2->setVisible(true);
}

void WebViews::NavigateError(const QString &)
{
    dxPointerArrow();
    WebPageUrl = QStringLiteral("bad");
}

void WebViews::cmdWeb_Click(int Index)
{
    if (!frmWeb2_)
        return;
    if (Index == 0 ? !canGoBack() : !canGoForward())
        return; // nothing to go back or forward to
    historyAt_ += Index == 0 ? -1 : 1;
    navigate(history_.at(historyAt_), false);
}

void WebViews::Form_QueryUnload()
{
    if (!frmWeb2_)
        return;
    frmWeb2 *w = frmWeb2_;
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
    if (fetch_->busy())
        fetch_->abort();
    frmWeb2_ = nullptr;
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
    OpenUrl(GroupPage);
}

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

QString WebViews::pageText(const QByteArray &body)
{
    // The document is only turned into its text: no script runs, nothing it
    // refers to is fetched, and what the pane holds is plain text.
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(body)).toPlainText();
}
