/*
 * Turns the LoTW and eQSL switches and look-up results into captions, tool tips, a filter mode and
 * label colours. The functions are pure: they read nothing but their arguments and touch no
 * widget, so the caller applies what they return. Each one tests the case of both services before
 * the single ones, since a single test would also be true when both are on.
 */
#include "updates/qslcheck.h"

namespace QslCheck {

QString rejectNotCaption(bool ShowEqsl, bool ShowLotw)
{
    if (ShowEqsl && ShowLotw)
        return QStringLiteral("Reject All Except LoTW + eQSL");
    if (ShowEqsl)
        return QStringLiteral("Reject All Except eQSL");
    if (ShowLotw)
        return QStringLiteral("Reject All Except LoTW");
    return QString();
}

int rejectNotMode(bool ticked, bool ShowEqsl, bool ShowLotw)
{
    // A tick counts only while at least one list is shown; ticked with both lists off still gives
    // 0.
    return ticked && (ShowEqsl || ShowLotw) ? 1 : 0;
}

QString checkerToolTip(bool LotwCheckerOn, bool EqslCheckerOn)
{
    if (LotwCheckerOn && EqslCheckerOn)
        return QStringLiteral("Enter a call sign.  LoTW and eQSL Checker");
    if (EqslCheckerOn)
        return QStringLiteral("Enter a call sign.  eQSL Checker");
    if (LotwCheckerOn)
        return QStringLiteral("Enter a call sign.  LoTW Checker");
    return QString();
}

Answer answer(bool LotwCheckerOn, bool EqslCheckerOn, bool lotwHit, bool eqslHit)
{
    Answer a;
    // The default answer has acts false, which tells the caller to leave its boxes and labels
    // alone.
    if (!LotwCheckerOn && !EqslCheckerOn)
        return a;
    a.acts = true;
    if (LotwCheckerOn && EqslCheckerOn) {
        // A hit lights one label and the others keep the default face. With only lotwHit set, the
        // text is "LoTW" and only lotwLabel is Found.
        if (lotwHit && eqslHit) {
            a.callToolTip = QStringLiteral("LoTW and eQSL Check - Enter a callsign. ");
            a.bothLabel = Paint::Found;
            a.text = QStringLiteral("Both");
            a.answerToolTip = QStringLiteral("LoTW and eQSL User ");
            a.found = true;
        } else if (lotwHit) {
            a.callToolTip = QStringLiteral("LoTW Check - Enter a callsign. ");
            a.lotwLabel = Paint::Found;
            a.text = QStringLiteral("LoTW");
            a.answerToolTip = QStringLiteral("LoTW User only");
            a.found = true;
        } else if (eqslHit) {
            a.callToolTip = QStringLiteral("eQSL Check - Enter a callsign. ");
            a.eqslLabel = Paint::Found;
            a.text = QStringLiteral("eQSL");
            a.answerToolTip = QStringLiteral("eQSL User only ");
            a.found = true;
        } else {
            // A miss in both lists marks the three labels together.
            a.lotwLabel = a.eqslLabel = a.bothLabel = Paint::NotFound;
            a.text = QStringLiteral("NO");
            a.answerToolTip = QStringLiteral("No");
        }
        return a;
    }
    // With one checker on, the other service's hit is ignored and its label stays plain. The
    // answer's tool tip is left empty.
    const bool hit = LotwCheckerOn ? lotwHit : eqslHit;
    a.callToolTip = LotwCheckerOn ? QStringLiteral("LoTW Check - Enter a callsign. ")
                                  : QStringLiteral("eQSL Check - Enter a callsign. ");
    (LotwCheckerOn ? a.lotwLabel : a.eqslLabel) = hit ? Paint::Found : Paint::NotFound;
    a.text = hit ? QStringLiteral("YES") : QStringLiteral("NO");
    a.found = hit;
    return a;
}

} // namespace QslCheck
