#pragma once
#include <QScrollArea>

// A tab page of fixed design geometry that scrolls where the window is too
// small for it: the page keeps at least the size its controls take, so a
// control past the visible edge is scrolled to instead of cut. Where the
// page fits, it fills the tab as a plain page does and no bar shows.
class PageScroller : public QScrollArea
{
public:
    explicit PageScroller(QWidget *page, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *child);
    // The page at least as large as its controls need.
    void fitPage();
    QWidget *page_;
};
