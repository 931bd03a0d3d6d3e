/*
 * Reads numbers out of text, rounds them, writes numbers and dates through patterns and does
 * 1-based string searches. Val tries a short exact path for plain decimals first and falls back to
 * gathering characters for std::from_chars; a leading "&" branches to the radix reader instead.
 * Format and roundHalfAway share one route: the value becomes 15 decimal digits, those digits are
 * rounded, and the result is written out or parsed back. CInt and CLng work on the binary value
 * and send halves to the even neighbour. No function keeps state between calls.
 */
#include "platform/vbruntime.h"
#include <QLocale>
#include <QVarLengthArray>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// A carriage return is not in the set, so it ends a number: "12\n34" reads as 1234, but "12\r\n34"
// reads as 12.
bool isValBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// "&H..." / "&O..." / "&..." after the blanks: pos is just after the "&".
double valRadix(QStringView s, qsizetype pos, bool *overflow)
{
    // Octal is the default, so "&17" reads as 15. A letter other than H or O is left in place and
    // ends the digit loop at once, which gives 0.
    int radix = 8;
    if (pos < s.size()) {
        const QChar c = s[pos].toUpper();
        if (c == QLatin1Char('H')) {
            radix = 16;
            ++pos;
        } else if (c == QLatin1Char('O')) {
            ++pos;
        }
    }
    quint64 value = 0;
    bool any = false;
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (isValBlank(c))
            continue;
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (radix == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                          ? c.toUpper().unicode() - 'A' + 10
                          : -1;
        if (d < 0 || d >= radix)
            break;
        any = true;
        // The limit below is tested after each digit, so value fits 32 bits on entry here and the
        // multiplication cannot wrap the 64-bit number.
        value = value * radix + d;
        if (value > 0xFFFFFFFFull) {
            if (overflow)
                *overflow = true;
            return 0;
        }
    }
    if (!any)
        return 0;
    while (pos < s.size() && isValBlank(s[pos]))
        ++pos;
    const bool longSuffix = pos < s.size() && s[pos] == QLatin1Char('&');
    if (longSuffix)
        return double(value);
    // The value picks the width, so leading zeros make no difference: "&H8000" gives -32768, while
    // "&H10000" no longer fits 16 bits and gives 65536.
    if (value <= 0xFFFF)
        return double(std::int16_t(std::uint16_t(value)));
    return double(std::int32_t(std::uint32_t(value)));
}

// A value's 15 significant decimal digits: value = 0.d1d2..d15 x 10^(exp10).
struct DecimalForm
{
    std::array<char, 17> digits{}; // '0'..'9', one spare place for a carry
    int count = 0;
    // 123.4 is held as 0.1234 x 10^3, so exp10 is 3; 0.05 is 0.5 x 10^-1, so it is -1.
    int exp10 = 0; // number of digits before the decimal point
    bool negative = false;
};

// The value must be finite; both callers test that first. Cutting to 15 digits removes binary
// noise: 1.005 is stored slightly below its decimal value, yet yields 1005 followed by zeros and
// so rounds up to 1.01.
DecimalForm decimalForm(double value)
{
    DecimalForm f;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const char *p = buf;
    if (*p == '-') {
        f.negative = true;
        ++p;
    }
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            f.digits[f.count++] = *p;
    int e = 0;
    // std::from_chars takes a minus sign but rejects a plus, so the "+" of "e+02" is stepped over.
    if (p < r.ptr && *p == 'e')
        std::from_chars(p + 1 + (p[1] == '+'), r.ptr, e);
    // Scientific text has one digit before the point and this form has none, hence the extra 1.
    f.exp10 = e + 1;
    return f;
}

