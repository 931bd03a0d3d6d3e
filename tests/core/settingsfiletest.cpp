/*
 * Feeds lists of settings records to the program's reader as a real kavlo.ini in a temporary
 * folder, then checks the variables, menu ticks and node rows they reach and the text the next
 * save produces. Data goes from record lines through ini() to ReadCfg, which fills the live
 * settings, and back through WriteCfg and linesOf() to recordsWithKey(). Dialogs go to a scripted
 * prompter, so an answer has to be queued before the call that asks. Reads within one test act on
 * the same program, and what an earlier read left behind can still be there.
 */
#include "program/core.h"
#include "program/settingsrecords.h"
#include "core/kavlofixture.h"
#include "localclients/localclients.h"
#include "platform/commcontrol.h"
#include "support/ptypair.h"
#include "nodedir/noderows.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include "platform/vbtimer.h"
#include "ui/form1.h"
#include <QAction>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each record ends in CR LF, the last one too: the list a, b becomes "a\r\nb\r\n". The bytes are
// Latin-1, so a test record must keep to characters that exist there.
QByteArray ini(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Undoes ini(). The closing CR LF makes split() return one empty string at the end, and just that
// one is dropped: "a\r\nb\r\n" splits into a, b and an empty string, and gives back a, b. A blank
// record in the middle stays and would show up in a size check. Empty input gives an empty list.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Records of a written file whose key is k.
QStringList recordsWithKey(const QStringList &lines, const QString &k)
{
    QStringList out;
    // The match includes the closing quote and the comma, so "My Call" does not pick up "My Call
    // One". The 3 skipped beyond the key are its two quotes and the comma: for "DXBM",31748 the
    // cut is at 4 + 3 = 7, which leaves 31748. A text value keeps its own quotes, so expected
    // values must carry them.
    for (const QString &l : lines)
        if (l.startsWith(QLatin1Char('"') + k + QStringLiteral("\",")))
            out << l.mid(k.size() + 3);
    return out;
}

// Gives each test its own program and folder. The time scale and the port map are static and
// outlive the program, so the destructor has to put both back.
struct SettingsFileTest : ::testing::Test
{
    TestProgram t;
    // Members are built in the order they are declared, and both references below reach into t, so
    // t has to stay the first member.
    Core &core = t->core();
    // Refers to the live settings, not to a copy: what a test assigns here is what the next
    // WriteCfg saves.
    Settings &s = core.settings;
    // The radio's serial port: the records' "K3 Port" numbers open this pty.
    PtyPair radio;

    SettingsFileTest()
    {
        VbTimer::setTimeScale(0.001);
        // The pinned time makes the "DTS" record predictable: 5 March 2024, 09:05 UTC is written
        // as 05-Mar-2024 <0905Z>. It also lets two saves of the same settings be compared byte for
        // byte.
        t.clock->pin(QDateTime(QDate(2024, 3, 5), QTime(9, 5), Qt::UTC));
        // Both numbers lead to the same pty. Port 17, which a case below also reads, is left
        // unmapped because it is expected not to be opened.
        for (int port : {5, 16})
            CommPortMap::setDevicePath(port, radio.slavePath());
    }
    ~SettingsFileTest() override
    {
        VbTimer::setTimeScale(1);
        CommPortMap::reset();
    }

    // Reads a file made of these records (no dialog expected).
    void readRecords(const QStringList &lines)
    {
        // Replaces the whole file but does not reset the settings first. A record that fails still
        // ends in Done, so a test that cares about dialogs has to look at the prompter itself. The
        // ASSERT leaves just this helper; the calling test runs on after a failure.
        t.temp.put(QStringLiteral("kavlo.ini"), ini(lines));
        ASSERT_EQ(core.ReadCfg(), Core::CfgResult::Done);
    }
    QStringList saved()
    {
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. After a failed save the lines returned are whatever the folder holds.
        EXPECT_EQ(core.WriteCfg(), Core::CfgResult::Done);
        return linesOf(t.temp.get(QStringLiteral("kavlo.ini")));
    }
};

// ------------------------------------------------------------------ round trip

TEST_F(SettingsFileTest, ReadingAndWritingGivesBackEveryRecordInOrderUnderACommaLocale)
{
    const QLocale before;
    // German writes the decimal point as a comma, which is also the separator between key and
    // value. A number formatted through the default locale would therefore show up as a changed
    // record.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList fixture = kavloFixtureLines();
    readRecords(fixture);
    EXPECT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
    // The logger server listens on its port (or, should another run here
    // hold that port, logged that it could not).
    EXPECT_TRUE(t->localClients().loggerPort() == 7301
                || t.temp.get(QStringLiteral("error.log")).contains("EnableLogger"));
    EXPECT_EQ(s.RadioPortEnabled, 1) << "the radio's port did not open";
    s.KeepAliveMinutes0 = 5; // start-up's telnet keep-alive
    const QStringList out = saved();
    // Put back before the first ASSERT of this test body, which would otherwise return early and
    // leave later tests running under the German locale.
    QLocale::setDefault(before);

    ASSERT_EQ(out.size(), fixture.size());
    for (int i = 0; i < fixture.size(); ++i) {
        const QString &want = fixture.at(i);
        const QString &got = out.at(i);
        if (want.startsWith(QStringLiteral("\"ISPpassword\"")) || want.startsWith(QStringLiteral("\"QrzPassword\""))) {
            // Clear in the old file, protected in the new one, same key and place.
            const QString key = want.section(u',', 0, 0);
            ASSERT_TRUE(got.startsWith(key + QStringLiteral(",\""))) << got.toStdString();
            // The key still has its quotes here, so "QrzPassword" counts 13 characters; skipping
            // 13 + 2 passes the comma and the opening quote, and chopped(1) takes off the closing
            // one. What is left is the bare sealed text that the secret store can open.
            const QString stored = got.mid(key.size() + 2).chopped(1);
            EXPECT_TRUE(SecretStore::isSealed(stored));
            EXPECT_FALSE(got.contains(QStringLiteral("secret")));
            // Section 1 onwards is everything after the first comma, so a comma inside a password
            // would survive.
            const QString clear = want.section(u',', 1).remove(u'"');
            EXPECT_EQ(t->secretStore().open(stored).value_or(QString()), clear);
            continue;
        }
        EXPECT_EQ(got.toStdString(), want.toStdString()) << "record " << i;
    }

    // A second round trip reads the protected values back.
    readRecords(out);
    EXPECT_EQ(s.EmailSettings[3], QStringLiteral("smtp-secret"));
    EXPECT_EQ(s.QrzPassword, QStringLiteral("qrz-secret"));
}

TEST_F(SettingsFileTest, ReadingActionsReachTheirVariablesTicksAndRows)
{
    readRecords(kavloFixtureLines());
    EXPECT_EQ(s.LoginCall0, QStringLiteral("W1AW"));
    EXPECT_NEAR(s.HomeLatitude, 41.7, 1e-9);
    // West longitude is held as a positive number: 72 degrees 43 minutes is 72 + 43 / 60.0, about
    // 72.717. The 60.0 matters, as 43 / 60 in integers would be 0.
    EXPECT_NEAR(s.HomeLongitude, 72 + 43 / 60.0, 1e-9);
    EXPECT_TRUE(s.SoundOptions[0]);
    EXPECT_FALSE(s.SoundOptions[1]);
    EXPECT_TRUE(s.SoundOptions[2]);
    EXPECT_TRUE(core.menuTick(QStringLiteral("Sound")));
    EXPECT_TRUE(core.menuTick(QStringLiteral("DontAsk")));
    EXPECT_TRUE(core.menuTick(QStringLiteral("RadioClus")));
    EXPECT_FALSE(core.menuTick(QStringLiteral("LookupDxCall")));
    EXPECT_FALSE(core.menuTick(QStringLiteral("shownodes")));
    EXPECT_EQ(s.OptWWVSelected, 1);
    EXPECT_EQ(s.cmdRawplus13Caption, QStringLiteral("6"));
    EXPECT_EQ(s.SpotWidth, 100);
    EXPECT_EQ(s.TncScriptRowCount, 2);
    EXPECT_EQ(s.WebPageCount, 2);
    EXPECT_EQ(s.WebPageAddresses[2], QStringLiteral("https://contests.example.org/?a=1"));
    EXPECT_EQ(s.ProgramStartCount, 2);
    // "SendToLog" 5: the options whose bit is clear are switched on, 18 moves to 12.
    EXPECT_FALSE(s.CommOptions[0]);
    // 5 is binary 101. Bits 0 and 2 are set, which leaves options 0 and 2 off; bit 1 is clear,
    // which switches option 1 on.
    EXPECT_TRUE(s.CommOptions[1]);
    EXPECT_FALSE(s.CommOptions[2]);
    EXPECT_TRUE(s.CommOptions[12]);
    EXPECT_FALSE(s.CommOptions[18]);

    NodeRows &rows = t->nodeRows();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.row(1).txtMyCall, QStringLiteral("W1AW-16"));
    EXPECT_EQ(rows.row(2).txtMyCall, QStringLiteral("W1AW"));
    EXPECT_EQ(rows.row(3).txtComments, QStringLiteral("Skimmer, CW"));
    // Keep-alive settings belong to their row, whatever slot it gets later.
    EXPECT_FALSE(rows.row(2).KeepAliveRxMode);
    EXPECT_EQ(rows.row(2).KeepAliveMinutes, 10);
    EXPECT_TRUE(rows.row(3).KeepAliveRxMode);
    EXPECT_EQ(rows.row(3).KeepAliveMinutes, 5);
}

