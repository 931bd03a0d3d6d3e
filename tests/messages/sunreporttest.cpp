/*
 * Tests how a node's sunrise and sunset replies become the sun labels and their count down. A
 * report line goes into MessageLines::Sun, which leaves the two times in SunTimes as minutes of
 * the day and fills lblSun; scheduler element 15 then counts again from the pinned clock. While
 * SunRequestPending is set, replies go to a separate window instead and leave the own times alone.
 * The clock must be pinned before a line or an element is run, because the count is worked out at
 * that moment.
 */
#include "ui/frmmsg.h"
#include "display/display.h"
#include "display/dxpaneclicks.h"
#include "propagationfixture.h"
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Puts sunrise at column 17 and sunset at column 34. A time such as 07:32 ends in column 21, so
// column 22 is a blank; 12:34Z fills columns 17 to 22.
QString sunLine(const char *rise, const char *set)
{
    return columns({{1, QStringLiteral("Local  Sunrise:")}, {17, QString::fromLatin1(rise)},
                    {34, QString::fromLatin1(set)}});
}

QString lbl(Propagation &p, int i) { return p.f().lblSun[i]->text(); }

TEST_F(Propagation, CountDownOnAPinnedClock)
{
    // The digits in l2, l3, l7 and l6 are lblSun indexes: the distance from sunrise, the distance
    // from sunset, the count for the nearer event, and that event's name.
    struct Count
    {
        int h, m;
        const char *rise, *set;
        const char *l2, *l3, *l7, *l6;
    };
    // Minus is time still to go, plus is time gone by. At 12:00 the sunrise of 07:32 is 4:28 past
    // and the sunset of 16:05 is 4:05 ahead, so label 7 takes -4:05. At 23:50 label 2 still counts
    // from today's 00:10 (+23:40), while label 7 takes tomorrow's (-0:20).
    const Count cases[] = {
        {7, 30, "07:32", "16:05", "-0:02", "-8:35", "-0:02", "Sunrise"},
        {16, 5, "07:32", "16:05", "+8:33", "-0:00", "Now", "Sunset"},
        // Across midnight: the next day's sunrise is nearer than today's.
        {23, 50, "00:10", "16:05", "+23:40", "+7:45", "-0:20", "Sunrise"},
        {0, 20, "00:10", "16:05", "+0:10", "-15:45", "+0:10", "Sunrise"},
        {12, 0, "07:32", "16:05", "+4:28", "-4:05", "-4:05", "Sunset"},
    };
    for (const Count &c : cases) {
        // The l7 text differs in each row, so it tells which row failed.
        SCOPED_TRACE(c.l7);
        pin(2026, 1, 5, c.h, c.m);
        EXPECT_TRUE(MessageLines::Sun(*tp, sunLine(c.rise, c.set)));
        EXPECT_EQ(lbl(*this, 2), QString::fromLatin1(c.l2));
        EXPECT_EQ(lbl(*this, 3), QString::fromLatin1(c.l3));
        EXPECT_EQ(lbl(*this, 7), QString::fromLatin1(c.l7));
        EXPECT_EQ(lbl(*this, 6), QString::fromLatin1(c.l6));
    }
    // Columns 17-22 of the report: the time and the blank after it.
    EXPECT_EQ(lbl(*this, 0), QStringLiteral("Sunrise 07:32 "));
    EXPECT_EQ(lbl(*this, 9), QStringLiteral("Sunrise 07:32 "));
    EXPECT_EQ(lbl(*this, 1), QStringLiteral("Sunset  16:05"));
    EXPECT_EQ(lbl(*this, 8), QStringLiteral("Sunset  16:05"));
}

// The sun labels hold their whole text in their font: the minutes were cut.
TEST_F(Propagation, SunLabelsShowTheWholeTime)
{
    pin(2026, 1, 5, 12, 0);
    // The Z is the last character of each time, so a label ending with it received the full field;
    // the width check then measures that text in the label's own font.
    ASSERT_TRUE(MessageLines::Sun(*tp, sunLine("12:34Z", "21:59Z")));
    for (int i : {0, 1, 8, 9}) {
        QLabel *l = f().lblSun[i];
        EXPECT_TRUE(l->text().endsWith(QLatin1String("Z"))) << i;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << i << " " << l->text().toStdString();
    }
}

