/*
 * Checks the number, rounding, formatting, date, string and error helpers of Vb against fixed
 * inputs and results, and that Wait::yield runs pending events. The larger groups walk a local
 * table and stream the input into the failure message, so a failing row can be found. Calls that
 * can overflow report it through a bool pointer besides their result, and the tests look at both.
 * The tests share no state and can run in any order.
 */
#include "platform/vbruntime.h"
#include "platform/wait.h"
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <string>

namespace {
struct ValCase
{
    // The text must end in a null, because QStringView finds the length from the pointer by
    // looking for it.
    const char16_t *text;
    double value;
};
} // namespace

TEST(VbVal, ReadsTheLeadingNumberAsTheClassicRuntime)
{
    // Blanks are skipped, so "- 5" is -5, and d marks an exponent like e. A carriage return ends
    // the reading while a line feed is skipped. Hex that fits 16 bits is signed: &HFFFF gives -1,
    // but a closing & makes it 65535, and &H10000 stays 65536. An & without H is octal: &17 is
    // 1*8+7 = 15.
    const ValCase cases[] = {
        {u"123abc", 123},      {u"  1 2 3", 123},   {u"\t-4.5e2x", -450}, {u"1d2", 100},
        {u".5", 0.5},          {u"-.5", -0.5},      {u"+7", 7},           {u"- 5", -5},
        {u"abc", 0},           {u"", 0},            {u"1,5", 1},          {u"1.2.3", 1.2},
        {u"12e", 12},          {u"1e+", 1},         {u"\r5", 0},          {u"\n5", 5},
        {u"&HFF", 255},        {u"&hff", 255},      {u"&HFFFF", -1},      {u"&HFFFF&", 65535},
        {u"&H8000", -32768},   {u"&H10000", 65536}, {u"&HFFFFFFFF", -1},  {u"&O17", 15},
        {u"&17", 15},          {u"&H", 0},          {u"&HFFG", 255},      {u"0.1", 0.1},
        {u"65535", 65535},     {u"-5.5 hours", -5.5},
    };
    for (const ValCase &c : cases) {
        // Starts as true so that a Val which never writes the flag fails the check below.
        bool overflow = true;
        EXPECT_DOUBLE_EQ(Vb::Val(QStringView(c.text), &overflow), c.value)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_FALSE(overflow) << QString::fromUtf16(c.text).toStdString();
    }
    bool overflow = false;
    // 1e400 is beyond the double range and gives 0 with the flag set; 1e-400 merely underflows to
    // 0 and must clear it; &H1FFFFFFFF needs 33 bits. The expected flag alternates, so each call
    // has to write it.
    EXPECT_EQ(Vb::Val(u"1e400", &overflow), 0);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(Vb::Val(u"1e-400", &overflow), 0);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(Vb::Val(u"&H1FFFFFFFF", &overflow), 0);
    EXPECT_TRUE(overflow);
    // A long run of digits is no problem for the reader.
    EXPECT_DOUBLE_EQ(Vb::Val(QString(80, QLatin1Char('1')).prepend(QStringLiteral("0."))), 1.0 / 9.0);
}

// Plain decimal text, as the frequencies and times of spot lines are, reads
// to exactly the double the standard parser gives: the nearest one, never a
// neighbour. Up to 17 digits, the point anywhere, and what ends the number.
TEST(VbVal, PlainDecimalsReadToTheNearestDouble)
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator rng(2412);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(rng.bounded(17));
        std::string text;
        for (int d = 0; d < digits; ++d)
            text += char('0' + rng.bounded(10));
        // Three texts in four get a point. The position runs from 0 to digits inclusive, so both
        // ".123" and "123." can come up.
        if (rng.bounded(4) != 0)
            text.insert(rng.bounded(digits + 1), 1, '.');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        if (text == ".")
            expected = 0;
        // None of these endings may change the value, which is why expected is computed from the
        // text without them.
        const char *ends[] = {"", " kHz", "x", ",5", "."};
        const std::string line = text + ends[rng.bounded(5)];
        const double got = Vb::Val(QString::fromStdString(line));
        // Compared exactly, since EXPECT_DOUBLE_EQ would accept a double up to 4 steps away. The
        // assert stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(got, expected) << line;
    }
    // Without its blank the text is 14025.01e3, hence 14025010.
    EXPECT_EQ(Vb::Val(u"14025.0 1e3"), 14025010.0); // blanks inside still count
    EXPECT_EQ(Vb::Val(u"14025.0e1"), 140250.0);
}

