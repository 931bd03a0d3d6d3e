/*
 * Checks the line that LogError() appends to error.log in the program's temporary folder, and the
 * message box it raises when DebugMode is on. Each test that reads the log pins the clock first,
 * since the line begins with a time stamp. The prompter stands in for the user: it holds a ready
 * answer and records each box asked.
 */
#include "program/core.h"
#include "support/testprogram.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {
// 15 June 2021, 15:04:05 local time (UTC plus one hour).
void pinClock(TestProgram &t)
{
    // The second argument is the offset from UTC in seconds, so 14:04:05 plus 3600 is logged as
    // 3:04:05 PM.
    t.clock->pin(QDateTime(QDate(2021, 6, 15), QTime(14, 4, 5), Qt::UTC), 3600);
}
}

TEST(LogError, AppendsOneQuotedLinePerErrorInLocalTime)
{
    TestProgram t;
    pinClock(t);
    Core &core = t->core();
    core.LogError(QStringLiteral("GetBinaryData"), 13, QStringLiteral("Type mismatch"));
    // The minus sign takes the place of the blank that stands before a number without one: "# 13"
    // but "#-2147". The accented letter is written as the single byte E9, and the inner quotes are
    // not doubled.
    core.LogError(QStringLiteral("timecounter 7"), -2147, QStringLiteral("Said \"no\" \u00e9"),
                  QStringLiteral(" extra"));
    core.LogError(QStringLiteral("x"), 0, QString());
    EXPECT_EQ(t.temp.get(QStringLiteral("error.log")),
              QByteArray("\"6/15/2021 3:04:05 PM  GetBinaryData - Error # 13 Type mismatch\"\r\n"
                         "\"6/15/2021 3:04:05 PM  timecounter 7 - Error #-2147 Said \"no\" \xe9\"\r\n"
                         "\"6/15/2021 3:04:05 PM  x - Error # 0 \"\r\n"));
    // Outside debug mode nothing is shown.
    EXPECT_TRUE(t.prompter->asked().isEmpty());
}

TEST(LogError, KeepsWhatTheLogHeldAndUsesTheTwelveHourClock)
{
    TestProgram t;
    t.temp.put(QStringLiteral("error.log"), "old line\r\n");
    // Five minutes past midnight is the edge of the twelve-hour clock: hour 0 must print as 12 AM.
    t.clock->pin(QDateTime(QDate(2021, 1, 2), QTime(0, 5, 9), Qt::UTC), 0);
    t->core().LogError(QStringLiteral("ReadCfg"), 53, QStringLiteral("File not found"));
    EXPECT_EQ(t.temp.get(QStringLiteral("error.log")),
              QByteArray("old line\r\n\"1/2/2021 12:05:09 AM  ReadCfg - Error # 53 File not found\"\r\n"));
}

TEST(LogError, InDebugModeShowsTheErrorAndStillLogsIt)
{
    TestProgram t;
    pinClock(t);
    Core &core = t->core();
    core.DebugMode = true;
    // The answer has to be in place before LogError() runs, because the box is asked inside that
    // call.
    t.prompter->answer(MsgAnswer::Cancel);
    core.LogError(QStringLiteral("ConvertDate2Julian"), 13, QStringLiteral("Type mismatch"),
                  QStringLiteral(" (line 4)"));
    ASSERT_EQ(t.prompter->asked().size(), 1);
    const auto &box = t.prompter->asked().first();
    EXPECT_EQ(box.text, QStringLiteral("Unexpected error # 13 (line 4) occurred: \nType mismatch"));
    EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Function or Sub - ConvertDate2Julian"));
    EXPECT_EQ(t.temp.get(QStringLiteral("error.log")),
              QByteArray("\"6/15/2021 3:04:05 PM  ConvertDate2Julian - Error # 13 Type mismatch\"\r\n"));
}

TEST(LogError, ALogThatCannotBeWrittenIsSkippedQuietly)
{
    TestProgram t;
    // A folder under the log's name makes opening it for writing fail, whatever rights the test
    // runs with.
    ASSERT_TRUE(QDir(t.temp.root()).mkdir(QStringLiteral("error.log")));
    t->core().LogError(QStringLiteral("GetBinaryData"), 13, QStringLiteral("Type mismatch"));
    EXPECT_TRUE(t.prompter->asked().isEmpty());
    EXPECT_TRUE(QDir(t.temp.path(QStringLiteral("error.log"))).isEmpty());
}
