/*
 * Starts whole programs on temporary folders and compares the main window with its expected pages,
 * controls, menu entries and tool tips. Controls are looked up by object name, so a renamed
 * control fails a test even if it looks the same. Settings must be in the folder before Main runs,
 * because the checks cover the state that start-up leaves behind. Each test builds its own
 * program, so none depends on another's changes.
 */
#include "program/core.h"
#include "support/startedprogram.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(Form1, StartsWithTheElevenPagesAndTheDxPageOpen)
{
    TestProgram t;
    // Only the call is stored here, so other settings keep their start-up values. TestProgram's
    // default runner records and rejects a modal window instead of blocking.
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    t->core().Main();
    Form1 &form = t->form1();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(t->core().ProgramVersion, QStringLiteral("3.0271"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("W1AW")); // the own call, once settings are read
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    const QStringList captions = {"Settings", "Country", "State", "Bands", "Users", "DX",
                                  "WWV",      "Login",   "Ann",   "Wx Plus", "Mail"};
    // Stops the test on a different count, since captions.at(i) below would be out of range with
    // more tabs than captions.
    ASSERT_EQ(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabText(i), captions.at(i)) << i;
    // Counted from 0, page 5 is "DX".
    EXPECT_EQ(tabs->currentIndex(), 5);
    EXPECT_FALSE(t->core().FormLoading);
}

TEST(Form1, HasTheNamedControls)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    t->core().Main();
    Form1 &form = t->form1();

    auto *raw = form.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    // A null pointer would be dereferenced next, so this ends the test, while the plain existence
    // checks below let it go on.
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(raw->isReadOnly());
    EXPECT_NE(form.findChild<QLineEdit *>(QStringLiteral("txtCmdLine")), nullptr);
    EXPECT_NE(form.findChild<QLineEdit *>(QStringLiteral("Text4")), nullptr);
    EXPECT_NE(form.findChild<QLabel *>(QStringLiteral("lblUpdate")), nullptr);
    // Members of a control array carry their index in the object name; the same labels are also
    // reached through the form's arrays, as with lblTnc[0] below.
    for (const char *name : {"lblclock(0)", "lblclock(1)", "lblTnc(0)"})
        EXPECT_NE(form.findChild<QLabel *>(QString::fromLatin1(name)), nullptr) << name;
    // The list is written out because the expected numbers have a gap: 17 is not among them.
    for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20})
        EXPECT_NE(form.findChild<QLabel *>(QStringLiteral("lblTech(%1)").arg(i)), nullptr) << i;
    // isHidden reads the label's own state. isVisible would also be false for a shown label on a
    // page that is not open.
    EXPECT_TRUE(form.lblTnc[0]->isHidden());
    EXPECT_EQ(form.lblTech[14]->text(), QStringLiteral("N/A"));

    // Outside debug mode the two debugging help buttons stay hidden; the
    // weather page's shows.
    for (int i : {10, 11, 12}) {
        auto *help = form.findChild<QPushButton *>(QStringLiteral("cmdHelp(%1)").arg(i));
        ASSERT_NE(help, nullptr) << i;
        EXPECT_EQ(help->text(), QStringLiteral("Help"));
        // The comparison is true for 10 and 12, which must be hidden, and false for 11.
        EXPECT_EQ(help->isHidden(), i != 11) << i;
    }

    struct Opt
    {
        int index;
        const char *caption;
    } options[] = {{10, "Primary"}, {11, "All"}, {12, "Off"}, {13, "DX Spots"}};
    // The index is not the display mode: mode 0 belongs to index 11, so the first option in the
    // table must be unticked.
    for (const Opt &o : options) {
        auto *b = form.findChild<QRadioButton *>(QStringLiteral("Option1(%1)").arg(o.index));
        ASSERT_NE(b, nullptr) << o.index;
        EXPECT_EQ(b->text(), QString::fromLatin1(o.caption));
        // The design ticks "Off"; start-up on a folder without a stored
        // display mode chooses mode 0, "All".
        EXPECT_EQ(b->isChecked(), o.index == 11) << o.index;
    }
}

