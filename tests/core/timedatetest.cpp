/*
 * Checks how TimeDate turns date and time texts into day numbers and minutes, and how it follows
 * the UTC clock. Day 1 is 1-Jan-2005, and a day number times 1440 gives the minute count at that
 * day's start. The clock tests pin the program's clock to a UTC moment plus a local offset, call
 * TimeDate, and read the fields it leaves behind. Those fields persist between calls, so the order
 * of steps within a test matters.
 */
#include "program/core.h"
#include "core/timedate.h"
#include "nodelink/nodelink.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QPlainTextEdit>
#include <QDir>
#include <gtest/gtest.h>

namespace {
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

class TimeDateTest : public ::testing::Test
{
protected:
    TestProgram p;
    // Refers into the program held by p, so p has to be declared first: members are initialised in
    // declaration order.
    TimeDate &td = p->core().timeDate;
};
} // namespace

TEST_F(TimeDateTest, NodeDatesToDayNumbers)
{
    // 2005 has 365 days, so 1-Jan-2006 is day 366. The leap day 29-Feb-2024 is 6999 and pushes
    // 1-Mar to 7000. A numeric month is read as day-month-year.
    const std::tuple<const char *, int, const char *> cases[] = {
        {"1-Jan-2005", 1, "01-Jan-2005"},     {"31-Dec-2005", 365, "31-Dec-2005"},
        {"01-Jan-2006", 366, "01-Jan-2006"},  {"01-Mar-2024", 7000, "01-Mar-2024"},
        {"01-Mar-2025", 7365, "01-Mar-2025"}, {"31-Dec-2024", 7305, "31-Dec-2024"},
        {"01-Jan-2025", 7306, "01-Jan-2025"}, {" 7-Feb-2021", 5882, "07-Feb-2021"},
        {"29-Feb-2024", 6999, "29-Feb-2024"}, {"01-03-2024", 7000, "01-Mar-2024"},
        {"5-Jan-2021", 5849, "05-Jan-2021"},
    };
    for (const auto &[in, day, text] : cases) {
        // The conversion rewrites its argument to the two-digit day and month-name form, so each
        // case needs its own modifiable string.
        QString d = QString::fromLatin1(in);
        EXPECT_EQ(td.ConvertDate2Julian(d), day) << in;
        EXPECT_EQ(d.toStdString(), text) << in;
        EXPECT_EQ(td.NodeDateMinutes, day * 1440) << in;
    }
}

TEST_F(TimeDateTest, ConsecutiveDaysStayOneApartOverTheWholeRange)
{
    // Starting at 0 makes the first date, 1-Jan-2005, come out as day 1.
    int previous = 0;
    for (QDate d(2005, 1, 1); d.year() < 2100; d = d.addDays(1)) {
        QString text = englishDate(d);
        const int n = td.ConvertDate2Julian(text);
        ASSERT_EQ(n, previous + 1) << text.toStdString();
        ASSERT_EQ(n, dayNumber(d));
        previous = n;
    }
}

TEST_F(TimeDateTest, CacheAnswersOnlyTheSameDate)
{
    QString a = QStringLiteral("01-Jan-2021");
    EXPECT_EQ(td.ConvertDate2Julian(a), 5845);
    // The same date with a space for the leading zero gives the same day, and the text is still
    // normalised.
    QString same = QStringLiteral(" 1-Jan-2021");
    EXPECT_EQ(td.ConvertDate2Julian(same), 5845);
    EXPECT_EQ(same, QStringLiteral("01-Jan-2021"));
    // Texts that merely occur inside the cached date are no dates at all.
    for (const char *part : {"Jan-2021", "1-Jan-202", "-Jan-"}) {
        QString t = QString::fromLatin1(part);
        // A failed conversion returns 0 and also replaces the cached date with a marker, so the
        // old day cannot be reused.
        EXPECT_EQ(td.ConvertDate2Julian(t), 0) << part;
        EXPECT_EQ(td.LastNodeDate, QStringLiteral("wrong"));
    }
    // After a failure the marker text itself gives no stale day either.
    QString wrong = QStringLiteral("wrong");
    EXPECT_EQ(td.ConvertDate2Julian(wrong), 0);
}

TEST_F(TimeDateTest, OddMonthsCountAsJanuary)
{
    // The month that is none of the twelve is shown in the raw monitor.
    const RawMonitor &monitor = p->nodeLink().monitor;
    // Month names are case-sensitive: JAN is not recognised and reaches day 5849 only because
    // unknown months count as January.
    QString upper = QStringLiteral("05-JAN-2021");
    EXPECT_EQ(td.ConvertDate2Julian(upper), 5849);
    // The monitor may show the text with a delay, so the check polls for it.
    EXPECT_TRUE(waitUntil([&] { return monitor.text().contains(QStringLiteral("JAN")); }))
        << monitor.text().toStdString();
    QString thirteen = QStringLiteral("05-13-2021");
    EXPECT_EQ(td.ConvertDate2Julian(thirteen), 5849);
    EXPECT_EQ(thirteen, QStringLiteral("05-Jan-2021"));
}

