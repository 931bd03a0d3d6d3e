/*
 * Checks the notice window: what its OK button does, where it opens, how it resizes and what
 * closing it does. The outcome of OK depends on the window's caption, on MsgIsNotice and
 * EmailSendActive in Core, and on whether the current slot is connected. The tests therefore start
 * from a program logged in to a fake node, set those flags, press OK and read back the flags and
 * the count of identity dialogs shown.
 */
#include "program/core.h"
#include "ui/frmmsg.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodeslot.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Brings the program to a logged-in link before each test. The settings file is written before
// Main() so that the start finds an own call, and the node lets the program in on the line
// "W1AW-2". AutoReconnectSuspended is cleared last, so a test that finds it set knows the notice
// did it.
struct NoticeFixture : ::testing::Test
{
    NoticeFixture()
    {
        t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
        t->core().Main();
        // A node on loopback that the program is logged in to.
        node.setBanner("Welcome to DXSpider\r\nlogin: ");
        node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2\r\nW1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
        t.connectRow1(node.port());
        EXPECT_TRUE(waitUntil([&] { return t->nodeLink().slot(1).SlotLoggedIn; }));
        EXPECT_TRUE(t->core().currentSlotConnected());
        t->core().AutoReconnectSuspended = false;
    }
    // The node ends the link.
    void nodeCloses()
    {
        node.closeClient();
        // The drop reaches the program through the event loop, so the test must wait until the
        // slot is seen as down.
        EXPECT_TRUE(waitUntil([&] { return !t->core().currentSlotConnected(); }));
    }
    // How often the identity dialog was shown (modally) so far.
    int identityShown() const { return int(t.modalsShown.count(QStringLiteral("frmSettings"))); }
    // Shows a notice as its users do and presses OK.
    void showAndPressOk(const QString &caption = QString())
    {
        FrmMsg &w = t->frmMsg();
        if (!caption.isEmpty())
            w.setWindowTitle(caption);
        w.txtError->setPlainText(QStringLiteral("notice"));
        w.show();
        // Kept before the click because OK may delete the window; the QPointer then turns null
        // instead of dangling.
        window = &w;
        w.Command1->click();
    }
    TestProgram t;
    FakeNode node;
    QPointer<FrmMsg> window;
};
}

// Walks through the combinations of caption and flags. With the default caption and both flags
// off, OK opens the identity dialog once. An e-mail result goes before a notice: with both flags
// on, EmailSendActive is cleared and MsgIsNotice stays true. The display format caption opens no
// dialog and leaves MsgIsNotice as it was, on or off.
TEST_F(NoticeFixture, OkRunsTheRuleOfTheNoticeShown)
{
    struct Case
    {
        const char *what;
        QString caption;
        bool msgIsNotice, emailSendActive;
        int identityShown;
        bool msgIsNoticeAfter;
    } cases[] = {
        {"first-start request", {}, false, false, 1, false},
        {"plain notice", {}, true, false, 0, false},
        {"e-mail result", {}, false, true, 0, false},
        {"e-mail result over a notice", {}, true, true, 0, true},
        {"display format, notice", QStringLiteral("DX Display Format Updated"), true, false, 0, true},
        {"display format, no notice", QStringLiteral("DX Display Format Updated"), false, false, 0, false},
    };
    Core &core = t->core();
    for (const Case &c : cases) {
        // The count runs on over the life of the program, so it is emptied for each case.
        t.modalsShown.clear();
        core.MsgIsNotice = c.msgIsNotice;
        core.EmailSendActive = c.emailSendActive;
        showAndPressOk(c.caption);
        EXPECT_EQ(identityShown(), c.identityShown) << c.what;
        EXPECT_EQ(core.MsgIsNotice, c.msgIsNoticeAfter) << c.what;
        EXPECT_FALSE(core.EmailSendActive) << c.what;
        EXPECT_FALSE(t->frmMsgLoaded()) << c.what;
        EXPECT_TRUE(window.isNull() || window->isHidden()) << c.what;
        // A connected slot leaves the reconnect state alone.
        EXPECT_FALSE(core.AutoReconnectSuspended) << c.what;
    }
}

TEST_F(NoticeFixture, OkWhileTheSlotIsDownSuspendsReconnection)
{
    // The link must be down before OK is pressed: the same plain notice leaves the reconnect state
    // alone while the slot is connected.
    nodeCloses();
    QAction *entry = t->form1().AutoReconnect;
    // Shown, so that its greyed state can be read (a hidden entry reads as disabled).
    entry->setVisible(true);
    entry->setEnabled(true);
    ASSERT_TRUE(entry->isEnabled());
    const bool tick = entry->isChecked();
    t->core().MsgIsNotice = true;
    showAndPressOk();
    EXPECT_TRUE(t->core().AutoReconnectSuspended);
    EXPECT_FALSE(entry->isEnabled());
    // The menu entry is greyed only; the user's choice shown by its tick is kept.
    EXPECT_EQ(entry->isChecked(), tick);
    EXPECT_EQ(identityShown(), 0);
}

TEST_F(NoticeFixture, ANewNoticeStartsFromTheDesignAndSitsBelowTheMainWindow)
{
    t->core().MsgIsNotice = true;
    // The changed caption belongs to this window alone; the next one must not inherit it.
    showAndPressOk(QStringLiteral("DX Display Format Updated"));
    FrmMsg &w = t->frmMsg();
    EXPECT_NE(&w, window.data());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Error Message"));
    EXPECT_TRUE(w.chkEmail->isHidden());
    const Form1 &main = t->form1();
    EXPECT_EQ(w.x(), main.x() + 200);
    // The offset to the right is in plain pixels, the one downwards in twips: 1440 make an inch,
    // so 3000 are 200 pixels at 96 dpi.
    EXPECT_EQ(w.y(), main.y() + Twips::toPixelsY(&w, 3000));

    // The text box follows the window's width, less 500 twips; a window too
    // narrow for it leaves it as it was.
    w.show();
    w.resize(600, 300);
    EXPECT_TRUE(waitUntil([&] { return w.txtError->width() == 600 - Twips::toPixelsX(&w, 500); }));
    // At 96 dpi 500 twips are about 33 pixels, more than the whole width of 20, so the box would
    // get a negative width.
    w.resize(20, 300);
    // No change is expected, so there is no condition to wait for; the events just get time to
    // run.
    spinFor(20);
    EXPECT_EQ(w.txtError->width(), 600 - Twips::toPixelsX(&w, 500));

    // Closing the window unloads it without the OK rules.
    t->core().MsgIsNotice = false;
    // With MsgIsNotice off and the default caption, OK would open the identity dialog, so a count
    // of zero shows that closing takes another path.
    w.close();
    EXPECT_FALSE(t->frmMsgLoaded());
    EXPECT_EQ(identityShown(), 0);
}

TEST_F(NoticeFixture, TheEmailBoxSetsDontShowEmailForm)
{
    FrmMsg &w = t->frmMsg();
    w.chkEmail->setChecked(true);
    EXPECT_TRUE(t->core().DontShowEmailForm);
    // The setting follows the box at once in both directions, without OK and without the window
    // being shown.
    w.chkEmail->setChecked(false);
    EXPECT_FALSE(t->core().DontShowEmailForm);
}
