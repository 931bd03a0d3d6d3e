/*
 * Checks the column arithmetic of the spot line without opening a window. Switches and a frequency
 * width go into computeColumnLayout, which fills the layout and the button changes passed to it
 * and returns the header text. The layout then feeds columnButtonPlaces, so it has to be computed
 * first. headerUnderButtons is tested alone, on a header written out by hand. Elements and buttons
 * share one index: 0 is the frequency, 1 the time, 2 the DX call, 3 the spotter and 17 the day.
 */
#include "display/spotcolumns.h"
#include <gtest/gtest.h>

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(SpotColumns, ExpandedDefaultSwitches)
{
    // The frequency width pushes everything to its right: with 8 the DX call starts at 13 + 8 + 2
    // = 23, with 11 it and the later columns stand three further on. Columns count from 1.
    for (const auto &[ffw, dx, time, day, width] :
         {std::tuple{8, 23, 37, 43, 46}, std::tuple{11, 26, 40, 46, 49}}) {
        DxColumnSwitches s;
        SpotLineLayout l;
        SortButtonChanges b;
        const QString header = computeColumnLayout(s, ffw, l, b);
        EXPECT_EQ(l.FreqFieldWidth, ffw);
        EXPECT_EQ(l.ColumnPos[3], 1);
        EXPECT_EQ(l.ColumnPos[0], 13);
        EXPECT_EQ(l.ColumnPos[2], dx);
        EXPECT_EQ(l.ColumnPos[1], time);
        EXPECT_EQ(l.ColumnPos[17], day);
        EXPECT_EQ(l.DxLineWidth, width);
        EXPECT_EQ(l.DxCommentWidth, 30);
        // Element 17 has a column here while button 17 stays hidden: position and visibility are
        // separate results.
        for (int i = 4; i <= 18; ++i)
            EXPECT_FALSE(b.shown.test(i)) << i;
        EXPECT_EQ(b.caption10, QStringLiteral("Cty"));
        if (ffw == 8) {
            EXPECT_EQ(header, QStringLiteral("Spotter") + blanks(18) + QStringLiteral("DX") + blanks(14)
                                  + QStringLiteral("Date") + blanks(2) + QStringLiteral("Comments"));
            EXPECT_EQ(header.size(), 55);
        }
    }
}

TEST(SpotColumns, ExpandedEverySwitchOn)
{
    DxColumnSwitches s;
    s.ArIP = s.ArOrigCty = s.ArOrigState = s.DxsOrigWAZ = s.DxsOrigITU = s.ShowSpotterGrid = true;
    s.ArNode = s.ArCty = s.DxsState = s.ArWAZ = s.ArITU = s.ShowDxGrid = true;
    s.ArBearing = s.ArDistance = s.ArKm = s.ShowCountryName = true;
    SpotLineLayout l;
    SortButtonChanges b;
    const QString header = computeColumnLayout(s, 8, l, b);
    // Pairs of element and column, from left to right along the line. The day still comes last, so
    // the line is 119 + 3 = 122 wide.
    const std::pair<int, int> expected[] = {{19, 13}, {10, 29}, {11, 35}, {12, 38}, {13, 41},
                                            {14, 44}, {4, 49},  {0, 59},  {2, 69},  {5, 82},
                                            {6, 89},  {7, 92},  {8, 95},  {9, 98},  {16, 103},
                                            {18, 107}, {1, 113}, {17, 119}};
    for (const auto &[element, column] : expected)
        EXPECT_EQ(l.ColumnPos[element], column) << element;
    EXPECT_EQ(l.DxLineWidth, 122);
    EXPECT_EQ(header.size(), 130);
    // With ITU on, the grid heading follows it without a blank between them.
    EXPECT_TRUE(header.contains(QStringLiteral("ItuGrid ")));
    for (int i = 4; i <= 16; ++i)
        EXPECT_TRUE(b.shown.test(i)) << i;
    EXPECT_FALSE(b.shown.test(17));
    EXPECT_TRUE(b.shown.test(18));
    EXPECT_EQ(b.caption18, QStringLiteral(" km "));
}