// Rounds the digits half away from zero so that `decimals` places remain
// after the decimal point. Digits past the kept ones are dropped.
void roundForm(DecimalForm &f, int decimals)
{
    // The count of leading digits that survive. For 2.345 and 2 decimals it is 1 + 2 = 3, and the
    // next digit, 5, turns 234 into 235.
    const int keep = f.exp10 + decimals;
    if (keep >= f.count)
        return;
    // Here even the first digit lies below the rounding place, as with 0.004 to 1 decimal. A keep
    // of exactly 0 must go on, because the first digit can still round up: 0.005 to 2 decimals
    // becomes 0.01.
    if (keep < 0) {
        f.count = 0;
        return;
    }
    const bool up = f.digits[keep] >= '5';
    f.count = keep;
    if (!up)
        return;
    int i = keep - 1;
    for (; i >= 0; --i) {
        if (f.digits[i] == '9') {
            f.digits[i] = '0';
        } else {
            ++f.digits[i];
            break;
        }
    }
    // 9.99 to 1 decimal keeps "99", which carries to "00"; with the 1 in front and exp10 raised
    // from 1 to 2 it reads 0.100 x 10^2, which is 10.0.
    if (i < 0) {
        // Carried past the first digit: one more digit in front.
        for (int k = f.count; k > 0; --k)
            f.digits[k] = f.digits[k - 1];
        f.digits[0] = '1';
        ++f.count;
        ++f.exp10;
    }
}

bool formIsZero(const DecimalForm &f)
{
    for (int i = 0; i < f.count; ++i)
        if (f.digits[i] != '0')
            return false;
    return true;
}

// The digit at position k (0 = first significant) or '0' outside the form.
char formDigit(const DecimalForm &f, int k)
{
    // Positions before the first digit matter for small values: 0.05 has exp10 -1, so its first
    // decimal place is position -1 and must read as '0'.
    return k >= 0 && k < f.count ? f.digits[k] : '0';
}

// The value of plain decimal text at pos ("14025.0", "599"): up to 15
// digits with at most one point, followed by nothing that could still be part
// of the number (a blank, an exponent). The digits as a whole number are
// exact, and so is the power of ten, so one division gives the correctly
// rounded value, the same as the full parser's. Anything else is left to it.
std::optional<double> plainDecimal(QStringView s, qsizetype pos)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *c = s.utf16();
    const qsizetype n = s.size();
    // The whole part, then the fraction, each in a loop of its own: a digit
    // costs one compare and a multiply (this runs for every spot). A longer
    // run than the exact whole number holds is counted and left to the full
    // parser below; the wrapped value is never used.
    quint64 whole = 0;
    qsizetype q = pos;
    // The subtraction is unsigned, so characters below '0' wrap to huge numbers and the single
    // test against 9 rejects them too.
    for (unsigned d; q < n && (d = unsigned(c[q]) - unsigned(u'0')) <= 9; ++q)
        whole = whole * 10 + d;
    qsizetype digits = q - pos;
    qsizetype fraction = 0;
    if (q < n && c[q] == u'.') {
        const qsizetype first = ++q;
        for (unsigned d; q < n && (d = unsigned(c[q]) - unsigned(u'0')) <= 9; ++q)
            whole = whole * 10 + d;
        fraction = q - first;
        digits += fraction;
    }
    // A sign or a lone "." leaves no digits and goes to the full parser. The upper limit also
    // keeps fraction within the table of powers.
    if (digits == 0 || digits > 15)
        return std::nullopt;
    if (q < n) {
        const char16_t e = c[q];
        // "1 2" must give 12 and "1e3" 1000, which this path cannot do. Other characters simply
        // end the number, so "1.2.3" gives 1.2 here.
        if (isValBlank(QChar(e)) || e == u'e' || e == u'E' || e == u'd' || e == u'D')
            return std::nullopt;
    }
    return fraction > 0 ? double(whole) / kPowers[fraction] : double(whole);
}

} // namespace

