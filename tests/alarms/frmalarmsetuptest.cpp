/*
 * Works the alarm editor with clicks and typed keys and checks three things against each other:
 * what the window shows, what its files in the temp folder hold, and which spots the alarm lists
 * in memory match. A test puts its files in place, opens the editor from the menu, edits, and
 * often saves. Save and Exit replace the window, so a reference from open() must not be used after
 * them; w() gives the present one. Add and Delete write their file at once, while the ranges of a
 * selected call are written by Save.
 */
#include "alarms/alarms.h"
#include "alarms/frmalarmsetup.h"
#include "alarms/alarmmail.h"
#include "alarms/frmsoundoptions.h"
#include "scriptedsmtp.h"
#include "program/core.h"
#include "program/program.h"
#include "filters/bandmodenames.h"
#include "platform/cp1252.h"
#include "spots/bearing.h"
#include "spots/countrytable.h"
#include "spots/referencedata.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <cmath>
#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A country file the table accepts: filler entities plus the Falklands and
// Amsterdam & St. Paul.
QByteArray ctyFile()
{
    // Each entity takes two lines: a header of columns ended by colons, and an alias line ended by
    // a semicolon. With the 320 fillers the file holds 322 entities.
    QStringList lines;
    auto entity = [&](const QString &name, const QString &continent, const QString &prefix) {
        // The name and its colon are padded to 26 places. The longest name here has 24 letters, so
        // it still leaves one blank before the next column; a name too long would push the columns
        // to the right.
        lines << (name + u':').leftJustified(26) + QStringLiteral("15:  28:  ") + continent
                     + QStringLiteral(":   10.00:    20.00:    -1.0:  ") + prefix + u':';
        lines << QStringLiteral("    ") + prefix + QStringLiteral(",=") + prefix + QStringLiteral("/p;");
    };
    const char *continents[] = {"NA", "EU", "AF", "AS", "SA", "OC"};
    entity(QStringLiteral("Amsterdam & St. Paul Is."), QStringLiteral("AF"), QStringLiteral("FT/Z"));
    // The fillers get the prefixes Q000 to Q319, so none of them clashes with FT/Z or VP8.
    for (int i = 0; i < 320; ++i)
        entity(QStringLiteral("Filler Land %1").arg(i), QString::fromLatin1(continents[i % 6]),
               QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')));
    entity(QStringLiteral("Falkland Islands"), QStringLiteral("SA"), QStringLiteral("VP8"));
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The editor opened from the main window's menu, on a program over a temp
// folder with its alarm files.
struct EditorTest : ::testing::Test
{
    TestProgram tp;

    // The two state wave files are written before LoadCountryStates runs; the tests then find ME
    // as state button 0 and VT as button 1.
    void SetUp() override
    {
        tp->core().settings.applyDefaults(9000);
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        for (const char *state : {"ME", "VT"})
            put((QByteArray("wavfiles/state/") + state + ".wav").constData(), "RIFF");
        tp->alarms().LoadCountryStates();
    }
    void put(const char *name, const QByteArray &bytes) { tp.temp.put(QString::fromLatin1(name), bytes); }
    QByteArray get(const char *name) { return tp.temp.get(QString::fromLatin1(name)); }
    Alarms &alarms() { return tp->alarms(); }
    // The reference stays good until Save, Exit or the test e-mail button replaces the window.
    frmAlarmSetup &open()
    {
        tp->form1().AlarmSet->trigger();
        return w();
    }
    frmAlarmSetup &w() { return alarms().alarmSetupWindow(); }
    // Asks the lists in memory, not the files, so it shows whether an edit already counts. The
    // country prefix is left empty: a test of a "*" entry has to build its own AlarmSpot.
    bool fires(const char *call, double freq, const char *state = "")
    {
        return alarms().MatchAlarm(AlarmSpot{QString::fromLatin1(call), u"", QString::fromLatin1(state), freq});
    }
    // Waits for the window Save or Exit replaced to go.
    void settle(frmAlarmSetup *old)
    {
        // The test presses buttons outside a running event loop: deferred
        // deletions are delivered here as the program's own loop would.
        QPointer<frmAlarmSetup> gone(old);
        // The QPointer turns null when the window is destroyed, so the loop can ask about it
        // without touching freed memory. If the wait fails, the ASSERT leaves only this helper and
        // the calling test goes on.
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gone.isNull();
        }));
    }
    // Types key by key instead of setting the text, so that the field's checks run after each
    // letter as they do for a user.
    void typeAdd(const char *text)
    {
        w().txtAdd[0]->clear();
        QTest::keyClicks(w().txtAdd[0], QString::fromLatin1(text));
    }
    void save()
    {
        // The pointer is taken before the click, because w() may give the new window afterwards.
        frmAlarmSetup *old = &w();
        QTest::mouseClick(old->cmdUpdateAlarm[0], Qt::LeftButton);
        settle(old);
    }
};

