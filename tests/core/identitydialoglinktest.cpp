#include "program/core.h"
#include "ui/frmsettings.h"
#include "program/program.h"
#include "nodedir/frmnodeinfo.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A CLX node that logs `call` in and answers the keep-alive's blank line
// with its prompt, as a real node does: a link that stays quiet is given up
// within seconds at these time scales.
void likeClx(FakeNode &n, const QString &call)
{
    n.setBanner("DL0XYZ CLX node\r\nlogin: ");
    n.whenLineIs(call, "de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
    n.whenLineIs(QStringLiteral(" "), "de DL0XYZ 12-Jan-2024 1200Z clx >\r\n");
}

// The identity dialog on a program that is logged in to fake nodes.
class IdentityDialogOnLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        tp.holdAutoConnectWalk();
    }
    NodeLink &nl() { return tp->nodeLink(); }
    void addRow(int r, FakeNode &n, const QString &name, int autoBox, const QString &call)
    {
        pointRowAtFakeNode(tp->nodeRows(), r, n, call);
        NodeRow &row = tp->nodeRows().row(r);
        row.txtNode = name;
        row.chkAuto = autoBox;
    }
    // Opens the dialog, lets `edit` change its boxes and presses OK.
    template<typename Edit> void pressOk(Edit edit)
    {
        frmSettings dialog(*tp);
        dialog.show();
        auto box = [&](int i) { return dialog.findChild<QLineEdit *>(QStringLiteral("txtUserInfo(%1)").arg(i)); };
        box(1)->setText(QStringLiteral("Ann"));
        box(2)->setText(QStringLiteral("Boston"));
        edit(box);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk(0)"))->click();
    }

    TimeScale scale{0.01};
    TestProgram tp;
};

TEST_F(IdentityDialogOnLinks, EmptyCallTakesTheCleanedCallOfTheCurrentLink)
{
    FakeNode node;
    likeClx(node, QStringLiteral("W1XYZ-7"));
    addRow(1, node, QStringLiteral("DL0XYZ"), 0, QStringLiteral("W1XYZ-7"));
    nl().txtConn_Click(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    ASSERT_EQ(nl().CurrentSlot, 1);
    pressOk([](auto box) { box(0)->clear(); });
    EXPECT_EQ(tp->core().settings.LoginCall0, u"W1XYZ");
}

// The save reads the file back and rebuilds the table auto rows first: the
// two nodes swap rows, and each slot must follow its own node.
TEST_F(IdentityDialogOnLinks, SlotsKeepTheirNodesWhenTheReadingReordersTheRows)
{
    FakeNode ordinary, automatic;
    likeClx(ordinary, QStringLiteral("W1AW-2"));
    likeClx(automatic, QStringLiteral("W1AW-2"));
    addRow(1, ordinary, QStringLiteral("NODEA"), 0, QStringLiteral("W1AW-2"));
    addRow(2, automatic, QStringLiteral("NODEB"), 1, QStringLiteral("W1AW-2"));
    nl().txtConn_Click(1);
    nl().txtConn_Click(2);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn && nl().slot(2).SlotLoggedIn; }, 20000));
    // Retries come 1.75 to 3.05 s after a drop at this scale, with a
    // connect time-out of 250 ms that a loaded machine can meet.
    const TimeScale slower(0.05);

    pressOk([](auto box) { box(0)->setText(QStringLiteral("W1AW")); });
    NodeRows &rows = tp->nodeRows();
    ASSERT_EQ(rows.row(1).txtNode, u"NODEB") << "auto rows are loaded first";
    EXPECT_EQ(nl().SlotRow(2), 1);
    EXPECT_EQ(nl().SlotRow(1), 2);
    EXPECT_EQ(nl().rowLink(1).RowSlot, 2);
    EXPECT_EQ(nl().rowLink(1).txtConn, u"Disc");
    EXPECT_EQ(nl().rowLink(2).RowSlot, 1);

    // The auto node drops: its retry goes to it, not to the other node.
    automatic.closeClient(0);
    EXPECT_TRUE(automatic.waitForConnections(2, 20000))
        << nl().rowLink(1).lblStatus.toStdString() << " | " << nl().monitor.text().right(600).toStdString();
    EXPECT_EQ(ordinary.connectionCount(), 1);
    // The ordinary node drops: nothing retries it, nor the other node for it.
    ordinary.closeClient(0);
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotConnected; }));
    spinFor(3500); // past the latest retry (61 s here)
    EXPECT_EQ(ordinary.connectionCount(), 1);
    EXPECT_EQ(automatic.connectionCount(), 2);
}