QString Vb::errorDescription(int number)
{
    switch (number) {
    case NoError: return QString();
    case Overflow: return QStringLiteral("Overflow");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case FileNotFound: return QStringLiteral("File not found");
    case FileAlreadyOpen: return QStringLiteral("File already open");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case PathFileAccess: return QStringLiteral("Path/File access error");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

double Vb::Val(QStringView s, bool *overflow)
{
    // Cleared before anything is read, so a caller can reuse one flag. A result of 0 alone does
    // not tell "no number" from "too large".
    if (overflow)
        *overflow = false;
    qsizetype pos = 0;
    while (pos < s.size() && isValBlank(s[pos]))
        ++pos;
    // Only an "&" ahead of a sign is recognised; "-&H10" finds no digits after the minus and gives
    // 0.
    if (pos < s.size() && s[pos] == QLatin1Char('&'))
        return valRadix(s, pos + 1, overflow);

    if (const std::optional<double> v = plainDecimal(s, pos))
        return *v;

    // Gather the number's characters without the blanks, then convert them
    // with the locale-free parser.
    QVarLengthArray<char, 64> buf;
    // A plus is consumed without being stored, because std::from_chars does not accept one.
    if (pos < s.size() && (s[pos] == QLatin1Char('-') || s[pos] == QLatin1Char('+'))) {
        if (s[pos] == QLatin1Char('-'))
            buf.append('-');
        ++pos;
    }
    buf.append('0'); // so that ".5" reads as 0.5
    bool point = false;
    bool mantissaDigits = false;
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (isValBlank(c))
            continue;
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            buf.append(char(c.unicode()));
            mantissaDigits = true;
        } else if (c == QLatin1Char('.') && !point) {
            buf.append('.');
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits && pos < s.size()) {
        const QChar e = s[pos].toUpper();
        // Either letter is passed on as 'e', the only exponent mark the parser knows: "1D3"
        // becomes "01e3" and gives 1000.
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            // An exponent counts only when digits follow it.
            qsizetype q = pos + 1;
            while (q < s.size() && isValBlank(s[q]))
                ++q;
            QVarLengthArray<char, 8> exp;
            exp.append('e');
            if (q < s.size() && (s[q] == QLatin1Char('-') || s[q] == QLatin1Char('+'))) {
                if (s[q] == QLatin1Char('-'))
                    exp.append('-');
                ++q;
            }
            bool expDigits = false;
            for (; q < s.size(); ++q) {
                const QChar c = s[q];
                if (isValBlank(c))
                    continue;
                if (c.unicode() < '0' || c.unicode() > '9')
                    break;
                exp.append(char(c.unicode()));
                expDigits = true;
            }
            // The exponent is built in its own buffer so that an incomplete one can be dropped
            // whole: "12e+" reads as 12.
            if (expDigits)
                buf.append(exp.constData(), exp.size());
        }
    }
    if (!mantissaDigits)
        return 0;
    double value = 0;
    const auto r = std::from_chars(buf.constData(), buf.constData() + buf.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow towards zero is harmless; only a too large value overflows.
        const bool tiny = std::string_view(buf.constData(), buf.size()).find("e-") != std::string_view::npos;
        if (!tiny && overflow)
            *overflow = true;
        return 0;
    }
    // Turns a negative zero, as read from "-0", into a plain one.
    return value == 0 ? 0.0 : value;
}

double Vb::roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // Floor makes diff run from 0 up to 1 for negative values too: -2.5 has lower -3 and diff 0.5,
    // and since -3 is odd the result is -2.
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5)
        return lower + 1;
    if (diff < 0.5)
        return lower == 0 ? 0.0 : lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

namespace {
template <typename T>
T roundInto(double value, bool *overflow)
{
    if (overflow)
        *overflow = false;
    // NaN fails both range comparisons below and would reach the integer conversion, which is
    // undefined for it.
    if (std::isnan(value)) {
        if (overflow)
            *overflow = true;
        return 0;
    }
    const double r = Vb::roundHalfEven(value);
    // The range is tested after rounding: for 16 bits, 32767.4 fits, 32767.5 rounds to 32768 and
    // overflows, and -32768.5 rounds to -32768 and fits. Infinities pass through the rounding
    // unchanged and saturate here.
    if (r > double(std::numeric_limits<T>::max())) {
        if (overflow)
            *overflow = true;
        return std::numeric_limits<T>::max();
    }
    if (r < double(std::numeric_limits<T>::min())) {
        if (overflow)
            *overflow = true;
        return std::numeric_limits<T>::min();
    }
    return T(r);
}
} // namespace

