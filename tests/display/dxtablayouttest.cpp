/*
 * Feeds measurements in twips to LayoutDxTabPanel and DxTitleSize and compares the positions,
 * heights and visibility flags they return with worked values. Each panel test starts from wide(),
 * changes the inputs it is about and lays out afresh, so the tests share no state. The expected
 * numbers all derive from wide(), so a change to one measurement there moves results in several
 * tests.
 */
#include "display/dxtablayout.h"
#include <gtest/gtest.h>

namespace {

// A DX tab 15000 twips wide in a window 16000 wide: the band buttons at
// 12900, counters of 600 from top 120 and 4800 high.
DxTabPanelInput wide()
{
    DxTabPanelInput in;
    in.dxTabShown = true;
    in.frameWidth = 15000;
    in.formWidth = 16000;
    in.tabHeight = 9000;
    in.counters = {{{600, 120, 4800}, {600, 120, 4800}}};
    // txtLotw1 stands this width plus 20 to the right of txtLotw0: 12900 + 900 + 20 = 13820.
    in.txtLotw0Width = 900;
    in.fraLoTWetcTop = 7000;
    return in;
}

TEST(DxTabPanel, OtherTabPlacesNothing)
{
    DxTabPanelInput in = wide();
    in.dxTabShown = false;
    EXPECT_FALSE(LayoutDxTabPanel(in).placed);
}

TEST(DxTabPanel, LeftEdgesFollowTheBandColumn)
{
    const DxTabPanelPlaces p = LayoutDxTabPanel(wide());
    ASSERT_TRUE(p.placed);
    // The column is found from the right: the counters end at 15000 - 300 = 14700, and two
    // counters of 600 plus a band column of 600 lead back to 12900.
    EXPECT_EQ(p.X, 12900);
    EXPECT_EQ(p.chkShSkmDx, 13000);
    EXPECT_EQ(p.chkShSkmSkimmer, 13800);
    EXPECT_EQ(p.txtLotw0, 12900);
    EXPECT_EQ(p.txtLotw1, 13820);
    EXPECT_EQ(p.fraLoTWetc, 12900);
    EXPECT_EQ(p.counterLeft[0], 13500);
    EXPECT_EQ(p.txtRtbdx, 13500);
    EXPECT_EQ(p.counterLeft[1], 14100); // side by side, not overlapping
    EXPECT_EQ(p.txtrtb2, 14100);
    EXPECT_EQ(p.txtTime, 12785);
    EXPECT_TRUE(p.counterVisible[0]);
    EXPECT_TRUE(p.counterVisible[1]);
    EXPECT_EQ(p.W, 1800);
}

TEST(DxTabPanel, AWideBandCaptionMovesTheColumnLeftAndTheCountersClear)
{
    DxTabPanelInput in = wide();
    in.bandWidth = 975; // "Alarm" in its own font
    const DxTabPanelPlaces p = LayoutDxTabPanel(in);
    // The band column is 600 wide unless set, so 975 moves X left by 375 to 12525. The first
    // counter then starts at 12525 + 975 = 13500, where it stood before.
    EXPECT_EQ(p.X, 12900 - 375);
    EXPECT_EQ(p.counterLeft[0], p.X + 975);
    // The right edge stays where the design puts it, less the old overlap.
    EXPECT_EQ(p.counterLeft[1] + 600, 15000 - 300);
}

TEST(DxTabPanel, NarrowWindowHidesCounterFrames)
{
    // A counter shows while its left edge plus 800 is within the window: 14100 + 800 = 14900
    // passes and 14899 does not. W drops by 600 with the totals frame and stays 1200 when the
    // other frame goes too.
    struct Case
    {
        double formWidth;
        bool shown0, shown1;
        double W;
        double height0;
    } cases[] = {
        {14900, true, true, 1800, 555},  // 14100 is exactly the limit: still shown
        {14899, true, false, 1200, 735}, // totals frame past the limit
        {14000, false, false, 1200, 735},
    };
    for (const Case &c : cases) {
        DxTabPanelInput in = wide();
        in.formWidth = c.formWidth;
        const DxTabPanelPlaces p = LayoutDxTabPanel(in);
        EXPECT_EQ(p.counterVisible[0], c.shown0) << c.formWidth;
        EXPECT_EQ(p.counterVisible[1], c.shown1) << c.formWidth;
        EXPECT_EQ(p.W, c.W) << c.formWidth;
        EXPECT_EQ(p.solarHeight[0], c.height0) << c.formWidth;
    }
}

TEST(DxTabPanel, LabelHeightsByCaptionLength)
{
    // A caption grows a step above 20 characters in the wide panel. In the narrow one it grows
    // above 10 and again above 20.
    struct Case
    {
        int length;
        double wide, narrow;
    } cases[] = {{10, 300, 300}, {11, 300, 555}, {20, 300, 555}, {21, 555, 735}};
    for (const Case &c : cases) {
        DxTabPanelInput in = wide();
        in.solarCaptions[2] = QString(c.length, u'x');
        EXPECT_EQ(LayoutDxTabPanel(in).solarHeight[2], c.wide) << c.length;
        in.formWidth = 14000;
        EXPECT_EQ(LayoutDxTabPanel(in).solarHeight[2], c.narrow) << c.length;
    }
}

TEST(DxTabPanel, LabelsStackUnderTheCountersAndSkipWhatDoesNotFit)
{
    DxTabPanelInput in = wide();
    in.SolarLabelShown = {true, true, true, false, false};
    in.solarCaptions[1] = QString(25, u'x'); // 555 high
    in.tabHeight = 5900;
    const DxTabPanelPlaces p = LayoutDxTabPanel(in);
    // Y starts at 120 + 4800 + 20.
    EXPECT_TRUE(p.solarVisible[0]);
    EXPECT_EQ(p.solarTop[0], 4940);
    EXPECT_FALSE(p.solarVisible[1]); // 5495 + 555 reaches past 5900
    EXPECT_TRUE(p.solarVisible[2]);  // takes its place
    // A skipped label takes no space: label 2 starts where label 0 ended, 4940 + 555, and its 300
    // end at 5795, within 5900.
    EXPECT_EQ(p.solarTop[2], 5495);
    EXPECT_FALSE(p.solarVisible[3]);
}

TEST(DxTabPanel, CheckerFrameOnlyWithBothMarksBelowTheLabels)
{
    // The frame's top may equal B, the bottom of what stands above it, but not lie higher.
    struct Case
    {
        bool lotw, eqsl;
        double top;
        bool shown;
    } cases[] = {
        {true, true, 4940, true}, // no reading: B is the counters' bottom + 20
        {true, true, 4939, false},
        {true, false, 7000, false},
        {false, true, 7000, false},
    };
    for (const Case &c : cases) {
        DxTabPanelInput in = wide();
        in.ShowLotw = c.lotw;
        in.ShowEqsl = c.eqsl;
        in.fraLoTWetcTop = c.top;
        EXPECT_EQ(LayoutDxTabPanel(in).fraLoTWetcVisible, c.shown) << c.top;
    }
    DxTabPanelInput in = wide();
    in.ShowLotw = in.ShowEqsl = true;
    in.SolarLabelShown[0] = true; // B becomes 4940 + 555
    in.fraLoTWetcTop = 5000;
    EXPECT_FALSE(LayoutDxTabPanel(in).fraLoTWetcVisible);
    in.fraLoTWetcTop = 5495;
    EXPECT_TRUE(LayoutDxTabPanel(in).fraLoTWetcVisible);
}

TEST(DxTitle, HeaderHeightFromTheFont)
{
    const DxTitleSizes t = DxTitleSize(225);
    EXPECT_EQ(t.lblDXHeight, 315);
    EXPECT_EQ(t.lblDXTop, 315); // under the column buttons
    // The text starts below two rows of equal height: 2 x 315.
    EXPECT_EQ(t.RtbDxTop, 630);
}

} // namespace