TEST_F(EditorTest, OpensFromTheMenuWithTheSortedCallsAndTheSavedRanges)
{
    // The calls stand in the file in the wrong order, so the sorted buttons below show that the
    // editor does not just follow the file.
    put("alarm.dat", "\"VK0EK\",\"N0\"\r\n\"K1ABC\",\"Y0\"\r\n");
    put("freq.dat", "71,14060\r\n");
    // Every band shown: only the nameless boxes of the design stay hidden.
    tp->core().settings.DxBandMask = 0;
    frmAlarmSetup &e = open();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Alarm Setup"));
    // The keyboard starts on the first button (Save).
    EXPECT_EQ(e.focusWidget(), e.cmdUpdateAlarm[0]);
    EXPECT_EQ(e.optCall[0]->text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(e.optCall[1]->text(), QStringLiteral("VK0EK"));
    EXPECT_TRUE(e.optCall[0]->isChecked());
    EXPECT_FALSE(e.lblCty[1]->isVisibleTo(&e));
    EXPECT_TRUE(e.lblCty[0]->isVisibleTo(&e)); // "Y": its e-mail marker
    EXPECT_EQ(e.txtDelete[0]->text(), QStringLiteral("K1ABC"));
    // The row "71,14060" is an index and a value: it fills field 71 of the grid and entry 71 of
    // the table that the matching uses.
    EXPECT_EQ(e.Text1[71]->text(), QStringLiteral("14060"));
    EXPECT_EQ(alarms().AlarmFreqTable[71], 14060);
    EXPECT_TRUE(e.optPassDXBM[1]->isChecked()); // "Y0": Reject, nothing ticked
    for (int box : {33, 48, 65, 60, 75})       // slots 2, 17, 34, 29 hidden; 44 "mw" shown
        EXPECT_EQ(e.chkBand[box]->isVisibleTo(&e), box == 75) << box;
}

TEST_F(EditorTest, TheBandsTheMaskHidesHaveNoRowsInTheEditor)
{
    // 160 and 60 hidden, 80, 40 and 20 shown.
    tp->core().settings.DxBandMask = 0b101;
    frmAlarmSetup &e = open();
    for (int row : {0, 1, 2, 3, 5})
        for (int column = 0; column < 3; ++column) {
            // The boxes form three columns of 15 rows, numbered down each column: column 2, row 5
            // is FirstBox + 35.
            QCheckBox *box = e.chkBand[BandModeNames::FirstBox + 15 * column + row];
            ASSERT_NE(box, nullptr) << row;
            // isHidden tells whether the box itself was hidden, whatever the state of its parents.
            EXPECT_EQ(box->isHidden(), row == 0 || row == 2) << "row " << row << " column " << column;
        }
}

TEST_F(EditorTest, AnAddedCallFiresAtOnceAndSaveGivesItItsRanges)
{
    put("alarm.dat", "VK0EK,N0\r\n");
    frmAlarmSetup &e = open();
    typeAdd("vp8lp"); // typed letters become capitals
    EXPECT_EQ(e.txtAdd[0]->text(), QStringLiteral("VP8LP"));
    QTest::mouseClick(e.cmdAdd[0], Qt::LeftButton);
    EXPECT_EQ(alarms().CallAlarmPatterns.last(), QStringLiteral("VP8LP"));
    // Add rewrites the whole file, so the old entry gains its quotes too. The new call gets "N0",
    // no e-mail and no ranges, and therefore fires on 7010 as well.
    EXPECT_EQ(get("alarm.dat"), "\"VK0EK\",\"N0\"\r\n\"VP8LP\",\"N0\"\r\n");
    EXPECT_TRUE(e.optCall[1]->isChecked());
    EXPECT_EQ(e.optCall[1]->property("green").toBool(), true);
    EXPECT_FALSE(e.txtAdd[0]->isVisibleTo(&e)); // until the next load
    EXPECT_TRUE(fires("VP8LP", 7010));

    // Box 36 is slot 5, as box 33 is slot 2. In the file this makes the sixth of the 45 digits a
    // 1; the digit after them is 1 because Pass is chosen.
    e.chkBand[36]->click(); // 20-cw
    e.optPassDXBM[0]->click();
    save();
    frmAlarmSetup &fresh = w();
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_TRUE(fresh.txtAdd[0]->isVisibleTo(&fresh));
    EXPECT_EQ(fresh.optCall[1]->text(), QStringLiteral("VP8LP"));
    // Without a state file the reload stops before it rewrites the call
    // file: Save's own quoted form stays.
    EXPECT_EQ(get("alarm.dat"),
              "\"VK0EK\",\"N0\"\r\n\"VP8LP\",\"N" + QByteArray(5, '0') + '1' + QByteArray(39, '0') + "1\"\r\n");
    // With Pass and one box ticked, only that range lets the call through: 14025 lies in it, 7010
    // does not.
    EXPECT_FALSE(fires("VP8LP", 7010));
    EXPECT_TRUE(fires("VP8LP", 14025));
}

// The call file puts its fields in quotes and parts them with commas, so either sign inside a call
// would break up its line when it is read back.
TEST_F(EditorTest, ACommaOrAQuoteCannotBeAddedToTheCallFile)
{
    frmAlarmSetup &e = open();
    for (const char *bad : {"K1A,B", "K1\"AB"}) {
        typeAdd(bad);
        QTest::mouseClick(e.cmdAdd[0], Qt::LeftButton);
        EXPECT_EQ(alarms().CallAlarmCount(), 0) << bad;
    }
}

TEST_F(EditorTest, AnUnknownCountryPrefixHidesAddUntilItIsCorrected)
{
    put("cty.dat", ctyFile());
    // The country table has to be read before anything is typed, since the editor looks the prefix
    // up in it at each key.
    tp->referenceData().countries().ReadWLCty(OwnLocation{50, 5, true});
    frmAlarmSetup &e = open();
    typeAdd("*VP9");
    EXPECT_EQ(e.lblCtyName->text(), QStringLiteral("Invalid Prefix"));
    EXPECT_FALSE(e.cmdAdd[0]->isVisibleTo(&e));
    // Only the last letter is replaced, turning *VP9 into *VP8, which shows that the Add button
    // comes back without clearing the field.
    QTest::keyClick(e.txtAdd[0], Qt::Key_Backspace);
    QTest::keyClicks(e.txtAdd[0], QStringLiteral("8"));
    EXPECT_EQ(e.lblCtyName->text(), QStringLiteral("FALKLAND ISLANDS"));
    EXPECT_TRUE(e.cmdAdd[0]->isVisibleTo(&e));
    typeAdd("*FT/Z");
    EXPECT_EQ(e.lblCtyName->text(), QStringLiteral("AMSTERDAM + ST. PAUL IS."));
    QTest::mouseClick(e.cmdAdd[0], Qt::LeftButton);
    EXPECT_EQ(e.lblCtyName2->text(), QStringLiteral("AMSTERDAM + ST. PAUL IS."));
    // The call FT5ZM does not begin with FT/Z, so the match can come only from the spot's country
    // prefix.
    EXPECT_TRUE(alarms().MatchAlarm(AlarmSpot{u"FT5ZM", u"FT/Z", u"", 14025}));
}

TEST_F(EditorTest, EnableEmailRefusesToStayTickedWithoutADestination)
{
    put("alarm.dat", "K1ABC,Y0\r\n");
    frmAlarmSetup &e = open();
    // Entry 0's "Y" shows only when the destination and server are known.
    EXPECT_FALSE(e.chkEmail->isChecked());
    // The click ticks the box, and its handler unticks it again because no destination is set.
    e.chkEmail->click();
    EXPECT_FALSE(e.chkEmail->isChecked());
    save();
    // Save stores what the box shows for the selected call, so the "Y" that was in the file
    // becomes "N".
    EXPECT_EQ(get("alarm.dat"), "\"K1ABC\",\"N0\"\r\n");
    EXPECT_EQ(tp->core().settings.EmailSettings[2], QStringLiteral("25"));

    // The first window went with the save, so the second half works on its successor.
    frmAlarmSetup &again = w();
    again.txtEmail[0]->setText(QStringLiteral("me@example.org"));
    again.txtEmail[4]->setText(QStringLiteral("smtp.example.org"));
    again.chkEmail->click();
    EXPECT_TRUE(again.chkEmail->isChecked());
    save();
    // With a destination and a server set, the tick survives and Save writes the "Y" back.
    EXPECT_EQ(get("alarm.dat"), "\"K1ABC\",\"Y0\"\r\n");
    EXPECT_EQ(tp->core().settings.EmailSettings[0], QStringLiteral("me@example.org"));
    EXPECT_TRUE(w().chkEmail->isChecked());
    EXPECT_TRUE(w().lblCty[0]->isVisibleTo(&w()));
}

TEST_F(EditorTest, RightClickedStateKeepsAlarmingAndItsFileUntilAddStoresTheBoxes)
{
    const QByteArray states = "\"VT\",\"Y0\"\r\n";
    put("alarmSt.dat", states);
    frmAlarmSetup &e = open();
    e.optSel[1]->click();
    EXPECT_TRUE(e.fraState->isVisible());
    EXPECT_EQ(e.optState[1]->text(), QStringLiteral("VT"));
    EXPECT_TRUE(e.optState[1]->property("green").toBool());
    // A right click takes the state up for editing: it loses its green and goes into the Add
    // field, but the list in memory and the file keep it, so it still fires below.
    QTest::mouseClick(e.optState[1], Qt::RightButton);
    EXPECT_FALSE(e.optState[1]->property("green").toBool());
    EXPECT_EQ(e.txtAdd[0]->text(), QStringLiteral("VT"));
    EXPECT_EQ(e.fraFreq[2]->title(), QStringLiteral("Green Frequency Ranges Generate Alarm for VT"));
    EXPECT_TRUE(fires("W1X", 14025, "VT"));
    e.chkBand[36]->click();
    e.optPassDXBM[0]->click();
    // Save does not store the boxes ticked for a state taken up this way; the file stays byte for
    // byte as it was.
    save();
    EXPECT_EQ(get("alarmSt.dat"), states);

    frmAlarmSetup &again = w();
    EXPECT_EQ(again.optSel[1]->isChecked(), true); // the page chosen in this run
    // The same steps again, ended by Add instead of Save: now the boxes reach the file and the
    // state turns green.
    QTest::mouseClick(again.optState[1], Qt::RightButton);
    again.chkBand[36]->click();
    again.optPassDXBM[0]->click();
    QTest::mouseClick(again.cmdAdd[0], Qt::LeftButton);
    EXPECT_TRUE(again.optState[1]->property("green").toBool());
    EXPECT_EQ(get("alarmSt.dat"), "\"VT\",\"N" + QByteArray(5, '0') + '1' + QByteArray(39, '0') + "1\"\r\n");
    // The new range counts without a Save: 7010 is outside 20-cw.
    EXPECT_FALSE(fires("W1X", 7010, "VT"));
}

TEST_F(EditorTest, AZoneChosenAfterAStateIsTheOneAddEnablesAndDeleteRemoves)
{
    put("alarmSt.dat", "\"ME\",\"N0\"\r\n");
    frmAlarmSetup &e = open();
    QTest::mouseClick(e.optState[1], Qt::LeftButton);
    // Zone buttons count from 0, so button 6 is zone 7. It is pressed after a state to show that
    // the last choice decides which file Add writes.
    QTest::mouseClick(e.optZone[6], Qt::LeftButton);
    EXPECT_EQ(e.fraFreq[2]->title(), QStringLiteral("Green Frequency Ranges Generate Alarm for CQ Zone 7"));
    QTest::mouseClick(e.cmdAdd[0], Qt::LeftButton);
    EXPECT_EQ(get("alarmZone.dat"), "\"7\",\"N0\"\r\n");
    // The state chosen first must leave no trace: VT is not added to the state file.
    EXPECT_EQ(get("alarmSt.dat"), "\"ME\",\"N0\"\r\n");
    EXPECT_TRUE(e.optZone[6]->property("green").toBool());
    EXPECT_FALSE(fires("W1X", 14025, "7")); // zones never fire

    QTest::mouseClick(e.optState[0], Qt::LeftButton);
    EXPECT_EQ(e.txtDelete[0]->text(), QStringLiteral("ME"));
    QTest::mouseClick(e.Command1[0], Qt::LeftButton);
    EXPECT_EQ(get("alarmSt.dat"), "");
    EXPECT_EQ(e.fraFreq[2]->title(), QStringLiteral("Green Frequency Ranges Generate Alarm"));
    // A deleted state stops firing at once, unlike a deleted call, which stays in the list until
    // Save.
    EXPECT_FALSE(fires("W1X", 14025, "ME"));
}

TEST_F(EditorTest, DeletedCallLeavesTheFileAtOnceAndTheListAtSave)
{
    put("alarm.dat", "K1ABC,N0\r\nK2ABC,N0\r\n");
    frmAlarmSetup &e = open();
    QTest::mouseClick(e.optCall[1], Qt::LeftButton);
    EXPECT_EQ(e.txtDelete[0]->text(), QStringLiteral("K2ABC"));
    QTest::mouseClick(e.Command1[0], Qt::LeftButton);
    EXPECT_EQ(get("alarm.dat"), "\"K1ABC\",\"N0\"\r\n");
    // Delete has changed only the file; the list in memory drops the call when Save reloads it.
    EXPECT_TRUE(fires("K2ABC", 14025));
    save();
    EXPECT_EQ(alarms().CallAlarmPatterns, QStringList{QStringLiteral("K1ABC")});
    EXPECT_FALSE(fires("K2ABC", 14025));
}

TEST_F(EditorTest, DefaultResetsTheRangesUntilTheEditorIsOpenedAgain)
{
    put("freq.dat", "71,14060\r\n");
    frmAlarmSetup &e = open();
    // setText passes by the key handling, so this tests the check on the whole text: letters and a
    // negative number both become 0.
    e.Text1[72]->setText(QStringLiteral("abc"));
    EXPECT_EQ(e.Text1[72]->text(), QStringLiteral("0"));
    e.Text1[72]->setText(QStringLiteral("-18"));
    EXPECT_EQ(e.Text1[72]->text(), QStringLiteral("0"));
    QTest::mouseClick(e.cmdDefault[2], Qt::LeftButton);
    EXPECT_EQ(e.Text1[71]->text(), QStringLiteral("14070"));
    EXPECT_EQ(e.Text1[72]->text(), QStringLiteral("18068"));
    // Default changes the table in memory too, not just the fields, so the matching uses 14070
    // from here on.
    EXPECT_EQ(alarms().AlarmFreqTable[71], 14070);
    EXPECT_TRUE(e.optPassDXBM[1]->isChecked());
    frmAlarmSetup *old = &e;
    QTest::mouseClick(e.cmdExitAlarm[0], Qt::LeftButton);
    settle(old);
    EXPECT_EQ(get("freq.dat"), "71,14060\r\n"); // nothing written
    // Exit neither writes the defaults nor takes them back. The file still says 14060, and the
    // table follows it again once the editor is opened and reads it.
    EXPECT_EQ(alarms().AlarmFreqTable[71], 14070);
    open();
    EXPECT_EQ(alarms().AlarmFreqTable[71], 14060);
    EXPECT_EQ(w().Text1[71]->text(), QStringLiteral("14060"));
}

TEST_F(EditorTest, ARangeTypedKeyByKeyCanHoldADecimal)
{
    frmAlarmSetup &e = open();
    QLineEdit *field = e.Text1[72];
    e.show();
    const struct
    {
        // The text is checked twice, during typing and after Return. "1.50" must keep its last
        // zero while it is typed, or a number such as 1.505 could not be entered; Return then
        // shortens it to 1.5. The letter of "12a" is refused at the key itself.
        const char *typed, *whileTyping, *done;
    } cases[] = {{"14000.5", "14000.5", "14000.5"}, {"1.50", "1.50", "1.5"}, {"12a", "12", "12"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        field->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.whileTyping));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.done));
    }
}

