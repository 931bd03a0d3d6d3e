#pragma once
#include <QString>
#include <QStringView>
#include <cstring>

// Small text helpers of the spot road. They work on views and reuse the
// buffers of the texts they write, so the per-spot path allocates nothing it
// can avoid.
namespace SpotText {

// dst := text, reusing dst's buffer (text may be a view into dst).
void setTextResizing(QString &dst, QStringView text);
inline void setText(QString &dst, QStringView text)
{
    // Most fields of a spot are as long as the same field of the spot before
    // (a time, a date, a country token): those are copied over in place
    // without a call. A view of the same length into dst is dst itself.
    const qsizetype n = text.size();
    if (n == 0 && dst.isEmpty())
        return;
    if (n != dst.size() || !dst.isDetached()) {
        setTextResizing(dst, text);
        return;
    }
    std::memmove(dst.data(), text.data(), size_t(n) * sizeof(QChar));
}

// a == b for the short texts of a spot: one compare of their characters,
// without the general string comparison's call.
inline bool sameText(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
}

// True when type is the node program's three-letter name, compared in place
// (the general comparison is a call, and this is asked several times a spot).
inline bool isNodeType(QStringView type, const char16_t (&name)[4])
{
    return type.size() == 3 && type[0] == name[0] && type[1] == name[1] && type[2] == name[2];
}

// True when text is exactly four decimal digits; *value (when given)
// receives their number.
bool isFourDigits(QStringView text, int *value = nullptr);

// text without the white space at its ends, as QStringView::trimmed() gives
// it. A spot line's comment column is mostly blank padding: that is passed
// over four blanks at a time.
// True when the four characters at s are blanks, read as one word.
inline bool fourBlanksAt(const char16_t *s)
{
    constexpr quint64 fourBlanks = 0x0020'0020'0020'0020ull;
    quint64 four;
    std::memcpy(&four, s, sizeof four);
    return four == fourBlanks;
}

inline QStringView trimmed(QStringView text)
{
    const char16_t *s = text.utf16();
    qsizetype end = text.size();
    while (end >= 4 && fourBlanksAt(s + end - 4))
        end -= 4;
    while (end > 0 && QChar::isSpace(s[end - 1]))
        --end;
    qsizetype begin = 0;
    while (begin < end && QChar::isSpace(s[begin]))
        ++begin;
    return QStringView(s + begin, end - begin);
}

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
// out := the same text.
void setFixed1(QString &out, double value, int minIntDigits);

// Appends the shortest decimal text of value (up to 15 significant digits, no
// trailing zeros, no point for a whole number), with ".".
void appendShortest(QString &out, double value);
// The same into a character buffer; returns the length.
int formatShortest(char *buf, int size, double value);

// Removes trailing blanks in place.
void chopTrailingBlanks(QString &s);

} // namespace SpotText
