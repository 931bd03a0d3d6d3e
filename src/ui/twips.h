#pragma once

class QWidget;

// Window geometry is designed and computed in twips (1440 to the inch); it
// becomes pixels only here, where a widget is placed, at 1440 / logical DPI
// twips per pixel.
namespace Twips {
int toPixelsX(const QWidget *w, double twips);
int toPixelsY(const QWidget *w, double twips);
double fromPixelsX(const QWidget *w, int pixels);
double fromPixelsY(const QWidget *w, int pixels);
// Places a widget inside its parent at left, top, width and height in twips.
void place(QWidget *w, double left, double top, double width, double height);
}
