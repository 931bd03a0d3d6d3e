/*
 * Checks the plain rules behind the band rows and the band-time filter by calling static functions
 * directly, with no program or node running. A mask decides which rows are hidden, and the layout
 * stacks the others and sizes the frames from the last one. Box states, edge texts and rows become
 * masks, marked edges and node commands, and a node's report line is read back into band, start
 * and stop.
 */
#include "filters/bandmask.h"
#include "filters/bandrows.h"
#include "filters/bandtimefilter.h"
#include <gtest/gtest.h>

// ---- band rows by mask

TEST(BandRowsLayout, RowsPackFromTheTopAndFramesFollow)
{
    // The heights follow from the last shown row: column = lastTop + 360, time = column + 1230,
    // grid = column + 870. With 31748 that is 3360, 3720, 4950 and 4590. The missed frame equals
    // the time frame except with every row hidden, where it stays at 3870 instead of 1590.
    struct Case
    {
        int mask;
        int shown, lastTop, column, missed, time, grid;
    } const cases[] = {
        {31748, 9, 3360, 3720, 4950, 4950, 4590}, // default: "60", "6".."MW" hidden
        {0x7FFF, 0, 0, 360, 3870, 1590, 1230},    // every row hidden: the missed frame keeps its least height
        {0, 15, 5520, 5880, 7110, 7110, 6750},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        const BandRows::Layout l = BandRows::layout(c.mask);
        int shown = 0;
        for (int i = 0; i < BandRows::Rows; ++i)
            shown += l.shown(i);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(l.lastTop, c.lastTop);
        EXPECT_EQ(l.columnHeight, c.column);
        EXPECT_EQ(l.missedFrame, c.missed);
        EXPECT_EQ(l.timeFrame, c.time);
        EXPECT_EQ(l.gridFrame, c.grid);
    }
    const BandRows::Layout d = BandRows::layout(31748);
    EXPECT_EQ(d.top[0], 480);
    EXPECT_EQ(d.top[1], 840);
    // A set bit hides its row: 31748 contains 4, so row 2 has no place and gets -1, and row 3
    // moves up one step of 360.
    EXPECT_EQ(d.top[2], -1);
    EXPECT_EQ(d.top[3], 1200); // "40" takes the place "60" leaves
    EXPECT_EQ(d.top[9], 3360);
}

TEST(BandRowsMasks, OnlyTickedBoxesCount)
{
    std::array<int, 16> all{};
    all.fill(1);
    EXPECT_EQ(BandRows::missedOn(all), 65535);
    std::array<int, 16> enabledOnly{};
    enabledOnly[15] = 1;
    enabledOnly[3] = 2; // greyed is not asked for
    // Box 15 alone gives 1 << 15 = 32768; counting the greyed box 3 would add 8.
    EXPECT_EQ(BandRows::missedOn(enabledOnly), 32768);
    EXPECT_EQ(BandRows::filterBy({true, false, true}), 5);

    EXPECT_EQ(BandMask::fromBoxes(BandMask::toBoxes(31748)), 31748);
    EXPECT_EQ(BandMask::fromBoxes(BandMask::toBoxes(0x7FFFF)), 65535); // stray high bits dropped
    // The WARC bits add 336 = 16 + 64 + 256 to the default mask, which has none of these three
    // set.
    EXPECT_EQ(31748 | BandMask::WarcBits, 32084);
}

