#pragma once
#include <QColor>

class QWidget;

// The back and fore colour of a control, as the desktop the program was
// designed on draws them: the whole face of a button, a label, a frame or a
// check box in the back colour, a text box's writing area in it, the caption
// or text in the fore colour. A palette alone is not enough for that: the
// style shades a button's face from its palette and draws no background for
// labels and frames, and a style sheet on a parent hides the palettes of
// everything inside it. So every colour given to a control goes through here.
namespace ControlColours {
void setBack(QWidget *control, const QColor &colour);
void setFore(QWidget *control, const QColor &colour);
// The caption of a frame alone, not the controls inside it; an invalid
// colour gives the caption back its usual colour.
void setCaption(QWidget *frame, const QColor &colour);
// Back to the look of an uncoloured control.
void clearBack(QWidget *control);
void clearFore(QWidget *control);
QColor back(const QWidget *control);
QColor fore(const QWidget *control);

// A colour value as the settings keep it (red in the low byte).
QColor fromValue(int colour);
int toValue(const QColor &colour);
}
