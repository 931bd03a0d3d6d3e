/*
 * Draws button faces and frame captions in their exact colours and leaves all other drawing to the
 * base style. Two dynamic properties on the widget switch this on: a true "exactFace" for a
 * button, a valid colour in "captionColour" for a group box. Without them a widget looks as the
 * base style draws it, so one shared instance can serve many controls.
 */
#include "platform/colourstyle.h"
#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {
const char *const kExactFace = "exactFace";
const char *const kCaptionColour = "captionColour";
}

void ColourStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == PE_PanelButtonCommand && widget && widget->property(kExactFace).toBool()) {
        const QColor face = option->palette.color(QPalette::Button);
        // State_On covers a checked button, which is shown darkened like a pressed one.
        const bool down = option->state & (State_Sunken | State_On);
        painter->save();
        painter->fillRect(option->rect, down ? face.darker(115) : face);
        painter->setPen(face.lightness() < 96 ? face.lighter(250) : face.darker(160));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // -1 on the right and bottom.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        if (option->state & State_HasFocus) {
            painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
            painter->drawRect(option->rect.adjusted(2, 2, -3, -3));
        }
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ColourStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    if (control == CC_GroupBox && widget) {
        const QColor caption = widget->property(kCaptionColour).value<QColor>();
        if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option); box && caption.isValid()) {
            // The option is const, so a copy is recoloured, in both textColor and the palette, for
            // base styles that read either.
            QStyleOptionGroupBox coloured = *box;
            coloured.textColor = caption;
            coloured.palette.setColor(QPalette::WindowText, caption);
            coloured.palette.setColor(QPalette::Text, caption);
            QProxyStyle::drawComplexControl(control, &coloured, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

ColourStyle *ColourStyle::instance()
{
    // Made at the first call, which needs the application object to exist already as its parent.
    static ColourStyle *style = [] {
        auto *s = new ColourStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}
