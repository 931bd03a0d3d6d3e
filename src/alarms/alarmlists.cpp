/*
 * Decides whether a spot raises an alarm, and builds the flag strings that decision reads.
 * MatchAlarm finds the entries that name the spot and hands their flags to AlarmEntryFires, which
 * looks the frequency up in the lists' current range table; a fixed slot table supplies that
 * table's defaults. encodeAlarmFlags writes the layout AlarmEntryFires parses, so a change to one
 * needs the same change in the other.
 */
#include "alarms/alarmlists.h"

namespace AlarmSlots {
namespace {
// Three editor columns of 15 band rows: slots 0-14, 15-29, 30-44.
const std::array<Slot, SlotCount> kSlots{{
    {"160-cw", 1800, 1850, true},      {"80-cw", 3500, 3580, true},
    {"", 0, 0, false},                 {"40-cw", 7000, 7040, true},
    {"30-cw", 10100, 10130, true},     {"20-cw", 14000, 14070, true},
    {"17-cw", 18068, 18100, true},     {"15-cw", 21000, 21070, true},
    {"12-cw", 24890, 24920, true},     {"10-cw", 28000, 28070, true},
    {"6-cw", 50000, 50080, true},      {"2-cw", 144000, 144100, true},
    {"1-cw", 220000, 221000, true},    {"70-cw", 420000, 433000, true},
    {"", 500000, 600000, false},
    // The design leaves the 160 rtty box without a caption; it says whose
    // range it is like its neighbours.
    {"160-rtty", 1835, 1850, true},    {"80-rtty", 3580, 3700, true},
    {"", 0, 0, false},                 {"40-rtty", 7040, 7100, true},
    {"30-rtty", 10130, 10150, true},   {"20-rtty", 14070, 14150, true},
    {"17-rtty", 18100, 18110, true},   {"15-rtty", 21070, 21200, true},
    {"12-rtty", 24920, 24930, true},   {"10-rtty", 28070, 28300, true},
    {"6-fm", 51000, 54000, true},      {"2fm", 145000, 148000, true},
    {"1-fm", 222000, 224000, true},    {"70-fm", 442000, 450000, true},
    {"", 600000, 700000, false},
    {"160-ssb", 1850, 2000, true},     {"80-ssb", 3700, 4000, true},
    {"60-ssb", 5260, 5405, true},      {"40-ssb", 7100, 7300, true},
    {"", 0, 0, false},                 {"20-ssb", 14150, 14350, true},
    {"17-ssb", 18110, 18168, true},    {"15-ssb", 21200, 21450, true},
    {"12-ssb", 24930, 24990, true},    {"10-ssb", 28300, 29700, true},
    {"6-ssb", 50080, 51000, true},     {"2-ssb", 144100, 145000, true},
    {"1-ssb", 221000, 222000, true},   {"70-ssb", 433000, 442000, true},
    {"mw", 500000, 21000000, true},
}};
}

// The index is not checked: j must lie in 0..44.
const Slot &slot(int j)
{
    return kSlots[size_t(j)];
}

int defaultBound(int box)
{
    if (box < FirstBox || box > LastBox)
        return 0;
    // Boxes come in low/high pairs, so halving the offset gives the slot and its parity the bound.
    // Box 67 has offset 7: slot 3 (40-cw), odd, hence the high bound 7040.
    const Slot &s = kSlots[size_t((box - FirstBox) / 2)];
    return (box - FirstBox) % 2 == 0 ? s.low : s.high;
}
}

AlarmFreqTableType defaultAlarmFreqTable()
{
    // Zeroing first leaves 0 at the indexes that belong to no box, 0..59 and 150.
    AlarmFreqTableType t{};
    for (int i = AlarmSlots::FirstBox; i <= AlarmSlots::LastBox; ++i)
        t[size_t(i)] = AlarmSlots::defaultBound(i);
    return t;
}