TEST(VbRounding, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {
        {2.5, 2},  {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},
        {1.5, 2},  {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {59.5, 60},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(Vb::roundHalfEven(in), out) << in;
        // -0.4 must give plain zero. The comparison above cannot see this, as -0.0 equals 0, so
        // the sign bit is tested.
        EXPECT_FALSE(std::signbit(Vb::roundHalfEven(in)) && out == 0) << in;
    }
    bool overflow = true;
    // The range counts after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
    // even 32768 and overflows, giving the limit 32767.
    EXPECT_EQ(Vb::CInt(32767.4, &overflow), 32767);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(Vb::CInt(-32768.5, &overflow), -32768); // -32768 is even
    EXPECT_FALSE(overflow);
    EXPECT_EQ(Vb::CInt(32767.5, &overflow), 32767);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(Vb::CLng(2147483647.5, &overflow), 2147483647);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(Vb::CLng(-2147483648.4, &overflow), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(overflow);
    EXPECT_EQ(Vb::CLng(std::nan(""), &overflow), 0);
    EXPECT_TRUE(overflow);
}

TEST(VbRounding, HalfAwayFromZeroOnTheDecimalForm)
{
    struct Case
    {
        double value;
        int digits;
        double result;
    };
    // 1.005 is stored as a double slightly below that value, so rounding the binary value would
    // give 1.00; the decimal form gives 1.01. Negative digits round left of the point: 1250 at -2
    // becomes 1300.
    const Case cases[] = {
        {2.345, 2, 2.35},   {-2.345, 2, -2.35}, {2.344, 2, 2.34}, {-0.005, 2, -0.01},
        {0, 2, 0},          {1.005, 2, 1.01},   {0.125, 2, 0.13}, {9.995, 2, 10.0},
        {1234.5, 0, 1235},  {-1234.5, 0, -1235}, {1250, -2, 1300}, {0.0004, 3, 0},
        {14.05, 1, 14.1},   {0.3, 1, 0.3},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Vb::roundHalfAway(c.value, c.digits), c.result) << c.value << " " << c.digits;
    EXPECT_FALSE(std::signbit(Vb::roundHalfAway(-0.001, 2)));
}

TEST(VbFormat, NumberPatternsAlwaysWithAFullStop)
{
    struct Case
    {
        double value;
        const char16_t *pattern;
        const char *text;
    };
    // Ties go away from zero here, so 0.5 with "0" prints 1 where roundHalfEven gives 0. The minus
    // goes before literal text, as in "- 07.50", and vanishes when the digits shown are zero.
    // "0.##" keeps its point even with no decimals: 1 prints "1.".
    const Case cases[] = {
        {7.5, u" 00.00", " 07.50"},     {100, u" 00.00", " 100.00"},
        {0, u" 00.00", " 00.00"},       {2.345, u"0.00", "2.35"},
        {-2.345, u"0.00", "-2.35"},     {14.05, u"00.0", "14.1"},
        {5, u"#0", "5"},                {0, u"#0", "0"},
        {0.4, u"#", ""},                {3.14159, u"0.000", "3.142"},
        {9.9996, u"0.000", "10.000"},   {1234.5, u"00000000.0", "00001234.5"},
        {42, u"00000000000", "00000000042"}, {-0.001, u"0.00", "0.00"},
        {1.5, u"0.##", "1.5"},          {1, u"0.##", "1."},
        {0.5, u"0", "1"},               {2.5, u"0", "3"},
        {1e-20, u"0.00", "0.00"},       {0.005, u"0.00", "0.01"},
        {7.5, u" 0.00", " 7.50"},       {12, u"000", "012"},
        {3.0, u"0.000 s", "3.000 s"},   {-7.5, u" 00.00", "- 07.50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Vb::Format(c.value, QStringView(c.pattern)).toStdString(), c.text)
            << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(VbFormat, DatePatterns)
{
    const QDateTime t(QDate(2021, 1, 5), QTime(9, 45, 7));
    // mm is the minute next to hh or ss but the month in dd-mm-yyyy. Month 1 and minute 45 differ,
    // so a mix-up shows.
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"hh:mm:ss", "09:45:07"},   {u"dd mmm", "05 Jan"},      {u"hhnn", "0945"},
        {u"DD mmm HHnn", "05 Jan 0945"}, {u"dd-mm-yyyy", "05-01-2021"}, {u"dd-mm -yyyy", "05-01 -2021"},
        {u"hh:mm", "09:45"},         {u"HH", "09"},              {u"yy", "21"},
        {u"mmmm d", "January 5"},    {u"mm:ss", "45:07"},
    };
    for (auto [pattern, text] : cases)
        EXPECT_EQ(Vb::FormatDate(t, QStringView(pattern)).toStdString(), text)
            << QString::fromUtf16(pattern).toStdString();
}

TEST(VbStrings, OneBasedPositions)
{
    EXPECT_EQ(Vb::Mid(u"abcdef", 2, 3), u"bcd");
    EXPECT_EQ(Vb::Mid(u"abcdef", 2), u"bcdef");
    EXPECT_EQ(Vb::Mid(u"abc", 5), u"");
    // A start of 0 counts as 1 and the length stays whole, giving "ab" and not "a".
    EXPECT_EQ(Vb::Mid(u"abc", 0, 2), u"ab");
    EXPECT_EQ(Vb::Mid(u"abc", 2, 99), u"bc");
    EXPECT_EQ(Vb::InStr(u"abcabc", u"c"), 3);
    // The result counts from the start of the text, not from the start position given: 6, not 3.
    EXPECT_EQ(Vb::InStr(4, u"abcabc", u"c"), 6);
    EXPECT_EQ(Vb::InStr(u"abc", u"x"), 0);
    EXPECT_EQ(Vb::InStr(2, u"abc", u""), 2);
    EXPECT_EQ(Vb::InStr(9, u"abc", u"a"), 0);
    EXPECT_EQ(Vb::InStrRev(u"a/b/c", u"/"), 4);
    EXPECT_EQ(Vb::InStrRev(u"abc", u"/"), 0);
}

TEST(VbErrors, ClassicNumbersAndTexts)
{
    EXPECT_EQ(Vb::TypeMismatch, 13);
    EXPECT_EQ(Vb::FileAlreadyOpen, 55);
    EXPECT_EQ(Vb::PermissionDenied, 70);
    EXPECT_EQ(Vb::PathFileAccess, 75);
    EXPECT_EQ(Vb::errorDescription(13), QStringLiteral("Type mismatch"));
    EXPECT_EQ(Vb::errorDescription(75), QStringLiteral("Path/File access error"));
}

TEST(WaitYield, RunsPendingEventsWithoutStalling)
{
    bool ran = false;
    // A zero timer fires only once events are processed, so ran proves that yield did so.
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    Wait::yield();
    EXPECT_TRUE(ran);
    EXPECT_LT(clock.elapsed(), 100);
}
