#pragma once
#include <QSize>
#include <QStringList>
#include <span>
#include <utility>

class QWidget;

// Pairs a window puts one over the other on purpose (a web view in place of
// its pane, list buttons over their labels), matched by name in either order.
using DesignedOver = std::span<const std::pair<const char *, const char *>>;

// A control of the window's design: named, and not a part of another control
// (a list's scroll bar, a combo box's line edit).
bool isControl(const QWidget *w, const QWidget *root);

// What a control needs to show its caption whole in its own font: the
// caption's width with the style's margins around it, and a line of text
// (or the check mark, when that is higher). Invalid without a caption.
QSize captionNeed(const QWidget *w);

// Every fault a user sees among the visible controls under root, one line
// each, prefixed with where: a control outside its parent or outside the
// window, a caption cut or elided, a button covered where it is pressed, two
// controls over each other (a frame and its members apart). A button lying
// in a scroll area is first scrolled into view, as the user would.
QStringList controlFaults(QWidget *root, const QString &where, DesignedOver designedOver = {});