std::int16_t Vb::CInt(double value, bool *overflow)
{
    return roundInto<std::int16_t>(value, overflow);
}

std::int32_t Vb::CLng(double value, bool *overflow)
{
    return roundInto<std::int32_t>(value, overflow);
}

std::int32_t Vb::Fix32(double value)
{
    // The bounds lie one past the 32-bit limits because the fraction is cut off: -2147483648.9 is
    // still valid. The negated test also catches NaN.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    return std::int32_t(value);
}

double Vb::roundHalfAway(double value, int digits)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? 0.0 : value;
    DecimalForm f = decimalForm(value);
    roundForm(f, digits);
    // A negative value that rounds away, such as -0.001 to 2 decimals, returns plain zero without
    // its sign.
    if (f.count == 0 || formIsZero(f))
        return 0.0;
    // Back to a number: the kept digits with their exponent.
    char buf[48];
    // The digits are spelled as text and parsed, which gives the double nearest to the decimal
    // result: 2.345 to 2 decimals becomes "0.235e1". Negative digits work as well: 1250 with -2
    // becomes "0.13e4", or 1300.
    char *p = buf;
    if (f.negative)
        *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < f.count; ++i)
        *p++ = f.digits[i];
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, f.exp10).ptr;
    double out = 0;
    std::from_chars(buf, p, out);
    return out;
}

QString Vb::Format(double value, QStringView pattern)
{
    // Split the pattern into literal prefix, digit placeholders and suffix.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without a placeholder the pattern is returned as it stands and the value is not used.
    if (first < 0)
        return pattern.toString();
    int intZeros = 0, decZeros = 0, decPlaces = 0;
    bool point = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('.')) {
            point = true;
        } else if (point) {
            if (c == QLatin1Char('0') || c == QLatin1Char('#'))
                ++decPlaces;
            // Counts places up to the last "0", so a "#" before it is mandatory too: "0.0#" has 1
            // required place of 2, "0.#0" has 2.
            if (c == QLatin1Char('0'))
                decZeros = decPlaces;
        } else if (c == QLatin1Char('0')) {
            ++intZeros;
        }
    }

    DecimalForm f;
    bool zero = true;
    // Zero and values that are not finite skip the digit form and are written as zero.
    if (value != 0 && std::isfinite(value)) {
        f = decimalForm(value);
        roundForm(f, decPlaces);
        zero = f.count == 0 || formIsZero(f);
    }

    QString out;
    out.reserve(pattern.size() + 24);
    // The sign is decided after rounding, so -0.001 with "0.00" gives "0.00". It goes ahead of the
    // literal prefix: -5 with " 00.00" gives "- 05.00".
    if (!zero && f.negative)
        out.append(QLatin1Char('-'));
    out.append(pattern.first(first));
    // A value below 1 has no whole digits of its own, so only "0" placeholders supply one: 0.5
    // gives ".5" with "#.0" and "0.5" with "0.0".
    const int intDigits = zero ? 0 : std::max(0, f.exp10);
    for (int k = intDigits; k < intZeros; ++k)
        out.append(QLatin1Char('0'));
    for (int k = 0; k < intDigits; ++k)
        out.append(QLatin1Char(formDigit(f, k)));
    if (point) {
        // Optional places ("#") are written only up to the last non-zero digit.
        int places = decPlaces;
        // 2.5 with "0.0##" drops from 3 places to 1. The point itself stays even when no place is
        // left: 2 with "0.##" gives "2.".
        while (places > decZeros && (zero || formDigit(f, f.exp10 + places - 1) == '0'))
            --places;
        out.append(QLatin1Char('.'));
        for (int k = 0; k < places; ++k)
            out.append(QLatin1Char(zero ? '0' : formDigit(f, f.exp10 + k)));
    }
    out.append(pattern.sliced(last + 1));
    return out;
}