// The item's object name is the record's key, which ties the two together. It has to exist before
// the read so that -1 can check it; unchecking it directly then shows that the save takes its 0
// from the item itself. The form is its parent and deletes it.
TEST_F(SettingsFileTest, MenuTicksFollowTheRealMenuItemOnceItExists)
{
    auto *item = new QAction(&t->form1());
    item->setObjectName(QStringLiteral("AutoStart"));
    item->setCheckable(true);
    readRecords({R"("AutoStart",-1)"});
    EXPECT_TRUE(item->isChecked());
    item->setChecked(false);
    EXPECT_EQ(recordsWithKey(saved(), QStringLiteral("AutoStart")), QStringList{QStringLiteral("0")});
}

// ------------------------------------------------------------------ locating the file

TEST_F(SettingsFileTest, FirstStartOffersANewFileAndTheNextSaveCreatesIt)
{
    // Queued first, because the question comes up while ReadCfg is running.
    t.prompter->answer(MsgAnswer::Yes);
    ASSERT_EQ(core.ReadCfg(), Core::CfgResult::Done);
    ASSERT_EQ(t.prompter->asked().size(), 1);
    const auto &asked = t.prompter->asked().first();
    EXPECT_EQ(asked.title, QStringLiteral("Configuration File Not Found - Create One?"));
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, MsgIcon::Critical);
    EXPECT_TRUE(asked.text.endsWith(QStringLiteral("Select Yes to create file.   Select No to exit.")));
    // Answering Yes creates nothing yet; the defaults live in memory until the first save, which
    // also leaves a backup beside the new file.
    EXPECT_FALSE(t.temp.has(QStringLiteral("kavlo.ini")));

    // Defaults, one default node row, the club page.
    EXPECT_EQ(s.DxBandMask, 31748);
    EXPECT_EQ(s.FrmNodeInfoWidth, 12375);
    EXPECT_EQ(s.WebPageNames.at(1), QStringLiteral("ORLAC"));
    ASSERT_EQ(t->nodeRows().count(), 1);
    EXPECT_EQ(t->nodeRows().row(1).txtNode, QStringLiteral("KAVLO-1"));
    EXPECT_EQ(t->nodeRows().row(1).txtMyCall, QStringLiteral("KAVLO-16"));
    EXPECT_TRUE(core.menuTick(QStringLiteral("AutoReconnect")));

    const QStringList out = saved();
    EXPECT_TRUE(t.temp.has(QStringLiteral("kavlo.ini")));
    EXPECT_TRUE(t.temp.has(QStringLiteral("kavlo.ini.bak")));
    EXPECT_EQ(out.first(), QStringLiteral(R"("DTS","05-Mar-2024 <0905Z> ")"));
    // The maker's node, which the test program puts on this machine.
    EXPECT_EQ(recordsWithKey(out, QStringLiteral("NodeOut")),
              QStringList{QStringLiteral(R"("1^1^-16^Primary^KAVLO-1^127.0.0.1^^23^True^3")")});
}

