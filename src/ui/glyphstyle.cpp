/*
 * Paints an arrow or a window symbol in place of a push button's one-character caption, leaving
 * the caption text itself untouched. apply() gives a button the one shared style. When the button
 * paints its label, drawControl hands the character to drawGlyph and lets ColourStyle draw
 * whatever that does not recognise.
 */
#include "ui/glyphstyle.h"
#include "platform/colourstyle.h"
#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace {

// A glyph button may have a back colour too: the glyphs are drawn on the
// face the colour style paints.
class Glyphs : public ColourStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        // The order of the tests matters: the cast gives null for other option types, and
        // drawGlyph may run only once the button and its single character are certain.
        if (element != CE_PushButtonLabel || !button || button->text.size() != 1
            || !drawGlyph(button->text.at(0).toLatin1(), *button, painter, widget))
            ColourStyle::drawControl(element, option, painter, widget);
    }

private:
    bool drawGlyph(char code, const QStyleOptionButton &button, QPainter *painter, const QWidget *widget) const
    {
        QStyleOption arrow = button;
        // A centred square, 4 pixels less than the shorter side but at least 4: a 24 by 20 button
        // gives 16.
        const int side = std::max(4, std::min(button.rect.width(), button.rect.height()) - 4);
        QRect box(0, 0, side, side);
        box.moveCenter(button.rect.center());
        arrow.rect = box;
        switch (code) {
        case '5': ColourStyle::drawPrimitive(PE_IndicatorArrowUp, &arrow, painter, widget); return true;
        case '6': ColourStyle::drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget); return true;
        case '3': ColourStyle::drawPrimitive(PE_IndicatorArrowLeft, &arrow, painter, widget); return true;
        case '4': ColourStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget); return true;
        default: break;
        }
        // Window glyphs, drawn in the text colour: a window outline for
        // maximise, two for restore, a bar for minimise.
        const QRect w = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
        // The pen set here must not reach later painting, so the unknown code restores the painter
        // too before returning false.
        painter->save();
        painter->setPen(QPen(button.palette.color(QPalette::ButtonText), 1));
        switch (code) {
        case '1':
            painter->drawRect(w);
            painter->drawLine(w.left(), w.top() + 1, w.right(), w.top() + 1);
            break;
        case '2': {
            // With a side of 16, w is 10 wide and d is 3: two 7 by 7 windows, the back one up and
            // right. Filling the front one hides the lines behind it.
            const int d = std::max(2, w.width() / 3);
            const QRect back = w.adjusted(d, 0, 0, -d), front = w.adjusted(0, d, -d, 0);
            painter->drawRect(back);
            painter->fillRect(front, button.palette.color(QPalette::Button));
            painter->drawRect(front);
            break;
        }
        case '0': painter->fillRect(QRect(w.left(), w.bottom() - 1, w.width(), 2), painter->pen().color()); break;
        default: painter->restore(); return false;
        }
        painter->restore();
        return true;
    }
};

Glyphs *glyphs()
{
    // One style for every glyph button of the run, owned by the
    // application.
    static Glyphs *style = [] {
        auto *s = new Glyphs;
        // QWidget::setStyle takes no ownership, so the application must own the style. The first
        // call therefore has to come after the QApplication exists.
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}

namespace GlyphStyle {
void apply(QAbstractButton *button)
{
    if (button)
        button->setStyle(glyphs());
}
}
