/*
 * Checks which spots set off an alarm and what happens to the e-mail flag, by running them through
 * AlarmLists::MatchAlarm and AlarmEntryFires. Each entry pairs a name pattern with a flag string
 * that holds the e-mail choice, the ticked frequency slots and Pass or Reject. A table drives the
 * call patterns, a fixture covers the state lists, and the last tests cover the flag encoding and
 * the frequency table behind the slots. The e-mail flag is passed by reference and keeps its value
 * from one call to the next, so the order of calls matters.
 */
#include "alarms/alarmlists.h"
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// A full flag string: the e-mail prefix ("" for an older string without
// one), the ticked slots, then "1" for Pass or "0" for Reject.
QString flags(const char *prefix, std::initializer_list<int> ticked, bool pass)
{
    // Starts with each slot unticked; the index in the loop is the slot number, and the prefix is
    // put in front only afterwards.
    QString f(AlarmSlots::SlotCount, u'0');
    for (int j : ticked)
        f[j] = u'1';
    return QString::fromLatin1(prefix) + f + (pass ? u'1' : u'0');
}

struct Entry
{
    QString pattern;
    QString flags;
};

// One spot against a list of call entries. The e-mail flag has a value before and after, because a
// name match can change it even when the entry does not fire.
struct MatchCase
{
    const char *name;
    std::vector<Entry> calls;
    QString call, country, state;
    double freq;
    bool fires;
    bool emailBefore;
    bool emailAfter;
};

// Clears whatever the lists start with, so the case's entries are the only call entries. Patterns
// and flags are parallel lists and must grow together.
AlarmLists listsOf(const std::vector<Entry> &calls)
{
    AlarmLists lists;
    lists.CallAlarmPatterns.clear();
    lists.CallAlarmFlags.clear();
    for (const Entry &e : calls) {
        lists.CallAlarmPatterns << e.pattern;
        lists.CallAlarmFlags << e.flags;
    }
    return lists;
}

class CallMatching : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(CallMatching, FiresAndSetsTheEmailFlagAsTheEntryAsks)
{
    const MatchCase &c = GetParam();
    const AlarmLists lists = listsOf(c.calls);
    bool email = c.emailBefore;
    const AlarmLists::Match m = lists.MatchAlarm(AlarmSpot{c.call, c.country, c.state, c.freq}, email);
    EXPECT_EQ(m.fired, c.fires);
    EXPECT_EQ(email, c.emailAfter);
    // Each pattern in the table has a flag string, so none may be reported as missing.
    EXPECT_EQ(m.badIndex, -1);
}

const QString slot5Pass = flags("Y", {5}, true);   // 20-cw 14000..14070, Pass
const QString slot5Reject = flags("Y", {5}, false);

