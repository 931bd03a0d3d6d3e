#pragma once
#include <vector>

class QWidget;

// Controls sized to their captions: a control keeps its design size unless
// its caption needs more in the control's own font.
namespace CaptionFit {
// Pixels a button, check box, option or label needs across for its whole
// caption: the text with the style's margins (and check mark), without the
// style's minimum width for captioned buttons; an empty text box's hint
// text. 0 for a control without one.
int captionWidth(const QWidget *w);
// A column of buttons takes its widest member's width: each member grows to
// the widest caption and the widest current width of them all. Missing
// members are skipped. Returns that width in twips (0 with no member).
double column(const std::vector<QWidget *> &members);
// A control grows across to its caption's need, if that is more than it has.
// Returns its width in twips.
double widen(QWidget *w);
}
