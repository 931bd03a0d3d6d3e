/*
 * Drives the identity dialog through its text boxes, found by object name, and checks what reaches
 * the settings, the node password and the files on disk. Opening the dialog fills the boxes from
 * Core. Pressing either button stores them, saves the settings file and reads it back, so some
 * values return in another form than typed. The dialog shares its state with the UserInfoEditor in
 * Core, which outlives it and carries flags from one showing to the next.
 */
#include "program/core.h"
#include "ui/frmsettings.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: the time scale is set before the program is built and is still
// in force while the program is torn down.
class FrmSettingsTest : public ::testing::Test
{
protected:
    UserInfoEditor &rules() { return p->core().userInfo(); }
    // Controls are named like array elements, such as "txtUserInfo(5)". A name that matches
    // nothing gives null, which the callers use unchecked.
    static QLineEdit *box(frmSettings &d, const QString &name)
    {
        return d.findChild<QLineEdit *>(name);
    }

    // Each save waits out the quiet period the reading before it began.
    TimeScale scale{0.02};
    TestProgram p;
};

TEST_F(FrmSettingsTest, OkStoresTheBoxesTypedIntoTheDialog)
{
    for (int button : {0, 1}) { // "Exit" stores exactly like "&Ok"
        // Removed in each round, so that the second button has to write the file itself rather
        // than pass on what the first one saved.
        QFile::remove(p.temp.path(QStringLiteral("kavlo.ini")));
        frmSettings dialog(*p);
        dialog.show();
        EXPECT_TRUE(rules().frmSettingsShowing);
        EXPECT_EQ(dialog.windowTitle(), u"User Info");
        // The place in the list is the index of the box: 0 own call, 1 name, 2 town, 3 home
        // cluster, 4 e-mail, 5 GMT offset, 6 password, 7 grid.
        const QStringList texts = {QStringLiteral("k1abc-9"), QStringLiteral("Ann"),
                                   QStringLiteral("Boston"), QStringLiteral("kavlo-1"),
                                   QStringLiteral("ann@example.org"), QStringLiteral("0"),
                                   QStringLiteral("secret pw"), QStringLiteral("fn42")};
        for (int i = 0; i < 8; ++i)
            box(dialog, QStringLiteral("txtUserInfo(%1)").arg(i))->setText(texts[i]);
        // Degrees, minutes and hemisphere, first latitude, then longitude; they are stored as one
        // text joined by blanks, "42 21 N 71 3 W".
        const QStringList position = {QStringLiteral("42"), QStringLiteral("21"),
                                      QStringLiteral("N"), QStringLiteral("71"),
                                      QStringLiteral("3"), QStringLiteral("W")};
        for (int i = 0; i < 6; ++i)
            box(dialog, QStringLiteral("txtLatLong(%1)").arg(i))->setText(position[i]);
        EXPECT_EQ(box(dialog, QStringLiteral("txtUserInfo(6)"))->echoMode(), QLineEdit::Password);

        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk(%1)").arg(button))->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(rules().frmSettingsShowing);
        const Settings &i = p->core().settings;
        // The suffix is cut off and the rest put in capitals: "k1abc-9" gives K1ABC.
        EXPECT_EQ(i.LoginCall0, u"K1ABC");
        EXPECT_EQ(i.MyName, u"Ann");
        EXPECT_EQ(i.MyQTH, u"Boston");
        EXPECT_EQ(i.HomeCluster, u"kavlo-1"); // capitals come from typing only
        EXPECT_EQ(i.MyEmail, u"ann@example.org");
        EXPECT_EQ(i.MyGrid, u"FN42"); // read back from the file in capitals
        EXPECT_EQ(i.MyLocation, u"42 21 N 71 3 W");
        EXPECT_EQ(p->core().NodePassword, u"secret pw");
        // The typed "0" is not kept as such; the stored text becomes "Ok".
        EXPECT_EQ(i.GmtOffsetText, u"Ok");
        EXPECT_TRUE(p.temp.get(QStringLiteral("kavlo.ini")).contains("\"Boston\"")) << "saved";
        // The password has a file of its own and must not stand there in clear.
        EXPECT_FALSE(p.temp.get(QStringLiteral("kavlo.pwd")).contains("secret"));
    }
}

