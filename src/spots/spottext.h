#pragma once
#include <QString>
#include <QStringView>

// Small text helpers of the spot road. They work on views and reuse the
// buffers of the texts they write, so the per-spot path allocates nothing it
// can avoid.
namespace SpotText {

// dst := text, reusing dst's buffer (text may be a view into dst).
void setText(QString &dst, QStringView text);

// True when text is exactly four decimal digits.
bool isFourDigits(QStringView text);

// Writes text over line from the 1-based column col, at most width characters
// (width < 0: the whole text), never lengthening the line. Columns below 1
// write nothing.
void writeAt(QString &line, int col, QStringView text, int width = -1);

// Fills line with n blanks, reusing its buffer.
void fillBlanks(QString &line, int n);

// A frequency read from a node or a file, in kHz: a value that is not finite
// or lies beyond any radio band (1e9 kHz) counts as no frequency (0), which
// drops the spot like any spot without one.
double kHzValue(double value);

// Appends value formatted with one decimal (halves away from zero) and at
// least minIntDigits integer digits, with "." whatever the locale.
void appendFixed1(QString &out, double value, int minIntDigits);

// Appends the shortest decimal text of value (up to 15 significant digits, no
// trailing zeros, no point for a whole number), with ".".
void appendShortest(QString &out, double value);
// The same into a character buffer; returns the length.
int formatShortest(char *buf, int size, double value);

// Removes trailing blanks in place.
void chopTrailingBlanks(QString &s);

} // namespace SpotText
