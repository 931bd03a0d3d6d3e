#pragma once
#include <QString>

// The rules of the LoTW/eQSL options and the membership checker, apart from
// the widgets that show them.
namespace QslCheck {

// Caption of the members-only menu entry for the two display switches; empty
// when both are off (the entry is then unticked and the option off).
QString rejectNotCaption(bool ShowEqsl, bool ShowLotw);

// RejectNotQslMode after the members-only entry's tick changed to `ticked`.
int rejectNotMode(bool ticked, bool ShowEqsl, bool ShowLotw);

// The call box's tool tip set by the checker switches ("" for none on).
QString checkerToolTip(bool LotwCheckerOn, bool EqslCheckerOn);

// How a legend label or the boxes are painted by one answer.
enum class Paint { Face, Found, NotFound };

struct Answer
{
    bool acts = false;          // false: no checker on, nothing changes
    QString callToolTip;        // txtLotw(0)
    Paint lotwLabel = Paint::Face, eqslLabel = Paint::Face, bothLabel = Paint::Face;
    QString text;               // txtLotw(1)
    QString answerToolTip;      // txtLotw(1)
    bool found = false;         // both boxes in the found or not-found colour
};

// The answer for one look-up: the checker switches and the two hits of
// FindLotw (a list whose display switch is off is never hit).
Answer answer(bool LotwCheckerOn, bool EqslCheckerOn, bool lotwHit, bool eqslHit);

} // namespace QslCheck
