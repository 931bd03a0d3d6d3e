/*
 * Checks the arithmetic that places the main window's controls: plain numbers go into the
 * ShellLayout functions and the positions and sizes that come back are compared, with no widget
 * created. The tests of the whole frame build their input with window() and pass it to
 * frameLayout(); the others call the function for one pane, list or row directly. No state is
 * shared between tests, so their order does not matter. Expected values are mostly written as
 * sums, so that a failure shows which margin or row height has moved.
 */
#include "ui/shelllayout.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace ShellLayout;

namespace {
// Leaves laidOutWidth at its default, which differs from the widths used here, so frameLayout()
// runs its horizontal steps unless a test sets that field itself.
FrameInput window(double W, double H, float TC = 1.0f, int mode = 0)
{
    FrameInput in;
    in.innerWidth = W;
    in.innerHeight = H;
    // The outer width differs from the inner one so that a result taken from the wrong width shows
    // up as 120 off.
    in.outerWidth = W + 120;
    in.TabCorrection = TC;
    in.RawDisplayMode = mode;
    return in;
}
}

TEST(ShellLayout, WholeTwipsTakeHalvesToEven)
{
    // Rounding halves away from zero would give 3 here and -3 for -2.5; 3.5 gives 4 under both
    // rules.
    EXPECT_EQ(whole(2.5), 2);
    EXPECT_EQ(whole(3.5), 4);
    EXPECT_EQ(whole(-2.5), -2);
    EXPECT_EQ(whole(1234.6), 1235);
}

TEST(ShellLayout, TopStripIsRightAlignedToTheRawPane)
{
    // Several widths show that each offset from the right edge is constant, while mailButtonLeft
    // stays at 8640 for all of them.
    for (double W : {9000.0, 12345.0, 17400.0, 25000.0}) {
        SCOPED_TRACE(W);
        const FrameLayout o = frameLayout(window(W, 12000));
        ASSERT_TRUE(o.horizontal);
        EXPECT_EQ(o.text2Width, W - 350);
        EXPECT_EQ(o.tabWidth, W - 200);
        EXPECT_EQ(o.rawButtonsLeft, W - 435);
        EXPECT_EQ(o.rawMaxLeft, W - 685);
        EXPECT_EQ(o.tncLeft, W - 685);
        EXPECT_EQ(o.usersTalkLeft, W - 555);
        EXPECT_EQ(o.clockLeft, W - 1785);
        EXPECT_EQ(o.sun67Left, W - 2785);
        EXPECT_EQ(o.sun8Left, W - 3760);
        EXPECT_EQ(o.sun9Left, W - 4735);
        EXPECT_EQ(o.picture2Left, W - 4990);
        EXPECT_EQ(o.mailButtonLeft, 8640);
        EXPECT_EQ(o.cmdLineWidth, W + 120 - 660); // from the outer width
        EXPECT_EQ(o.talkButtonsLeft, 120 + o.cmdLineWidth + 60);
    }
}