TEST_F(EditorTest, TestEmailSavesFirstAndHelpButtonsOpenTheirPages)
{
    ScriptedSmtp smtp;
    auto &es = tp->core().settings.EmailSettings;
    // Sender, port and server point at the scripted server on this machine; the destination is
    // left for the window to supply.
    es[1] = QStringLiteral("sender@example.org");
    es[2] = QString::number(smtp.port());
    es[4] = QStringLiteral("127.0.0.1");
    tp->core().settings.DontShowEmailForm = true;
    frmAlarmSetup &e = open();
    e.optSel[3]->click();
    // The blanks around the address must be gone both in the "rcpt to" line and in the saved
    // setting.
    e.txtEmail[0]->setText(QStringLiteral(" me@example.org "));
    // The test button saves before it sends, which replaces the window, so the old one is waited
    // for as after a Save.
    frmAlarmSetup *old = &e;
    QTest::mouseClick(e.cmdDefault[1], Qt::LeftButton);
    settle(old);
    // The test message goes to the address just typed, outside the queue.
    ASSERT_TRUE(waitUntil([&] { return smtp.messages == 1; })) << smtp.lines.join(u'|').toStdString();
    EXPECT_FALSE(smtp.message.filter(QStringLiteral("Subject: Dx Alert - Testing e-Mail")).isEmpty())
        << smtp.message.join(u'|').toStdString();
    EXPECT_TRUE(smtp.lines.contains(QStringLiteral("rcpt to:<me@example.org>"))) << smtp.lines.join(u'|').toStdString();
    EXPECT_EQ(tp->alarms().alarmMail().EmailQueueCount(), 0);
    EXPECT_EQ(tp->core().settings.EmailSettings[0], QStringLiteral("me@example.org"));
    EXPECT_TRUE(w().fraEmail->isVisible());
    // The help buttons ask the program's page window for their pages.
    const WebViews &pages = tp->updates().webViews();
    QTest::mouseClick(w().cmdDefault[0], Qt::LeftButton);
    // Only the path is compared, so the test does not depend on the host the page comes from.
    EXPECT_EQ(QUrl(pages.WebPageUrl).path(), QStringLiteral("/kavlo/alarm.htm"));
    QTest::mouseClick(w().cmdDefault[3], Qt::LeftButton);
    EXPECT_EQ(QUrl(pages.WebPageUrl).path(), QStringLiteral("/kavlo/sound.htm"));
}