TEST_F(TimeDateTest, TsmAcrossMidnightAndTheOffset)
{
    // Local 23:30 in a zone one hour behind UTC: 00:30 UTC the next day.
    p.clock->pin(utc(2021, 1, 6, 0, 30), -3600);
    // The second argument of pin is the local offset in seconds east of UTC: 00:30 less 3600
    // seconds is 23:30 the day before.
    EXPECT_EQ(p.clock->nowLocal().time(), QTime(23, 30));
    // Seconds since UTC midnight: 30 * 60 = 1800, although the local day is nearly over.
    EXPECT_EQ(td.TSM(), 1800);
    // The offset is UTC minus local time, the opposite sign to the one given to pin, so zones
    // behind UTC are positive.
    EXPECT_EQ(td.UtcOffsetSeconds(), 3600);
    EXPECT_EQ(td.GetTimeZoneBias(), QStringLiteral("1"));
    EXPECT_EQ(td.EnglishDate(0), QStringLiteral("06-Jan-2021"));

    // UTC+05:30 without daylight time.
    p.clock->pin(utc(2021, 1, 6, 0, 30), 19800);
    EXPECT_EQ(td.GetTimeZoneBias(), QStringLiteral("-5.5"));
    EXPECT_EQ(td.UtcOffsetSeconds(), -19800);
    EXPECT_DOUBLE_EQ(td.UtcOffsetDays(), -5.5 / 24);
    EXPECT_EQ(td.TSM(), 1800);
}

TEST_F(TimeDateTest, UtcFollowsTheSystemWhateverTheGmtOffsetSetting)
{
    // Local 06-Jan 05:00 in India; the user typed "-5" (a US offset) for the
    // spot parsers. The clock and the day stay on true UTC.
    p.clock->pin(utc(2021, 1, 5, 23, 30), 19800);
    // The setting is written as local minus UTC and stored with its sign turned: "-5" becomes 5.
    td.applyGmtOffsetSetting(QStringLiteral("-5"));
    EXPECT_FLOAT_EQ(td.GmtOffsetHours, 5);
    // 84600 seconds, from 23:30 UTC; local time would give 18000.
    EXPECT_EQ(td.TSM(), 23 * 3600 + 1800);
    EXPECT_EQ(td.EnglishDate(0), QStringLiteral("05-Jan-2021"));
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("05-Jan-2021"));

    // A setting without a number, like an empty one, falls back to the system's offset: -19800
    // seconds is -5.5 hours.
    td.applyGmtOffsetSetting(QStringLiteral("Ok"));
    EXPECT_FLOAT_EQ(td.GmtOffsetHours, -5.5);
    td.applyGmtOffsetSetting(QString());
    EXPECT_FLOAT_EQ(td.GmtOffsetHours, -5.5);
    // The leading number counts and the text after it is ignored.
    td.applyGmtOffsetSetting(QStringLiteral("2.5 h"));
    EXPECT_FLOAT_EQ(td.GmtOffsetHours, -2.5);
}

TEST_F(TimeDateTest, DaylightSavingChangeWhileRunningKeepsUtc)
{
    p.clock->pin(utc(2021, 3, 28, 0, 59, 59), 3600);
    const int before = td.TSM();
    p.clock->pin(utc(2021, 3, 28, 1, 0, 0), 7200); // clocks go forward
    // Local time jumps from 01:59:59 to 03:00:00, but UTC seconds go from 3599 to 3600.
    EXPECT_EQ(td.TSM(), before + 1);
    EXPECT_EQ(td.UtcOffsetSeconds(), -7200);
    EXPECT_EQ(td.GetTimeZoneBias(), QStringLiteral("-2"));
}

TEST_F(TimeDateTest, TodaysDateTurnsAtUtcMidnight)
{
    // Locally it is already 00:59:30 on 1-Jan-2025, so a date taken from local time would fail
    // here.
    p.clock->pin(utc(2024, 12, 31, 23, 59, 30), 3600);
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("31-Dec-2024"));
    EXPECT_EQ(td.TodayMinuteBase, 7305 * 1440);
    EXPECT_EQ(td.UtcMinuteOfDay, 1439);
    const int before = td.UtcMinuteStamp;
    p.clock->advance(60 * 1000);
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("01-Jan-2025"));
    EXPECT_EQ(td.TodayMinuteBase, 7306 * 1440);
    EXPECT_EQ(td.UtcMinuteOfDay, 0);
    // The stamp is the day's minute base plus the minute of the day, so 7305 * 1440 + 1439 is
    // followed directly by 7306 * 1440 + 0.
    EXPECT_EQ(td.UtcMinuteStamp, before + 1);
}

