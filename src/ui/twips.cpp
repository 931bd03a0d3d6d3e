/*
 * Converts lengths between twips and pixels by a widget's logical DPI, each axis on its own, and
 * sets a widget's geometry from twips.
 */
#include "ui/twips.h"
#include <QWidget>
#include <cmath>

namespace {
int dpiX(const QWidget *w)
{
    // No widget, or a DPI of zero or less, counts as 96, so the divisions below never meet zero.
    const int d = w ? w->logicalDpiX() : 96;
    return d > 0 ? d : 96;
}
int dpiY(const QWidget *w)
{
    const int d = w ? w->logicalDpiY() : 96;
    return d > 0 ? d : 96;
}
}

int Twips::toPixelsX(const QWidget *w, double twips)
{
    // At 96 DPI, 100 twips are 6.67 pixels and round to 7.
    return int(std::lround(twips * dpiX(w) / 1440.0));
}

int Twips::toPixelsY(const QWidget *w, double twips)
{
    return int(std::lround(twips * dpiY(w) / 1440.0));
}

double Twips::fromPixelsX(const QWidget *w, int pixels)
{
    return pixels * 1440.0 / dpiX(w);
}

double Twips::fromPixelsY(const QWidget *w, int pixels)
{
    return pixels * 1440.0 / dpiY(w);
}

void Twips::place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(toPixelsX(w, left), toPixelsY(w, top), toPixelsX(w, width),
                   toPixelsY(w, height));
}