TEST(SpotColumns, SpotterGridWithoutItuTakesTheLastBlank)
{
    DxColumnSwitches s;
    s.DxsOrigWAZ = s.ShowSpotterGrid = true;
    s.ArDistance = true; // ArKm off
    SpotLineLayout l;
    SortButtonChanges b;
    const QString header = computeColumnLayout(s, 8, l, b);
    EXPECT_TRUE(header.startsWith(QStringLiteral("Spotter      Cq  Grid")));
    EXPECT_TRUE(header.contains(QStringLiteral(" mile ")));
    EXPECT_EQ(b.caption18, QStringLiteral("mile"));
    // Button 14 stands one column left of its field when ITU is off.
    std::array<QString, 19> captions;
    // Button widths are taken from the captions, so these must be filled in before the call:
    // "mile" gives 4 + 1 = 5 characters of 120 units.
    captions[14] = QStringLiteral("Grid");
    captions[18] = b.caption18;
    const auto places = columnButtonPlaces(l, s, 120, captions);
    EXPECT_DOUBLE_EQ(places[14].left, (l.ColumnPos[14] - 1) * 120.0);
    EXPECT_DOUBLE_EQ(places[18].width, 5 * 120.0);
}

TEST(SpotColumns, ClassicLayouts)
{
    struct Case
    {
        int width;
        bool date;
        bool origState;
        bool spotterGrid;
        int time, dxExtra, day, spotterExtra, dateColumn, headerSize;
        const char *caption10;
    };
    // The right-hand columns hang on the line's width: 79 puts the time at 79 - 7 = 72, 45 puts it
    // at 38. The day follows six columns after the time, and -1 marks a day or "Date" heading that
    // is not written.
    const Case cases[] = {
        {79, true, false, false, 72, 65, 78, 80, 77, 81, ""},
        {79, true, true, false, 69, 62, 75, 77, 74, 81, "Orig"},
        {79, false, false, true, 70, 63, -1, 75, -1, 81, "Orig"},
        {45, true, false, false, 38, 31, 44, 46, 43, 47, ""},
    };
    for (const Case &c : cases) {
        DxColumnSwitches s;
        s.ClassicDisplay = true;
        s.SpotWidth = c.width;
        s.ArDate = c.date;
        s.ArOrigState = c.origState;
        s.ShowSpotterGrid = c.spotterGrid;
        SpotLineLayout l;
        // A mark that must survive when the date switch is off, which shows that the classic
        // layout then leaves the day column untouched.
        l.ColumnPos[17] = -1;
        SortButtonChanges b;
        const QString header = computeColumnLayout(s, 8, l, b);
        EXPECT_EQ(l.ColumnPos[1], c.time) << c.width;
        EXPECT_EQ(l.ColumnPos[5], c.dxExtra);
        EXPECT_EQ(l.ColumnPos[17], c.day);
        EXPECT_EQ(l.ColumnPos[10], c.spotterExtra);
        EXPECT_EQ(l.ColumnPos[0], 14);
        EXPECT_EQ(l.ColumnPos[2], 27);
        EXPECT_EQ(l.ColumnPos[3], 6);
        // The classic line uses 11 whatever width the caller passes, here 8.
        EXPECT_EQ(l.FreqFieldWidth, 11);
        EXPECT_EQ(header.size(), c.headerSize);
        const QString classic = QStringLiteral("     Spotter      Freq       DX          Comments");
        EXPECT_EQ(header.left(40), classic.left(40));
        // "Comments" starts at column 42, so its C stays, "Date" covers columns 43 to 46 and the n
        // at 47 ends the header.
        if (c.width == 45) // cut after its 47th character, "Date" over it
            EXPECT_EQ(header, classic.left(42) + QStringLiteral("Date") + classic.mid(46, 1));
        if (c.dateColumn > 0)
            EXPECT_EQ(header.mid(c.dateColumn - 1, 4), QStringLiteral("Date"));
        EXPECT_EQ(b.shown.test(17), c.date);
        EXPECT_EQ(b.caption10, QString::fromLatin1(c.caption10));
        EXPECT_EQ(b.shown.test(10), *c.caption10 != 0);
        EXPECT_FALSE(b.shown.test(4));
    }
}