TEST_F(TimeDateTest, TodaysDateNoticesAGapOfADayOrMore)
{
    p.clock->pin(utc(2021, 6, 1, 10, 0, 0));
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("01-Jun-2021"));
    // Exactly one day later: the same second of the day.
    p.clock->advance(86400 * 1000LL);
    // Comparing the second of the day alone would see no change here, so the day has to be noticed
    // too.
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("02-Jun-2021"));
    // More than a day later, later in the day: the seconds went up.
    p.clock->advance((3 * 86400 + 60) * 1000LL);
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("05-Jun-2021"));
    // 10:00 plus the extra 60 seconds is 10:01, which is minute 601.
    EXPECT_EQ(td.UtcMinuteStamp, dayNumber(QDate(2021, 6, 5)) * 1440 + 601);
}

TEST_F(TimeDateTest, ForcedRecomputation)
{
    p.clock->pin(utc(2021, 6, 1, 10, 0, 0));
    td.MakeTodaysDate();
    // A marker that survives the next call proves that nothing was recomputed.
    td.TodayDateText = QStringLiteral("stale");
    td.MakeTodaysDate(); // same second: nothing to do
    EXPECT_EQ(td.TodayDateText, QStringLiteral("stale"));
    // A day's seconds end at 86399, so this value cannot equal the current second and forces the
    // recomputation.
    td.LastTsmSeconds = 99999;
    td.MakeTodaysDate();
    EXPECT_EQ(td.TodayDateText, QStringLiteral("01-Jun-2021"));
}

TEST_F(TimeDateTest, ParseHhmmSequence)
{
    struct Step
    {
        const char *in;
        const char *out;
        int minutes;
    };
    // The steps share one TimeDate and depend on their order: "-1" is left unchanged and
    // HhmmMinutes keeps the 45 of the step before it. Short numbers are padded to four digits
    // first, so "930" becomes "0930", 9 * 60 + 30 = 570.
    const Step steps[] = {
        {"0000", "0000", 0}, {"930", "0930", 570}, {"2359", "2359", 1439}, {"", "0000", 0},
        {"12a4", "12a4", 0}, {"7", "0007", 7},     {"0930Z", "0930Z", 570}, {"0930", "0930", 570},
        {"45", "0045", 45},  {"-1", "-1", 45},      {"1015", "1015", 615},   {"1045", "1045", 645},
    };
    for (const Step &s : steps) {
        QString t = QString::fromLatin1(s.in);
        td.ParseHhmm(t);
        EXPECT_EQ(t.toStdString(), s.out) << s.in;
        EXPECT_EQ(td.HhmmMinutes, s.minutes) << s.in;
    }
}

TEST_F(TimeDateTest, UtcTexts)
{
    p.clock->pin(utc(2025, 1, 5, 9, 5, 7), -18000);
    EXPECT_EQ(td.gmtTime(), QStringLiteral("<0905Z> "));
    EXPECT_EQ(td.gmtDate(), QStringLiteral("05 Jan"));
    EXPECT_EQ(td.GMTstring(), QStringLiteral("05 Jan 0905"));
    // 1-Jan-2025 is day 7306, so 5-Jan is 7310.
    EXPECT_EQ(td.Date2Julian(), QStringLiteral("7310"));
    // The argument counts days back from today: five before 5-Jan-2025 crosses into the previous
    // year.
    EXPECT_EQ(td.EnglishDate(5), QStringLiteral("31-Dec-2024"));
}

TEST_F(TimeDateTest, SpotLogFolderOfTheUtcYear)
{
    // Still 2024 locally, already 2025 in UTC.
    p.clock->pin(utc(2025, 1, 1, 0, 30), -3600);
    td.EnableLoggingSpots();
    // The path ends in "dx-", so it is a prefix within the year's folder and not a folder itself.
    EXPECT_EQ(td.SpotLogPath, p.temp.root() + QStringLiteral("/2025/dx-"));
    EXPECT_TRUE(QDir(p.temp.root() + QStringLiteral("/2025")).exists());
    td.EnableLoggingSpots(); // existing folder: fine
    EXPECT_EQ(td.SpotLogPath, p.temp.root() + QStringLiteral("/2025/dx-"));
}
