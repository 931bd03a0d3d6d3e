/*
 * Runs the identity editor inside a complete program and checks what an OK leaves in the settings,
 * in the running state and in the files kavlo.ini and kavlo.pwd. Most tests take a full set of box
 * texts from filled(), change one box, pass the set to cmdOk_Click and read back the core's
 * fields, the temporary folder and the prompter's messages. The opposite way, from settings to
 * boxes, goes through loadBoxes, and the checks made when a box is left get box sets of their own.
 * The boxes are plain data here, so a test hands them over without any widget.
 */
#include "program/core.h"
#include "ui/frmsettings.h"
#include "nodesettings/userinfo.h"
#include "nodelink/nodelink.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The identity rules on a whole program and its settings file in a
// temporary folder.
class UserInfoTest : public ::testing::Test
{
protected:
    // Tells only that the file exists, not when it was written, so a test that looks for a new
    // save has to remove an earlier file first.
    bool saved() const { return p.temp.has(QStringLiteral("kavlo.ini")); }
    UserInfoEditor &ed() { return p->core().userInfo(); }
    // A valid set whose blanks are deliberate: those around the call and the name must go, while
    // the one leading the password must stay.
    UserInfoBoxes filled()
    {
        UserInfoBoxes b;
        b.txtUserInfo = {QStringLiteral(" k1abc-2 "), QStringLiteral(" Ann "),
                         QStringLiteral("Boston "), QStringLiteral("KAVLO-1"),
                         QStringLiteral("ann@example.org"), QStringLiteral("-5"),
                         QStringLiteral(" pass word"), QStringLiteral("FN42")};
        b.txtLatLong = {QStringLiteral(" 42"), QStringLiteral(" 21"), QStringLiteral("N"),
                        QStringLiteral(" 71"), QStringLiteral(" 3"), QStringLiteral("W")};
        return b;
    }
    QStringList messages() const { return p.prompter->texts(); }

    // Each save waits out the quiet period the reading before it began.
    TimeScale scale{0.02};
    // Declared after scale, so the program is built and destroyed while the time scale is in
    // force.
    TestProgram p;
};

TEST_F(UserInfoTest, OkStoresEveryValueAndTheProtectedPassword)
{
    ed().cmdOk_Click(0, filled());
    const Settings &i = p->core().settings;
    // " k1abc-2 " loses its blanks and its "-2" and is put in capitals, so here the call and the
    // base call are the same.
    EXPECT_EQ(i.LoginCall0, u"K1ABC");
    EXPECT_EQ(i.LoginCallBase0, u"K1ABC");
    EXPECT_EQ(i.MyName, u"Ann");
    EXPECT_EQ(i.MyQTH, u"Boston");
    EXPECT_EQ(i.HomeCluster, u"KAVLO-1");
    EXPECT_EQ(i.MyEmail, u"ann@example.org");
    EXPECT_EQ(i.MyGrid, u"FN42");
    // The six position boxes are trimmed and joined with single blanks: " 42", " 21", "N", " 71",
    // " 3", "W".
    EXPECT_EQ(i.MyLocation, u"42 21 N 71 3 W");
    EXPECT_EQ(i.GmtOffsetText, u"Ok"); // the box was not touched
    // The hours carry the opposite sign of the box, -5 giving 5, and they follow the box even when
    // it was not touched.
    EXPECT_FLOAT_EQ(p->core().timeDate.GmtOffsetHours, 5.0f);
    EXPECT_EQ(p->core().NodePassword, u" pass word");
    EXPECT_TRUE(saved());
    EXPECT_TRUE(messages().isEmpty());
    const QByteArray file = p.temp.get(QStringLiteral("kavlo.pwd"));
    EXPECT_FALSE(file.contains("pass word"));
    // The protection must be reversible and keep the leading blank, or the next start would use
    // another password.
    EXPECT_EQ(ed().ReadPassword(QStringLiteral("kavlo.pwd")), u" pass word");
}