TEST_F(Propagation, MinuteElementCountsDownAndAsksAgainWhenTheNearestEventChanges)
{
    tp->core().settings.TncMode = false;
    pin(2026, 1, 5, 11, 47);
    EXPECT_TRUE(MessageLines::Sun(*tp, sunLine("07:32", "16:05")));
    EXPECT_EQ(lbl(*this, 6), QStringLiteral("Sunrise"));
    EXPECT_EQ(lbl(*this, 7), QStringLiteral("+4:15"));
    // Drops whatever the report itself caused to be sent, so sent() below shows only what the
    // minute steps send.
    clearSent();
    pin(2026, 1, 5, 11, 48);
    // Runs the minute step directly at the pinned time. At 11:48 sunrise is 4:16 past and sunset
    // 4:17 ahead, so sunrise is still nearer and no new request goes out.
    tp->core().scheduler().TimeCounter_Timer(15);
    EXPECT_EQ(lbl(*this, 7), QStringLiteral("+4:16"));
    EXPECT_TRUE(sent().isEmpty());
    pin(2026, 1, 5, 11, 49); // 4:17 after sunrise, 4:16 before sunset
    tp->core().scheduler().TimeCounter_Timer(15);
    EXPECT_EQ(lbl(*this, 7), QStringLiteral("-4:16"));
    EXPECT_EQ(lbl(*this, 6), QStringLiteral("Sunset"));
    EXPECT_EQ(sent(), QStringList{QStringLiteral("sh/sun W1AW-2")});
}

TEST_F(Propagation, NoCountDownBeforeTheFirstReport)
{
    // With no times read yet, the step must leave label 7 hidden and holding its word instead of a
    // count.
    tp->core().scheduler().TimeCounter_Timer(15);
    EXPECT_EQ(lbl(*this, 7), QStringLiteral("Sunset"));
    EXPECT_TRUE(f().lblSun[7]->isHidden());
}

TEST_F(Propagation, OwnRowAfterTheHeaderBecomesTheSunLine)
{
    // The header is claimed too, and it makes the next row be read as a possible own row.
    EXPECT_TRUE(MessageLines::Sun(*tp, QStringLiteral("Location                      Rise   Set      Azim   Elev")));
    const QString own = columns({{1, QStringLiteral("W1AW")}, {20, QStringLiteral("41 43 N 72 43 W")},
                                 {50, QStringLiteral("11:58")}, {57, QStringLiteral("21:40")}});
    // The row is rewritten and read; it is claimed as a sun line.
    EXPECT_TRUE(MessageLines::Sun(*tp, own));
    EXPECT_EQ(sun().SunReport.left(22), QStringLiteral("Local  Sunrise: 11:58 "));
    EXPECT_EQ(sun().SunriseMinute, 11 * 60 + 58);
    EXPECT_EQ(sun().SunsetMinute, 21 * 60 + 40);

    // Another station's row after a header leaves the labels alone.
    EXPECT_TRUE(MessageLines::Sun(*tp, QStringLiteral("Location                      Rise   Set      Azim   Elev")));
    const QString other = columns({{1, QStringLiteral("DL1XX")}, {50, QStringLiteral("07:00")}, {57, QStringLiteral("15:00")}});
    // On this node type a single row ends the wait, whether or not it is the own one: the row is
    // not claimed, the old times stay and SunRowExpected is cleared.
    EXPECT_FALSE(MessageLines::Sun(*tp, other));
    EXPECT_EQ(sun().SunriseMinute, 11 * 60 + 58);
    EXPECT_FALSE(sun().SunRowExpected);
}

TEST_F(Propagation, ClxKeepsWaitingForTheOwnRowUntilThePrompt)
{
    node(QStringLiteral("CLX"));
    EXPECT_TRUE(MessageLines::Sun(*tp, QStringLiteral("Sunrise/Sunset Times for 5-Jan-2026")));
    // Unlike the row after a DXS header, a foreign row here leaves SunRowExpected set, so the own
    // row can come later. That row has the call in lower case and its times at columns 48 and 56.
    EXPECT_FALSE(MessageLines::Sun(*tp, QStringLiteral("dl1xx  something")));
    EXPECT_TRUE(sun().SunRowExpected);
    const QString own = columns({{1, QStringLiteral("w1aw")}, {48, QStringLiteral("11:58")}, {56, QStringLiteral("21:40")}});
    EXPECT_TRUE(MessageLines::Sun(*tp, own));
    EXPECT_EQ(sun().SunriseMinute, 11 * 60 + 58);
}

TEST_F(Propagation, ForeignRepliesGoToTheSunWindow)
{
    EXPECT_TRUE(MessageLines::Sun(*tp, sunLine("07:32", "16:05")));
    // From here until the prompt, lines are collected for the sun window and return false. The own
    // sunrise stays at 7 * 60 + 32 = 452 minutes although the foreign report says 05:00.
    tp->display().paneClicks().SunRequestPending = true;
    EXPECT_FALSE(MessageLines::Sun(*tp, sunLine("05:00", "20:00")));
    EXPECT_FALSE(MessageLines::Sun(*tp, QStringLiteral("more text")));
    EXPECT_EQ(sun().SunriseMinute, 7 * 60 + 32);
    ASSERT_TRUE(sun().sunWindowLoaded());
    EXPECT_TRUE(sun().sunWindow().lblSun->text().contains(QStringLiteral("05:00")));
    EXPECT_TRUE(sun().sunWindow().lblSun->text().endsWith(QStringLiteral("\n     more text")));
    EXPECT_FALSE(MessageLines::Sun(*tp, QStringLiteral("W1AW de VE7CC dxspider >")));
    EXPECT_FALSE(tp->display().paneClicks().SunRequestPending);
}

