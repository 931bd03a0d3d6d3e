#pragma once
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>

// The rules of the classic runtime that the program's texts and numbers
// follow: how a text's leading number is read, how halves round, how numbers
// and dates are formatted, 1-based string positions and the runtime's error
// numbers. Pure functions; numbers always use "." whatever the locale.
namespace Vb {

// The runtime's error numbers the program reports and tests for.
enum Error : int {
    NoError = 0,
    Overflow = 6,
    TypeMismatch = 13,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    PermissionDenied = 70,
    PathFileAccess = 75,
};
// The runtime's own description of an error number ("Type mismatch" ...).
QString errorDescription(int number);

// The number at the start of a text: blanks, tabs and line feeds are skipped
// anywhere, then an optional sign, digits with at most one ".", an optional
// exponent (E or D). "&H" reads hexadecimal and "&O" octal; up to four digits
// are a 16-bit value and up to eight a 32-bit value (so "&HFFFF" is -1), and
// a trailing "&" keeps them unsigned 32-bit ("&HFFFF&" is 65535). Reading
// stops at the first character that cannot continue the number; no number at
// all gives 0. A value too large for a Double gives 0 and sets *overflow.
double Val(QStringView text, bool *overflow = nullptr);

// Rounding to the nearest whole number with halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as CInt, CLng and Round do.
double roundHalfEven(double value);
// CInt and CLng: banker's rounding into 16 and 32 bits. Out of range (or not
// a number) sets *overflow and saturates at the nearer limit (0 for NaN).
std::int16_t CInt(double value, bool *overflow = nullptr);
std::int32_t CLng(double value, bool *overflow = nullptr);
// The whole part of a value (truncated toward zero) as a 32-bit number; a
// value that is not finite or lies outside that range gives 0, so a number
// from outside can never overflow the conversion.
std::int32_t Fix32(double value);

// Rounds half away from zero to `digits` decimals on the value's decimal
// form (15 significant digits), so 2.345 gives 2.35 and -0.005 gives -0.01.
double roundHalfAway(double value, int digits);

// Format with a number pattern: literal text before and after, "0" for a
// digit that is always written, "#" for one written only when significant, an
// optional "." with decimal places ("0.00", " 00.00", "#0", "000.0"). Halves
// round away from zero; the minus sign leads the whole text. "." always.
QString Format(double value, QStringView pattern);

// Format with a date/time pattern: d dd (day), m mm mmm mmmm (month; "m"/"mm"
// right after an hour or before a second are minutes), n nn (minutes), h hh
// (24-hour hours), s ss, yy yyyy; letters in either case; any other
// character is literal. Month names are the English ones.
QString FormatDate(const QDateTime &moment, QStringView pattern);
// English month abbreviation "Jan".."Dec" for 1..12, else empty.
QLatin1StringView monthAbbreviation(int month);

// 1-based string positions. Mid(s, start, length): length < 0 means to the
// end; a start before 1 counts as 1; past the end gives an empty view.
QStringView Mid(QStringView s, qsizetype start, qsizetype length = -1);
// InStr(start, s, find): 1-based position of the first occurrence at or after
// start, 0 when none; an empty find gives start while start is within s.
qsizetype InStr(qsizetype start, QStringView s, QStringView find);
inline qsizetype InStr(QStringView s, QStringView find) { return InStr(1, s, find); }
// InStrRev(s, find): 1-based position of the last occurrence, 0 when none.
qsizetype InStrRev(QStringView s, QStringView find);

} // namespace Vb
