/*
 * Tests the rules that turn display switches, checker switches and list hits into captions, tool
 * tips, label paints and a yes or no. They are plain functions called with flags, so no program,
 * list file or window is needed. Tables run through the combinations and compare each field of the
 * result.
 */
#include "updates/qslcheck.h"
#include <gtest/gtest.h>

using QslCheck::Paint;

TEST(QslCheck, MembersOnlyCaptionAndModeFollowTheDisplaySwitches)
{
    // modeTicked is the mode expected when the option was ticked before. With both displays off it
    // drops to 0, and an unticked option stays 0 in each row.
    struct Case { bool eqsl, lotw; const char *caption; int modeTicked; };
    const Case cases[] = {
        {true, true, "Reject All Except LoTW + eQSL", 1},
        {true, false, "Reject All Except eQSL", 1},
        {false, true, "Reject All Except LoTW", 1},
        {false, false, "", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QslCheck::rejectNotCaption(c.eqsl, c.lotw), QString::fromLatin1(c.caption));
        EXPECT_EQ(QslCheck::rejectNotMode(true, c.eqsl, c.lotw), c.modeTicked);
        EXPECT_EQ(QslCheck::rejectNotMode(false, c.eqsl, c.lotw), 0);
    }
}

TEST(QslCheck, AnswersByCheckersAndHits)
{
    struct Case
    {
        // A hit counts only when its checker is on: with LoTW on and eQSL off, an eQSL hit alone
        // still answers "NO".
        bool lotwOn, eqslOn, lotwHit, eqslHit;
        const char *text, *answerTip, *callTip;
        Paint lotw, eqsl, both;
        bool found;
    };
    // Short names keep the table readable. Face is the neutral paint for a label that has no part
    // in the answer.
    const Paint F = Paint::Found, N = Paint::NotFound, _ = Paint::Face;
    const Case cases[] = {
        {true, true, true, true, "Both", "LoTW and eQSL User ", "LoTW and eQSL Check - Enter a callsign. ", _, _, F, true},
        {true, true, true, false, "LoTW", "LoTW User only", "LoTW Check - Enter a callsign. ", F, _, _, true},
        {true, true, false, true, "eQSL", "eQSL User only ", "eQSL Check - Enter a callsign. ", _, F, _, true},
        {true, true, false, false, "NO", "No", "", N, N, N, false},
        {true, false, true, true, "YES", "", "LoTW Check - Enter a callsign. ", F, _, _, true},
        {true, false, false, true, "NO", "", "LoTW Check - Enter a callsign. ", N, _, _, false},
        {false, true, true, true, "YES", "", "eQSL Check - Enter a callsign. ", _, F, _, true},
        {false, true, true, false, "NO", "", "eQSL Check - Enter a callsign. ", _, N, _, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QslCheck::Answer a = QslCheck::answer(c.lotwOn, c.eqslOn, c.lotwHit, c.eqslHit);
        EXPECT_TRUE(a.acts);
        EXPECT_EQ(a.text, QString::fromLatin1(c.text));
        EXPECT_EQ(a.answerToolTip, QString::fromLatin1(c.answerTip));
        EXPECT_EQ(a.callToolTip, QString::fromLatin1(c.callTip));
        EXPECT_EQ(a.lotwLabel, c.lotw);
        EXPECT_EQ(a.eqslLabel, c.eqsl);
        EXPECT_EQ(a.bothLabel, c.both);
        EXPECT_EQ(a.found, c.found);
    }
    // With both checkers off the answer does not act at all, even though both lists have a hit.
    EXPECT_FALSE(QslCheck::answer(false, false, true, true).acts);
}

TEST(QslCheck, CallBoxToolTipNamesTheCheckersOn)
{
    EXPECT_EQ(QslCheck::checkerToolTip(true, true), QStringLiteral("Enter a call sign.  LoTW and eQSL Checker"));
    EXPECT_EQ(QslCheck::checkerToolTip(false, true), QStringLiteral("Enter a call sign.  eQSL Checker"));
    EXPECT_EQ(QslCheck::checkerToolTip(true, false), QStringLiteral("Enter a call sign.  LoTW Checker"));
    EXPECT_TRUE(QslCheck::checkerToolTip(false, false).isEmpty());
}
