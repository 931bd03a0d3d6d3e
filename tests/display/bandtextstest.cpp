#include "display/bandtexts.h"
#include <gtest/gtest.h>

namespace {

// The comment's ends of the cases. The bounds and cuts count characters as
// a QString does (a pair for one beyond U+FFFF), whatever the text is kept in.
const QString kTails[] = {QString(), QStringLiteral(" Gr\u00FC\u00DFe"), QStringLiteral(" \u20AC5 \u2019dB\u2019"),
                          QStringLiteral(" \U0001D11E\U0001D11E\U0001D11E\U0001D11E\U0001D11E\U0001D11E clef")};

QString spotLine(int n, const QString &tail = QString())
{
    return QStringLiteral("K1ABC       %1 DL%2XX  test line").arg(14000 + n % 300, 8).arg(n, 5, 10, QLatin1Char('0'))
           + tail;
}

// Every line of a stored text is whole: it starts with CR LF and every line
// is one of those filed.
void expectWholeLines(const QString &t)
{
    if (t.isEmpty())
        return;
    ASSERT_TRUE(t.startsWith(QLatin1String("\r\n")));
    const QStringList lines = t.mid(2).split(QLatin1String("\r\n"));
    for (const QString &l : lines)
        EXPECT_TRUE(l.startsWith(QLatin1String("K1ABC ")) || l.startsWith(QLatin1Char('*'))) << l.toStdString();
}

TEST(BandTexts, StarsAreWidthLessOneAsterisksAndABlank)
{
    EXPECT_EQ(Stars(45), QString(44, QLatin1Char('*')) + QLatin1Char(' '));
    EXPECT_EQ(Stars(130), QString(123, QLatin1Char('*')) + QLatin1Char(' '));
    EXPECT_EQ(Stars(124).size(), 124);
}

struct BoundCase
{
    int units;
    int shownMode;
    int mode;      // the mode filled
};

TEST(BandTexts, TrimmingBoundsEveryModeAndCutsAtALineStart)
{
    const BoundCase cases[] = {
        {16, 0, 0},  // shown: cut near its start once past 16000
        {16, 0, 1},  // not shown: cut to its last 16160 once past 17600
        {1, 0, 0},   // below 5000 characters: only the hard cut
        {50, 2, 2},
    };
    for (const QString &tail : kTails)
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(tail.toStdString());
        BandTexts texts;
        const qsizetype hard = qsizetype(c.units) * 1100;
        int cuts = 0;
        for (int n = 0; n < 3000; ++n) {
            const qsizetype before = texts.text(6, c.mode).size();
            if (texts.trim(6, c.units, c.shownMode))
                ++cuts;
            EXPECT_LE(texts.text(6, c.mode).size(), std::max(before, hard));
            texts.append(6, c.mode, spotLine(n, tail));
            ASSERT_LE(texts.text(6, c.mode).size(), hard + 60) << c.units;
            if (n % 97 == 0)
                expectWholeLines(texts.text(6, c.mode));
        }
        EXPECT_EQ(cuts > 0, c.mode == c.shownMode) << c.units;
        // The newest line is always kept.
        EXPECT_TRUE(texts.text(6, c.mode).endsWith(spotLine(2999, tail)));
    }
}

// A flood of lines into texts at their bound, shown and not: the block of
// each holds little more than its bound in bytes, whatever the flood's
// length, and a cleared text gives its block back.
TEST(BandTexts, ATextAtItsBoundKeepsABlockOfAboutItsSize)
{
    BandTexts texts;
    constexpr int kUnits = 50;
    for (int n = 0; n < 40000; ++n) {
        texts.trim(6, kUnits, 0);
        texts.append(6, 0, spotLine(n));
        texts.append(6, 2, spotLine(n));
    }
    for (const int mode : {0, 2}) {
        EXPECT_GT(texts.heldBytes(6, mode), texts.text(6, mode).size()) << mode;
        EXPECT_LE(texts.heldBytes(6, mode), qsizetype(kUnits) * 1100 * 7 / 4) << mode;
    }
    texts.clear(6, 0);
    EXPECT_EQ(texts.heldBytes(6, 0), 0);
}

