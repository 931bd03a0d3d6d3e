/*
 * Converts window places and sizes between twips and the pixels Qt works in, with the window
 * itself passed to each conversion.
 */
#include "updates/windowplacement.h"
#include "ui/twips.h"
#include <QWidget>
#include <algorithm>
#include <cmath>

void WindowPlacement::applyTo(QWidget &w) const
{
    w.move(Twips::toPixelsX(&w, left), Twips::toPixelsY(&w, top));
    // At least one pixel each way, so a stored size of zero or less still gives a usable widget
    // size.
    w.resize(std::max(1, Twips::toPixelsX(&w, width)), std::max(1, Twips::toPixelsY(&w, height)));
}

WindowPlacement WindowPlacement::of(const QWidget &w)
{
    const QRect g = w.geometry();
    return {int(std::lround(Twips::fromPixelsX(&w, g.x()))), int(std::lround(Twips::fromPixelsY(&w, g.y()))),
            int(std::lround(Twips::fromPixelsX(&w, g.width()))),
            int(std::lround(Twips::fromPixelsY(&w, g.height())))};
}