TEST_F(UserInfoTest, GmtOffsetIsOwnOnlyWhenTheBoxWasTouched)
{
    struct Case
    {
        const char *box;
        bool touched;
        const char *text;
        float hours;
    };
    // The hours come from the box in each case; the touch decides only what text is stored.
    // Untouched "-8" stores "Ok", touched "5.5" is stored as typed and gives -5.5 hours, and "abc"
    // counts as zero and is stored as "0".
    const Case cases[] = {{"-8", false, "Ok", 8.0f},
                          {"-8", true, "-8", 8.0f},
                          {"5.5", true, "5.5", -5.5f},
                          {"abc", true, "0", 0.0f}};
    for (const Case &c : cases) {
        UserInfoBoxes b = filled();
        b.txtUserInfo[5] = QString::fromLatin1(c.box);
        if (c.touched)
            ed().txtUserInfo_MouseDown(5);
        ed().cmdOk_Click(0, b);
        EXPECT_EQ(p->core().settings.GmtOffsetText, QString::fromLatin1(c.text)) << c.box;
        EXPECT_FLOAT_EQ(p->core().timeDate.GmtOffsetHours, c.hours) << c.box;
        // OK resets the mark, so one touch counts for one OK and does not carry over into the next
        // case.
        EXPECT_FALSE(ed().GmtOffsetEdited);
    }
}

TEST_F(UserInfoTest, OffsetTooLargeIsReportedAndNothingSaved)
{
    UserInfoBoxes b = filled();
    // This is 1e45, beyond the largest float of about 3.4e38 although a double could still hold
    // it.
    b.txtUserInfo[5] = QStringLiteral("1") + QString(45, u'0');
    ed().cmdOk_Click(1, b);
    EXPECT_FALSE(saved());
    EXPECT_EQ(messages(), QStringList({QStringLiteral("Overflow")}));
    // The password file is missing too, so a failed offset does not leave half of the identity
    // stored.
    EXPECT_FALSE(p.temp.has(QStringLiteral("kavlo.pwd")));
}

TEST_F(UserInfoTest, PasswordIsTakenBeforeTheConnectStarts)
{
    // The connect start (the main window's connect road) runs after OK: it
    // lifts the reconnect suspension and makes slot 1 the current one.
    p->core().NodePassword = QStringLiteral("old");
    p->core().AutoReconnectSuspended = true;
    // These starting values differ from what the connect start leaves, so the checks below cannot
    // pass on state that was already there.
    p->nodeLink().CurrentSlot = 0;
    ed().ConnectAfterSettings = true;
    ed().cmdOk_Click(0, filled());
    EXPECT_FALSE(p->core().AutoReconnectSuspended) << "the connect start did not run";
    EXPECT_EQ(p->nodeLink().CurrentSlot, 1);
    EXPECT_EQ(p->core().NodePassword, u" pass word");
    // The request is used up by one OK; left set, a later plain OK would connect again.
    EXPECT_FALSE(ed().ConnectAfterSettings);
}

TEST_F(UserInfoTest, QuoteInNameIsNotASaveFailureButALostSaveIs)
{
    UserInfoBoxes b = filled();
    b.txtUserInfo[1] = QStringLiteral("Ann \"Red\"");
    ed().cmdOk_Click(0, b);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    // The quotation marks are dropped and the words around them kept, so the name reads back as it
    // was stored and no message appears.
    EXPECT_EQ(p->core().settings.MyName, u"Ann Red");

    // A QTH the file cannot hold reads back otherwise: the save is reported.
    b = filled();
    // The first and last of these letters lie outside Latin-1, while the second lies inside it.
    b.txtUserInfo[2] = QStringLiteral("\u0141\u00f3d\u017a");
    ed().cmdOk_Click(0, b);
    // An ASSERT, because the lines below index the first message and an empty list has none.
    ASSERT_EQ(p.prompter->asked().size(), 1);
    EXPECT_EQ(p.prompter->asked()[0].text,
              u"Unable to save User Info\r\nDo you have write permission for this folder?");
    EXPECT_EQ(p.prompter->asked()[0].title, u"Sub - SaveUserInfo");
    EXPECT_EQ(p.prompter->asked()[0].icon, MsgIcon::Critical);
}

