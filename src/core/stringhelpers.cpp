/*
 * Cuts text into the pieces between delimiters, into the caller's list or a new one, and hands
 * decimal rounding to the runtime helper.
 */
#include "core/stringhelpers.h"
#include "platform/vbruntime.h"

void SplitFast(QStringView Text, QStringList &Parts, QStringView Delimiter)
{
    // Text must not view an entry of Parts, because clearing destroys the entries.
    Parts.clear();
    if (Delimiter.isEmpty()) {
        Parts.append(Text.toString());
        return;
    }
    // Count first, so the list is sized once.
    qsizetype k = 0;
    for (qsizetype at = Text.indexOf(Delimiter); at >= 0; at = Text.indexOf(Delimiter, at + Delimiter.size()))
        ++k;
    Parts.reserve(k + 1);
    qsizetype from = 0;
    // from moves past each delimiter, so "a,,b" gives "a", "" and "b".
    for (qsizetype at = Text.indexOf(Delimiter); at >= 0; at = Text.indexOf(Delimiter, from)) {
        Parts.append(Text.sliced(from, at - from).toString());
        from = at + Delimiter.size();
    }
    Parts.append(Text.sliced(from).toString());
}

QStringList SplitFast(QStringView Text, QStringView Delimiter)
{
    QStringList parts;
    SplitFast(Text, parts, Delimiter);
    return parts;
}

double RoundTo(double Value, int Digits)
{
    return Vb::roundHalfAway(Value, Digits);
}
