#include "platform/vbrecords.h"
#include "platform/vbruntime.h"
#include <charconv>
#include <cmath>

namespace VbRecords {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString whole(qint64 value)
{
    return QString::number(value);
}

QString decimal(float value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return QString::number(double(value), 'f', 6);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString flagWord(bool on)
{
    return on ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString record(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')) + kLineEnd;
}

QStringList readFields(const QString &text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isSep = [](QChar c) { return c == u',' || c == u'\r' || c == u'\n'; };
    while (i < n) {
        while (i < n && text.at(i) == u' ')
            ++i;
        if (i < n && text.at(i) == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            out << text.mid(i + 1, end - i - 1);
            i = end + 1;
            while (i < n && !isSep(text.at(i)))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !isSep(text.at(i)))
                ++i;
            out << text.mid(start, i - start).trimmed();
        }
        // One separator ends the field; CR LF counts as one, and blank lines
        // between records hold no fields.
        if (i < n && text.at(i) == u',') {
            ++i;
        } else {
            while (i < n && (text.at(i) == u'\r' || text.at(i) == u'\n'))
                ++i;
        }
    }
    return out;
}

namespace {
// Length of the number at the start of s (after blanks), 0 when none.
qsizetype numberPrefix(const QString &s, qsizetype start, bool &any)
{
    qsizetype i = start;
    const qsizetype n = s.size();
    any = false;
    if (i < n && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        ++i;
        any = true;
    }
    if (i < n && s.at(i) == u'.') {
        ++i;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            ++i;
            any = true;
        }
    }
    return i - start;
}
}

std::optional<double> strictNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool any = false;
    if (numberPrefix(t, 0, any) != t.size() || !any)
        return std::nullopt;
    return Vb::Val(t);
}

QString numberText(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The shortest fixed form of any double fits in 400 characters; a value
    // that is not finite has no form a reader takes back, so it is written
    // as 0.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc() || !std::isfinite(value))
        return QStringLiteral("0");
    return QString::fromLatin1(buf, r.ptr - buf);
}

}