TEST_F(EditorTest, SettingBoxesTakeEffectAtOnce)
{
    frmAlarmSetup &e = open();
    e.chkAlarm->click();
    EXPECT_TRUE(tp->core().settings.SoundOptions[8]);
    // The sound options window's alarm box follows; with the master switch
    // off that window comes up to say so.
    frmSound *sound = alarms().soundWindowIfLoaded();
    // The pointer is null when the sound options window was not loaded, so the test must stop
    // before using it.
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->chkSound[8]->isChecked());
    EXPECT_EQ(sound->isVisible(), !tp->core().settings.SoundOptions[0]);
    e.chkOpen->click();
    EXPECT_TRUE(tp->form1().SelectedAlert->isChecked());
    e.chkSSL->click();
    EXPECT_TRUE(tp->core().settings.SmtpUseSsl);
    e.chkDisable->click();
    EXPECT_TRUE(tp->core().settings.AlarmEmailDisabled);
    // Read before the click because the box is the opposite of the setting: if it was ticked, the
    // click unticks it and DontShowEmailForm becomes true.
    const bool shown = e.chkSendingEmail->isChecked();
    e.chkSendingEmail->click();
    EXPECT_EQ(tp->core().settings.DontShowEmailForm, shown);
}

}

namespace {

struct ManyCallsCase
{
    int calls;
    bool small;
};

// Takes the set-up and helpers of EditorTest and adds a table row as parameter, so each row runs
// on a fresh program.
class ManyCalls : public EditorTest, public ::testing::WithParamInterface<ManyCallsCase>
{
};

TEST_P(ManyCalls, OverFiveHundredCallsTakeTheSmallFontAndNarrowerCells)
{
    QByteArray file;
    // Counting from 10000 gives all calls the same length and keeps their sorted order equal to
    // the file order.
    for (int i = 0; i < GetParam().calls; ++i)
        file += "K" + QByteArray::number(10000 + i) + ",N0\r\n";
    put("alarm.dat", file);
    frmAlarmSetup &e = open();
    // CallAlarmCount is one less than the number of calls in the file: 501 calls give 500, which
    // is also the index of the last button.
    ASSERT_EQ(alarms().CallAlarmCount(), GetParam().calls - 1);
    const QRadioButton *last = e.optCall[GetParam().calls - 1];
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->font().family() == QStringLiteral("Small Fonts"), GetParam().small);
    const QSize cell = tp->mainShell().FixedsysCell;
    // If the shell has no cell width, 120 is the full width; the small font then expects 120 /
    // 1.35 = 88.9, rounded to 89.
    const double full = cell.width() > 0 ? Twips::fromPixelsX(&e, cell.width()) : 120;
    EXPECT_EQ(e.AlarmCellWidth, int(std::lround(GetParam().small ? full / 1.35 : full)));
}

