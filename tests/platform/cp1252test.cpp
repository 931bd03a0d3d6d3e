#include "platform/cp1252.h"
#include "platform/textfile.h"
#include "support/tempfolder.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(Cp1252, RoundTripsEveryDefinedByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all)), all);
    EXPECT_EQ(Cp1252::decode(QByteArray("\x80")), QString(QChar(0x20AC)));
    EXPECT_EQ(Cp1252::encode(QString(QChar(0x4E2D))), QByteArray("?"));
    // Text with and without the bytes where the code page is no Latin-1
    // decodes as byte by byte, whichever way the decoder takes.
    for (const QByteArray &text : {QByteArray("DX de K1TTT: 14025.0 caf\xe9 \xa0\xff"),
                                   QByteArray("caf\xe9 \x93quoted\x94 \x9f"), QByteArray()}) {
        QString byByte;
        for (char c : text)
            byByte += Cp1252::decodeByte(static_cast<unsigned char>(c));
        EXPECT_EQ(Cp1252::decode(text), byByte) << text.toHex().constData();
    }
}

// The intake decodes line after line into one string: each result is the
// whole decode of its own bytes, and a copy kept of an earlier line stays as
// it was.
TEST(Cp1252, DecodingIntoOneStringLineAfterLine)
{
    const QByteArray texts[] = {QByteArray("DX de K1TTT:     14025.0  JA1ABC  CW 599 loud   1234Z"),
                                QByteArray("short"), QByteArray(), QByteArray("caf\xe9 \x80 \x9f end"),
                                QByteArray("plain again, longer than the line before it was"),
                                QByteArray("0123456\x85"), QByteArray("\x7f\xa0")};
    QString into;
    std::vector<std::pair<QString, QString>> kept;
    for (const QByteArray &t : texts) {
        Cp1252::decodeInto(into, t.constData(), t.size());
        EXPECT_EQ(into, Cp1252::decode(t)) << t.toHex().constData();
        kept.emplace_back(into, Cp1252::decode(t));
    }
    for (const auto &k : kept)
        EXPECT_EQ(k.first, k.second);
}

// A byte of the upper half anywhere in a long line, in or after the first
// blocks that are taken several bytes at a time, decodes as byte by byte.
TEST(Cp1252, AnUpperHalfByteAnywhereInALongLine)
{
    QString into;
    for (const char high : {'\x80', '\x8d', '\x9f', '\xe9'}) {
        for (const int at : {0, 7, 15, 16, 17, 31, 32, 47}) {
            QByteArray text("DX de K1TTT:     14025.0  JA1ABC  CW 599 loud 12");
            text[at] = high;
            QString byByte;
            for (char c : text)
                byByte += Cp1252::decodeByte(static_cast<unsigned char>(c));
            Cp1252::decodeInto(into, text.constData(), text.size());
            EXPECT_EQ(into, byByte) << at << " " << int(static_cast<unsigned char>(high));
        }
    }
}

TEST(TextFile, WholeFileReplaceAndAppend)
{
    TempFolder t;
    const QString p = t.path(QStringLiteral("sub/a.txt"));
    ASSERT_TRUE(TextFile::write(p, QStringLiteral("caf\u00e9\r\n")));
    EXPECT_EQ(t.get(QStringLiteral("sub/a.txt")), QByteArray("caf\xe9\r\n"));
    ASSERT_TRUE(TextFile::append(p, QStringLiteral("x")));
    EXPECT_EQ(TextFile::read(p), QStringLiteral("caf\u00e9\r\nx"));
    int err = 0;
    EXPECT_TRUE(TextFile::read(t.path(QStringLiteral("missing")), &err).isEmpty());
    EXPECT_EQ(err, TextFile::FileNotFound);
}
