#include "spots/spottext.h"
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace SpotText {

void setTextResizing(QString &dst, QStringView text)
{
    const qsizetype n = text.size();
    const QChar *begin = dst.constData();
    if (text.data() >= begin && text.data() < begin + dst.size()) {
        // A view into dst itself: move the characters down in place.
        const qsizetype offset = text.data() - begin;
        if (offset != 0) {
            QChar *d = dst.data(); // does not detach again: dst is the owner
            std::copy(d + offset, d + offset + n, d);
        }
        dst.truncate(n);
        return;
    }
    if (dst.isDetached() && n <= dst.capacity()) {
        // dst's own buffer holds it: written in place, no allocation and
        // no append machinery.
        dst.resize(n);
        std::memmove(dst.data(), text.data(), size_t(n) * sizeof(QChar));
        return;
    }
    dst.truncate(0);
    dst.append(text);
}

bool isFourDigits(QStringView text, int *value)
{
    if (text.size() != 4)
        return false;
    int v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (value)
        *value = v;
    return true;
}

void writeAt(QString &line, int col, QStringView text, int width)
{
    if (col < 1 || col > line.size())
        return;
    qsizetype n = text.size();
    if (width >= 0 && n > width)
        n = width;
    const qsizetype room = line.size() - (col - 1);
    if (n > room)
        n = room;
    if (n <= 0)
        return;
    // memmove: the text may be a part of the line itself.
    std::memmove(line.data() + (col - 1), text.data(), size_t(n) * sizeof(QChar));
}

void fillBlanks(QString &line, int n)
{
    if (n < 0)
        n = 0;
    // Copied from a line of blanks wider than any spot line: one move of the
    // whole width instead of a store per character.
    static const QString blanks(512, u' ');
    if (n <= blanks.size()) {
        setText(line, QStringView(blanks).first(n));
        return;
    }
    line.fill(u' ', n);
}

double kHzValue(double value)
{
    return std::fabs(value) < 1e9 ? value : 0.0;
}

namespace {
// value with one decimal and at least minIntDigits integer digits, written
// so that it ends at end; returns where it begins. Only for values whose
// tenths fit a long long exactly (see fixed1Fits).
char *formatFixed1(char *end, const char *bufBegin, long long tenths, bool negative, int minIntDigits)
{
    char *d = end;
    *--d = char('0' + tenths % 10);
    *--d = '.';
    long long whole = tenths / 10;
    int digits = 0;
    do {
        *--d = char('0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    for (; digits < minIntDigits && d > bufBegin + 1; ++digits)
        *--d = '0';
    if (negative && tenths != 0)
        *--d = '-';
    return d;
}

// The general form, for a value far beyond any frequency: the printed form
// may be longer than the buffer, so only what was written is taken.
QLatin1StringView wideFixed1(char (&buf)[400], double value, int minIntDigits)
{
    const int len = std::snprintf(buf, sizeof buf, "%0*.1f", std::clamp(minIntDigits + 2, 0, 32), value);
    return QLatin1StringView(buf, std::clamp(len, 0, int(sizeof buf) - 1));
}

bool fixed1Fits(double value, long long tenths)
{
    return std::isfinite(value) && tenths >= 0 && tenths <= (1LL << 53);
}

// Widened into out from at on, which out's size already covers.
void widenInto(QString &out, qsizetype at, const char *s, qsizetype len)
{
    QChar *to = out.data() + at;
    for (qsizetype i = 0; i < len; ++i)
        to[i] = QLatin1Char(s[i]);
}
} // namespace

void appendFixed1(QString &out, double value, int minIntDigits)
{
    const long long tenths = std::llround(std::fabs(value) * 10.0);
    if (!fixed1Fits(value, tenths)) {
        char buf[400];
        out.append(wideFixed1(buf, value, minIntDigits));
        return;
    }
    // Written into a buffer and appended at once: this runs for every spot.
    char buf[48];
    char *const end = buf + sizeof buf;
    const char *d = formatFixed1(end, buf, tenths, value < 0, minIntDigits);
    // Widened in place: the general Latin-1 append costs more than the
    // few digits it would convert.
    const qsizetype at = out.size();
    const qsizetype len = end - d;
    out.resize(at + len);
    widenInto(out, at, d, len);
}

void setFixed1(QString &out, double value, int minIntDigits)
{
    const long long tenths = std::llround(std::fabs(value) * 10.0);
    if (!fixed1Fits(value, tenths)) {
        char buf[400];
        out = wideFixed1(buf, value, minIntDigits);
        return;
    }
    char buf[48];
    char *const end = buf + sizeof buf;
    const char *d = formatFixed1(end, buf, tenths, value < 0, minIntDigits);
    const qsizetype len = end - d;
    // Spot after spot the text is as long as the one before: written over
    // it in place, without resizing.
    if (out.size() != len || !out.isDetached())
        out.resize(len);
    widenInto(out, 0, d, len);
}

int formatShortest(char *buf, int size, double value)
{
    // Frequencies have a few decimals at most: find the fewest that give the
    // value back exactly, else the general form.
    const double a = std::fabs(value);
    if (std::isfinite(value) && a < 1e12) {
        double scale = 1;
        for (int decimals = 0; decimals <= 3; ++decimals, scale *= 10) {
            // Rounded by adding a half (a is not negative): a value that has
            // this many decimals lies far from any half, so the test below
            // keeps what llround would, at a fraction of its cost.
            const long long m = static_cast<long long>(a * scale + 0.5);
            if (double(m) / scale != a)
                continue;
            char digits[24];
            int n = 0;
            long long v = m;
            do {
                digits[n++] = char('0' + v % 10);
                v /= 10;
            } while (v > 0);
            while (n <= decimals)
                digits[n++] = '0';
            int len = 0;
            if (value < 0 && m != 0)
                buf[len++] = '-';
            for (int i = n - 1; i >= 0; --i) {
                if (i == decimals - 1)
                    buf[len++] = '.';
                buf[len++] = digits[i];
            }
            // Drop trailing zeros of the fraction (and a bare point).
            if (decimals > 0) {
                while (buf[len - 1] == '0')
                    --len;
                if (buf[len - 1] == '.')
                    --len;
            }
            return len;
        }
    }
    return std::snprintf(buf, size_t(size), "%.15g", value);
}

void appendShortest(QString &out, double value)
{
    char buf[64];
    const int len = formatShortest(buf, sizeof buf, value);
    for (int i = 0; i < len; ++i)
        out.append(QLatin1Char(buf[i]));
}

void chopTrailingBlanks(QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
}

} // namespace SpotText
