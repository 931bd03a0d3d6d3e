#include "platform/cp1252.h"
#include "platform/textfile.h"
#include "support/tempfolder.h"
#include <gtest/gtest.h>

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