TEST(BandRowsEdges, SharedDefaultEdgesOfTickedNeighboursAreMarked)
{
    // Each call gives fresh rows, visible and unticked with default edges, so one case's edits
    // don't leak into the next.
    auto rows = [] {
        std::array<BandRows::MissedRow, BandRows::Rows> r;
        for (int i = 0; i < BandRows::Rows; ++i)
            r[size_t(i)] = {0, true, BandRows::missedDefault(2 * i), BandRows::missedDefault(2 * i + 1)};
        return r;
    };
    auto r = rows();
    r[0].value = r[1].value = 1;
    // Edges are numbered 2 * row for low and 2 * row + 1 for high, so rows 0 and 1 meet at 1 and
    // 2.
    EXPECT_EQ(BandRows::sharedEdges(r), (QList<int>{1, 2}));

    r[1].low = QStringLiteral("3550"); // an edited edge is no shared default
    EXPECT_TRUE(BandRows::sharedEdges(r).isEmpty());

    r = rows();
    r[0].value = 2; // greyed counts
    r[1].value = 1;
    // A hidden row makes no pair, even when ticked.
    r[1].visible = false;
    EXPECT_TRUE(BandRows::sharedEdges(r).isEmpty());

    r = rows();
    r[13].value = r[14].value = 1; // "70" and "MW"
    r[13].high = QStringLiteral("450000.0");
    EXPECT_EQ(BandRows::sharedEdges(r), (QList<int>{27, 28}));
}

TEST(BandRowsEdges, RangeTextsBecomeTheirNumber)
{
    // Blanks inside a number are skipped, reading stops at the first other character, and a text
    // without a leading number gives 0. Large values must not turn into exponent form.
    const std::pair<const char *, const char *> cases[] = {
        {"", "0"}, {"12a", "12"}, {"007", "7"}, {"1.50", "1.5"}, {"18 00", "1800"}, {"abc", "0"}, {"21000000", "21000000"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(BandRows::normalised(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// ---- band-time commands and reports

TEST(BandTimeFilterRules, TellSendsVisibleTickedRowsOnly)
{
    // Untouched rows still produce the switch-off and the question, with no pass command between
    // them.
    std::array<BandTimeFilter::Row, BandTimeFilter::Rows> rows;
    EXPECT_EQ(BandTimeFilter::tellCommands(rows),
              (QStringList{"set/filter bandtime/off", "", "sh/filter bandtime", ""}));
    rows[5] = {"20", true, true, " 0800 ", "1200 "};
    rows[2] = {"60", false, true, "0000", "2359"}; // hidden by the mask
    rows[7] = {"15", true, false, "1", "2"};
    EXPECT_EQ(BandTimeFilter::tellCommands(rows),
              (QStringList{"set/filter bandtime/off", "", "set/filter/20 bandtime/pass 0800,1200", "sh/filter bandtime",
                           ""}));
}

TEST(BandTimeFilterRules, ReportLines)
{
    using K = BandTimeFilter::Report::Kind;
    // Times are taken by position after the band: the fourth word is the start, the sixth the
    // stop. Runs of blanks count as one, a missing sixth word leaves the line unclaimed, and text
    // after it is ignored. The switch-off must match in case and end the line.
    struct Case
    {
        const char *line;
        K kind;
        const char *band, *start, *stop;
    } const cases[] = {
        {"DX Spot BandTime Filter/20 a b c 0800 d 1200", K::BandRow, "20", "0800", "1200"},
        {"DX Spot BandTime Filter/20  a   b c  0800 d   1200", K::BandRow, "20", "0800", "1200"},
        {"DX Spot BandTime Filter/20 a b c 0800 d", K::NotClaimed, "", "", ""},
        {"Other Filter/20 a b c 0800 d 1200", K::NotClaimed, "", "", ""},
        {"BandTime Filter set off", K::FilterOff, "", "", ""},
        {"DX Spot BandTime Filter set off", K::FilterOff, "", "", ""},
        {"bandtime filter set off", K::NotClaimed, "", "", ""},
        {"BandTime Filter set off now", K::NotClaimed, "", "", ""},
        {"DX Spot BandTime Filter/40 a b c 1 d 2 Filter/x", K::BandRow, "40", "1", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const BandTimeFilter::Report r = BandTimeFilter::read(QString::fromLatin1(c.line));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.band, QString::fromLatin1(c.band));
        EXPECT_EQ(r.start, QString::fromLatin1(c.start));
        EXPECT_EQ(r.stop, QString::fromLatin1(c.stop));
    }
}