TEST(ShellLayout, TabControlFollowsTheHeightTheRawPaneAndTheCorrection)
{
    // Mode 3 moves the top from 848 to 601 and takes 1075 off the height instead of 1330. The
    // correction scales height and width but not the top: 10670 * 0.9 is 9603, while the top stays
    // 848.
    struct Case
    {
        int mode;
        float TC;
        double top, height, width;
    } cases[] = {
        {0, 1.0f, 468 + 330 + 50, 12000 - 330 - 1000, 17000 - 200},
        {1, 1.0f, 848, 10670, 16800},
        {4, 0.9f, 848, 10670 * 0.9, 16800 * 0.9},
        {3, 1.0f, 601, 12000 - 1075, 16800},
        {3, 0.9f, 601, (12000 - 1075) * 0.9, 16800 * 0.9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        FrameInput in = window(17000, 12000, c.TC, c.mode);
        const FrameLayout o = frameLayout(in);
        EXPECT_EQ(o.tabTop, c.top);
        // The correction is a float, and 0.9f is not exactly the 0.9 of the expected value, so the
        // scaled sizes are compared with a tolerance.
        EXPECT_NEAR(o.tabHeight, c.height, 0.01);
        EXPECT_NEAR(o.tabWidth, c.width, 0.01);
        EXPECT_EQ(o.cmdLineTop, 12000 - 420);
        EXPECT_EQ(o.talkUpTop, 12000 - 480);
        EXPECT_EQ(o.talkDownTop, 12000 - 480 + 210);
    }
}

TEST(ShellLayout, AnUnusableCorrectionIsResetBeforeItSizesAnything)
{
    // A zero, a tiny and a negative factor all fall back to 1, so the height comes out as the
    // unscaled 10670.
    for (float bad : {0.0f, 0.0005f, -1.0f}) {
        FrameInput in = window(17000, 12000, bad);
        in.laidOutWidth = 17000; // even a pass that does not change the width
        const FrameLayout o = frameLayout(in);
        EXPECT_FLOAT_EQ(o.TabCorrection, 1.0f);
        EXPECT_EQ(o.tabHeight, 12000 - 330 - 1000);
    }
    // 0.001 itself is kept, so the limit lies above 0.0005 and no higher than 0.001.
    EXPECT_FLOAT_EQ(frameLayout(window(17000, 12000, 0.001f)).TabCorrection, 0.001f);
}

TEST(ShellLayout, AHeightOnlyChangeLeavesTheHorizontalLayout)
{
    FrameInput in = window(15000, 9000);
    // A last laid-out width equal to the inner width marks the horizontal work as done; a
    // difference of one twip, as with 14999 below, brings it back.
    in.laidOutWidth = 15000;
    const FrameLayout o = frameLayout(in);
    EXPECT_FALSE(o.horizontal);
    EXPECT_EQ(o.tabHeight, 9000 - 1330); // vertical steps still run
    in.laidOutWidth = 14999;
    EXPECT_TRUE(frameLayout(in).horizontal);
}

TEST(ShellLayout, TechnicalFrameNarrowsThenHides)
{
    // The frame is W - 10960 wide, at most 3375: 14334 gives 3374. The frame shows while it is
    // wider than 3000, the small counters only at the full 3375. Below that the width may go
    // negative, as -1960 at 9000, but the frame is hidden by then. Narrowed labels are 240 less
    // than the frame.
    struct Case
    {
        double W;
        double width;
        bool labelsNarrowed;
        double labelWidth;
        bool visible, counters;
    } cases[] = {
        {16000, 3375, false, 0, true, true},   // above full width: labels keep theirs
        {14335, 3375, true, 3135, true, true}, // exactly full width
        {14334, 3374, true, 3134, true, false},
        {13961, 3001, true, 2761, true, false},
        {13960, 3000, true, 2760, false, false},
        {9000, -1960, true, -2200, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.W);
        const FrameLayout o = frameLayout(window(c.W, 12000));
        EXPECT_EQ(o.frame2Width, c.width);
        // An empty value means the labels keep the width they have. It must be checked before the
        // value is read, since the first case has none.
        EXPECT_EQ(o.techLabelWidth.has_value(), c.labelsNarrowed);
        if (c.labelsNarrowed)
            EXPECT_EQ(*o.techLabelWidth, c.labelWidth);
        EXPECT_EQ(o.frame2Visible, c.visible);
        EXPECT_EQ(o.smallCountersVisible, c.counters);
    }
}

TEST(ShellLayout, PaneHeightsFromTheTabHeight)
{
    // The pane height is the tab height less 900, rounded to whole twips and not below 0: 800
    // would give -100 and yields 0. From it txtWWV takes 300 less, again not below 0, fraWx 300
    // more, rtbWx 50 less and WebWx 50 more. rtbWx has no lower limit, so it can come out as -50.
    struct Case
    {
        double tab, H, wwv, fraWx, rtbWx, webWx;
    } cases[] = {
        {8880, 7980, 7680, 8280, 7930, 8030},
        {800, 0, 0, 300, -50, 50}, // rtbWx refused, keeps its height
        {1100, 200, 0, 500, 150, 250},
        {1200.5, 300, 0, 600, 250, 350}, // 300.5 rounds to even
        {1201.5, 302, 2, 602, 252, 352},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        const double H = paneHeight(c.tab);
        EXPECT_EQ(H, c.H);
        const PaneHeights p = paneHeights(H);
        EXPECT_EQ(p.txtWWV, c.wwv);
        EXPECT_EQ(p.fraWx, c.fraWx);
        EXPECT_EQ(p.rtbWx, c.rtbWx);
        EXPECT_EQ(p.WebWx, c.webWx);
    }
}

TEST(ShellLayout, ButtonColumnsStandBesideTheirPanes)
{
    // The pane ends at 120 + 15555 = 15675 and the three button columns share the left edge 60
    // further on, at 15735. The weather column is worked out from its own frame instead: 120 +
    // 16645 - 1215 - 175 = 15375.
    const PaneColumns c = paneColumns(17000, 120, 120, 120, 120, 1215);
    EXPECT_EQ(c.paneWidth, 15555);
    EXPECT_EQ(c.wwvColumn, 120 + 15555 + 60);
    EXPECT_EQ(c.annColumn, c.wwvColumn);
    EXPECT_EQ(c.mailColumn, c.wwvColumn);
    EXPECT_EQ(c.optWwvLeft, c.wwvColumn + 120);
    EXPECT_EQ(c.loginWidth, 16580);
    EXPECT_EQ(c.fraWxWidth, 16645);
    EXPECT_EQ(c.WebWxWidth, 15405);
    EXPECT_EQ(c.wxColumn, 120 + 16645 - 1215 - 175);
    EXPECT_EQ(c.rtbWxWidth, c.wxColumn - 100);
}

TEST(ShellLayout, DxPaneShowsWholeLines)
{
    // A frame 3230 high under a 315 header (the pane at 285): 2565 of room,
    // 11 lines shown, 10 counted as visible.
    const DxPaneLayout d = dxPane(3230 + 450, 17000, 1.0f, 225, 285, 1200, 9999);
    // The frame is the tab height less 450. D takes off the header, which is the pane's top plus
    // 30, and another 350: 3230 - 315 - 350 = 2565. That holds 11.4 lines of 225, so the pane is
    // cut to 11 * 225 = 2475. The previous height, 9999, plays no part while there is room.
    EXPECT_EQ(d.frameHeight, 3230);
    EXPECT_EQ(d.D, 2565);
    ASSERT_TRUE(d.paneHeight);
    EXPECT_EQ(*d.paneHeight, 2475);
    EXPECT_EQ(d.DxVisibleLines, 10);
    EXPECT_EQ(d.paneWidth, 17000 - 2225);
    EXPECT_EQ(d.scrollLeft, 17000 - 2250 - 1200);
    // A band column wider than its design takes its room from the pane; a
    // pane hung lower loses the same height.
    const DxPaneLayout wide = dxPane(3230 + 450, 17000, 1.0f, 225, 365, 1200, 9999, 300);
    EXPECT_EQ(wide.paneWidth, 17000 - 2225 - 300);
    EXPECT_EQ(wide.scrollLeft, 17000 - 2250 - 300 - 1200);
    EXPECT_EQ(wide.D, 2565 - 80);
}

TEST(ShellLayout, DxVisibleLinesAroundHalfLines)
{
    // The count is floor(D / 225 - 0.5), so it steps at half lines: 337 gives 0.998 and thus 0,
    // 338 gives 1.002 and thus 1. Flooring, unlike truncation, takes -112 to -1 and -113 to -2.
    struct Case
    {
        double D;
        int lines;
    } cases[] = {{113, 0}, {337, 0}, {338, 1}, {112, -1}, {-112, -1}, {-113, -2}, {2565, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.D);
        // Adds back what dxPane() takes off, the header 315, the 350 and the 450, so that D comes
        // out as the case states it.
        const DxPaneLayout d = dxPane(c.D + 315 + 350 + 450, 17000, 1.0f, 225, 285, 0, 450);
        EXPECT_EQ(d.D, c.D);
        EXPECT_EQ(d.DxVisibleLines, c.lines);
    }
}

TEST(ShellLayout, DxFrameTooLowKeepsThePaneTrimmedToLines)
{
    // The frame is 415 high, which leaves D at 415 - 665 = -250. With no room to measure, the
    // height passed last is used instead: 1000 holds four lines of 225, hence 900.
    const DxPaneLayout d = dxPane(450 + 315 + 100, 17000, 1.0f, 225, 285, 0, 1000);
    EXPECT_LT(d.D, 0);
    ASSERT_TRUE(d.paneHeight);
    EXPECT_EQ(*d.paneHeight, 900); // 1000 kept, cut to four lines
}

TEST(ShellLayout, DxPaneWithCorrection)
{
    // The correction divides the height and multiplies the width. D is rounded to a whole twip
    // after the division: 3226.77 - 665 gives 2562, and so 10 visible lines.
    const DxPaneLayout d = dxPane(3680, 17000, 1.001f, 225, 285, 0, 0);
    EXPECT_NEAR(d.frameHeight, 3230 / 1.001, 1e-3);
    EXPECT_NEAR(d.paneWidth, (17000 - 2225) * 1.001, 1e-2);
    const double D = whole(3230 / 1.001 - 665);
    EXPECT_EQ(d.D, D);
    EXPECT_EQ(d.DxVisibleLines, int(std::floor(D / 225 - 0.5))); // no correction
}

TEST(ShellLayout, BottomRowPacksLeftwardsAndSkipsMissingButtons)
{
    // The first button ends at the pane's right edge and each later one stands 50 left of the one
    // before. A width of -1 marks a missing button: its left is 0 and it takes no room, so the
    // fifth is placed from the third's 11875 and lands at 10625.
    const BottomRow r = bottomRow(0, 285, 2475, 14775, 1.0f, {900, 1000, 900, -1, 1200, 700});
    EXPECT_EQ(r.top, 285 + 2475 + 40);
    EXPECT_EQ(r.lefts[0], 14775 - 900);
    EXPECT_EQ(r.lefts[1], 13875 - 1000 - 50);
    EXPECT_EQ(r.lefts[2], 12825 - 900 - 50);
    EXPECT_EQ(r.lefts[3], 0);
    EXPECT_EQ(r.lefts[4], 11875 - 1200 - 50);
    EXPECT_EQ(r.lefts[5], 10625 - 700 - 50);
    // The correction divides the pane's bottom edge but not the gap of 40: 2760 / 1.25 + 40 is
    // 2248.
    EXPECT_NEAR(bottomRow(0, 285, 2475, 14775, 1.25f, {900}).top, 2760 / 1.25 + 40, 1e-9);
}

TEST(ShellLayout, MacroFieldsShareTheFrame)
{
    // The frame gets what the outer width leaves after 7565, and not less than 0. Two fields share
    // it after 945 is taken off: (9835 - 945) / 2 = 4445. At 435 nothing is left for them, and at
    // 946 the half twip each would get comes out as 0.
    struct Case
    {
        double outer, frame, field;
    } cases[] = {{17400, 9835, 4445}, {7565, 0, 0}, {7000, 0, 0}, {8000, 435, 0}, {8511, 946, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outer);
        const MacroColumns m = macroColumns(c.outer, 600);
        EXPECT_EQ(m.frameWidth, c.frame);
        EXPECT_EQ(m.fieldWidth, c.field);
        EXPECT_EQ(m.labelLeft, 600 + c.field + 225);
        EXPECT_EQ(m.fieldLeft, m.labelLeft + 200);
    }
}

TEST(ShellLayout, BandRowsStackUnderTheHeader)
{
    // Row i stands (i + 1) * 255 below "ALL", whose top is the header height less 20. The counter
    // frame spans one row more than there are bands, plus 145: 12 * 255 + 145 = 3205 for 11 bands.
    const BandStack s = bandStack(315, 255, 255, 205, 11);
    EXPECT_EQ(s.optBandTop0, 295);
    ASSERT_EQ(s.optBandTops.size(), 11u);
    EXPECT_EQ(s.optBandTops[0], 295 + 255);
    EXPECT_EQ(s.optBandTops[10], 295 + 11 * 255);
    EXPECT_EQ(s.lblBandTops[10], 120 + 11 * 255);
    EXPECT_EQ(s.filterTops[0], 205 + 200 + 190);
    EXPECT_EQ(s.counterTop, 195);
    EXPECT_EQ(s.counterHeight, 255 * 12 + 145);
    EXPECT_EQ(bandStack(315, 255, 255, 205, 17).counterHeight, 4735);
    EXPECT_EQ(bandStack(315, 255, 255, 205, 1).counterHeight, 2 * 255 + 145);
    // A taller header moves "ALL" and the counters by the same amount.
    const BandStack taller = bandStack(415, 255, 255, 205, 11);
    EXPECT_EQ(taller.optBandTop0 - s.optBandTop0, 100);
    EXPECT_EQ(taller.counterTop - s.counterTop, 100);
    // The filters hang from the 205 passed in, not from the header, so they stay put.
    EXPECT_EQ(taller.filterTops, s.filterTops);
}

TEST(ShellLayout, StatusBoxesFormAGapFreeRun)
{
    // The run is built leftwards from 5000 with lotw and from 6000 without it. Each box takes its
    // width plus 50: 5000 - 735 - 50 = 4215, then 4215 - 975 - 50 = 3190. Without eqsl its
    // position is empty and the states box moves up into its place.
    struct Case
    {
        bool eqsl, lotw;
        std::optional<double> eqslLeft;
        double statesLeft;
    } cases[] = {
        {true, true, 5000 - 735 - 50, 5000 - 735 - 50 - 975 - 50},
        {true, false, 6000 - 735 - 50, 6000 - 735 - 50 - 975 - 50},
        {false, true, std::nullopt, 5000 - 975 - 50},
        {false, false, std::nullopt, 6000 - 975 - 50},
    };
    for (const Case &c : cases) {
        const StatusChecks s = statusChecks(c.eqsl, c.lotw, 5000, 6000, 735, 975);
        EXPECT_EQ(s.eqslLeft, c.eqslLeft);
        EXPECT_EQ(s.statesLeft, c.statesLeft);
    }
}

TEST(ShellLayout, TalkRowsFollowTheTabHeight)
{
    // The talk height is raised to at least 4 rows, then capped at the tab's rows less 5. The cap
    // wins: 8 rows allow 3 even though 4 is the minimum, and 14 rows cut 10 to 9.
    struct Case
    {
        int rows, talk, next;
    } cases[] = {{20, 4, 4}, {8, 4, 3}, {9, 4, 4}, {8, 3, 3}, {9, 3, 4}, {9, 2, 4}, {30, 10, 10}, {14, 10, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(nextTalkHeight(c.rows, c.talk), c.next) << c.rows << " " << c.talk;
    EXPECT_EQ(tabRows(8880), 39);
    // Only whole rows of 225 count, so 224 holds none.
    EXPECT_EQ(tabRows(224), 0);
}

TEST(ShellLayout, TalkFrameHeightsByRows)
{
    // With three rows both heights are empty and the boxes keep the 1000 and 500 passed in, which
    // then place everything below them. From five to six rows the comments box doubles to 570 and
    // the talk box stays at 585; by ten rows the talk box has grown to 1485.
    struct Case
    {
        int T;
        std::optional<double> talk, comments;
    } cases[] = {{3, std::nullopt, std::nullopt}, {4, 360, 285}, {5, 585, 285}, {6, 585, 570}, {10, 1485, 570}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.T);
        const TalkFrame t = talkFrame(39, c.T, 17000, 120, 600, 1000, 500);
        EXPECT_EQ(t.talkHeight, c.talk);
        EXPECT_EQ(t.commentsHeight, c.comments);
        EXPECT_EQ(t.top, (39 - c.T - 3) * 225);
        EXPECT_EQ(t.commentsTop, 600 + c.talk.value_or(1000) + 100);
        EXPECT_EQ(t.height, t.commentsTop + c.comments.value_or(500) + 120);
    }
    const TalkFrame t = talkFrame(39, 4, 17000, 120, 600, 0, 0);
    EXPECT_EQ(t.width, 16600);
    EXPECT_EQ(t.endLeft, 16280);
    EXPECT_EQ(t.talkWidth, 15200);
    EXPECT_EQ(t.commentsWidth, 15180);
    EXPECT_EQ(t.buttonsLeft, 120 + 15200 + 100);
    EXPECT_EQ(t.clearTalkTop - t.clearCallsTop, 445);
}

TEST(ShellLayout, OrdinaryUsersListFitsOrIsCut)
{
    // With the talk window hidden the list may use the tab's rows less 6: 3000 holds 13 rows, so 7
    // remain. With it shown, the talk rows and 7 more come off, and the height is what is left,
    // not what the lines need. That height may be negative, as -1125 in the last case, where the
    // list is hidden.
    struct Case
    {
        double tab;
        bool hide;
        double who;
        int lines, width;
        bool visible;
        double height, chars;
    } cases[] = {
        {8880, true, 0, 10, 50, true, 10 * 225 + 285, 50},   // fits
        {3000, true, 0, 20, 70, true, 7 * 225 + 285, 72},    // cut, wide list
        {3000, true, 0, 20, 50, true, 7 * 225 + 285, 50},    // cut, narrow list
        {3000, true, 1695, 20, 50, true, 285, 50},           // who frame takes room: at least one row
        {8880, false, 0, 30, 50, true, (39 - 4 - 7) * 225, 52}, // talk window shown: rows left
        {1500, false, 0, 5, 50, false, -5 * 225, 52},        // nothing left
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        const UsersList u = ordinaryUsersList(c.tab, tabRows(c.tab), 4, c.hide, c.who, c.lines, c.width, 120);
        EXPECT_EQ(u.visible, c.visible);
        EXPECT_EQ(u.height, c.height);
        EXPECT_EQ(u.width, c.chars * 120);
    }
}

TEST(ShellLayout, SysopListsShareTheLongestCount)
{
    // The largest of all the counts sets the height for every list; here it is the 7 in
    // PortUserCounts, ahead of the 5 telnet users.
    SysopCounts counts;
    counts.TelnetUserTally = 5;
    counts.SkimmerTally = 2;
    counts.logCount = 3;
    counts.tallyCount = 1;
    counts.PortUserCounts = {1, 7, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(sysopListHeight(39, 4, false, false, counts), 7 * 225 + 285);
    // Cut to the rows left, less eight for a who frame.
    EXPECT_EQ(sysopListHeight(20, 4, false, true, counts), (20 - 14 - 8) * 225 + 285);
    // Thirteen rows cannot hold the list beside the talk window, so there is no height at all.
    // With the talk window hidden, 13 - 7 leaves 6 rows, one fewer than the longest list wants.
    EXPECT_EQ(sysopListHeight(13, 4, false, false, counts), std::nullopt);
    EXPECT_EQ(sysopListHeight(13, 4, true, false, counts), 6 * 225 + 285);
}

TEST(ShellLayout, LoginLogRowsAreCappedByThePage)
{
    // The base of 285 already holds the first row, so five entries add four rows of 225.
    EXPECT_EQ(loginLogHeight(5, 8880, 4, false), 4 * 225 + 285);
    EXPECT_EQ(loginLogHeight(100, 8880, 4, false), (39 - 4 - 9) * 225 + 285);
    EXPECT_EQ(loginLogHeight(100, 8880, 4, true), (39 - 6) * 225 + 285);
    // Never less than one row: an empty log, a page too short for any.
    EXPECT_EQ(loginLogHeight(0, 8880, 4, false), 285);
    EXPECT_EQ(loginLogHeight(5, 2000, 4, false), 285);
}

TEST(ShellLayout, ViewButtonsStandRightToLeft)
{
    // Each button takes its own width plus 120, a step of 975. The -1 entry is skipped without
    // leaving a gap.
    const std::vector<double> l = viewButtonLefts(9495, {855, 855, 855, -1, 855, 855, 855});
    EXPECT_EQ(l[0], 9495 - 855 - 120);
    EXPECT_EQ(l[1], l[0] - 975);
    EXPECT_EQ(l[2], l[1] - 975);
    EXPECT_EQ(l[4], l[2] - 975); // (9) takes the place of a hidden (7)
    EXPECT_EQ(l[6], l[4] - 2 * 975);
    // A list too narrow for the row: it starts at the frame's margin, in
    // the same order and spacing.
    const std::vector<double> n = viewButtonLefts(3000, {855, 855, -1, -1, -1, 855, 855});
    EXPECT_EQ(n[6], 120);
    EXPECT_EQ(n[5], 120 + 975);
    EXPECT_EQ(n[1], 120 + 2 * 975);
    EXPECT_EQ(n[0], 120 + 3 * 975);
}
