#pragma once
#include <QProxyStyle>

// The style of a control with a back colour of its own (ControlColours): a
// push button's face is filled with its button colour exactly, as it is,
// instead of the shaded, paler face the base style draws from it; a frame's
// caption in the frame's caption colour, which its controls don't inherit.
class ColourStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    // The one instance for the run, owned by the application.
    static ColourStyle *instance();
};
