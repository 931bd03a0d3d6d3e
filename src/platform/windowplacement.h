#pragma once
#include <QSize>

class QWidget;

// What the settings record of a top-level window's state is taken from.
namespace WindowPlacement {

// The window is maximised and fills its screen's free area. Qt keeps the
// maximised state it was asked for even where nothing maximised the window
// (no window manager, or one that ignores the request) or where the window
// was resized from outside since; such a window is taken at its real size.
bool maximized(const QWidget &window);

// The size a window opens at when nothing is stored: the size it was drawn
// for, cut to the free area of the screen it will open on.
QSize firstSize(const QWidget &window, QSize designed);

}