QLatin1StringView Vb::monthAbbreviation(int month)
{
    static constexpr const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return {};
    return QLatin1StringView(names[month - 1], 3);
}

namespace {
QLatin1StringView monthFullName(int month)
{
    static constexpr const char *names[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return QLatin1StringView(names[month - 1]);
}

// Expects n to be 0 or more. Digits are collected last first and written back in reverse; width
// only pads and never cuts, so 7 at width 2 gives "07" and 12 at width 1 gives "12".
void appendNumber(QString &out, int n, int width)
{
    QChar buf[8];
    int len = 0;
    do {
        buf[len++] = QLatin1Char(char('0' + n % 10));
        n /= 10;
    } while (n > 0 && len < 8);
    for (int k = len; k < width; ++k)
        out.append(QLatin1Char('0'));
    while (len > 0)
        out.append(buf[--len]);
}
} // namespace

QString Vb::FormatDate(const QDateTime &moment, QStringView pattern)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    out.reserve(pattern.size() + 8);
    // Literal characters leave this flag alone, which is how the "mm" of "hh:mm" still counts as
    // following an hour.
    bool afterHour = false; // the last date/time token was an hour
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('d')) {
            if (run >= 4)
                out.append(QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat));
            else if (run == 3)
                out.append(QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat));
            else
                appendNumber(out, date.day(), int(run));
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            // "m"/"mm" are minutes right after an hour or before a second.
            bool minutes = afterHour;
            // Looks past anything that is not a letter, so in "mm:ss" the colon is skipped and the
            // "s" makes these minutes.
            if (!minutes && run <= 2) {
                qsizetype j = i + run;
                while (j < pattern.size() && !pattern[j].isLetter())
                    ++j;
                minutes = j < pattern.size() && pattern[j].toLower() == QLatin1Char('s');
            }
            if (run <= 2 && minutes)
                appendNumber(out, time.minute(), int(run));
            else if (run >= 4)
                out.append(monthFullName(date.month()));
            else if (run == 3)
                out.append(monthAbbreviation(date.month()));
            else
                appendNumber(out, date.month(), int(run));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            appendNumber(out, time.minute(), run >= 2 ? 2 : 1);
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            appendNumber(out, time.hour(), run >= 2 ? 2 : 1);
            afterHour = true;
        } else if (c == QLatin1Char('s')) {
            appendNumber(out, time.second(), run >= 2 ? 2 : 1);
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            if (run >= 3)
                appendNumber(out, date.year(), 4);
            else
                appendNumber(out, date.year() % 100, 2);
            afterHour = false;
        } else {
            // Copied from the pattern itself, not from the lowered character, so literal letters
            // keep their case.
            out.append(pattern.sliced(i, run));
        }
        i += run;
    }
    return out;
}

// The result is a view into the caller's text, which must outlive it. Mid("abcdef", 3, 2) gives
// "cd".
QStringView Vb::Mid(QStringView s, qsizetype start, qsizetype length)
{
    if (start < 1)
        start = 1;
    if (start > s.size())
        return {};
    const qsizetype avail = s.size() - (start - 1);
    if (length < 0 || length > avail)
        length = avail;
    return s.sliced(start - 1, length);
}

qsizetype Vb::InStr(qsizetype start, QStringView s, QStringView find)
{
    if (start < 1)
        start = 1;
    if (start > s.size())
        return find.isEmpty() && start == 1 ? 1 : 0;
    if (find.isEmpty())
        return start;
    // The search index is 0-based, so 1 comes off going in and goes back on coming out: InStr(3,
    // "abcabc", "a") searches from index 2, finds index 3 and returns 4.
    const qsizetype at = s.indexOf(find, start - 1);
    return at < 0 ? 0 : at + 1;
}

qsizetype Vb::InStrRev(QStringView s, QStringView find)
{
    // An empty find matches at the end, which makes the result 0 when s is empty as well.
    if (find.isEmpty())
        return s.size();
    const qsizetype at = s.lastIndexOf(find);
    return at < 0 ? 0 : at + 1;
}