TEST_F(SettingsFileTest, FirstStartAnsweredNoEndsTheProgram)
{
    t.prompter->answer(MsgAnswer::No);
    EXPECT_EQ(core.ReadCfg(), Core::CfgResult::Quit);
    EXPECT_FALSE(t.temp.has(QStringLiteral("kavlo.ini")));
}

TEST_F(SettingsFileTest, AMissingOrEmptyFileOffersTheBackup)
{
    for (const bool emptyIni : {false, true}) {
        SCOPED_TRACE(emptyIni ? "empty kavlo.ini" : "no kavlo.ini");
        // Drops the question of the previous round, so that the count of one below holds in both.
        t.prompter->clear();
        // DXBM 7 differs from the default 31748, so finding 7 proves that the value came from the
        // backup.
        t.temp.put(QStringLiteral("kavlo.ini.bak"), ini({R"("My Name","Backup")", R"("DXBM",7)"}));
        if (emptyIni)
            t.temp.put(QStringLiteral("kavlo.ini"), QByteArray());
        t.prompter->answer(MsgAnswer::Yes);
        ASSERT_EQ(core.ReadCfg(), Core::CfgResult::Done);
        ASSERT_EQ(t.prompter->asked().size(), 1);
        const auto &asked = t.prompter->asked().first();
        EXPECT_EQ(asked.title, QStringLiteral("Configuration File Not Found - Use Backup?"));
        EXPECT_TRUE(asked.text.contains(QStringLiteral("Backup File = ") + t.temp.path(QStringLiteral("kavlo.ini.bak"))));
        EXPECT_EQ(s.MyName, QStringLiteral("Backup"));
        EXPECT_EQ(s.DxBandMask, 7);
        EXPECT_FALSE(t.temp.has(QStringLiteral("kavlo.ini"))); // the empty one is gone
    }

    // No: a fresh start with the defaults; the backup stays.
    t.prompter->clear();
    // The mask is still 7 from the backup at this point. Seeing 31748 afterwards shows that the
    // read put the default back and did not keep the old value.
    t.prompter->answer(MsgAnswer::No);
    ASSERT_EQ(core.ReadCfg(), Core::CfgResult::Done);
    EXPECT_EQ(s.DxBandMask, 31748);
    EXPECT_TRUE(t.temp.has(QStringLiteral("kavlo.ini.bak")));
}