// An own call that is only a suffix is replaced, on reading, by the call
// slot 1 logs in with; an open identity dialog shows it.
TEST_F(IdentityDialogOnLinks, AnOwnCallOfOnlyASuffixTakesTheFirstLinksCall)
{
    FakeNode node;
    likeClx(node, QStringLiteral("W1XYZ-7"));
    addRow(1, node, QStringLiteral("DL0XYZ"), 0, QStringLiteral("W1XYZ-7"));
    nl().txtConn_Click(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
    frmSettings dialog(*tp);
    dialog.show();
    tp.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"-15\"\r\n");
    ASSERT_EQ(tp->core().ReadCfg(), Core::CfgResult::Done);
    EXPECT_EQ(tp->core().settings.LoginCall0, u"W1XYZ-7");
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("txtUserInfo(0)"))->text(), u"W1XYZ-7");
}

// A whole run as a user has it: the settings file names two rows; the user
// connects both from the connection table and ticks the auto box of row 2,
// then saves the identity dialog, whose reading puts the auto row first. A
// node drops and comes back to its own slot, and the program closes without
// a reconnect.
TEST(AutoRowsLife, ReReadDropAndCloseKeepEachSlotOnItsOwnNode)
{
    const TimeScale fast(0.01);
    FakeNode ordinary, automatic;
    likeClx(ordinary, QStringLiteral("W1AW-1"));
    likeClx(automatic, QStringLiteral("W1AW-2"));
    TestProgram t;
    t.realModals = true;
    t.temp.put(QStringLiteral("kavlo.ini"),
               QStringLiteral("\"My Call\",\"W1AW\"\r\n"
                              "\"NodeOut\",\"1^0^-1^^NODEA^127.0.0.1^^%1^True^3\"\r\n"
                              "\"NodeOut\",\"2^0^-2^^NODEB^127.0.0.1^^%2^True^3\"\r\n")
                   .arg(ordinary.port())
                   .arg(automatic.port())
                   .toLatin1());
    ASSERT_TRUE(t->core().Main());
    NodeLink &nl = t->nodeLink();
    NodeRows &rows = t->nodeRows();
    frmNodeInfo &table = t->nodeInfoWindow();
    table.showTable();
    for (int r : {1, 2}) {
        ASSERT_TRUE(table.txtConn[r] && table.txtConn[r]->isVisible()) << r;
        table.txtConn[r]->click();
    }
    ASSERT_TRUE(waitUntil([&] { return nl.slot(1).SlotLoggedIn && nl.slot(2).SlotLoggedIn; }, 20000));
    ASSERT_TRUE(table.chkAuto[2]);
    table.chkAuto[2]->click();
    ASSERT_EQ(rows.row(2).chkAuto, 1);
    const int ordinarySlot = nl.rowLink(1).RowSlot;
    const int autoSlot = nl.rowLink(2).RowSlot;

    // The identity dialog's OK, from its menu entry.
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<frmSettings *>(QApplication::activeModalWidget())) {
            sawDialog = true;
            d->txtUserInfo[1]->setText(QStringLiteral("Ann"));
            d->cmdOk[0]->click();
        }
    });
    t->form1().CS->trigger();
    ASSERT_TRUE(sawDialog);
    ASSERT_EQ(rows.row(1).txtNode, u"NODEB") << "auto rows are read first";
    EXPECT_EQ(nl.rowLink(1).RowSlot, autoSlot);
    EXPECT_EQ(nl.rowLink(2).RowSlot, ordinarySlot);
    EXPECT_EQ(rows.row(1).chkAuto, 1);

    // Retries come 1.75 to 3.05 s after a drop at this scale.
    const TimeScale slower(0.05);
    automatic.closeClient(0);
    ASSERT_TRUE(automatic.waitForConnections(2, 20000)) << nl.rowLink(1).lblStatus.toStdString();
    ASSERT_TRUE(waitUntil([&] { return nl.slot(autoSlot).SlotLoggedIn; }, 20000));
    EXPECT_EQ(ordinary.connectionCount(), 1);
    EXPECT_EQ(ordinary.openCount(), 1);

    // Closing: both nodes go after "bye"; nothing comes back.
    QTimer byeCloses;
    QObject::connect(&byeCloses, &QTimer::timeout, [&] {
        for (FakeNode *n : {&ordinary, &automatic})
            if (n->openCount() > 0 && n->received().contains(QStringLiteral("bye")))
                n->closeClient();
    });
    byeCloses.start(5);
    const QString drops = nl.rowLink(1).lblDisconnects;
    t->form1().close(); // as the window system asks it
    EXPECT_TRUE(t->core().QuitRequested);
    ASSERT_TRUE(automatic.waitForClosed(1));
    ASSERT_TRUE(ordinary.waitForClosed(0));
    spinFor(3500); // past the latest retry
    EXPECT_EQ(automatic.connectionCount(), 2);
    EXPECT_EQ(ordinary.connectionCount(), 1);
    EXPECT_FALSE(nl.TmrConnRetry(autoSlot)->Enabled());
    EXPECT_EQ(nl.rowLink(1).lblDisconnects, drops);
}

}