TEST_F(FrmSettingsTest, LoadShowsTheStoredValuesAndTypedLettersBecomeCapitals)
{
    // Set straight in memory, before the dialog exists, so what the boxes show comes from Core and
    // not from a file.
    p->core().settings.MyName = QStringLiteral("Ann");
    p->core().NodePassword = QStringLiteral("pw");
    p->core().settings.MyLocation = QStringLiteral("49 11 N 122 30 W");
    frmSettings dialog(*p);
    dialog.show();
    EXPECT_EQ(box(dialog, QStringLiteral("txtUserInfo(1)"))->text(), u"Ann");
    EXPECT_EQ(box(dialog, QStringLiteral("txtUserInfo(6)"))->text(), u"pw");
    // The stored position is split at its blanks: 49, 11, N, 122, 30, W, so index 3 holds 122.
    EXPECT_EQ(box(dialog, QStringLiteral("txtLatLong(3)"))->text(), u"122");

    // Real key strokes are needed here, as setText() does not trigger the change to capitals. The
    // name box takes the same kind of typing and keeps its small letters.
    QTest::keyClicks(box(dialog, QStringLiteral("txtUserInfo(0)")), QStringLiteral("kavlo"));
    QTest::keyClicks(box(dialog, QStringLiteral("txtUserInfo(1)")), QStringLiteral("x"));
    EXPECT_EQ(box(dialog, QStringLiteral("txtUserInfo(0)"))->text(), u"KAVLO");
    EXPECT_EQ(box(dialog, QStringLiteral("txtUserInfo(1)"))->text(), u"Annx");
}

} // namespace

namespace {

TEST_F(FrmSettingsTest, LeavingTheGmtBoxMarksItButUnloadingDoesNot)
{
    frmSettings dialog(*p);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Qt delivers focus changes to the active window, so without this wait the GMT box would not
    // notice that it was left.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *gmt = box(dialog, QStringLiteral("txtUserInfo(5)"));
    QLineEdit *name = box(dialog, QStringLiteral("txtUserInfo(1)"));
    gmt->setFocus();
    name->setFocus();
    // Moving the focus away is enough to set the flag, even though the text was not changed.
    EXPECT_TRUE(rules().GmtOffsetEdited);

    // Enter on the GMT box presses the default button: the box never lost
    // focus, so the next showing starts untouched.
    rules().GmtOffsetEdited = false;
    gmt->setFocus();
    // Return saves and hides the dialog while the box still has the focus. The flag must stay
    // false, since the editor that holds it lives on after the dialog.
    QTest::keyClick(gmt, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(p->core().settings.GmtOffsetText, u"Ok");
    EXPECT_FALSE(rules().GmtOffsetEdited);
}

} // namespace

// The settings file cannot hold a double quote or a line end inside a text:
// the boxes whose text goes there refuse them; the password box does not.
TEST_F(FrmSettingsTest, SettingsBoxesRefuseQuotesAndLineEnds)
{
    frmSettings dialog(*p);
    dialog.show();
    QLineEdit *name = box(dialog, QStringLiteral("txtUserInfo(1)"));
    name->setFocus();
    // Typed key by key, the two quotes are dropped one at a time and the letters around them still
    // go in.
    QTest::keyClicks(name, QStringLiteral("Ann \"Red\""));
    EXPECT_EQ(name->text(), u"Ann Red");
    QLineEdit *lat = box(dialog, QStringLiteral("txtLatLong(0)"));
    QTest::keyClicks(lat, QStringLiteral("4\"2"));
    EXPECT_EQ(lat->text(), u"42");
    QLineEdit *password = box(dialog, QStringLiteral("txtUserInfo(6)"));
    // The password is not written to the settings file, so its quote does no harm there and must
    // stay part of the text.
    QTest::keyClicks(password, QStringLiteral("a\"b"));
    EXPECT_EQ(password->text(), u"a\"b");
}
