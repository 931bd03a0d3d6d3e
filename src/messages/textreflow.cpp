/*
 * Breaks text into CR LF lines of limited width: MyJustify splits it and hands each line that is
 * too long to WrapLine, which cuts pieces off the front until the rest fits.
 */
#include "messages/textreflow.h"
#include <QStringList>

namespace TextReflow {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

qsizetype trailingBlanksStart(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return n;
}
}

QString WrapLine(const QString &line, int width, bool)
{
    const qsizetype w = qMax(width, MinWidth);
    QString rest = line.left(trailingBlanksStart(line));
    QString out;
    while (rest.size() > w) {
        // The last blank at or before (1-based) position w.
        const qsizetype p = rest.lastIndexOf(QLatin1Char(' '), w - 1) + 1;
        qsizetype cut;
        if (p > 0) {
            out += rest.left(p - 1);
            cut = p;
        } else {
            // With width 5, "abcdefgh" becomes "abcd-" and "efgh": cut is 5, so the rest starts at
            // index 4. A width of at least 2 makes each pass take a character or more, so the loop
            // ends.
            out += rest.left(w - 1);
            out += QLatin1Char('-');
            cut = w;
        }
        out += kCrLf;
        // The text from (1-based) position cut on, without its leading blanks.
        qsizetype from = cut - 1;
        while (from < rest.size() && rest.at(from) == QLatin1Char(' '))
            ++from;
        rest = rest.mid(from);
    }
    out += rest;
    return out;
}

QString MyJustify(const QString &text, int width, bool hardCut)
{
    const qsizetype w = qMax(width, MinWidth);
    QStringList lines = text.split(kCrLf);
    for (QString &l : lines) {
        if (l.size() > w)
            l = WrapLine(l, int(w), hardCut);
    }
    return lines.join(kCrLf);
}

}
