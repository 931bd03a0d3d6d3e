#pragma once
#include "platform/vbruntime.h"
#include <QString>

// Small text tools of the fixed-column propagation rows: 1-based columns,
// fields put in place over a row of blanks.
namespace RowText {

inline QString mid(const QString &s, qsizetype start, qsizetype length = -1)
{
    return Vb::Mid(s, start, length).toString();
}

// The number at the start of the text at these columns (0 when none).
inline long number(const QString &s, qsizetype start, qsizetype length)
{
    return Vb::Fix32(Vb::Val(Vb::Mid(s, start, length)));
}

// Writes text over the row from column col (1-based), cut to at most width
// characters when width >= 0; the row grows with blanks when it is short.
inline void put(QString &row, qsizetype col, const QString &text, qsizetype width = -1)
{
    const QString t = width >= 0 ? text.left(width) : text;
    const qsizetype end = col - 1 + t.size();
    if (row.size() < end)
        row += QString(end - row.size(), u' ');
    row.replace(col - 1, t.size(), t);
}

// Text right-aligned in width characters (the left part kept when longer).
inline QString right(const QString &text, qsizetype width)
{
    return text.size() >= width ? text.left(width) : QString(width - text.size(), u' ') + text;
}

inline QString num(long n) { return QString::number(n); }

inline QString trimEnd(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

}
