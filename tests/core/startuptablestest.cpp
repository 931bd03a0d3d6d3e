/*
 * Pins sampled entries of the lookup tables in a default-constructed StartupTables, then checks
 * that the running program's core holds a band table of the same size.
 */
#include "program/core.h"
#include "core/startuptables.h"
#include "support/testprogram.h"
#include <gtest/gtest.h>

TEST(StartupTables, Contents)
{
    const StartupTables t;
    ASSERT_EQ(t.BandNames.size(), 19);
    EXPECT_EQ(t.BandNames.at(0), QStringLiteral("All"));
    EXPECT_EQ(t.BandNames.at(1), QStringLiteral("160"));
    EXPECT_EQ(t.BandNames.at(15), QStringLiteral("MW"));
    EXPECT_EQ(t.BandNames.at(17), QStringLiteral("xx"));
    EXPECT_EQ(t.BandNames.at(18), QStringLiteral("23"));
    // The band-time rows 1..14 take BandNames(i + 1): "80" .. "MW".
    EXPECT_EQ(t.BandNames.at(2), QStringLiteral("80"));
    // The two trailing names must not also stand in rows 1..16, where a search from the front
    // would meet them first.
    for (const char *name : {"xx", "23"})
        for (int i = 1; i <= 16; ++i)
            EXPECT_NE(t.BandNames.at(i), QLatin1String(name));

    ASSERT_EQ(t.MonthNames.size(), 13);
    // Entry 0 is an empty filler, so month numbers 1..12 index the table directly.
    EXPECT_TRUE(t.MonthNames.at(0).isEmpty());
    EXPECT_EQ(t.MonthNames.at(1), QStringLiteral("Jan"));
    EXPECT_EQ(t.MonthNames.at(12), QStringLiteral("Dec"));

    EXPECT_EQ(t.HourMinutes[0], 0);
    // Minutes at the start of hour 23: 23 * 60 = 1380.
    EXPECT_EQ(t.HourMinutes[23], 1380);
    EXPECT_EQ(t.HourMinutes[23] + 59, 1439); // "2359"

    EXPECT_EQ(t.DxColumnWidths[2], 12);
    EXPECT_EQ(t.DxColumnWidths[15], 15);
    EXPECT_EQ(t.DxColumnWidths[16], 2);
}

TEST(StartupTables, HeldByCore)
{
    TestProgram p;
    EXPECT_EQ(p->core().startupTables.BandNames.size(), 19);
}