// The two rows stand on either side of the limit: at 501 calls the last index is 500 and the
// normal font stays, at 502 it is 501 and the small one comes.
INSTANTIATE_TEST_SUITE_P(Table, ManyCalls, ::testing::Values(ManyCallsCase{501, false}, ManyCallsCase{502, true}));

}

// The e-mail page takes the call page's place and is drawn whole: no
// control of it lies under the range grid beside it, nor outside the
// window, at the design size and in a narrow window alike.
TEST_F(EditorTest, TheEmailPageShowsAllItsControlsUncovered)
{
    frmAlarmSetup &e = open();
    // The design size comes first, because the second pass halves the width of the same window and
    // nothing widens it again.
    for (const int narrow : {0, 1}) {
        SCOPED_TRACE(narrow ? "narrow window" : "design size");
        if (narrow)
            e.resize(e.width() / 2, e.height());
        QTest::mouseClick(e.optSel[3], Qt::LeftButton);
        ASSERT_TRUE(e.fraEmail->isVisible());
        EXPECT_FALSE(e.fraCalls->isVisible());
        EXPECT_EQ(e.fraEmail->pos(), e.fraCalls->pos());
        const QRect grid = e.fraFreq[2]->geometry();
        const QRect window = e.rect();
        ASSERT_TRUE(e.fraFreq[2]->isVisible());

        EXPECT_TRUE(window.contains(grid)) << "the range grid stays in the window";
        // findChildren also goes into nested frames, so controls at any depth are checked; hidden
        // ones are skipped, as they cover nothing.
        for (QWidget *control : e.fraEmail->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(&e))
                continue;
            // A control's own position is relative to its parent, so it is mapped to the window
            // before it is compared with the window's rectangle.
            const QRect r(control->mapTo(&e, QPoint(0, 0)), control->size());
            EXPECT_FALSE(r.intersects(grid)) << control->metaObject()->className() << " "
                                             << control->objectName().toStdString();
            EXPECT_TRUE(window.contains(r)) << control->objectName().toStdString();
        }
        // The loop above passes over hidden controls and would not notice one that had vanished,
        // so these four are asked for by name.
        for (QWidget *w : {static_cast<QWidget *>(e.chkSSL), static_cast<QWidget *>(e.chkDisable),
                           static_cast<QWidget *>(e.cmdDefault[1]), static_cast<QWidget *>(e.cmdUpdateAlarm[2])})
            EXPECT_TRUE(w->isVisibleTo(&e)) << w->objectName().toStdString();
    }
}
