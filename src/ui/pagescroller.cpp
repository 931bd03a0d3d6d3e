/*
 * Keeps a page's minimum size at the extent of its unhidden child widgets, which tells the scroll
 * area when bars are needed. The constructor puts event filters on the page and its children, and
 * their events lead back to fitPage to measure again.
 */
#include "ui/pagescroller.h"
#include "ui/twips.h"
#include <QChildEvent>
#include <QEvent>
#include <algorithm>

PageScroller::PageScroller(QWidget *page, QWidget *parent) : QScrollArea(parent), page_(page)
{
    setObjectName(page->objectName() + QStringLiteral("Scroller"));
    setFrameShape(QFrame::NoFrame);
    // The area sizes the page to its view, never below the page's minimum,
    // and shows a bar only where the page needs one.
    setWidgetResizable(true);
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
        // A new child is only watched here; its later move, resize or show triggers the measuring.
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
        // A child moved to another parent keeps this filter, so its current parent is checked.
        if (static_cast<QWidget *>(watched)->parentWidget() == page_)
            fitPage();
        break;
    default:
        break;
    }
    return false;
}

void PageScroller::fitPage()
{
    int right = 0, bottom = 0;
    for (const QObject *o : page_->children())
        if (o->isWidgetType()) {
            const auto *w = static_cast<const QWidget *>(o);
            // isHidden, unlike isVisible, stays false for controls whose page is merely not
            // showing, so a background tab is measured too.
            if (w->isHidden() || w->isWindow())
                continue;
            right = std::max(right, w->x() + w->width());
            bottom = std::max(bottom, w->y() + w->height());
        }
    // The design's page margin beyond the last control.
    const QSize need(right + Twips::toPixelsX(page_, 60), bottom + Twips::toPixelsY(page_, 60));
    if (page_->minimumSize() != need)
        page_->setMinimumSize(need);
}