// A pattern without a star must equal the call, "*VP8" must equal the country and "VP8*" is a
// prefix of the call. "N0" is the short form for no e-mail and Reject with nothing ticked: no
// frequency is inside a slot, so it fires everywhere. Both slot bounds are inclusive. A name match
// sets the e-mail flag before the frequency is tested: at 14070.1 the slot 5 Pass entry stays
// silent, yet the flag turns true. Another country leaves the flag as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, CallMatching,
    ::testing::Values(
        MatchCase{"ExactCallAnyFrequency", {{"VK0EK", "N0"}}, "VK0EK", "VK0H", "", 3.5, true, true, false},
        MatchCase{"ExactCallOtherCall", {{"VK0EK", "N0"}}, "VK0EKA", "VK0H", "", 14000, false, true, true},
        MatchCase{"CountryInsideUpperBound", {{"*VP8", slot5Pass}}, "VP8LP", "VP8", "", 14070.0, true, false, true},
        MatchCase{"CountryJustAboveUpperBound", {{"*VP8", slot5Pass}}, "VP8LP", "VP8", "", 14070.1, false, false, true},
        MatchCase{"CountryLowerBound", {{"*VP8", slot5Pass}}, "VP8LP", "VP8", "", 14000.0, true, false, true},
        MatchCase{"CountryOtherCountry", {{"*VP8", slot5Pass}}, "VP8LP", "VP8H", "", 14025, false, false, false},
        MatchCase{"RejectOutsideFires", {{"*VP8", slot5Reject}}, "VP8LP", "VP8", "", 7025.0, true, false, true},
        MatchCase{"RejectInsideSilent", {{"*VP8", slot5Reject}}, "VP8LP", "VP8", "", 14025.0, false, false, true},
        MatchCase{"PrefixLongerCall", {{"VP8*", "N0"}}, "VP8LP", "", "", 1, true, true, false},
        MatchCase{"PrefixItself", {{"VP8*", "N0"}}, "VP8", "", "", 1, true, true, false},
        MatchCase{"PrefixShorterCall", {{"VP8*", "N0"}}, "VP", "", "", 1, false, true, true},
        MatchCase{"TextAfterStarIgnored", {{"VP8*XYZ", "N0"}}, "VP8LP", "", "", 1, true, true, false},
        MatchCase{"CaseMatters", {{"vp8*", "N0"}}, "VP8LP", "", "", 1, false, false, false},
        MatchCase{"StarAloneEmptyCountry", {{"*", "Y0"}}, "XX1X", "", "", 1, true, false, true},
        MatchCase{"StarAloneWithCountry", {{"*", "Y0"}}, "XX1X", "K", "", 1, false, false, false},
        // Slot 2 has no bounds: it never contains a frequency.
        MatchCase{"ZeroBoundPassNever", {{"K1ABC", flags("N", {2}, true)}}, "K1ABC", "", "", 0, false, true, false},
        MatchCase{"ZeroBoundRejectAlways", {{"K1ABC", flags("N", {2}, false)}}, "K1ABC", "", "", 0, true, true, false},
        // The first name-matching entry's "Y" is overwritten by the firing "N".
        MatchCase{"SecondEntryDecidesEmail",
                  {{"K1ABC", flags("Y", {5}, true)}, {"K1*", "N0"}}, "K1ABC", "", "", 7010, true, false, false},
        // An older string without a prefix keeps the flag of an earlier name match.
        MatchCase{"OlderStringKeepsEarlierFlag",
                  {{"K1ABC", flags("Y", {5}, true)}, {"K1*", flags("", {3}, true)}}, "K1ABC", "", "", 7010, true,
                  false, true},
        MatchCase{"FirstFiringEntryWins", {{"K1ABC", "Y0"}, {"K1*", "N0"}}, "K1ABC", "", "", 7010, true, false, true},
        // Short strings: missing slot digits are unticked, the last character decides.
        MatchCase{"ShortStringReject", {{"K1ABC", "N000"}}, "K1ABC", "", "", 14025, true, true, false},
        MatchCase{"ShortStringPassOutside", {{"K1ABC", "N001"}}, "K1ABC", "", "", 14025, false, true, false},
        MatchCase{"PrefixOnlyNeverFires", {{"K1ABC", "Y"}}, "K1ABC", "", "", 14025, false, false, true}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

struct StateMatching : ::testing::Test
{
    AlarmLists lists;
    bool email = false;
    void SetUp() override
    {
        // State entries start at index 1, so a count of 2 makes "VT" at index 2 the last one
        // tested. Element 0 is only a filler.
        lists.StateWaveCount = 2;
        lists.StateAlarmNames = QStringList{QString(), QStringLiteral("ME"), QStringLiteral("VT")};
        lists.StateAlarmFlags = QStringList{QString(), QStringLiteral("N0"), QStringLiteral("Y0")};
        lists.ZoneAlarmNames = QStringList(40);
        lists.ZoneAlarmFlags = QStringList(40);
        lists.ZoneAlarmNames[4] = QStringLiteral("5");
        lists.ZoneAlarmFlags[4] = QStringLiteral("Y0");
    }
    // Uses the fixture's own e-mail flag, which therefore carries over from one call to the next
    // within a test.
    bool fires(const char *state, const char *call = "W1AW")
    {
        return lists.MatchAlarm(AlarmSpot{QString::fromLatin1(call), QStringLiteral("K"), QString::fromLatin1(state), 14025}, email).fired;
    }
};

TEST_F(StateMatching, ExactStateNamesFireUpToTheLastIndex)
{
    EXPECT_TRUE(fires("VT"));
    EXPECT_TRUE(email);
    EXPECT_TRUE(fires("ME"));
    EXPECT_FALSE(email);
    EXPECT_FALSE(fires("vt"));
    EXPECT_FALSE(fires("V"));
    // An empty state must not match the empty filler at index 0.
    EXPECT_FALSE(fires(""));
}

TEST_F(StateMatching, CallsComeFirstAndZonesNeverFire)
{
    lists.CallAlarmPatterns = QStringList{QStringLiteral("W1AW")};
    lists.CallAlarmFlags = QStringList{QStringLiteral("N0")};
    email = true;
    EXPECT_TRUE(fires("VT"));
    EXPECT_FALSE(email); // the call entry fired, not the "Y" state
    // Zone 5 is set, but zones are never tested.
    lists.CallAlarmPatterns = QStringList{QString()};
    // Neither the empty call pattern nor a state entry fits this spot, which leaves only the zone
    // entry that could fire.
    EXPECT_FALSE(fires("NY", "K1ABC"));
}

TEST_F(StateMatching, AnEmptyStateFileStopsEveryStateEntry)
{
    lists.StateAlarmFileEmpty = true;
    EXPECT_FALSE(fires("VT"));
    // Lifted again, so that the next check depends on the count alone.
    lists.StateAlarmFileEmpty = false;
    lists.StateWaveCount = 0; // fewer than two state voice files: no state lists
    EXPECT_FALSE(fires("VT"));
}

TEST(AlarmLists, MissingFlagStringIsReportedAndDoesNotMatch)
{
    AlarmLists lists;
    lists.CallAlarmPatterns = QStringList{QString(), QStringLiteral("K1ABC")};
    // One flag string for two patterns: index 1 has a matching call but no flags, so it is
    // reported in badIndex instead of being read past the end.
    lists.CallAlarmFlags = QStringList{QString()};
    bool email = false;
    const AlarmLists::Match m = lists.MatchAlarm(AlarmSpot{u"K1ABC", u"K", u"", 14025}, email);
    EXPECT_FALSE(m.fired);
    EXPECT_EQ(m.badIndex, 1);
}

TEST(AlarmLists, EncodedFlagsAreReadBackByTheEntryTest)
{
    std::array<bool, AlarmSlots::SlotCount> ticked{};
    // Reject with nothing ticked shrinks to the prefix and "0"; the third argument chooses "Y" or
    // "N".
    EXPECT_EQ(encodeAlarmFlags(ticked, false, true), QStringLiteral("Y0"));
    EXPECT_EQ(encodeAlarmFlags(ticked, false, false, true), QStringLiteral("N0"));
    // Pass with nothing ticked keeps its digits (and so never fires).
    const QString none = encodeAlarmFlags(ticked, true, false);
    // One prefix, 45 slot digits and the Pass digit make 47.
    EXPECT_EQ(none.size(), 47);
    ticked[5] = true;
    const QString f = encodeAlarmFlags(ticked, true, true);
    EXPECT_EQ(f, flags("Y", {5}, true));
    const AlarmFreqTableType table = defaultAlarmFreqTable();
    bool email = false;
    EXPECT_TRUE(AlarmEntryFires(f, table, 14030, email));
    EXPECT_TRUE(email);
    EXPECT_FALSE(AlarmEntryFires(none, table, 14030, email));
    // The entry did not fire, but its "N" still overwrote the flag left true by the call before.
    EXPECT_FALSE(email);
}

TEST(AlarmSlots, DefaultTableFollowsTheBandRows)
{
    const AlarmFreqTableType t = defaultAlarmFreqTable();
    // Slot j has its low bound at 60 + 2j and its high bound at 61 + 2j. Slot 5 therefore uses 70
    // and 71, and the last slot, 44, uses 148 and 149. Index 64 is the low bound of slot 2, which
    // has none, and 59 and 150 lie just outside the slots.
    EXPECT_EQ(t[60], 1800);
    EXPECT_EQ(t[71], 14070); // slot 5's high bound
    EXPECT_EQ(t[148], 500000);
    EXPECT_EQ(t[149], 21000000);
    EXPECT_EQ(t[64], 0);
    EXPECT_EQ(t[59], 0);
    EXPECT_EQ(t[150], 0);
    int untickable = 0;
    for (int j = 0; j < AlarmSlots::SlotCount; ++j)
        untickable += AlarmSlots::slot(j).tickable ? 0 : 1;
    EXPECT_EQ(untickable, 5);
    EXPECT_TRUE(AlarmSlots::slot(15).tickable);
}

}
