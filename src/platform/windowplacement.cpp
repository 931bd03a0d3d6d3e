#include "platform/windowplacement.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QRect freeArea(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}

namespace WindowPlacement {

bool maximized(const QWidget &window)
{
    if (!window.isMaximized())
        return false;
    const QRect area = freeArea(window);
    if (area.isEmpty())
        return true;
    // A window manager may keep a few pixels of the area for itself.
    constexpr int slack = 16;
    // The window's own size with its frame: what it covers on the screen.
    const QWindow *handle = window.windowHandle();
    const QSize frame = window.size().grownBy(handle ? handle->frameMargins() : QMargins());
    return frame.width() + slack >= area.width() && frame.height() + slack >= area.height();
}

QSize firstSize(const QWidget &window, QSize designed)
{
    const QRect area = freeArea(window);
    return area.isEmpty() ? designed : designed.boundedTo(area.size());
}

}
