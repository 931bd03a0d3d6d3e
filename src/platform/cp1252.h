#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of every file and of the node links.
// Conversion happens only at the edge (files, sockets, serial ports).
namespace Cp1252 {
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);
// The same text written into out, whose buffer is reused when it is out's
// own and large enough (one line after another through the same string).
void decodeInto(QString &out, const char *data, qsizetype size);
QChar decodeByte(unsigned char byte);
// Characters outside the code page become "?".
QByteArray encode(const QString &text);
// A character outside ASCII and the upper half of Latin-1.
char encodeHigh(char16_t u);
// Inline for the ASCII and Latin-1 characters of nearly all text.
inline char encodeChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    return encodeHigh(u);
}
}
