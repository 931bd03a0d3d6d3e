#include "spots/spottext.h"
#include <gtest/gtest.h>

// The spot road writes field after field into the same strings: each write
// leaves exactly the new text, and never changes a copy someone keeps of the
// old one, whether the buffer is large enough, too small, shared, or the new
// text a part of the old.
TEST(SpotTextSetText, WritesTheTextAndLeavesKeptCopiesAlone)
{
    QString dst = QStringLiteral("a first longer text");
    const QString texts[] = {QStringLiteral("short"), QString(), QStringLiteral("a text longer than any buffer yet"),
                             QStringLiteral("JA1ABC"), QStringLiteral("JA1ABD"), QString(),
                             QString()};
    for (const QString &t : texts) {
        const QString kept = dst;
        const QString before = dst;
        SpotText::setText(dst, t);
        EXPECT_EQ(dst, t);
        EXPECT_EQ(kept, before);
    }
    // A part of dst itself, with and without a copy sharing the buffer.
    dst = QStringLiteral("DX de K1TTT");
    SpotText::setText(dst, QStringView(dst).sliced(6));
    EXPECT_EQ(dst, QStringLiteral("K1TTT"));
    SpotText::setText(dst, QStringView(dst));
    EXPECT_EQ(dst, QStringLiteral("K1TTT"));
    dst = QStringLiteral("DX de K1TTT");
    const QString kept = dst;
    SpotText::setText(dst, QStringView(dst).sliced(3, 2));
    EXPECT_EQ(dst, QStringLiteral("de"));
    EXPECT_EQ(kept, QStringLiteral("DX de K1TTT"));
}

// A comment column is trimmed as the string class trims it: every kind of
// white space at either end, whatever the run of blanks before it.
TEST(SpotTextTrimmed, TrimsAsTheStringClassDoes)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("    "),
        QStringLiteral("       "),
        QStringLiteral("CQ up 2"),
        QStringLiteral("  CQ up 2") + QString(24, u' '),
        QStringLiteral("CQ up 2") + QString(23, u' '),
        QStringLiteral("\tCQ\t    "),
        QStringLiteral("CQ \r\n    "),
        QStringLiteral("CQ\u00a0    \u00a0    "),
        QStringLiteral("\u2003 loud \u2003"),
        QStringLiteral("x"),
        QStringLiteral(" x "),
    };
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(SpotText::trimmed(t), QStringView(t).trimmed());
    }
}

// A field is written over the line from its column, never past the line's
// end and never lengthening it.
TEST(SpotTextWriteAt, WritesWithinTheLine)
{
    const struct
    {
        int col;
        const char *text;
        int width;
        const char *expected;
    } cases[] = {
        {1, "K1ABC", -1, "K1ABC....."},  {6, "K1ABC", -1, ".....K1ABC"}, {8, "K1ABC", -1, ".......K1A"},
        {3, "K1ABC", 2, "..K1......"},   {0, "K1ABC", -1, ".........."}, {11, "K1ABC", -1, ".........."},
        {10, "", -1, ".........."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.col);
        QString line(10, u'.');
        SpotText::writeAt(line, c.col, QString::fromLatin1(c.text), c.width);
        EXPECT_EQ(line, QString::fromLatin1(c.expected));
    }
}

// A frequency as the spot line shows it, after what the text holds already.
TEST(SpotTextAppendFixed1, AppendsOneDecimal)
{
    const struct
    {
        double value;
        int minIntDigits;
        const char *expected;
    } cases[] = {
        {14025.0, 2, "f=14025.0"}, {7.05, 2, "f=07.1"}, {0.04, 1, "f=0.0"},
        {-3.25, 1, "f=-3.3"},     {-0.04, 1, "f=0.0"}, {1296000.15, 2, "f=1296000.2"},
    };
    // set: the text of the value before is replaced, whatever its length,
    // and a copy kept of it stays as it was.
    QString set = QStringLiteral("9999.9");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        QString out = QStringLiteral("f=");
        SpotText::appendFixed1(out, c.value, c.minIntDigits);
        EXPECT_EQ(out, QString::fromLatin1(c.expected));
        const QString kept = set;
        SpotText::setFixed1(set, c.value, c.minIntDigits);
        EXPECT_EQ(QStringLiteral("f=") + set, QString::fromLatin1(c.expected));
        EXPECT_NE(kept, set);
    }
}

// A line is blanked to the width asked for, whatever it held and however
// wide, and a copy kept of the old line stays as it was.
TEST(SpotTextFillBlanks, GivesTheWidthInBlanks)
{
    for (const int n : {75, 75, 80, 0, -3, 600, 1}) {
        SCOPED_TRACE(n);
        QString line = QStringLiteral("DX de K1TTT:  14025.0  VK0EK");
        const QString kept = line;
        SpotText::fillBlanks(line, n);
        EXPECT_EQ(line, QString(std::max(n, 0), u' '));
        EXPECT_EQ(kept, QStringLiteral("DX de K1TTT:  14025.0  VK0EK"));
    }
}
