#include "platform/cp1252.h"
#include <array>

namespace {
// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which
// are kept as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

QChar Cp1252::decodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

QString Cp1252::decode(const char *data, qsizetype size)
{
    // Node text is nearly always free of the 0x80..0x9F block, where alone
    // the code page differs from Latin-1: then Qt's vectorised conversion
    // does the work.
    bool block = false;
    for (qsizetype i = 0; i < size; ++i)
        block |= static_cast<unsigned char>(data[i] - 0x80) < 0x20;
    if (!block)
        return QString::fromLatin1(data, size);
    QString out(size, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < size; ++i)
        d[i] = decodeByte(static_cast<unsigned char>(data[i]));
    return out;
}

QString Cp1252::decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

char Cp1252::encodeHigh(char16_t u)
{
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return static_cast<char>(0x80 + i);
    if (u >= 0x80 && u <= 0x9F)
        return static_cast<char>(u);
    return '?';
}

QByteArray Cp1252::encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = encodeChar(text.at(i));
    return out;
}
