/*
 * Checks the filter rules as plain functions and tables, with no page and no node connection. The
 * first tests cover the placing of the country boxes and the bounds of the country table. The next
 * ones feed node program, type or kind, band, mode and code list into the planning functions and
 * compare the exact command texts, whose order counts. The last ones cover the codes read from a
 * node's state report and the numbering and placing of the state boxes.
 */
#include "filters/countryfilter.h"
#include "filters/statefilter.h"
#include <gtest/gtest.h>

namespace {

// Columns are the count divided by ten, rounded up, and rows are the count divided by the columns,
// rounded up. For 11 boxes that is 2 columns of 6 rows; the last box has index 10, so it stands in
// column 10 / 6 = 1, row 10 % 6 = 4.
TEST(CountryBoxLayout, ColumnsOfAtMostTenFilledColumnByColumn)
{
    const struct
    {
        int n, columns, rows, lastColumn, lastRow;
    } cases[] = {
        {10, 1, 10, 0, 9}, {11, 2, 6, 1, 4}, {54, 6, 9, 5, 8}, {55, 6, 10, 5, 4}, {61, 7, 9, 6, 6}, {80, 8, 10, 7, 9},
    };
    for (const auto &c : cases) {
        const CountryFilter::BoxLayout l = CountryFilter::layoutBoxes(c.n);
        EXPECT_EQ(l.columns, c.columns) << c.n;
        EXPECT_EQ(l.rows, c.rows) << c.n;
        ASSERT_EQ(int(l.places.size()), c.n);
        // Columns are 1000 apart from 240 and rows 255 apart from 340, so the last of 11 boxes is
        // at left 1240, top 1360.
        EXPECT_EQ(l.places.back().left, c.lastColumn * 1000 + 240) << c.n;
        EXPECT_EQ(l.places.back().top, c.lastRow * 255 + 340) << c.n;
        EXPECT_EQ(l.places.front().left, 240);
        EXPECT_EQ(l.places.front().top, 340);
    }
    // Without boxes there are no columns to divide by; the result is an empty layout.
    EXPECT_EQ(CountryFilter::layoutBoxes(0).columns, 0);
    EXPECT_TRUE(CountryFilter::layoutBoxes(0).places.empty());
}

// The last valid position is (18, 6, 5, 79). Each row after it breaks one index alone, so every
// bound is tested by itself, with -1 for the lower side.
TEST(CountryFilterTable, IndexesOutsideTheTableAreNeitherReadNorWritten)
{
    CountryFilter::Table t;
    t.set(18, 6, 5, 79, 1);
    EXPECT_TRUE(t.ticked(18, 6, 5, 79));
    for (auto [b, ty, c, i] : {std::array{19, 0, 0, 0}, std::array{0, 7, 0, 0}, std::array{0, 0, 6, 0},
                               std::array{0, 0, 0, 80}, std::array{-1, 0, 0, 0}}) {
        t.set(b, ty, c, i, 1);
        EXPECT_EQ(t.at(b, ty, c, i), 0);
    }
    // None of the rejected writes may have landed in the first cell instead.
    EXPECT_FALSE(t.ticked(0, 0, 0, 0));
    // Only 1 counts as ticked.
    t.set(0, 0, 0, 0, -1);
    EXPECT_FALSE(t.anyTicked(0, 0));
}

using Route = CountryFilter::Tell::Route;
using Clear = CountryFilter::Tell::Clear;

// A plan holds the commands with a route each, which lists to clear and whether the states must be
// told as well. The route belongs to the single command, so one plan can mix both kinds. Commands
// are compared as an ordered list: on DX Spider the clear has to precede the new reject, or it
// would wipe the filter just set.
TEST(CountryTell, CommandsPerNodeProgram)
{
    const struct
    {
        const char *node;
        int type;
        const char *band;
        bool pass;
        const char *list;
        std::vector<CountryFilter::Tell::Command> commands;
        Clear clear;
        bool tellState;
    } cases[] = {
        // Corvane with a band: the band is in the command; nothing ticked
        // rejects nothing and leaves the states alone.
        {"QVZ", 0, "20", false, "", {{Route::Specific, "SET/FILTER/20 DOC/REJECT ,,"}}, Clear::None, false},
        {"QVZ", 0, "20", true, "K,VE", {{Route::Specific, "SET/FILTER/20 DOC/PASS K,VE"}}, Clear::ByPass, true},
        {"QVZ", 3, "40", false, "JA", {{Route::Specific, "SET/FILTER/40 DXCTY/REJECT JA"}}, Clear::None, false},
        {"QVZ", 0, "All", false, "", {{Route::Specific, "SET/FILTER DOC/OFF "}}, Clear::All, true},
        // Other programs never get a band.
        {"ARC", 1, "20", true, "DL", {{Route::Specific, "SET/FILTER AOC/PASS DL"}}, Clear::ByPass, true},
        {"ARC", 2, "20", false, "DL,F", {{Route::Specific, "SET/FILTER WOC/REJECT DL,F"}}, Clear::All, true},
        {"CLX", 3, "All", false, "", {{Route::Specific, "SET/FILTER DXCTY/OFF "}}, Clear::None, false},
        // Needs lists: no band, no mode.
        {"ARC", 5, "20", true, "", {{Route::Specific, "set/filter DXNEEDS/cw"}}, Clear::None, false},
        {"QVZ", 4, "20", false, "K,DL", {{Route::Specific, "SET/FILTER DXNEEDS/SSB K,DL"}}, Clear::None, false},
        // DX Spider: cleared first; a pass list is a reject filter with "not".
        {"DXS", 0, "20", true, "K,VE",
         {{Route::AsIs, "clear/spots 7"}, {Route::AsIs, "reject/spots 7 not by_dxcc K,VE"}}, Clear::ByPass, true},
        {"DXS", 3, "All", false, "JA",
         {{Route::AsIs, "clear/spots 6"}, {Route::Specific, "reject/spots 6 call_dxcc JA"}}, Clear::None, false},
        {"DXS", 3, "All", true, "JA",
         {{Route::AsIs, "clear/spots 6"}, {Route::AsIs, "reject/spots 6 not call_dxcc JA"}}, Clear::None, true},
        {"DXS", 1, "All", false, "", {{Route::AsIs, "clear/ann 7"}}, Clear::ByPass, true},
        // No DX Spider command for weather or needs: nothing is told.
        {"DXS", 2, "All", true, "DL", {}, Clear::None, false},
        {"DXS", 5, "All", true, "DL", {}, Clear::None, false},
    };
    for (const auto &c : cases) {
        const CountryFilter::Tell t =
            CountryFilter::planTell(QString::fromLatin1(c.node), c.type, QString::fromLatin1(c.band), c.pass,
                                    QString::fromLatin1(c.list));
        // Several rows share node and type, so the code list is added to tell them apart in a
        // failure message.
        const std::string what = std::string(c.node) + " type " + std::to_string(c.type) + " " + c.list;
        EXPECT_EQ(t.commands, c.commands) << what;
        EXPECT_EQ(t.clear, c.clear) << what;
        EXPECT_EQ(t.tellState, c.tellState) << what;
    }
}

// Types 0 and 3 on DX Spider share the word "spots", as both are spot filters there. An empty word
// means that there is nothing to ask for, matching the plan for type 2, which sends no command.
TEST(CountryAsk, WordsPerNodeProgram)
{
    EXPECT_EQ(CountryFilter::askWord("DXS", 0), "spots");
    EXPECT_EQ(CountryFilter::askWord("DXS", 3), "spots");
    EXPECT_EQ(CountryFilter::askWord("DXS", 1), "ann");
    EXPECT_EQ(CountryFilter::askWord("DXS", 2), "");
    EXPECT_EQ(CountryFilter::askWord("QVZ", 2), "WOC");
    EXPECT_EQ(CountryFilter::askWord("ARC", 3), "DXCTY");
    EXPECT_EQ(CountryFilter::askWord("ARC", 6), "dxNeeds");
}

// An empty list turns the filter off instead of sending a command without codes; on DX Spider the
// clear alone does that. The DX Spider spot filters are numbered 8 and 9 here and 7 and 6 for
// countries, so clearing a state filter leaves the country filter standing.
TEST(StateTell, CommandsPerNodeProgram)
{
    const struct
    {
        const char *node;
        int kind;
        const char *band;
        bool pass;
        const char *list;
        QStringList commands;
    } cases[] = {
        {"QVZ", 0, "20", true, "NY,ON", {"SET/FILTER/20 DOS/PASS NY,ON"}},
        {"ARC", 0, "20", true, "NY,ON", {"SET/FILTER DOS/PASS NY,ON"}},
        {"DXS", 0, "All", false, "NY,ON", {"clear/spots 8", "reject/spots 8 by_state NY,ON"}},
        {"DXS", 3, "All", true, "CA", {"clear/spots 9", "reject/spots 9 not call_state CA"}},
        {"DXS", 1, "All", true, "", {"clear/ann 8"}},
        {"DXS", 2, "All", true, "CA", {}},
        {"QVZ", 3, "All", true, "", {"SET/FILTER DxState/Off"}},
        // A band in the switch-off form on every program but DX Spider.
        {"ARC", 1, "40", false, "", {"SET/FILTER/40 AOS/Off"}},
        {"CLX", 2, "All", false, "TX", {"SET/FILTER WOS/REJECT TX"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StateFilter::tellCommands(QString::fromLatin1(c.node), c.kind, QString::fromLatin1(c.band), c.pass,
                                            QString::fromLatin1(c.list)),
                  c.commands)
            << c.node << " kind " << c.kind << " " << c.list;
}

// One leading character is skipped, then two letters are taken at every third position: 1, 4, 7.
// The character between codes is not looked at, so comma and blank both work. A single leftover
// letter is not a code.
TEST(StateReport, CodesAreReadByPosition)
{
    EXPECT_EQ(StateFilter::reportedCodes(" CA,NY"), (QStringList{"CA", "NY"}));
    EXPECT_EQ(StateFilter::reportedCodes(" CA NY ON"), (QStringList{"CA", "NY", "ON"}));
    EXPECT_EQ(StateFilter::reportedCodes(" "), QStringList{});
    EXPECT_EQ(StateFilter::reportedCodes(" C"), QStringList{});
}

TEST(CallAreas, BoxesShareTheirAreaButtonsLeftAndProvincesTakeTwoColumns)
{
    const int L0 = 180, T0 = 600;
    const auto places = StateFilter::boxPlaces(L0, T0);
    // There are 62 boxes, but the list has 63 places so that a box number can be used directly as
    // an index; place 0 belongs to no box.
    ASSERT_EQ(places.size(), 63u);
    EXPECT_EQ(StateFilter::boxCode(1), "CT");
    EXPECT_EQ(StateFilter::boxCode(27), "CA");
    EXPECT_EQ(StateFilter::boxCode(49), "SD");
    EXPECT_EQ(StateFilter::boxCode(50), "NB");
    EXPECT_EQ(StateFilter::boxCode(62), "YT");
    EXPECT_EQ(StateFilter::boxCode(63), "");
    EXPECT_EQ(StateFilter::boxOf("CA"), 27);
    // An unknown code gives 0, which is not a box number, so callers can tell it from a real box.
    EXPECT_EQ(StateFilter::boxOf("XX"), 0);
    // Box 27 (CA) is alone in area 6, right under the button.
    EXPECT_EQ(places[27].left, StateFilter::areaLeft(6, L0));
    EXPECT_EQ(places[27].top, T0 + 230);
    // Areas W1 and W2 restart the top.
    EXPECT_EQ(places[6].top, T0 + 6 * 230);
    EXPECT_EQ(places[7].top, T0 + 230);
    // MB (box 56) ends the first VE column; SK starts the second, 820 right.
    EXPECT_EQ(places[56].left, StateFilter::areaLeft(11, L0));
    EXPECT_EQ(places[57].top, T0 + 230);
    EXPECT_EQ(places[57].left, places[56].left + 820);
}

}