TEST_F(Propagation, AChattyNodeCannotGrowTheSunWindowAndItsPromptEndsTheRequest)
{
    // A node whose learned prompt holds no ">".
    node(QStringLiteral("TPZ"));
    NodeLink &nl = tp->nodeLink();
    // The prompt text and its length go together: "de XX9TPZ" has 9 characters. With no ">" to
    // look for, this learned ending is what identifies the prompt line.
    nl.slot(1).NodePromptText = QStringLiteral("de XX9TPZ");
    nl.slot(1).NodePromptLen = 9;
    tp->display().paneClicks().SunRequestPending = true;
    nl.InputLine(QStringLiteral("Location  K1ABC  Sunrise 05:00 Sunset 20:00"));
    ASSERT_TRUE(sun().sunWindowLoaded());
    // Far more lines than the label may hold. The limit must keep the first line, which carries
    // the wanted times, and must not end the request by itself.
    for (int i = 0; i < 200; ++i)
        nl.InputLine(QStringLiteral("traffic line %1").arg(i));
    const QString shown = sun().sunWindow().lblSun->text();
    EXPECT_LE(shown.count(u'\n'), SunTimes::SunLabelMaxLines);
    EXPECT_TRUE(shown.contains(QStringLiteral("Sunrise 05:00")));
    EXPECT_TRUE(tp->display().paneClicks().SunRequestPending);
    nl.InputLine(QStringLiteral("W1AW-2 de XX9TPZ"));
    EXPECT_FALSE(tp->display().paneClicks().SunRequestPending);
    EXPECT_EQ(sun().sunWindow().lblSun->text(), shown);
}

TEST_F(Propagation, MissingLocationIsToldToTheNodeOrExplainedInANotice)
{
    tp->core().settings.MyLocation = QStringLiteral("41 43 N 72 43 W");
    EXPECT_TRUE(MessageLines::Sun(*tp, QStringLiteral("Lat/Lon not found for W1AW-2")));
    EXPECT_EQ(sent(), QStringList{QStringLiteral("SET/LOCATION 41 43 N 72 43 W")});
    // Checked before the second half, which loads the notice window; afterwards it could no longer
    // show that a known location needs no notice.
    EXPECT_FALSE(tp->frmMsgLoaded());

    clearSent();
    tp->core().settings.MyLocation.clear();
    EXPECT_TRUE(MessageLines::Sun(*tp, QStringLiteral("Lat/Lon not found for W1AW-2")));
    EXPECT_TRUE(sent().isEmpty());
    ASSERT_TRUE(tp->frmMsgLoaded());
    FrmMsg &w = tp->frmMsg();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sunrise & Sunset times not available"));
    EXPECT_EQ(w.txtError->toPlainText().remove(u'\r'),
              QStringLiteral("\n\n          You must enter your location in \n     "
                             "\"Configuration>User Info>Latitude / Longitude\"\n"
                             "      To get your local Sunrise and Sunset times."));
    EXPECT_TRUE(tp->core().MsgIsNotice);
    EXPECT_TRUE(tp->core().scheduler().TimeCounter(10).Enabled());
}

TEST_F(Propagation, LabelsHiddenByTheMenuStayHiddenAtTheNextMinute)
{
    // setChecked() does not emit triggered(), so the menu's own action first runs at trigger()
    // below.
    f().SunCheck->setChecked(true);
    EXPECT_TRUE(MessageLines::Sun(*tp, sunLine("07:32", "16:05")));
    for (int i : {6, 7, 8, 9})
        EXPECT_FALSE(f().lblSun[i]->isHidden()) << i;
    f().SunCheck->trigger();
    EXPECT_FALSE(f().SunCheck->isChecked());
    // The minute step refreshes the labels, so it could bring hidden ones back. Labels 6, 8 and 9
    // must stay hidden; label 7, the count, is not governed by the menu entry.
    tp->core().scheduler().TimeCounter_Timer(15);
    for (int i : {6, 8, 9})
        EXPECT_TRUE(f().lblSun[i]->isHidden()) << i;
    EXPECT_FALSE(f().lblSun[7]->isHidden());
    clearSent();
    f().SunCheck->trigger();
    EXPECT_TRUE(f().SunCheck->isChecked());
    EXPECT_FALSE(f().lblSun[8]->isHidden());
    EXPECT_EQ(sent(), QStringList{QStringLiteral("sh/sun W1AW-2")});
    EXPECT_TRUE(tp->core().scheduler().TimeCounter(9).Enabled());
}

}
