/*
 * Checks how the alarm lists and the frequency bounds pass between their files, the lists in
 * Alarms and the editor state. The tests put files into the temp folder of their own TestProgram,
 * run a load or a write, then compare the lists and the exact bytes left on disk. State lists
 * depend on the voice files, so withStates must run before the load. The last test needs no
 * program and checks the text rule for a bound by itself.
 */
#include "alarms/alarms.h"
#include "program/core.h"
#include "program/program.h"
#include "support/testprogram.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kDigits46 = QString(45, u'0') + u'1'; // an older flag string without prefix

// The alarm lists on a program over a temp folder, loaded the way the
// editor's load does it, without a window.
struct AlarmFilesTest : ::testing::Test
{
    TestProgram tp;
    Alarms &alarms() { return tp->alarms(); }
    AlarmEditorState &state() { return alarms().editorState; }
    void put(const char *name, const QByteArray &bytes) { tp.temp.put(QString::fromLatin1(name), bytes); }
    QByteArray get(const char *name) { return tp.temp.get(QString::fromLatin1(name)); }
    bool exists(const char *name) { return QFile::exists(tp.temp.path(QString::fromLatin1(name))); }
    QByteArray errorLog() { return exists("error.log") ? get("error.log") : QByteArray(); }
    // The state voice files of the program folder.
    void withStates(const QStringList &names)
    {
        for (const QString &n : names)
            tp.temp.put(QStringLiteral("wavfiles/state/") + n + QStringLiteral(".wav"), "RIFF");
        alarms().LoadCountryStates();
    }
    void load() { alarms().loadAlarmLists(); }
};

struct CallFileCase
{
    const char *name;
    QByteArray file;
};

class CallFileForms : public AlarmFilesTest, public ::testing::WithParamInterface<CallFileCase>
{
};

