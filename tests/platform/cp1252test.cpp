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