TEST_F(UserInfoTest, UnwritablePasswordFileStopsTheSaveAndKeepsTheDialog)
{
    // The dialog open (not modally), as the identity menu entry shows it.
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        p.restart();
        // Both files are removed after the restart, so whatever the closing of the previous
        // program may have written is gone as well.
        QFile::remove(p.temp.path(QStringLiteral("kavlo.ini")));
        QFile::remove(p.temp.path(QStringLiteral("kavlo.pwd")));
        // A folder of that name cannot be opened as a file even by a privileged user, whom mere
        // permission bits might not stop.
        if (!writable)
            QDir(p.temp.root()).mkdir(QStringLiteral("kavlo.pwd")); // a folder in the file's way
        frmSettings dialog(*p);
        dialog.show();
        // The OK goes to the editor and not to a button of the dialog, so the dialog has to learn
        // of the success from the editor before it closes.
        ed().cmdOk_Click(0, filled());
        EXPECT_EQ(dialog.isVisible(), !writable);
        // A QDialog starts with the result Rejected, so the failed pass expects the untouched
        // value of a dialog that is still open.
        EXPECT_EQ(dialog.result(), writable ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // A password that cannot be written keeps the settings file from being written too, and
        // the user gets one message, not one for each file.
        EXPECT_EQ(saved(), writable);
        EXPECT_EQ(messages().size(), writable ? 0 : 1);
    }
}

TEST_F(UserInfoTest, EmptyPasswordDeletesTheFile)
{
    ed().cmdOk_Click(0, filled());
    // The file must exist first, otherwise its absence at the end would prove nothing.
    ASSERT_TRUE(p.temp.has(QStringLiteral("kavlo.pwd")));
    UserInfoBoxes b = filled();
    b.txtUserInfo[6].clear();
    ed().cmdOk_Click(0, b);
    EXPECT_FALSE(p.temp.has(QStringLiteral("kavlo.pwd")));
    EXPECT_TRUE(p->core().NodePassword.isEmpty());
}

TEST_F(UserInfoTest, ClearPasswordOfAnOlderFileIsProtectedAtTheNextSave)
{
    // The older layout holds the password in clear as the second quoted field, and ReadPassword
    // must accept it beside the protected form.
    p.temp.put(QStringLiteral("kavlo.pwd"), "\"Node\",\"oldsecret\"\r\n");
    p->core().NodePassword = ed().ReadPassword(QStringLiteral("kavlo.pwd"));
    EXPECT_EQ(p->core().NodePassword, u"oldsecret");
    UserInfoBoxes b;
    // The boxes are filled from the program, so the old password comes back through its box
    // unedited and a plain OK is enough to rewrite the file.
    ed().loadBoxes(b);
    ed().cmdOk_Click(0, b);
    EXPECT_FALSE(p.temp.get(QStringLiteral("kavlo.pwd")).contains("oldsecret"));
    EXPECT_EQ(ed().ReadPassword(QStringLiteral("kavlo.pwd")), u"oldsecret");
}

TEST_F(UserInfoTest, OneEmptyPositionBoxStoresNoLocation)
{
    UserInfoBoxes b = filled();
    // This is the longitude's minutes; one empty box out of six drops the whole location instead
    // of storing a partial one.
    b.txtLatLong[4].clear();
    ed().cmdOk_Click(0, b);
    EXPECT_TRUE(p->core().settings.MyLocation.isEmpty());
}

TEST_F(UserInfoTest, ReservedCallNeedsAPasswordBeginningWithTheAccessCode)
{
    struct Case
    {
        const char *call, *password, *code;
        bool kept;
    };
    // The call is compared trimmed, in capitals and without its suffix, so "  kavlo-3" is reserved
    // while "KAVLO1" is not. The password must begin with the code in the same case and be longer
    // than it: the code alone is refused.
    const Case cases[] = {
        {"KAVLO", "Tarn", "Tarn", false},     {"KAVLO", "Tarn1", "Tarn", true},
        {"  kavlo-3", "Tarnxyz", "Tarn", true}, {"KAVLO", "tarn1", "Tarn", false},
        {"KAVLO", "Tarn1", "Quay", false},    {"KAVLO", "Quay1", "Quay", true},
        {"KAVLO1", "", "Tarn", true},
    };
    for (const Case &c : cases) {
        p->core().settings.AccessCode = QString::fromLatin1(c.code);
        UserInfoBoxes b;
        b.txtUserInfo[0] = QString::fromLatin1(c.call);
        b.txtUserInfo[6] = QString::fromLatin1(c.password);
        ed().txtUserInfo_LostFocus(0, b);
        EXPECT_EQ(b.txtUserInfo[0].isEmpty(), !c.kept) << c.call << " / " << c.password;
    }
    // A fresh Settings shows the built-in default, which the assignments in the loop did not
    // touch.
    EXPECT_EQ(Settings().AccessCode, u"Tarn");
}