TEST(BandTexts, HardCutKeepsTheLastPartFromTheNextLineStart)
{
    for (const QString &tail : kTails) {
    SCOPED_TRACE(tail.toStdString());
    BandTexts texts;
    for (int n = 0; n < 40; ++n)
        texts.append(1, 1, spotLine(n, tail));
    const QString before = texts.text(1, 1);
    ASSERT_GT(before.size(), 1100);
    texts.trim(1, 1, 0);
    const QString &after = texts.text(1, 1);
    EXPECT_LE(after.size(), 1010);
    EXPECT_TRUE(before.endsWith(after));
    // Nothing more was dropped than needed to reach a line start.
    const qsizetype cut = before.size() - 1010;
    EXPECT_EQ(before.indexOf(QLatin1Char('\r'), cut), before.size() - after.size());
    }
}

TEST(BandTexts, ShownTextLosesItsStartUpToALineBreakInTheFirst5000)
{
    for (const QString &tail : kTails) {
    SCOPED_TRACE(tail.toStdString());
    BandTexts texts;
    int n = 0;
    while (texts.text(0, 0).size() <= 5000)
        texts.append(0, 0, spotLine(n++, tail));
    const QString before = texts.text(0, 0);
    EXPECT_TRUE(texts.trim(0, 5, 0));
    const QString &after = texts.text(0, 0);
    EXPECT_EQ(before.size() - after.size(), before.lastIndexOf(QLatin1Char('\r'), 4999));
    expectWholeLines(after);
    }
}

TEST(BandTexts, ClearStarsRemovesMarkersWithTheirLineBreak)
{
    for (const QString &tail : kTails) {
        BandTexts texts;
        texts.append(0, 0, Stars(30));
        texts.append(0, 0, spotLine(1, tail));
        texts.append(0, 0, Stars(46));
        texts.append(0, 0, spotLine(2, tail));
        texts.append(0, 0, Stars(80));
        EXPECT_TRUE(texts.ClearStars(0, 0));
        const QString left = QStringLiteral("\r\n") + spotLine(1, tail) + QStringLiteral("\r\n") + spotLine(2, tail);
        EXPECT_EQ(texts.text(0, 0), left);
        EXPECT_FALSE(texts.ClearStars(0, 0));
        // What is left is counted as it reads: the hard cut later lands on
        // the line start a QString of it has.
        for (int n = 3; texts.text(0, 0).size() <= 1100; ++n)
            texts.append(0, 0, spotLine(n, tail));
        const QString before = texts.text(0, 0);
        texts.trim(0, 1, 1);
        EXPECT_EQ(before.indexOf(QLatin1Char('\r'), before.size() - 1010), before.size() - texts.text(0, 0).size());
    }
}

}

// A spot filed into several texts at once lands in each as if filed there
// alone: the same text, and the same cuts at the bound (which count the
// line's characters, not its bytes).
TEST(BandTexts, ALineFiledInSeveralTextsIsEachOnesOwn)
{
    for (const QString &tail : kTails) {
        SCOPED_TRACE(tail.toStdString());
        BandTexts together;
        BandTexts alone;
        for (int n = 0; n < 600; ++n) {
            for (const int entry : {0, 6})
                ASSERT_EQ(together.trim(entry, 4, 0), alone.trim(entry, 4, 0)) << n;
            const QString line = spotLine(n, n % 3 ? tail : QString());
            together.append({{0, 0}, {0, 2}, {6, 0}, {6, 2}}, line);
            for (const int entry : {0, 6})
                for (const int mode : {0, 2})
                    alone.append(entry, mode, line);
        }
        for (const int entry : {0, 6})
            for (const int mode : {0, 2}) {
                EXPECT_EQ(together.text(entry, mode), alone.text(entry, mode)) << entry << mode;
                expectWholeLines(together.text(entry, mode));
            }
        EXPECT_TRUE(together.text(6, 2).endsWith(spotLine(599, tail)));
    }
}
