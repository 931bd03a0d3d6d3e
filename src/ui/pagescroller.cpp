#include "ui/pagescroller.h"
#include "ui/twips.h"
#include <QChildEvent>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

PageScroller::PageScroller(QWidget *page, QWidget *parent) : QScrollArea(parent), page_(page)
{
    setObjectName(page->objectName() + QStringLiteral("Scroller"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(page);
    page->installEventFilter(this);
    for (QObject *child : page->children())
        watch(child);
    fitPage();
}

void PageScroller::watch(QObject *child)
{
    if (child->isWidgetType())
        child->installEventFilter(this);
}

bool PageScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == page_) {
        if (event->type() == QEvent::ChildAdded)
            watch(static_cast<QChildEvent *>(event)->child());
        else if (event->type() == QEvent::ChildRemoved)
            fitPage();
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (static_cast<QWidget *>(watched)->parentWidget() == page_)
            fitPage();
        break;
    default:
        break;
    }
    return false;
}

void PageScroller::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitPage();
}

void PageScroller::fitPage()
{
    int right = 0, bottom = 0;
    for (const QObject *o : page_->children())
        if (o->isWidgetType()) {
            const auto *w = static_cast<const QWidget *>(o);
            if (w->isHidden() || w->isWindow())
                continue;
            right = std::max(right, w->x() + w->width());
            bottom = std::max(bottom, w->y() + w->height());
        }
    // The design's page margin beyond the last control.
    right += Twips::toPixelsX(page_, 60);
    bottom += Twips::toPixelsY(page_, 60);
    const QSize view = maximumViewportSize();
    // A bar takes room from the other direction: count it in only where the
    // page needs it.
    int width = view.width(), height = view.height();
    const bool wide = right > width, tall = bottom > height;
    if (tall)
        width -= verticalScrollBar()->sizeHint().width();
    if (wide)
        height -= horizontalScrollBar()->sizeHint().height();
    const QSize size(std::max(width, right), std::max(height, bottom));
    if (page_->size() != size)
        page_->resize(size);
}