TEST(Form1, HasTheMenuEntriesWithTheirChecksAndStates)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    t->core().Main();
    Form1 &form = t->form1();
    // The first three flags are compared as start-up leaves them, but enabled is compared after
    // the entry has been made visible. An entry that cannot be checked always reads as unticked,
    // hence false for the last two.
    struct Entry
    {
        const char *name;
        const char *caption;
        bool checkable, ticked, visible, enabled;
    } entries[] = {
        {"DontAsk", "Close Program Immediately", true, false, true, true},
        {"AutoStart", "Auto Start", true, false, true, true},
        {"AutoReconnect", "Auto Reconnect", true, true, false, false},
        {"RadioClus", "Cluster (TNC)", true, false, true, true},
        {"TelnetClus", "Node (Telnet)", true, false, true, true},
        {"shownodes", "Show Node Updates", true, true, true, true},
        {"DebuggingOn", "Debug Mode", true, false, true, true},
        // Ticked by the settings' defaults.
        {"GetMissedOnes", "Auto Get Missed Spots", true, true, true, true},
        {"AutoFilter", "Auto Show/Filters/Settings", true, true, true, true}, // default on
        {"AutoLoTW", "Auto Update LoTW", true, false, true, true},
        {"AutoeQSL", "Auto Update eQSL", true, false, true, true},
        {"UseDownloader", "Downloader Program Enabled", true, true, false, true},
        {"Communications", "Ports/Logging Program", false, false, true, true},
        {"CS", "User Info", false, false, true, true},
    };
    for (const Entry &e : entries) {
        auto *a = form.findChild<QAction *>(QString::fromLatin1(e.name));
        // A missing entry ends the test here, and the entries after it in the table are not
        // checked.
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption)) << e.name;
        EXPECT_EQ(a->isCheckable(), e.checkable) << e.name;
        EXPECT_EQ(a->isChecked(), e.ticked) << e.name;
        // This has to come before setVisible(true) below, which overwrites the state being tested.
        // AutoReconnect, for example, must be hidden here and still be disabled once shown.
        EXPECT_EQ(a->isVisible(), e.visible) << e.name;
        // A hidden entry reads as disabled; its own greyed state shows once it is shown.
        a->setVisible(true);
        EXPECT_EQ(a->isEnabled(), e.enabled) << e.name;
    }
    auto *sysop = form.findChild<QMenu *>(QStringLiteral("SysopEnabled"));
    ASSERT_NE(sysop, nullptr);
    EXPECT_EQ(sysop->title(), QStringLiteral("Sysop"));
    // The menu's action tells whether the entry stands in the menu bar; the menu's own isVisible
    // is true only while it is popped open.
    EXPECT_FALSE(sysop->menuAction()->isVisible()); // start-up hides it
}

TEST(Form1, TheSendButtonsTellWhatTheyDo)
{
    StartedProgram t;
    // If Main gave up, the tool tips would say nothing about a running program, so the test stops.
    ASSERT_TRUE(t.running);
    // Indexes 1 and 2 share one tip on purpose of the table, and the numbers jump from 3 to 7; the
    // buttons between are not checked here.
    const struct
    {
        const char *button;
        const char *tip;
    } cases[] = {
        {"cmdOpenSendFrm(0)", "Send a DX Spot"},
        {"cmdOpenSendFrm(1)", "Make a Local Announcement"},
        {"cmdOpenSendFrm(2)", "Make a Local Announcement"},
        {"cmdOpenSendFrm(3)", "Clear Display"},
        {"cmdOpenSendFrm(7)", "Clear Sound Queue"},
    };
    for (const auto &c : cases) {
        auto *b = t->form1().findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.tip)) << c.button;
    }
}
