/*
 * Checks the string list helpers against small literal lists, and the sorted ones also against a
 * std::set and a list of 50000 lines. The sorted lists keep a filler in entry 0 and their words
 * from index 1 up, which lets position 0 mean "not found". The remaining tests cover removing
 * duplicates, sorting, splitting, comparing and decimal rounding, where entry 0 is ordinary data.
 */
#include "core/stringhelpers.h"
#include "core/stringlists.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <set>

namespace {
QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *s : items)
        l.append(QString::fromLatin1(s));
    return l;
}
} // namespace

TEST(SortedList, FindOnEmptyAndShortLists)
{
    // A list without entries and one with just the filler give the same answer: nothing found, and
    // a new word would go to index 1.
    for (const QStringList &empty : {QStringList(), list({""})}) {
        const WordMatch m = FindMatchWord(empty, u"K1ABC");
        EXPECT_EQ(m.position, 0);
        EXPECT_FALSE(m.MatchFound);
        EXPECT_EQ(m.MatchIndex, 1);
    }
    const QStringList l = list({"", "A", "C", "E"});
    EXPECT_EQ(FindMatchWord(l, u"C").position, 2);
    EXPECT_TRUE(FindMatchWord(l, u"C").MatchFound);
    EXPECT_EQ(FindMatchWord(l, u"F").MatchIndex, 4); // after the last: n + 1
    EXPECT_EQ(FindMatchWord(l, u"0").MatchIndex, 1);
    // MatchIndex is the insertion point on a miss: D falls between C at 2 and E at 3, so it would
    // take index 3.
    EXPECT_EQ(FindMatchWord(l, u"D").MatchIndex, 3);
    EXPECT_EQ(FindMatchWord(l, u"c").position, 0); // case counts
    // The filler in entry 0 is not a match for the empty word.
    EXPECT_EQ(FindMatchWord(l, u"").position, 0);
}

TEST(SortedList, AddAndRemoveKeepOrderAndUniqueness)
{
    QStringList l = list({"", "A", "C"});
    EXPECT_FALSE(AddItemToArray(l, QStringLiteral("B")).MatchFound);
    EXPECT_EQ(l, list({"", "A", "B", "C"}));
    EXPECT_TRUE(AddItemToArray(l, QStringLiteral("B")).MatchFound);
    EXPECT_EQ(l, list({"", "A", "B", "C"}));
    EXPECT_FALSE(RemoveItemFromArray(l, u"X").MatchFound);
    EXPECT_TRUE(RemoveItemFromArray(l, u"A").MatchFound);
    EXPECT_EQ(l, list({"", "B", "C"}));
    // The filler does not count as a duplicate, so the first empty string goes in at index 1,
    // ahead of B. The second finds that one and changes nothing.
    AddItemToArray(l, QString());
    AddItemToArray(l, QString());
    EXPECT_EQ(l, list({"", "", "B", "C"}));

    // Adding to a list without entries also creates the filler, so the first word still lands at
    // index 1.
    QStringList fresh;
    AddItemToArray(fresh, QStringLiteral("K1ABC"));
    EXPECT_EQ(fresh, list({"", "K1ABC"}));
}

TEST(SortedList, ManyInsertsAndRemovalsMatchAReferenceSet)
{
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    QRandomGenerator rng(12345);
    QStringList l;
    std::set<QString> reference;
    auto randomCall = [&] {
        static const char letters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/";
        QString s;
        // Lengths 1 to 6: the short words repeat often enough to exercise the duplicate path.
        const int len = 1 + rng.bounded(6);
        // sizeof counts the terminating null, hence the - 1 that keeps the draw within the 37
        // characters.
        for (int i = 0; i < len; ++i)
            s.append(QLatin1Char(letters[rng.bounded(int(sizeof letters) - 1)]));
        return s;
    };
    for (int i = 0; i < 4000; ++i) {
        const QString c = randomCall();
        const bool was = reference.count(c) > 0;
        EXPECT_EQ(AddItemToArray(l, c).MatchFound, was);
        reference.insert(c);
    }
    // The words are drawn afresh, so removals hit both present and absent entries.
    for (int i = 0; i < 3000; ++i) {
        const QString c = randomCall();
        EXPECT_EQ(RemoveItemFromArray(l, c).MatchFound, reference.erase(c) > 0);
    }
    ASSERT_EQ(upperBound(l), int(reference.size()));
    // The set iterates in ascending order, so its first word must stand at list index 1, after the
    // filler.
    int i = 1;
    for (const QString &c : reference) {
        ASSERT_EQ(l.at(i), c);
        EXPECT_EQ(FindMatchWord(l, c).position, i);
        ++i;
    }
}

TEST(RemoveDupes, DropsEmptiesAndRepeats)
{
    QStringList a = list({"A", "A", "", "B"});
    EXPECT_TRUE(RemoveDupes(a));
    EXPECT_EQ(a, list({"A", "B"}));
    QStringList b = list({"A", "B"});
    EXPECT_FALSE(RemoveDupes(b));
    EXPECT_EQ(b, list({"A", "B"}));
    // The filler is dropped like any other empty entry, so the words move down to start at index
    // 0.
    QStringList sorted = list({"", "A", "B", "B", "C"});
    EXPECT_TRUE(RemoveDupes(sorted));
    EXPECT_EQ(sorted, list({"A", "B", "C"}));
}

