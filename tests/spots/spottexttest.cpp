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
                             QStringLiteral("JA1ABC")};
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
    dst = QStringLiteral("DX de K1TTT");
    const QString kept = dst;
    SpotText::setText(dst, QStringView(dst).sliced(3, 2));
    EXPECT_EQ(dst, QStringLiteral("de"));
    EXPECT_EQ(kept, QStringLiteral("DX de K1TTT"));
}
