#include "updates/frmweb2.h"
#include "platform/webview.h"
#include "ui/twips.h"
#include "updates/webviews.h"
#include <QCloseEvent>
#include <QFont>
#include <QPushButton>
#include <algorithm>

frmWeb2::frmWeb2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmWeb2"));
    setWindowTitle(QStringLiteral("Web"));
    // Left and right arrows, back and forward.
    const char16_t *const arrows[] = {u"\u25C0", u"\u25B6"};
    const char *const tips[] = {"Back", "Forward"};
    for (int i = 0; i < 2; ++i) {
        auto *b = cmdWeb.load(i, new QPushButton(QString::fromUtf16(arrows[i]), this));
        b->setToolTip(QString::fromLatin1(tips[i]));
        Twips::place(b, 360 + 720 * i, 120, 495, 285);
    }
    WebBrowser2 = new WebView(this);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    WebBrowser2->hide();
}

void frmWeb2::closeEvent(QCloseEvent *event)
{
    Q_EMIT closing();
    event->accept();
}

void frmWeb2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame around the client area, in twips, as the window manager
    // reports it (none while the window is not shown).
    const QRect outer = frameGeometry();
    const double width = Twips::fromPixelsX(this, outer.width());
    const double height = Twips::fromPixelsY(this, outer.height());
    const double inW = Twips::fromPixelsX(this, this->width());
    const double inH = Twips::fromPixelsY(this, this->height());
    const auto g = WebViews::browserGeometry(width, height, inW, inH);
    if (!g)
        return; // too small for the margins: the pane keeps its last size
    // The page starts below the back and forward buttons whatever frame
    // the window manager draws (none at all leaves the design's top over them).
    const double below = Twips::fromPixelsY(this, cmdWeb[0]->geometry().bottom() + 1) + 60;
    const double top = std::max(g->top, below);
    const double pageHeight = g->height - (top - g->top);
    if (pageHeight <= 0)
        return;
    Twips::place(WebBrowser2, g->left, top, g->width, pageHeight);
}