TEST(FindCall, LooksUpTheFirstWordOfSortedLines)
{
    // As read from a file that ends with a line break.
    const QStringList lines =
        SplitFast(u"HEADER\r\nDL1ABC JO62\r\nK1AB FN42\r\nK1ABC FN31\r\nW1AW FN31\r\n", u"\r\n");
    // The result is the line's index. HEADER occupies index 0, which stays free to mean "not
    // found".
    EXPECT_EQ(FindCall(lines, u"K1ABC", 20), 3);
    EXPECT_EQ(FindCall(lines, u"K1AB", 20), 2);
    EXPECT_EQ(FindCall(lines, u"W1AW", 20), 4);
    EXPECT_EQ(FindCall(lines, u"DL1ABC", 20), 1);
    // K1A begins two of the lines, but the whole first word has to match.
    EXPECT_EQ(FindCall(lines, u"K1A", 20), 0);
    EXPECT_EQ(FindCall(lines, u"ZZ9", 20), 0);
    EXPECT_EQ(FindCall(lines, u"", 20), 0);
    EXPECT_EQ(FindCall(list({"K1ABC FN31"}), u"K1ABC", 20), 0); // upper bound 0

    // The empty entry 0 shifts number i to index i + 1. Padding to six digits makes text order
    // agree with numeric order, which the lookup needs.
    QStringList big{QString()};
    for (int i = 0; i < 50000; ++i)
        big.append(QStringLiteral("C%1 FN%2").arg(i, 6, 10, QLatin1Char('0')).arg(i % 100));
    for (int i = 0; i < 50000; i += 997)
        EXPECT_EQ(FindCall(big, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), 20), i + 1);
}

TEST(Sorting, ShellAndQuickSorts)
{
    QStringList l = list({"b", "B", "a", "", "A"});
    EXPECT_TRUE(ShellSortVariant(l));
    EXPECT_EQ(l, list({"", "A", "B", "a", "b"}));
    QStringList q = list({"C", "A", "B", "Z", "Y"});
    // The last argument is the final index to sort: entries 0..2 are ordered, while Z and Y stay
    // put.
    QuickSortStrings(q, true, 2);
    EXPECT_EQ(q, list({"A", "B", "C", "Z", "Y"}));
    QuickSortStrings(q, false);
    EXPECT_EQ(q, list({"Z", "Y", "C", "B", "A"}));
    // Both bounds are inclusive: Y, C, B at 1..3 become B, C, Y between the untouched Z and A.
    QuickSortAsc(q, 1, 3);
    EXPECT_EQ(q, list({"Z", "B", "C", "Y", "A"}));
}

TEST(SplitFast, LikeAStandardSplit)
{
    const std::tuple<const char16_t *, const char16_t *, QStringList> cases[] = {
        {u"a^^b", u"^", list({"a", "", "b"})},
        {u"", u"^", list({""})},
        {u"a^b", u"", list({"a^b"})},
        {u"a^", u"^", list({"a", ""})},
        {u"^", u"^", list({"", ""})},
        {u"l1\r\nl2\r\n", u"\r\n", list({"l1", "l2", ""})},
        {u"aXYbXYXc", u"XY", list({"a", "b", "Xc"})},
        {u"aaa", u"aa", list({"", "a"})},
    };
    // Longer than any result below, so entries left over from an earlier call would show up.
    QStringList reused = list({"old", "entries", "here", "and", "more"});
    for (const auto &[text, delim, parts] : cases) {
        SplitFast(QStringView(text), reused, QStringView(delim));
        EXPECT_EQ(reused, parts) << QString::fromUtf16(text).toStdString();
    }
}

TEST(StrEquals, ExactComparisons)
{
    EXPECT_TRUE(StrEquals(u"K1ABC", u"K1ABC"));
    EXPECT_FALSE(StrEquals(u"K1ABC", u"k1abc"));
    EXPECT_FALSE(StrEquals(u"K1AB", u"K1ABC"));
    EXPECT_TRUE(EqualsOrContains(u"", u""));
    // Being contained is not enough here: K1A stands inside K1ABC, yet the result is false.
    EXPECT_FALSE(EqualsOrContains(u"K1ABC", u"K1A"));
    EXPECT_FALSE(EqualsOrContains(u"", u"A"));
}

TEST(RoundTo, DecimalRoundingHalfAwayFromZero)
{
    // 7.25 is an exact tie that half-to-even rounding would take to 7.2; negative ties move down,
    // as -0.005 to -0.01.
    const std::tuple<double, int, double> cases[] = {
        {2.345, 2, 2.35}, {-2.345, 2, -2.35}, {2.344, 2, 2.34}, {-0.005, 2, -0.01},
        {0, 2, 0},        {14074.95, 1, 14075.0}, {7.25, 1, 7.3}, {2.345, 2, 2.35},
    };
    for (const auto &[v, d, r] : cases)
        EXPECT_DOUBLE_EQ(RoundTo(v, d), r) << v << " " << d;
}