bool AlarmEntryFires(QStringView f, const AlarmFreqTableType &table, double SpotFreq,
                     bool &AlarmEmailWanted)
{
    // The prefix takes effect even if the entry then does not fire; without one, AlarmEmailWanted
    // keeps the caller's value.
    if (f.startsWith(u'Y')) {
        AlarmEmailWanted = true;
        f = f.mid(1);
    } else if (f.startsWith(u'N')) {
        AlarmEmailWanted = false;
        f = f.mid(1);
    }
    if (f == u"0")
        return true;
    bool inside = false;
    for (int j = 0; j < AlarmSlots::SlotCount; ++j) {
        if (j >= f.size() || f[j] != u'1')
            continue;
        const std::int32_t low = table[size_t(AlarmSlots::lowBox(j))];
        const std::int32_t high = table[size_t(AlarmSlots::highBox(j))];
        // A low bound of 0 switches a slot off, ticked or not. Both ends count as inside, so with
        // default bounds 7040 lies in 40-cw and in 40-rtty.
        if (low != 0 && low <= SpotFreq && SpotFreq <= high) {
            inside = true;
            break;
        }
    }
    // An empty string has no Pass/Reject digit and never fires.
    if (f.isEmpty())
        return false;
    // Pass fires inside a ticked range, Reject outside all of them: with 40-cw alone ticked, 7020
    // fires a Pass entry and 7200 a Reject entry.
    return f.back() == (inside ? u'1' : u'0');
}

QString encodeAlarmFlags(const std::array<bool, AlarmSlots::SlotCount> &ticked, bool pass,
                         bool email, bool flagsOmitted)
{
    QString f;
    if (!flagsOmitted) {
        f.reserve(AlarmSlots::SlotCount + 2);
        for (bool t : ticked)
            f += t ? u'1' : u'0';
        f += pass ? u'1' : u'0';
    }
    bool allZero = true;
    for (QChar c : f)
        allZero = allZero && c == u'0';
    // Reject with nothing ticked would fire on every frequency anyway, so it shrinks to "0".
    // Omitted flags leave f empty and end the same way, as "Y0" or "N0".
    if (allZero)
        f = QStringLiteral("0");
    return (email ? u'Y' : u'N') + f;
}

AlarmLists::Match AlarmLists::MatchAlarm(const AlarmSpot &spot, bool &AlarmEmailWanted) const
{
    Match m;
    for (int i = 0; i < CallAlarmPatterns.size(); ++i) {
        const QString &pattern = CallAlarmPatterns[i];
        // An empty list holds one empty entry, searched with every spot.
        const qsizetype star = pattern.isEmpty() ? -1 : pattern.indexOf(u'*');
        bool named = false;
        // Without a star the whole call must be equal, case included. A leading star compares the
        // rest with the spot's country; a later one compares the text before it, so "VK9*" names
        // "VK9XX".
        if (star < 0)
            named = pattern == spot.DxCall;
        else if (star == 0)
            named = QStringView(pattern).mid(1) == spot.DxCountry;
        else
            named = spot.DxCall.startsWith(QStringView(pattern).left(star));
        if (!named)
            continue;
        // A missing flag string ends the whole search unfired, and badIndex tells the caller which
        // entry it was.
        if (i >= CallAlarmFlags.size()) {
            m.badIndex = i;
            return m;
        }
        // An entry that names the spot but does not fire leaves the search running, so a later one
        // still can.
        if (AlarmEntryFires(CallAlarmFlags[i], AlarmFreqTable, spot.SpotFreq, AlarmEmailWanted)) {
            m.fired = true;
            return m;
        }
    }
    if (StateAlarmFileEmpty || spot.DxState.isEmpty() || !stateListsExist())
        return m;
    for (int k = 0; k <= StateWaveCount && k < StateAlarmNames.size(); ++k) {
        const QString &name = StateAlarmNames[k];
        if (name.isEmpty() || name != spot.DxState)
            continue;
        if (k >= StateAlarmFlags.size()) {
            m.badIndex = k;
            return m;
        }
        if (AlarmEntryFires(StateAlarmFlags[k], AlarmFreqTable, spot.SpotFreq, AlarmEmailWanted)) {
            m.fired = true;
            return m;
        }
    }
    return m;
}
