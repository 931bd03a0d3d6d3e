#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>

// The 45 band/mode ranges shared by every alarm entry. Slot j is shown as
// check box 31 + j with the range boxes 60 + 2j (low) and 61 + 2j (high).
namespace AlarmSlots {
constexpr int SlotCount = 45;
constexpr int FirstBox = 60;  // range box of slot 0's low bound
constexpr int LastBox = 149;  // range box of slot 44's high bound
constexpr int FirstCheck = 31;

struct Slot
{
    const char *caption; // "" for a slot without caption
    int low;             // kHz
    int high;
    bool tickable;       // slots marked "not used" cannot be ticked in the editor
};
const Slot &slot(int j);
// Default bound of range box 60..149 (0 outside).
int defaultBound(int box);
inline int lowBox(int j) { return FirstBox + 2 * j; }
inline int highBox(int j) { return FirstBox + 2 * j + 1; }
}

// Whole kHz, indexes 0..150; only 60..149 are used.
using AlarmFreqTableType = std::array<std::int32_t, 151>;
AlarmFreqTableType defaultAlarmFreqTable();

// What the test reads of the spot being shown.
struct AlarmSpot
{
    QStringView DxCall;
    QStringView DxCountry;
    QStringView DxState;
    double SpotFreq = 0; // kHz
};

// The entry test on one flag string: "Y"/"N" (e-mail, sets or clears
// AlarmEmailWanted), then 45 slot digits and the Pass ("1") / Reject ("0")
// digit; "0" alone fires on any frequency. Missing digits count as unticked.
bool AlarmEntryFires(QStringView flags, const AlarmFreqTableType &table, double SpotFreq,
                     bool &AlarmEmailWanted);

// Flag string of the editor's boxes: one digit per slot, the Pass digit, "0"
// for an all-zero string, then the e-mail prefix.
QString encodeAlarmFlags(const std::array<bool, AlarmSlots::SlotCount> &ticked, bool pass,
                         bool email, bool flagsOmitted = false);

// The alarm lists and the range table the test reads.
struct AlarmLists
{
    // Call entries from index 0 (element 0 always exists). A pattern is a
    // whole call, "*" + a country prefix, or a call prefix + "*".
    QStringList CallAlarmPatterns{QString()};
    QStringList CallAlarmFlags{QString()};
    int CallAlarmCount() const { return int(CallAlarmPatterns.size()) - 1; }

    // States (indexes of StateWaveNames) and CQ zones 1..40 (indexes 0..39):
    // a name when an alarm is set, empty otherwise.
    QStringList StateAlarmNames;
    QStringList StateAlarmFlags;
    int StateWaveCount = 0;
    bool stateListsExist() const { return StateWaveCount >= 1; }
    QStringList ZoneAlarmNames;
    QStringList ZoneAlarmFlags;
    // The state file was missing or empty at a load: states are not tested.
    bool StateAlarmFileEmpty = false;

    AlarmFreqTableType AlarmFreqTable = defaultAlarmFreqTable();

    struct Match
    {
        bool fired = false;
        int badIndex = -1; // an entry whose flag string is missing (inconsistent lists)
    };
    // Calls first (in index order), then states; zone entries never fire.
    // The first entry that fires wins.
    Match MatchAlarm(const AlarmSpot &spot, bool &AlarmEmailWanted) const;
};
