#include "platform/cp1252.h"
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if !defined(__SSE2__)
namespace {
// Whether the text holds a byte of 0x80..0x9F, where alone the code page
// differs from Latin-1. Node text is nearly always plain ASCII, which one
// test per eight bytes settles.
bool hasC1Block(const char *data, qsizetype size)
{
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, data + i, 8);
        high |= w;
    }
    for (; i < size; ++i)
        high |= static_cast<unsigned char>(data[i]);
    if (!(high & 0x8080808080808080ull))
        return false;
    for (i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i] - 0x80) < 0x20)
            return true;
    return false;
}
}
#endif

void Cp1252::decodeInto(QString &out, const char *data, qsizetype size)
{
#if defined(__SSE2__)
    // Widened sixteen bytes a step while they are ASCII, as node text nearly
    // always is, in one pass; from the first byte of the upper half on, one
    // by one through the code page.
    out.resize(size);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    qsizetype i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        if (_mm_movemask_epi8(v))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), _mm_unpackhi_epi8(v, zero));
    }
    for (; i < size; ++i)
        d[i] = decodeByte(static_cast<unsigned char>(data[i])).unicode();
#else
    if (!hasC1Block(data, size)) {
        // Qt's vectorised conversion, into out's own buffer when it fits.
        out = QLatin1StringView(data, size);
        return;
    }
    out.resize(size);
    QChar *d = out.data();
    for (qsizetype i = 0; i < size; ++i)
        d[i] = decodeByte(static_cast<unsigned char>(data[i]));
#endif
}

QString Cp1252::decode(const char *data, qsizetype size)
{
    QString out;
    decodeInto(out, data, size);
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
