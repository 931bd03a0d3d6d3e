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
