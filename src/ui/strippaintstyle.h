#pragma once
#include <QProxyStyle>

// The program's style: the platform's, with tall scroll bars and frames
// drawn in strips on the window's own thread.
//
// Qt's raster engine splits a fill of 96 rows or more into pieces for its
// thread pool and waits for them. For a control as narrow as a scroll bar
// the hand-over costs several times the painting itself (a 14 x 583 pixel
// scroll bar took about a millisecond, a fifth of that in strips), and a
// flood repaints the DX pane's scroll bar and the counter frames at every
// write. Each strip is drawn into an image of its own, under 96 rows: the
// same pixels, drawn on this thread. The drawing is kept while the control
// looks the same (its size, state, value, caption, colours and font), and a
// repaint copies the rows of it that show.
class StripPaintStyle : public QProxyStyle
{
public:
    explicit StripPaintStyle(QStyle *base);
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    // Makes the application's style a StripPaintStyle over the one it has,
    // once a run.
    static void install();
    // Rows a strip may have: one fewer than the engine splits.
    static constexpr int kStripRows = 95;

private:
    // The control drawn on the rows of the strip, over nothing.
    QImage drawnStrip(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                      const QWidget *widget, const QRect &strip) const;
    // The whole control as drawn, kept under its key while it looks the same.
    QPixmap drawnWhole(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                       const QWidget *widget, const QString &key) const;
};