TEST_F(SettingsFileTest, TheLegacyFileIsReadHereOrInAnOlderFolderAndLeftInPlace)
{
    QTemporaryDir older;
    // The first folder does not exist, so the search has to pass over it and go on to the second.
    core.legacyConfigFolders = {older.path() + QStringLiteral("/missing"), older.path()};
    QFile f(QDir(older.path()).filePath(QStringLiteral("kavlo.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini({R"("My Call One","K1ABC")"}));
    // Closing flushes the buffered bytes to disk; without it the read could find an empty file.
    f.close();
    ASSERT_EQ(core.ReadCfg(), Core::CfgResult::Done);
    EXPECT_TRUE(t.prompter->asked().isEmpty());
    EXPECT_EQ(s.LoginCall0, QStringLiteral("K1ABC"));

    // The older folder still holds its own kavlo.cfg with K1ABC. Getting N0CALL shows that the
    // file in the program's folder comes first.
    t.temp.put(QStringLiteral("kavlo.cfg"), ini({R"("My Call","N0CALL")", R"("PrimaryNode","W3LPL")",
                                                 R"("PrimaryAddress","w3lpl.example.net")",
                                                 R"("PrimaryPort","7373")"}));
    ASSERT_EQ(core.ReadCfg(), Core::CfgResult::Done);
    EXPECT_EQ(s.LoginCall0, QStringLiteral("N0CALL"));
    EXPECT_EQ(s.SlotNodeName1, QStringLiteral("W3LPL"));
    EXPECT_EQ(s.SlotPort1, QStringLiteral("7373"));
    // The legacy single node becomes the connection table's row.
    ASSERT_EQ(t->nodeRows().count(), 1);
    EXPECT_EQ(t->nodeRows().row(1).txtAddress, QStringLiteral("w3lpl.example.net"));
    EXPECT_EQ(t->nodeRows().row(1).txtMyCall, QStringLiteral("N0CALL"));
    saved();
    EXPECT_TRUE(t.temp.has(QStringLiteral("kavlo.ini")));
    EXPECT_TRUE(t.temp.has(QStringLiteral("kavlo.cfg")));
}

// ------------------------------------------------------------------ saving

TEST_F(SettingsFileTest, TheBackupIsReplacedOnlyByALongerFile)
{
    readRecords({R"("My Name","Hiram")"});
    // The lambda is called on the spot, so the bytes can be const although a save has to come
    // first. Nothing changes in the settings afterwards, so the saves in the loop must give these
    // same bytes.
    const QByteArray current = [&] { saved(); return t.temp.get(QStringLiteral("kavlo.ini")); }();
    struct Case
    {
        const char *name;
        int bakDelta; // backup length relative to the new file
        bool replaced;
    };
    for (const Case &c : {Case{"one byte longer", 1, false}, Case{"same length", 0, false},
                          Case{"one byte shorter", -1, true}}) {
        SCOPED_TRACE(c.name);
        // With a new file of N bytes, a backup of N + 1 or N stays and one of N - 1 is replaced.
        // The filler can't be mistaken for settings, so comparing it with the backup tells which
        // of the two happened.
        const QByteArray bak(current.size() + c.bakDelta, 'x');
        t.temp.put(QStringLiteral("kavlo.ini.bak"), bak);
        saved();
        EXPECT_EQ(t.temp.get(QStringLiteral("kavlo.ini.bak")) == bak, !c.replaced);
        EXPECT_EQ(t.temp.get(QStringLiteral("kavlo.ini")), current);
    }
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenIsFatalOutsideDebugModeAndKeepsTheBackup)
{
    readRecords({R"("My Name","Hiram")"});
    // This backup is just 17 bytes, shorter than a full settings file, so a save that worked would
    // replace it. Finding it untouched shows that a failed save does not give up the old backup.
    const QByteArray bak = "\"My Name\",\"Old\"\r\n";
    t.temp.put(QStringLiteral("kavlo.ini.bak"), bak);
    QFile::remove(t.temp.path(QStringLiteral("kavlo.ini")));
    // A folder with the file's name stops the save on its own, without relying on access rights,
    // which a test run under an administrator account would get past.
    ASSERT_TRUE(QDir(t.temp.root()).mkdir(QStringLiteral("kavlo.ini"))); // not a file: cannot be replaced
    t.prompter->clear();
    EXPECT_EQ(core.WriteCfg(), Core::CfgResult::Quit);
    ASSERT_EQ(t.prompter->asked().size(), 1);
    EXPECT_TRUE(t.prompter->asked().first().title.startsWith(QStringLiteral("FATAL ERROR  # 75 ")));
    EXPECT_EQ(t.temp.get(QStringLiteral("kavlo.ini.bak")), bak);
    EXPECT_TRUE(core.QuitRequested) << "the save itself ends the program";
    EXPECT_EQ(core.WriteCfg(), Core::CfgResult::Quit) << "nothing is written once it ends";
    EXPECT_EQ(t.prompter->asked().size(), 1);

    // In debug mode the program goes on.
    core.QuitRequested = false;
    core.DebugMode = true;
    EXPECT_EQ(core.WriteCfg(), Core::CfgResult::Done);
    EXPECT_FALSE(core.QuitRequested);
}

TEST_F(SettingsFileTest, TextValuesCannotAddRecordsOrShiftNodeFields)
{
    readRecords({R"("My Call","W1AW")"});
    // Written as it stands, this would end its own record and start a second one that sets DXBM to
    // 0. The save drops the quotes, CR and LF, leaving HiramDXBM,0 inside one quoted value; the
    // comma is harmless between quotes and stays.
    s.MyName = QStringLiteral("Hiram\r\n\"DXBM\",0");
    s.MyQTH = QStringLiteral("say \"hi\", there");
    NodeRows &rows = t->nodeRows();
    rows.row(1).txtComments = QStringLiteral("a^b\r\nc");
    const QStringList out = saved();
    EXPECT_EQ(recordsWithKey(out, QStringLiteral("My Name")), QStringList{QStringLiteral(R"("HiramDXBM,0")")});
    EXPECT_EQ(recordsWithKey(out, QStringLiteral("My QTH")), QStringList{QStringLiteral(R"("say hi, there")")});
    EXPECT_EQ(recordsWithKey(out, QStringLiteral("DXBM")), QStringList{QStringLiteral("31748")});
    const QStringList nodes = recordsWithKey(out, QStringLiteral("NodeOut"));
    ASSERT_EQ(nodes.size(), 1);
    // Nine carets mean ten fields. The caret in a^b would have made a tenth and moved each later
    // field one place on, so it is dropped along with the line break, and the comment is saved as
    // abc.
    EXPECT_EQ(nodes.first().count(u'^'), 9);
    EXPECT_TRUE(nodes.first().contains(QStringLiteral("^abc^")));

    // The boxes that take these values can refuse the characters up front.
    EXPECT_TRUE(isRefusedInSettingsText(u'"'));
    EXPECT_TRUE(isRefusedInSettingsText(u'\n'));
    EXPECT_FALSE(isRefusedInSettingsText(u','));
    EXPECT_FALSE(isRefusedInSettingsText(u'^'));
    // The caret separates fields in node records and nowhere else, so node boxes refuse it while
    // ordinary settings text may hold it.
    EXPECT_TRUE(NodeRows::isRefusedInField(u'^'));
}

TEST_F(SettingsFileTest, PasswordsAreNeverWrittenInTheClear)
{
    readRecords({R"("ISPpassword","clear-one")", R"("QrzPassword","")"});
    EXPECT_EQ(s.EmailSettings[3], QStringLiteral("clear-one"));
    s.QrzPassword = QStringLiteral("second");
    // Searches the raw bytes of the file, so a password would be found under whatever key it had
    // been written.
    const QByteArray file = [&] { saved(); return t.temp.get(QStringLiteral("kavlo.ini")); }();
    EXPECT_FALSE(file.contains("clear-one"));
    EXPECT_FALSE(file.contains("second"));
    readRecords(linesOf(file));
    EXPECT_EQ(s.EmailSettings[3], QStringLiteral("clear-one"));
    EXPECT_EQ(s.QrzPassword, QStringLiteral("second"));

    // A value sealed for another user does not open: an error naming the key,
    // never the stored value.
    SecretStore other(t.temp.path(QStringLiteral("other.key")));
    const QString foreign = other.seal(QStringLiteral("x"));
    t.prompter->clear();
    readRecords({QStringLiteral("\"QrzPassword\",\"%1\"").arg(foreign)});
    EXPECT_TRUE(s.QrzPassword.isEmpty());
    ASSERT_EQ(t.prompter->asked().size(), 1);
    EXPECT_FALSE(t.prompter->asked().first().text.contains(foreign));
}

TEST_F(SettingsFileTest, AnEmptySmtpServerStaysEmpty)
{
    // The address is given on purpose: even with one known, the empty server record has to stay
    // empty.
    readRecords({R"("My Email","hiram@example.org")", R"("AlarmISP","")"});
    EXPECT_TRUE(s.EmailSettings[4].isEmpty());
}

TEST_F(SettingsFileTest, TheAccessCodeIsASettingWithItsDefault)
{
    readRecords({R"("My Call","W1AW")"});
    EXPECT_EQ(s.AccessCode, QStringLiteral("Tarn"));
    // The default is left out of the file; a record appears once the value differs from it.
    EXPECT_TRUE(recordsWithKey(saved(), QStringLiteral("AccessCode")).isEmpty());
    s.AccessCode = QStringLiteral("Lake");
    const QStringList out = saved();
    EXPECT_EQ(recordsWithKey(out, QStringLiteral("AccessCode")), QStringList{QStringLiteral(R"("Lake")")});
    // Set back to the default before the read, so the changed code can have come from nowhere but
    // the file.
    s.AccessCode = QStringLiteral("Tarn");
    readRecords(out);
    EXPECT_EQ(s.AccessCode, QStringLiteral("Lake"));
}

// ------------------------------------------------------------------ records

TEST_F(SettingsFileTest, ABadRecordIsReportedByKeyAndTheRestIsRead)
{
    // Two of the four records fail: text where a number belongs, and a colour number one past the
    // last, which is 18. Each failure brings up one dialog, in file order, and leaves its setting
    // alone, so DXBM stays at 31748 while the records after it still load.
    readRecords({R"("DXBM","abc")", R"("My Name","After")", R"("SpotColor19",5)", R"("SpotColor18",6)"});
    EXPECT_EQ(s.DxBandMask, 31748);
    EXPECT_EQ(s.MyName, QStringLiteral("After"));
    EXPECT_EQ(s.BandColour[18], 6);
    ASSERT_EQ(t.prompter->asked().size(), 2);
    EXPECT_EQ(t.prompter->asked().at(0).text, QStringLiteral("Error #13\r\nType mismatch\r\nDXBM"));
    EXPECT_EQ(t.prompter->asked().at(0).title, QStringLiteral("ReadCfg "));
    EXPECT_TRUE(t.prompter->asked().at(1).text.endsWith(QStringLiteral("SpotColor19")));
}

TEST_F(SettingsFileTest, ReadingConversionsOfSingleKeys)
{
    struct Case
    {
        QStringList records;
        std::function<bool(const Settings &)> holds;
        const char *what;
    };
    // Limits are tested from both sides where they matter: 44999 is kept and 45000 becomes 0, a
    // spot width of 130 is kept and 131 or 44 becomes 79. South and east are negative, so 151 12 E
    // is -(151 + 12 / 60) = -151.2. "ShLoTW" switches on both flags, and a later "AutoLoTW" can
    // switch the second one off again, so the order of those two records counts.
    const Case cases[] = {
        {{R"("FormTop",45000)", R"("FormLeft",44999)"}, [](const Settings &s) { return s.FormTop == 0 && s.FormLeft == 44999; }, "45000 counts as 0"},
        {{R"("NetworkPort",0)"}, [](const Settings &s) { return s.NetworkPort == 1; }, "port 0 becomes 1"},
        {{R"("Spot Width"," 130")"}, [](const Settings &s) { return s.SpotWidth == 130; }, "130 stays"},
        {{R"("Spot Width"," 131")"}, [](const Settings &s) { return s.SpotWidth == 79; }, "131 becomes 79"},
        {{R"("Spot Width"," 44")"}, [](const Settings &s) { return s.SpotWidth == 79; }, "44 becomes 79"},
        {{R"("ExtraWide",-1)"}, [](const Settings &s) { return s.SpotWidth == 88; }, "extra wide"},
        {{R"("My Location","49 15 N 123 5 W")"}, [](const Settings &s) { return std::abs(s.HomeLatitude - 49.25) < 1e-9 && std::abs(s.HomeLongitude - (123 + 5 / 60.0)) < 1e-9; }, "north west"},
        {{R"("My Location","33 52 S 151 12 E")"}, [](const Settings &s) { return std::abs(s.HomeLatitude + (33 + 52 / 60.0)) < 1e-9 && std::abs(s.HomeLongitude + 151.2) < 1e-9; }, "south east"},
        {{R"("My Location","49 15 123 5")"}, [](const Settings &s) { return s.MyLocation.isEmpty(); }, "no hemispheres"},
        {{R"("My Location","149 15 N 123 5 W")"}, [](const Settings &s) { return s.MyLocation.isEmpty(); }, "three-digit latitude"},
        {{R"("K3 Port","17")"}, [](const Settings &s) { return s.K3Port == QStringLiteral("17") && s.RadioPortEnabled == 0; }, "port 17 is kept, not opened"},
        {{R"("K3 Port","16")"}, [](const Settings &s) { return s.RadioPortEnabled == 1; }, "port 16 opens"},
        {{R"("ShLoTW",-1)"}, [](const Settings &s) { return s.ShowLotw && s.AutoLotw; }, "ShLoTW alone"},
        {{R"("ShLoTW",-1)", R"("AutoLoTW",#FALSE#)"}, [](const Settings &s) { return s.ShowLotw && !s.AutoLotw; }, "ShLoTW then AutoLoTW off"},
        {{R"("LoggingProgram","yes")"}, [](const Settings &s) { return !s.LoggerEnabled; }, "not a flag"},
        {{R"("TncParity","Weird")"}, [](const Settings &s) { return s.TncParity == QStringLiteral("Weird"); }, "any parity read"},
        {{R"("My Call","ab")"}, [](const Settings &s) { return s.LoginCall0.isEmpty(); }, "too short an own call"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        t.prompter->clear();
        // The cases share one program, and a record touches just its own settings. Without this
        // reset, a value left by an earlier case could make a later one pass.
        s = Settings{};
        readRecords(c.records);
        EXPECT_TRUE(c.holds(s));
    }
}

TEST_F(SettingsFileTest, ConditionalRecordsAndRepeatingGroupsWhenWritten)
{
    readRecords({R"("LoggerPort",7300)", R"("TncParity","Weird")", R"("SoundOn",0)"});
    // Four script rows with time-outs 5, 0, 7, 0 are written as two.
    s.TncScriptRowCount = 4;
    s.TncScriptCommand = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // A row with time-out 0 is not written. Of a, b, c and d, the rows a (5) and c (7) remain and
    // close up, so after reading back the 7 sits at index 1.
    s.TncScriptTimeOut = {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("0")};
    QStringList out = saved();
    EXPECT_TRUE(recordsWithKey(out, QStringLiteral("LoggerPort")).isEmpty());
    EXPECT_TRUE(recordsWithKey(out, QStringLiteral("TncParity")).isEmpty());
    EXPECT_EQ(recordsWithKey(out, QStringLiteral("Tnc Command")), (QStringList{QStringLiteral("\"a\""), QStringLiteral("\"c\"")}));
    readRecords(out);
    // Weird was accepted on reading but not written, so the second read finds no parity record and
    // falls back to N.
    EXPECT_EQ(s.TncParity, QStringLiteral("N"));
    EXPECT_EQ(s.TncScriptRowCount, 2);
    EXPECT_EQ(s.TncScriptTimeOut[1], QStringLiteral("7"));

    // A seventh script row fails its records.
    QStringList seven;
    // Seven rows of three records each. The first six rows fit, and the seventh fails once per
    // record, hence three dialogs. The two rows of the previous read do not count towards the six.
    for (int i = 0; i < 7; ++i)
        seven << R"("Tnc Command","x")" << R"("Tnc Reply","y")" << R"("Tnc TimeOut","1")";
    t.prompter->clear();
    readRecords(seven);
    EXPECT_EQ(s.TncScriptRowCount, 6);
    EXPECT_EQ(t.prompter->asked().size(), 3);
}

TEST_F(SettingsFileTest, ASecondReadingKeepsWebPagesAndPresenceSwitches)
{
    // The weather tab's buttons past the three fixed ones: one per user page.
    ControlArray<QPushButton> &wx = t->form1().cmdWx;
    auto pageButtons = [&] {
        QStringList captions;
        for (int i : wx.indexes())
            if (i > 3)
                captions << wx[i]->text();
        return captions;
    };
    readRecords({R"("Web Page","One")", R"("Web Address","https://one.example/")", R"("Show Spot Nrs",-1)"});
    EXPECT_EQ(pageButtons(), QStringList{QStringLiteral("One")});
    // This file brings another page and leaves out "Show Spot Nrs". Neither changes anything: the
    // first page and its single button stay, the new page is not added, and the switch remains on.
    readRecords({R"("Web Page","Two")", R"("Web Address","https://two.example/")"});
    EXPECT_EQ(pageButtons(), QStringList{QStringLiteral("One")});
    EXPECT_EQ(s.WebPageCount, 1);
    EXPECT_EQ(s.WebPageNames.at(1), QStringLiteral("One"));
    EXPECT_TRUE(s.ShowSpotNrs);
}

TEST_F(SettingsFileTest, NodeRecordsAreWrittenForConfiguredRowsOnly)
{
    readRecords({R"("My Call","W1AW")"});
    NodeRows &rows = t->nodeRows();
    // Removes the row that the read made, so the three rows below start out blank.
    rows.clear();
    rows.ensureRows(3);
    rows.row(1).txtNode = QStringLiteral("KAVLO-1");
    rows.row(1).txtMyCall = QStringLiteral("W1AW-5-7");
    rows.row(3).txtNode.clear();
    // Row 2 was not filled in and row 3 has no name, so one record is written. From W1AW-5-7 it
    // takes the part from the last hyphen on, -7.
    EXPECT_EQ(recordsWithKey(saved(), QStringLiteral("NodeOut")), QStringList{QStringLiteral("\"1^0^-7^^KAVLO-1^^^^True^3\"")});

    // A row named Node counts as not configured. No node record is written, and reading such a
    // file gives the single default row, KAVLO-1, again.
    rows.row(1).txtNode = QStringLiteral("Node");
    const QStringList out = saved();
    EXPECT_TRUE(recordsWithKey(out, QStringLiteral("NodeOut")).isEmpty());
    readRecords(out);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.row(1).txtNode, QStringLiteral("KAVLO-1"));
}

// Uses plain TEST because each case needs a new program, which the fixture would build just once.
// The time scale is declared outside the loop so that it is in force before each program is made.
TEST(SettingsFileNodeRecords, ADamagedOneLosesOnlyItsOwnFieldsAndEveryNodeIsSavedAgain)
{
    const TimeScale fast(0.001); // the settings file's quiet period after a read
    // The damaged record is the second of three, ticked for auto-connect so
    // that it comes up in the first pass, before the unticked records load.
    const struct
    {
        // Fields that can be read are kept and the rest fall back to defaults. With eight fields,
        // both keep-alive values are missing, so the mode defaults to true; in the second record
        // False is valid and is kept, and just the minutes x is replaced.
        const char *damage, *record;
        bool keepAliveRx;
    } cases[] = {
        {"eight fields", "2^1^-2^^B^b.example^^7300", true},
        {"keep-alive minutes x", "2^1^-2^^B^b.example^^7300^False^x", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.damage);
        TestProgram t; // a fresh program and folder per case
        t.temp.put(QStringLiteral("kavlo.ini"),
                   ini({R"("My Call","W1AW")", R"("NodeOut","1^0^-1^^A^a.example^^23^True^5")",
                        QStringLiteral("\"NodeOut\",\"%1\"").arg(QString::fromLatin1(c.record)),
                        R"("NodeOut","3^0^-3^^C^c.example^^8000^True^7")"}));
        ASSERT_EQ(t->core().ReadCfg(), Core::CfgResult::Done);
        // The rows are only read here: their auto-connect walk is not.
        t.holdAutoConnectWalk();
        EXPECT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
        NodeRows &rows = t->nodeRows();
        ASSERT_EQ(rows.count(), 3);
        // Ticked first, then the others in file order.
        EXPECT_EQ(rows.row(1).txtNode, QStringLiteral("B"));
        EXPECT_EQ(rows.row(1).txtMyCall, QStringLiteral("W1AW-2"));
        EXPECT_EQ(rows.row(1).txtPort, QStringLiteral("7300"));
        EXPECT_EQ(rows.row(1).KeepAliveRxMode, c.keepAliveRx);
        EXPECT_EQ(rows.row(1).KeepAliveMinutes, NodeRow{}.KeepAliveMinutes); // the default
        EXPECT_EQ(rows.row(2).txtNode, QStringLiteral("A"));
        EXPECT_EQ(rows.row(2).KeepAliveMinutes, 5);
        EXPECT_EQ(rows.row(3).txtNode, QStringLiteral("C"));
        EXPECT_EQ(rows.row(3).txtPort, QStringLiteral("8000"));
        EXPECT_EQ(rows.row(3).KeepAliveMinutes, 7);
        // One line in the error log names the record.
        const QString log = QString::fromLatin1(t.temp.get(QStringLiteral("error.log")));
        EXPECT_EQ(log.count(QStringLiteral("LoadNodeCfg")), 1) << log.toStdString();
        // The number is the record's place in the file, not its row: B is record 2 but comes up as
        // row 1.
        EXPECT_TRUE(log.contains(QStringLiteral("NodeOut record 2"))) << log.toStdString();

        // The next save keeps all three nodes.
        ASSERT_EQ(t->core().WriteCfg(), Core::CfgResult::Done);
        const QStringList out = recordsWithKey(linesOf(t.temp.get(QStringLiteral("kavlo.ini"))),
                                               QStringLiteral("NodeOut"));
        ASSERT_EQ(out.size(), 3);
        // Records are saved in row order, B, A, C, not in the order of the file that was read. The
        // text checked for B stops after its port because its keep-alive mode differs between the
        // cases.
        EXPECT_TRUE(out[0].contains(QStringLiteral("^B^b.example^^7300^")));
        EXPECT_TRUE(out[1].contains(QStringLiteral("^A^a.example^^23^True^5")));
        EXPECT_TRUE(out[2].contains(QStringLiteral("^C^c.example^^8000^True^7")));
    }
}

TEST_F(SettingsFileTest, ANodeRecordWithoutANumberForAutoConnectIsNotPlaced)
{
    // With x as its flag the record is neither ticked nor unticked, so neither loading pass takes
    // it. B moves up to row 1, and a second row still exists but stays unconfigured. No dialog
    // appears.
    readRecords({R"("My Call","W1AW")", R"("NodeOut","1^x^-1^^A^a.example^^23^True^3")",
                 R"("NodeOut","2^0^-2^^B^b.example^^23^True^3")"});
    EXPECT_TRUE(t.prompter->asked().isEmpty());
    NodeRows &rows = t->nodeRows();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.row(1).txtNode, QStringLiteral("B"));
    EXPECT_FALSE(rows.row(2).isConfigured());
}

}