// The table's forms hold the same three entries in descending order, so the load has to sort them
// and carry the flags along; "*" sorts before the letters. No voice files are set up, so the
// missing state file does not stop the rewrite here.
TEST_P(CallFileForms, LoadToOneSortedListAndAreRewrittenWithoutQuotes)
{
    put("alarm.dat", GetParam().file);
    load();
    EXPECT_EQ(alarms().CallAlarmPatterns, (QStringList{"*VP8", "K1ABC", "VK0EK"}));
    EXPECT_EQ(alarms().CallAlarmFlags, (QStringList{"Y0", "N0", "N" + kDigits46}));
    EXPECT_EQ(state().CallOptionText, alarms().CallAlarmPatterns);
    // The marker follows the leading Y of the flags, which *VP8 alone has.
    EXPECT_EQ(state().CallMarker, (QList<bool>{true, false, false}));
    EXPECT_EQ(get("alarm.dat"), "*VP8,Y0\r\nK1ABC,N0\r\nVK0EK,N" + kDigits46.toLatin1() + "\r\n");
    EXPECT_TRUE(errorLog().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CallFileForms,
    ::testing::Values(
        CallFileCase{"Quoted", "\"VK0EK\",\"N" + kDigits46.toLatin1() + "\"\r\n\"K1ABC\",\"N0\"\r\n\"*VP8\",\"Y0\"\r\n"},
        CallFileCase{"Plain", "VK0EK,N" + kDigits46.toLatin1() + "\r\nK1ABC,N0\r\n*VP8,Y0\r\n"},
        CallFileCase{"Mixed", "\"VK0EK\",N" + kDigits46.toLatin1() + "\r\nK1ABC,\"N0\"\r\n\"*VP8\",\"Y0\"\r\n"},
        CallFileCase{"BlankLines", "VK0EK,N" + kDigits46.toLatin1() + "\r\n\r\n\r\nK1ABC,N0\r\n\r\n*VP8,Y0\r\n"},
        // A hand-edited file without the last line end keeps its last entry.
        CallFileCase{"NoFinalLineEnd", "VK0EK,N" + kDigits46.toLatin1() + "\r\nK1ABC,N0\r\n*VP8,Y0"},
        CallFileCase{"ThirdFieldIgnored", "VK0EK,N" + kDigits46.toLatin1() + ",x\r\nK1ABC,N0\r\n*VP8,Y0\r\n"}),
    [](const ::testing::TestParamInfo<CallFileCase> &info) { return std::string(info.param.name); });

// A blank first line counts as a bad record, unlike the blank lines between records in the table
// above. The lists still get places for the records from the bad line on, but these stay empty,
// and the file keeps its bytes so that no record is lost.
TEST_F(AlarmFilesTest, BadCallLineEndsTheReadLogsItAndRewritesNothing)
{
    const QByteArray file = "\r\nK1ABC,N0\r\n";
    put("alarm.dat", file);
    load();
    // Index 1 is a valid entry while the count is 1, so the count serves as the highest index, not
    // as a size.
    EXPECT_EQ(alarms().CallAlarmCount(), 1);
    EXPECT_TRUE(alarms().CallAlarmPatterns.at(1).isEmpty());
    EXPECT_TRUE(errorLog().contains("ReadAlarm "));
    EXPECT_EQ(get("alarm.dat"), file);

    const QByteArray noComma = "A1A,N0\r\nB1B N0\r\nC1C,N0\r\n";
    put("alarm.dat", noComma);
    load();
    EXPECT_EQ(alarms().CallAlarmPatterns, (QStringList{"A1A", QString(), QString()}));
    EXPECT_EQ(get("alarm.dat"), noComma);
}

// Repeats are marked for the editor rather than dropped, and the pattern still matches.
TEST_F(AlarmFilesTest, DuplicatePatternsBothLoadAndTheSecondIsMarked)
{
    put("alarm.dat", "K1ABC,N0\r\nK1ABC,Y0\r\n");
    load();
    EXPECT_EQ(alarms().CallAlarmPatterns, (QStringList{"K1ABC", "K1ABC"}));
    EXPECT_EQ(state().CallDuplicate, (QList<bool>{false, true}));
    EXPECT_TRUE(alarms().MatchAlarm(AlarmSpot{u"K1ABC", u"K", u"", 14000}));
}

TEST_F(AlarmFilesTest, EmptyOrMissingCallFileGivesOneEmptyEntry)
{
    put("alarm.dat", "");
    load();
    EXPECT_EQ(alarms().CallAlarmCount(), 0);
    EXPECT_EQ(state().CallOptionText, QStringList{"Call"});
    EXPECT_FALSE(exists("alarm.dat")); // an empty file is removed
}

// Both loads read the same flags: without FormLoading they stay bare, with it a Y goes in front.
// K2ABC already has a prefix and keeps N0.
TEST_F(AlarmFilesTest, LegacyEmailSwitchAddsYOnlyDuringStartUp)
{
    withStates({"ME", "VT"});
    put("alarm.dat", "K1ABC," + kDigits46.toLatin1() + "\r\nK2ABC,N0\r\n");
    put("alarmSt.dat", "\"VT\",\"" + kDigits46.toLatin1() + "\"\r\n");
    tp->core().settings.AlarmEmailWanted = true;

    tp->core().FormLoading = false;
    load();
    EXPECT_EQ(alarms().CallAlarmFlags.at(0), kDigits46);
    EXPECT_FALSE(tp->core().settings.AlarmEmailWanted); // the load clears it

    // Set again because the first load cleared it.
    tp->core().settings.AlarmEmailWanted = true;
    tp->core().FormLoading = true;
    load();
    EXPECT_EQ(alarms().CallAlarmFlags.at(0), "Y" + kDigits46);
    EXPECT_EQ(alarms().CallAlarmFlags.at(1), "N0");
    EXPECT_EQ(alarms().StateAlarmFlags.at(1), "Y" + kDigits46);
    EXPECT_EQ(get("alarm.dat"), "K1ABC,Y" + kDigits46.toLatin1() + "\r\nK2ABC,N0\r\n");
    EXPECT_EQ(get("alarmSt.dat"), "\"VT\",\"Y" + kDigits46.toLatin1() + "\"\r\n");
}

// A zone is stored at its number less one, so 7 lands at index 6 and 12 at 11. Records for 41 and
// 0 lie outside the range, and a third field rules out the record for 9, whereas the call file
// ignores such a field.
TEST_F(AlarmFilesTest, ZoneRecordsOutsideOneToFortyOrWithThreeFieldsAreSkipped)
{
    put("alarmZone.dat", "\"7\",\"Y0\"\r\n\"41\",\"N0\"\r\n\"9\",\"N0\",\"x\"\r\n\"0\",\"N0\"\r\n\"12\",\"N0\"\r\n\"12\",\"Y0\"\r\n");
    load();
    QStringList named;
    for (int z = 0; z < 40; ++z)
        if (!alarms().ZoneAlarmNames.at(z).isEmpty())
            named << QString::number(z) + u'=' + alarms().ZoneAlarmNames.at(z) + u':' + alarms().ZoneAlarmFlags.at(z);
    // Sorted lines: "12","N0" before "12","Y0", so the later one wins.
    EXPECT_EQ(named, (QStringList{"6=7:Y0", "11=12:Y0"}));
    // Green means that the zone has a record, the marker that its flags begin with Y.
    EXPECT_TRUE(state().ZoneGreen[6]);
    EXPECT_TRUE(state().ZoneMarker[6]);
    EXPECT_FALSE(state().ZoneGreen[8]);
}

// The voice files fix the places: ME, NH and VT are 0, 1 and 2. XX has no voice file and is
// dropped from list and file, while NH has no record and keeps an empty name. The rewritten file
// is sorted and quoted, unlike the call file.
TEST_F(AlarmFilesTest, StateFileKeepsOnlyStatesWithAVoiceFile)
{
    withStates({"ME", "NH", "VT"});
    put("alarm.dat", "K1ABC,N0\r\n");
    put("alarmSt.dat", "\"XX\",\"N0\"\r\n\"VT\",\"Y0\"\r\nME,N0\r\n");
    load();
    EXPECT_EQ(alarms().StateAlarmNames, (QStringList{"ME", QString(), "VT"}));
    EXPECT_EQ(state().StateGreen, (QList<bool>{true, false, true}));
    EXPECT_EQ(state().StateMarker, (QList<bool>{false, false, true}));
    EXPECT_EQ(get("alarmSt.dat"), "\"ME\",\"N0\"\r\n\"VT\",\"Y0\"\r\n");
    EXPECT_TRUE(alarms().MatchAlarm(AlarmSpot{u"W1X", u"K", u"VT", 14025}));
    EXPECT_TRUE(tp->core().settings.AlarmEmailWanted);
}

// An empty state file stays in place, where an empty call file would be removed, and it turns
// state alarms off for the run. The second load does fill in VT, but the spot still raises no
// alarm.
TEST_F(AlarmFilesTest, EmptyStateFileStopsStateAlarmsAndIsNotRewritten)
{
    withStates({"ME", "VT"});
    put("alarm.dat", "\"K1ABC\",\"N0\"\r\n");
    put("alarmSt.dat", "");
    load();
    EXPECT_TRUE(alarms().StateAlarmFileEmpty);
    EXPECT_EQ(get("alarmSt.dat"), "");
    EXPECT_EQ(get("alarm.dat"), "K1ABC,N0\r\n"); // the call file is still rewritten

    // Adding a state later does not bring state alarms back during this run.
    put("alarmSt.dat", "\"VT\",\"N0\"\r\n");
    load();
    EXPECT_EQ(alarms().StateAlarmNames.at(1), "VT");
    EXPECT_FALSE(alarms().MatchAlarm(AlarmSpot{u"W1X", u"K", u"VT", 14025}));
    EXPECT_EQ(get("alarmSt.dat"), "\"VT\",\"N0\"\r\n");
}

// The quotes left in alarm.dat show the order of the load: the call list is read, then the state
// file is looked for, and the rewrite would come after that.
TEST_F(AlarmFilesTest, MissingStateFileEndsTheLoadBeforeTheCallFileIsRewritten)
{
    withStates({"ME", "VT"});
    const QByteArray calls = "\"K1ABC\",\"N0\"\r\n";
    put("alarm.dat", calls);
    load();
    EXPECT_TRUE(alarms().StateAlarmFileEmpty);
    EXPECT_EQ(alarms().CallAlarmPatterns, QStringList{"K1ABC"});
    EXPECT_EQ(get("alarm.dat"), calls);
    EXPECT_FALSE(exists("alarmSt.dat"));
}

// One voice file is not enough for state lists. The unsorted records stay as they are, and the
// file does not count as empty.
TEST_F(AlarmFilesTest, WithoutTwoStateVoiceFilesTheStateFileIsLeftAlone)
{
    withStates({"VT"});
    const QByteArray states = "\"VT\",\"N0\"\r\n\"ME\",\"N0\"\r\n";
    put("alarmSt.dat", states);
    load();
    EXPECT_FALSE(alarms().stateListsExist());
    EXPECT_TRUE(alarms().StateAlarmNames.isEmpty());
    EXPECT_FALSE(alarms().StateAlarmFileEmpty);
    EXPECT_EQ(get("alarmSt.dat"), states);
}

TEST_F(AlarmFilesTest, WriteAlarmStoresTheBoxesOfTheSelectedEntryInItsFile)
{
    withStates({"ME", "VT"});
    put("alarm.dat", "K1ABC,N0\r\n*VP8,N0\r\n");
    put("alarmSt.dat", "\"ME\",\"N0\"\r\n");
    load();
    AlarmEditorState &s = state();
    // Call entry 1 (K1ABC after sorting), 20-cw ticked, Pass, e-mail.
    s.SelectedAlarmIndex = 1;
    s.SlotTicked.fill(false);
    s.SlotTicked[5] = true;
    s.Pass = true;
    s.EmailBox = true;
    alarms().files().WriteAlarm();
    // Y comes from the e-mail box, the 1 after five zeros from SlotTicked[5], and the last of the
    // 46 digits from Pass.
    const QString f = "Y" + QString(5, u'0') + u'1' + QString(39, u'0') + u'1';
    EXPECT_EQ(alarms().CallAlarmFlags.at(1), f);
    // WriteAlarm puts quotes round the fields, while the load rewrites the call file without them;
    // both forms can be read back.
    EXPECT_EQ(get("alarm.dat"), "\"*VP8\",\"N0\"\r\n\"K1ABC\",\"" + f.toLatin1() + "\"\r\n");
    const QByteArray states = get("alarmSt.dat");

    // A state that is not enabled (not green) writes nothing.
    s.SelectedStateIndex = 1;
    s.SelectedAlarmIndex = 1;
    alarms().files().WriteAlarm();
    EXPECT_EQ(get("alarmSt.dat"), states);
    s.StateGreen[1] = true;
    alarms().files().WriteAlarm();
    EXPECT_EQ(get("alarmSt.dat"), "\"ME\",\"N0\"\r\n\"VT\",\"" + f.toLatin1() + "\"\r\n");
    EXPECT_EQ(s.StateMarker, (QList<bool>{false, true}));

    // Round trip: a fresh load gives the same lists.
    const QStringList calls = alarms().CallAlarmFlags;
    load();
    EXPECT_EQ(alarms().CallAlarmFlags, calls);
    EXPECT_EQ(alarms().StateAlarmFlags.at(1), f);
}

// The load runs while no call file exists and leaves one empty entry at index 0, which WriteAlarm
// then changes. The failed write does not roll the list back.
TEST_F(AlarmFilesTest, FailedListWriteIsLoggedAndTheListKeepsTheChange)
{
    load();
    // A folder where the call file should be: the file cannot be replaced.
    QDir(tp.temp.root()).mkdir(QStringLiteral("alarm.dat"));
    state().EmailBox = false;
    alarms().files().WriteAlarm();
    EXPECT_EQ(alarms().CallAlarmFlags.at(0), "N0");
    EXPECT_TRUE(errorLog().contains("write alarm"));
}

struct FreqFileTest : AlarmFilesTest
{
    AlarmFiles &files() { return alarms().files(); }
};

// Without changes the file is written empty; later its two lines come out in index order, though
// 71 was set first. The bound 1805.5 keeps its decimal in the editor text, while the table holds
// whole numbers.
TEST_F(FreqFileTest, OnlyChangedBoundsAreWrittenAndTheyComeBackAfterARestart)
{
    files().ReadFreqs();
    files().WriteFreqs();
    EXPECT_EQ(get("freq.dat"), "");

    state().RangeText[71] = QStringLiteral("14060");
    state().RangeText[60] = QStringLiteral("1805.5");
    files().WriteFreqs();
    EXPECT_EQ(get("freq.dat"), "60,1805.5\r\n71,14060\r\n");
    // The table changes only at the next read.
    EXPECT_EQ(alarms().AlarmFreqTable[71], 14070);

    tp.restart();
    tp->alarms().loadAlarmEditorAndReadFreqs();
    EXPECT_EQ(tp->alarms().AlarmFreqTable[71], 14060);
    EXPECT_EQ(tp->alarms().AlarmFreqTable[60], 1806); // half to even of 1805.5
    EXPECT_EQ(tp->alarms().editorState.RangeText[60], "1805.5");
    EXPECT_EQ(tp->alarms().editorState.RangeText[72], "18068");
}

struct BadFreqCase
{
    const char *name;
    QByteArray file;
    const char *message;
    const char *title;
};

class BadFreqRecords : public FreqFileTest, public ::testing::WithParamInterface<BadFreqCase>
{
};

// Record 73 either follows the bad one or is the bad one itself, so its bound stays at the default
// 18100. Record 71, read before it, keeps its effect; nothing is rolled back.
TEST_P(BadFreqRecords, StopTheReadKeepingTheBoundsBeforeAndTellTheOperator)
{
    put("freq.dat", GetParam().file);
    files().ReadFreqs();
    EXPECT_EQ(alarms().AlarmFreqTable[71], 14060); // the good record before the bad one
    EXPECT_EQ(alarms().AlarmFreqTable[73], 18100); // after it: defaults
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_EQ(tp.prompter->asked().at(0).text, QString::fromLatin1(GetParam().message));
    EXPECT_EQ(tp.prompter->asked().at(0).title, QStringLiteral("ReadFreqs"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFreqRecords,
    ::testing::Values(
        BadFreqCase{"IndexOutside", "71,14060\r\n200,5\r\n73,18000\r\n", " 9 Subscript out of range", "ReadFreqs"},
        BadFreqCase{"IndexBelow", "71,14060\r\n59,5\r\n73,18000\r\n", " 9 Subscript out of range", "ReadFreqs"},
        BadFreqCase{"ValueTooLarge", "71,14060\r\n73,99999999999\r\n", " 6 Overflow", "ReadFreqs"},
        BadFreqCase{"NoValue", "71,14060\r\n73\r\n", "Error 62", "ReadFreqs"}),
    [](const ::testing::TestParamInfo<BadFreqCase> &info) { return std::string(info.param.name); });

// Text that is no number and negative values give 0, too large ones the greatest 32-bit integer,
// 2147483647. Spaces are dropped, a second decimal is rounded (14025.06 to 14025.1), and a whole
// number gets no decimal point.
TEST(AlarmRangeText, IsClampedAndRoundedToOneDecimal)
{
    const struct { const char *in, *out; } cases[] = {
        {"14025", "14025"}, {"14025.06", "14025.1"}, {"14025.05", "14025.1"}, {"abc", "0"},
        {"-5", "0"},        {"99999999999", "2147483647"}, {" 7 000", "7000"}, {"", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AlarmFiles::normalisedRangeText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

}