TEST_F(UserInfoTest, PositionBoxesAreCheckedWhenLeft)
{
    struct Case
    {
        int box;
        const char *in, *out;
    };
    // Rounding comes before the limit: 59.4 becomes 59 and passes, while 59.5 becomes 60 and falls
    // back to "0". Halves go to the even neighbour, so 89.5 gives 90 and 0.5 gives 0. An accepted
    // number gets a leading blank, a replaced one does not. A letter box takes one fitting letter,
    // in capitals, or is emptied.
    const Case cases[] = {
        {0, "89.5", " 90"}, {0, "91", "0"},      {0, "-1", "0"},
        {0, "12345678901234567890", "0"},        {0, "abc", " 0"},
        {1, "59.4", " 59"}, {1, "59.5", "0"},    {4, "0.5", " 0"},
        {3, "180", " 180"}, {3, "180.6", "0"},   {2, "s", "S"},
        {2, "South", ""},   {5, "w", "W"},       {5, "N", ""},
    };
    for (const Case &c : cases) {
        UserInfoBoxes b;
        b.txtLatLong[size_t(c.box)] = QString::fromLatin1(c.in);
        UserInfoEditor::txtLatLong_LostFocus(c.box, b);
        EXPECT_EQ(b.txtLatLong[size_t(c.box)], QString::fromLatin1(c.out)) << c.box << " " << c.in;
    }
}

TEST_F(UserInfoTest, LoadFillsTheBoxesAndParsesTheLocation)
{
    // The pinned offset is 19800 seconds, which is 5.5 hours and appears in the box as "5.5".
    p.clock->pin(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC), 5 * 3600 + 1800);
    Settings &i = p->core().settings;
    i.LoginCall0 = QStringLiteral("k1abc");
    i.HomeCluster = QStringLiteral("kavlo-1");
    p->core().NodePassword = QStringLiteral("pw");
    i.MyLocation = QStringLiteral("49 11 N 122 30 W");
    i.GmtOffsetText = QStringLiteral("-3");
    UserInfoBoxes b;
    EXPECT_TRUE(ed().loadBoxes(b));
    EXPECT_EQ(b.txtUserInfo[0], u"K1ABC");
    EXPECT_EQ(b.txtUserInfo[3], u"KAVLO-1");
    EXPECT_EQ(b.txtUserInfo[5], u"5.5"); // the system's offset, not the stored one
    EXPECT_EQ(b.txtUserInfo[6], u"pw");
    const std::array<QString, 6> expected = {QStringLiteral("49"), QStringLiteral("11"),
                                             QStringLiteral("N"),  QStringLiteral("122"),
                                             QStringLiteral("30"), QStringLiteral("W")};
    EXPECT_EQ(b.txtLatLong, expected);

    struct Case
    {
        const char *location;
        bool placed, cleared;
    };
    // A location that breaks a rule is erased from the settings and leaves the boxes empty. The
    // last one is not placed either, but its text stays in the settings.
    const Case cases[] = {
        {"4911 11 N 122 30 W", false, true}, // first blank too far
        {"49 11 N 122 30", false, true},      // neither W nor E
        {"49 111 N 1 2 E", false, true},      // minutes too long
        {"49 11 N 122W", false, false},       // longitude blanks missing
    };
    for (const Case &c : cases) {
        i.MyLocation = QString::fromLatin1(c.location);
        // New boxes for each case, so texts placed by an earlier location cannot be mistaken for
        // this one's.
        UserInfoBoxes boxes;
        EXPECT_EQ(ed().loadBoxes(boxes), c.placed) << c.location;
        EXPECT_EQ(i.MyLocation.isEmpty(), c.cleared) << c.location;
        if (c.cleared)
            EXPECT_EQ(boxes.txtLatLong, (std::array<QString, 6>{})) << c.location;
    }
}

TEST(UserInfoKeys, CallNodeAndGridBoxesTakeCapitals)
{
    EXPECT_EQ(UserInfoEditor::txtUserInfo_KeyPress(0, 'a'), 'A');
    EXPECT_EQ(UserInfoEditor::txtUserInfo_KeyPress(3, 'z'), 'Z');
    // A digit passes through unchanged, and the name and password boxes below keep the case typed,
    // which a password depends on.
    EXPECT_EQ(UserInfoEditor::txtUserInfo_KeyPress(7, '1'), '1');
    EXPECT_EQ(UserInfoEditor::txtUserInfo_KeyPress(1, 'a'), 'a');
    EXPECT_EQ(UserInfoEditor::txtUserInfo_KeyPress(6, 'a'), 'a');
}

} // namespace