TEST(SpotColumns, SwitchingToClassicKeepsTheExpandedElements)
{
    DxColumnSwitches s;
    s.ArNode = s.DxsState = s.ArBearing = true;
    SpotLineLayout l;
    SortButtonChanges b;
    computeColumnLayout(s, 8, l, b);
    const auto expanded = l.ColumnPos;
    s.ClassicDisplay = true;
    // The same layout object goes in again on purpose: a fresh one could not show which expanded
    // columns the classic pass leaves alone.
    computeColumnLayout(s, 8, l, b);
    // Left out are 0, 1, 2, 3, 5 and 10, which the classic layout writes itself, and 17, which
    // depends on the date switch.
    for (int e : {4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 18, 19})
        EXPECT_EQ(l.ColumnPos[e], expanded[e]) << e;
    EXPECT_FALSE(b.shown.test(4));
    EXPECT_FALSE(b.shown.test(6));
    EXPECT_FALSE(b.shown.test(16));
}

TEST(SpotColumns, ButtonPlacesFromTheDefaultLayout)
{
    DxColumnSwitches s;
    SpotLineLayout l;
    SortButtonChanges b;
    computeColumnLayout(s, 8, l, b);
    std::array<QString, 19> captions{QStringLiteral("Freq"), QStringLiteral("Time"), QStringLiteral("DX"),
                                     QStringLiteral("Spotter")};
    captions[17] = QStringLiteral("Day");
    const auto p = columnButtonPlaces(l, s, 120, captions);
    // This button is placed from the end of the frequency field: 13 + 8 - 7 = 14 characters. The
    // time and day buttons stand on half characters, so places cannot be whole columns.
    EXPECT_DOUBLE_EQ(p[0].left, (13 + 8 - 7) * 120.0);
    EXPECT_DOUBLE_EQ(p[1].left, 36.5 * 120);
    EXPECT_DOUBLE_EQ(p[2].left, 23 * 120.0);
    EXPECT_DOUBLE_EQ(p[3].left, 0.0);
    EXPECT_DOUBLE_EQ(p[17].left, 41.5 * 120);
    EXPECT_DOUBLE_EQ(p[0].width, 5 * 120.0);
    // "DX" has two letters, yet its button is as wide as that of "Freq"; the other two follow
    // caption length plus one.
    EXPECT_DOUBLE_EQ(p[2].width, 5 * 120.0);
    EXPECT_DOUBLE_EQ(p[3].width, 8 * 120.0);
}

}

// The header leaves out exactly the words whose first letter lies under a
// shown button; the others and the text's length stay.
TEST(SpotColumns, HeaderLeavesOutTheWordsItsButtonsName)
{
    const QString header = QStringLiteral("Spotter     DX   Date  Comments");
    // At 100 units a character, the middle of the letter at index n lies at n * 100 + 50. The D of
    // "Date" has index 17, so 1750: a span from 1800 misses it, one from 1700 covers it.
    const int cw = 100;
    struct Case
    {
        std::vector<CaptionSpan> captions;
        QString shown;
    } cases[] = {
        {{}, header},
        // "Spotter" (letter at 50) and "DX" (letter at 1250) under buttons.
        {{{0, 700}, {1200, 1400}}, QStringLiteral("            ") + QStringLiteral("     Date  Comments")},
        // A button that reaches into a word's middle leaves the word.
        {{{1800, 2000}}, header},
        // A button over "Date" and the blanks after it, not over "Comments".
        {{{1700, 2250}}, QStringLiteral("Spotter     DX         Comments")},
    };
    for (const Case &c : cases) {
        const QString shown = headerUnderButtons(header, c.captions, cw);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shown.size(), header.size());
    }
}
