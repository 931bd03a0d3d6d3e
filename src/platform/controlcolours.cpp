/*
 * Sets, clears and reads the back and fore colours of a control, whatever its kind. Colours go
 * into the control's palette; buttons and frame captions also get a dynamic property and the
 * shared ColourStyle, which reads it when painting. paintsFace() and writesOnBase() sort the
 * controls into buttons, text areas and the rest, and so decide which palette role counts when a
 * colour is read back.
 */
#include "platform/controlcolours.h"
#include "platform/colourstyle.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {
// Both names must match those in colourstyle.cpp, or the style finds no property and draws as its
// base does.
const char *const kExactFace = "exactFace";
const char *const kCaptionColour = "captionColour";

bool paintsFace(const QWidget *w)
{
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w);
}

// A text box writes on its base; everything else is filled with its window
// colour.
bool writesOnBase(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}
}

namespace ControlColours {

QColor fromValue(int colour)
{
    // Red is in the lowest byte: 0x00FFFF gives red 255, green 255, blue 0, which is yellow. Bits
    // above the lowest 24 are ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int toValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void setBack(QWidget *control, const QColor &colour)
{
    if (!control)
        return;
    QPalette pal = control->palette();
    // The three roles cover text areas, plain widgets and buttons, so one call suits each kind.
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    control->setPalette(pal);
    if (paintsFace(control)) {
        control->setProperty(kExactFace, true);
        // A button with a style of its own (the glyph buttons) derives it
        // from this one.
        if (!dynamic_cast<ColourStyle *>(control->style()))
            control->setStyle(ColourStyle::instance());
    } else if (!writesOnBase(control)) {
        // A plain widget does not fill its own background by default, so the window colour would
        // not show without this.
        control->setAutoFillBackground(true);
    }
    control->update();
}

void setCaption(QWidget *frame, const QColor &colour)
{
    if (!frame)
        return;
    frame->setProperty(kCaptionColour, colour);
    if (!dynamic_cast<ColourStyle *>(frame->style()))
        frame->setStyle(ColourStyle::instance());
    frame->update();
}

void setFore(QWidget *control, const QColor &colour)
{
    if (!control)
        return;
    // A frame's fore colour is its caption's; the controls in it keep theirs.
    if (qobject_cast<QGroupBox *>(control)) {
        setCaption(control, colour);
        return;
    }
    QPalette pal = control->palette();
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    control->setPalette(pal);
}


void clearBack(QWidget *control)
{
    if (!control)
        return;
    // The parent's colours stand in for the cleared ones; a control without a parent takes the
    // default palette's.
    const QPalette base = control->parentWidget() ? control->parentWidget()->palette() : QPalette();
    QPalette pal = control->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        pal.setColor(role, base.color(role));
    control->setPalette(pal);
    // The style stays on the button; with the property false it passes the drawing on to its base.
    control->setProperty(kExactFace, false);
    if (!paintsFace(control) && !writesOnBase(control))
        control->setAutoFillBackground(false);
    control->update();
}

void clearFore(QWidget *control)
{
    if (!control)
        return;
    if (qobject_cast<QGroupBox *>(control)) {
        // An invalid colour counts as no caption colour, both for the style and for fore().
        setCaption(control, QColor());
        return;
    }
    const QPalette base = control->parentWidget() ? control->parentWidget()->palette() : QPalette();
    QPalette pal = control->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        pal.setColor(role, base.color(role));
    control->setPalette(pal);
}

QColor back(const QWidget *control)
{
    // Reads the role that shows for this kind of control. Unlike the setters, it needs a control
    // that is not null.
    return control->palette().color(writesOnBase(control) ? QPalette::Base
                                    : paintsFace(control)  ? QPalette::Button
                                                           : QPalette::Window);
}

QColor fore(const QWidget *control)
{
    if (qobject_cast<const QGroupBox *>(control)) {
        const QColor caption = control->property(kCaptionColour).value<QColor>();
        // A frame that was never given a caption colour, or had it cleared, falls through to its
        // palette.
        if (caption.isValid())
            return caption;
    }
    return control->palette().color(writesOnBase(control) ? QPalette::Text
                                    : paintsFace(control)  ? QPalette::ButtonText
                                                           : QPalette::WindowText);
}

}
