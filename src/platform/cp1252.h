#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of every file and of the node links.
// Conversion happens only at the edge (files, sockets, serial ports).
namespace Cp1252 {
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);
QChar decodeByte(unsigned char byte);
// Characters outside the code page become "?".
QByteArray encode(const QString &text);
char encodeChar(QChar c);
}
