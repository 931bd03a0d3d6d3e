/*
 * Drives the node selection window through its own widgets inside a whole program on a temporary
 * folder, and checks what reaches the list in memory, the list file, the connection rows and the
 * table window. The fixture writes a three-node file and opens the window, so a test starts with
 * four list rows: the built-in entry at 0 and the file's nodes at 1 to 3. Tests pick a row or type
 * a text, click a button and read the state back. Apply copies a node into the rows, Add looks up
 * or creates an entry, and Delete rewrites the file. Saving and some closing happen later in the
 * event loop, so those checks have to wait.
 */
#include "nodedir/connectiontable.h"
#include "nodedir/frmnode.h"
#include "nodedir/frmnodeinfo.h"
#include "platform/vbtimer.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "nodelistfixture.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// The order fixes the row numbers used below: DL0ABC-2 is 1, W3LPL is 2 and K1TTT is 3. K1TTT has
// no program name on purpose, for the tests of a bare call.
const QByteArray kList = "\"DL0ABC-2\",\"dl0abc.example.org\",\"7300\",\"DX Spider\"\r\n"
                         "\"W3LPL\",\"w3lpl.example.net\",\"7373\",\"AR-Cluster\"\r\n"
                         "\"K1TTT\",\"k1ttt.example\",\"23\",\"\"\r\n";

class FrmNodeTest : public NodeListFixture
{
protected:
    FrmNodeTest()
    {
        // The file has to exist before the window is shown, because showing it loads the list from
        // that file.
        put("dxclusters.dat", kList);
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        dir.showFrmNode();
        // Good for this opening only. After a close, dir.frmNode() is null, and a test that
        // reopens the window must ask for the new pointer.
        w = dir.frmNode();
    }

    // Asks relative to the window, so the answer reflects what the form has hidden and does not
    // depend on the window itself being on screen.
    bool shown(QWidget *c) const { return c->isVisibleTo(w); }
    void choose(int row) { w->cboNode->setCurrentIndex(row); }
    void type(const QString &text)
    {
        // The selection is dropped first because setEditText leaves the current index as it is;
        // otherwise the text would still belong to the row chosen before.
        w->cboNode->setCurrentIndex(-1);
        w->cboNode->setEditText(text);
    }
    NodeRows &rows() { return tp->nodeRows(); }
    // Rows 1..n that already hold a node.
    void fillRows(int n)
    {
        // The rows must exist before they are written. They count from 1, and n = 0 fills none.
        rows().ensureRows(n);
        for (int r = 1; r <= n; ++r)
            rows().row(r).txtNode = QStringLiteral("NODE%1").arg(r);
    }

    FrmNode *w = nullptr;
};

} // namespace

TEST_F(FrmNodeTest, OpensWithTheListAndTheSelectionAreaOnly)
{
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmNode"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select Telnet Cluster"));
    ASSERT_EQ(w->cboNode->count(), 4);
    // The call is padded to ten characters before the program name: KAVLO-1 gets three spaces,
    // DL0ABC-2 two. Without a program name there is no padding, as K1TTT shows.
    EXPECT_EQ(w->cboNode->itemText(0), QStringLiteral("KAVLO-1   Corvane"));
    EXPECT_EQ(w->cboNode->itemText(1), QStringLiteral("DL0ABC-2  DX Spider"));
    EXPECT_EQ(w->cboNode->itemText(3), QStringLiteral("K1TTT"));
    EXPECT_TRUE(shown(w->cboNode));
    EXPECT_TRUE(shown(w->cmdNewNode));
    EXPECT_TRUE(shown(w->cmdExit));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget *c : {static_cast<QWidget *>(w->txtNodeAddress[0]), static_cast<QWidget *>(w->txtNodePort[0]),
                       static_cast<QWidget *>(w->lblNode2), static_cast<QWidget *>(w->lblNode3),
                       static_cast<QWidget *>(w->cmdApply), static_cast<QWidget *>(w->cmdDelete)})
        EXPECT_FALSE(shown(c)) << c->objectName().toStdString();
    EXPECT_EQ(w->txtNodeAddress[0]->objectName(), QStringLiteral("txtNodeAddress(0)"));
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->txtCluster[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->heightTwips(), 2445); // no height remembered yet
}

TEST_F(FrmNodeTest, ChoosingARowShowsItsAddressAndEditsStayInMemory)
{
    choose(2);
    EXPECT_EQ(dir.NodeListSelected, 2);
    EXPECT_EQ(w->txtNodeAddress[0]->text(), QStringLiteral("w3lpl.example.net"));
    EXPECT_EQ(w->txtNodePort[0]->text(), QStringLiteral("7373"));
    EXPECT_TRUE(shown(w->txtNodeAddress[0]));
    EXPECT_TRUE(shown(w->cmdApply));
    EXPECT_TRUE(shown(w->cmdDelete));
    EXPECT_FALSE(shown(w->cmdNewNode));

    // Each edit is written through to the chosen entry at once, and an emptied port is stored as
    // empty rather than ignored.
    w->txtNodeAddress[0]->setText(QStringLiteral("other.example"));
    w->txtNodePort[0]->setText(QString());
    EXPECT_EQ(dir.list.entry(2).NodeListAddress, QStringLiteral("other.example"));
    EXPECT_EQ(dir.list.entry(2).NodeListPort, QString());
    EXPECT_EQ(get("dxclusters.dat"), builtIn(true) + kList); // the file is not touched

    // The next load rebuilds the list from its file.
    w->cmdExit->click();
    // Exit drops the window within the click, so no waiting is needed here, unlike after a
    // deletion.
    EXPECT_EQ(dir.frmNode(), nullptr);
    dir.showFrmNode();
    EXPECT_EQ(dir.list.entry(2).NodeListAddress, QStringLiteral("w3lpl.example.net"));
}

TEST_F(FrmNodeTest, ApplyFillsTheFirstFreeRowOrAppendsOne)
{
    struct Case
    {
        const char *what;
        int filled;      // rows holding a node beforehand
        int emptyRow;    // one of them emptied again (0: none)
        int expectedRow;
    } cases[] = {
        {"empty table", 0, 0, 1},
        {"all rows used", 4, 0, 5},
        {"row 3 free", 5, 3, 3},
    };
    // The cases share one program, so the rows are cleared and refilled each time; otherwise a
    // node applied earlier would shift the first free row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        fillRows(c.filled);
        if (c.emptyRow)
            rows().row(c.emptyRow).txtNode.clear();
        choose(1);
        w->cmdApply->click();
        ASSERT_GE(rows().count(), c.expectedRow);
        const NodeRow &r = rows().row(c.expectedRow);
        EXPECT_EQ(r.txtNode, QStringLiteral("DL0ABC-2"));
        EXPECT_EQ(r.txtAddress, QStringLiteral("dl0abc.example.org"));
        EXPECT_EQ(r.txtPort, QStringLiteral("7300"));
        // Reusing a gap must not grow the table: with five rows and row 3 free the count stays
        // max(5, 3) = 5, while four used rows grow to max(4, 5) = 5.
        EXPECT_EQ(rows().count(), std::max(c.filled, c.expectedRow));
        EXPECT_NE(dir.frmNode(), nullptr); // the window stays open
    }
}

// Row 1 gets the user's own call, and each later row adds its distance from row 1 to the suffix,
// where no suffix counts as 0. W1AW in row 4 gives 0 + 3, so W1AW-3; W1AW-5 in row 2 gives 5 + 1,
// so W1AW-6.
TEST_F(FrmNodeTest, ApplyGivesEveryRowItsOwnLoginCall)
{
    struct Case
    {
        const char *own;
        int row;
        const char *call;
    } cases[] = {
        {"W1AW", 1, "W1AW"}, {"W1AW", 4, "W1AW-3"}, {"W1AW-5", 1, "W1AW-5"}, {"W1AW-5", 2, "W1AW-6"},
        {"W1AW-2", 2, "W1AW-3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.own);
        rows().clear();
        // Filling the rows before it makes c.row the first free one, which is where Apply will put
        // the node.
        fillRows(c.row - 1);
        tp->core().settings.LoginCall0 = QString::fromLatin1(c.own);
        choose(3);
        w->cmdApply->click();
        EXPECT_EQ(rows().row(c.row).txtMyCall, QString::fromLatin1(c.call)) << c.row;
    }
}

TEST_F(FrmNodeTest, ApplyTakesTheCallFromTheListTextAndClearsTheTypeOfABareCall)
{
    // A type is planted first so that the test can tell a row left alone from one that was
    // cleared.
    tp->nodeLink().rowLink(1).lblType = QStringLiteral("DXS");
    // The run of spaces shows that the call ends at the first space, however the rest is spaced.
    type(QStringLiteral("DL0XYZ-1    DX   Spider"));
    w->cmdApply->click();
    EXPECT_EQ(rows().row(1).txtNode, QStringLiteral("DL0XYZ-1"));
    EXPECT_EQ(tp->nodeLink().rowLink(1).lblType, QStringLiteral("DXS"));

    // Emptying the call makes row 1 the first free row again, so the second Apply meets the type
    // still standing there.
    rows().row(1).txtNode.clear();
    choose(3); // "K1TTT", no program name
    w->cmdApply->click();
    EXPECT_EQ(rows().row(1).txtNode, QStringLiteral("K1TTT"));
    EXPECT_EQ(tp->nodeLink().rowLink(1).lblType, QString());
}

TEST_F(FrmNodeTest, ApplyHandsTheRowToTheConnectionTable)
{
    ConnectionTable &table = tp->connectionTable();
    QSignalSpy refreshed(&table, &ConnectionTable::rowChanged);
    fillRows(2);
    // Switched off beforehand, so that finding it enabled afterwards proves that Apply started it.
    table.tmrNode(0).setEnabled(false);
    choose(1);
    w->cmdApply->click();
    // The table saves half a second later and shows the row.
    EXPECT_TRUE(table.tmrNode(0).Enabled());
    // The signal carries the row number. Two rows are filled, so the first node lands in row 3 and
    // the next in row 4.
    EXPECT_TRUE(refreshed.contains(QList<QVariant>{3}));
    EXPECT_FALSE(rows().row(3).duplicateCall);
    refreshed.clear();
    choose(3);
    w->cmdApply->click();
    EXPECT_TRUE(refreshed.contains(QList<QVariant>{4}));
}

TEST_F(FrmNodeTest, ApplyWithAnEmptyTextFillsNothing)
{
    fillRows(2);
    type(QString());
    w->cmdApply->click();
    // Compared with a fresh NodeRow, so the test holds whatever text an unused row starts with.
    EXPECT_EQ(rows().row(3).txtNode, NodeRow{}.txtNode);
    EXPECT_FALSE(rows().row(3).isConfigured());
}

TEST_F(FrmNodeTest, ApplyAddsNoRowPastTheTableLimit)
{
    // With every row taken there is neither a gap to reuse nor room to append, so the count must
    // stay put.
    fillRows(ConnectionTable::kMaxRows);
    choose(1);
    w->cmdApply->click();
    EXPECT_EQ(rows().count(), ConnectionTable::kMaxRows);
}

TEST_F(FrmNodeTest, AddTurnsATypedCallIntoCapitalsAndFindsAListedNode)
{
    // The text is capitalised before the lookup, so k1ttt matches entry 3 and shows its address
    // instead of creating a second K1TTT.
    type(QStringLiteral("k1ttt"));
    w->cmdNewNode->click();
    EXPECT_EQ(w->cboNode->currentText(), QStringLiteral("K1TTT"));
    EXPECT_EQ(dir.NodeListSelected, 3);
    EXPECT_EQ(w->txtNodeAddress[0]->text(), QStringLiteral("k1ttt.example"));
    EXPECT_TRUE(shown(w->txtNodePort[0]));
    EXPECT_TRUE(shown(w->cmdApply));
    EXPECT_FALSE(shown(w->cmdNewNode));
}

TEST_F(FrmNodeTest, AddOfANewNodeTakesTheSpareEntry)
{
    type(QStringLiteral("n0new"));
    w->cmdNewNode->click();
    // Entries 0 to 3 are in use, so the new node takes index 4 and the count becomes 5. The vector
    // then holds 6, which keeps one spare entry past the count for the next Add.
    EXPECT_EQ(dir.NodeListSelected, 4);
    EXPECT_EQ(dir.list.NodeListCount, 5);
    EXPECT_EQ(dir.list.entries.size(), 6u);
    w->txtNodeAddress[0]->setText(QStringLiteral("n0new.example"));
    w->txtNodePort[0]->setText(QStringLiteral("8000"));
    EXPECT_EQ(dir.list.entry(4).NodeListAddress, QStringLiteral("n0new.example"));
    w->cmdApply->click();
    EXPECT_EQ(rows().row(1).txtNode, QStringLiteral("N0NEW"));
    EXPECT_EQ(rows().row(1).txtAddress, QStringLiteral("n0new.example"));
    EXPECT_EQ(rows().row(1).txtPort, QStringLiteral("8000"));
}

TEST_F(FrmNodeTest, AddWithAnEmptyTextOnlyHidesTheButton)
{
    // Blanks alone count as empty: no entry is taken, and Apply stays hidden because there is
    // nothing to apply.
    type(QStringLiteral("   "));
    w->cmdNewNode->click();
    EXPECT_FALSE(shown(w->cmdNewNode));
    EXPECT_FALSE(shown(w->cmdApply));
    EXPECT_EQ(dir.list.NodeListCount, 4);
}

TEST_F(FrmNodeTest, DeleteAsksAndCancelChangesNothing)
{
    fillRows(2);
    choose(2);
    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    tp.prompter->answer(MsgAnswer::Cancel);
    w->cmdDelete->click();
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    const ScriptedPrompter::Asked &a = tp.prompter->asked().at(0);
    // The question quotes the list text with its padding, which is why five spaces follow W3LPL.
    EXPECT_EQ(a.text, QStringLiteral("Permanently  Delete W3LPL     AR-Cluster?"));
    EXPECT_EQ(a.buttons, MsgButtons::OKCancel);
    EXPECT_EQ(a.icon, MsgIcon::Exclamation);
    EXPECT_EQ(a.title, QStringLiteral("Delete Node from File"));
    EXPECT_EQ(call(2), QStringLiteral("W3LPL"));
    EXPECT_EQ(rows().count(), 2);
    EXPECT_EQ(get("dxclusters.dat"), builtIn(true) + kList);
    EXPECT_NE(dir.frmNode(), nullptr);
}

TEST_F(FrmNodeTest, DeleteRemovesTheNodeFromTheFileAndLeavesTheTableAlone)
{
    fillRows(2);
    choose(2);
    // An unrelated edit made in this opening is not written by the deletion.
    choose(1);
    w->txtNodeAddress[0]->setText(QStringLiteral("edited.example"));
    choose(2);
    tp.prompter->answer(MsgAnswer::OK);
    w->cmdDelete->click();
    // The deleted entry is blanked in place and the others keep their numbers; the list closes up
    // only at the next load, where the count drops from 4 to 3.
    EXPECT_EQ(call(2), QString());
    EXPECT_FALSE(dir.NodeListDeletePending);
    EXPECT_EQ(rows().count(), 2);
    EXPECT_EQ(rows().row(1).txtNode, QStringLiteral("NODE1"));
    // DL0ABC-2 keeps its old address here, although the entry in memory was edited above.
    EXPECT_EQ(get("dxclusters.dat"), builtIn(true)
                                         + "\"DL0ABC-2\",\"dl0abc.example.org\",\"7300\",\"DX Spider\"\r\n"
                                           "\"K1TTT\",\"k1ttt.example\",\"23\",\"\"\r\n");
    // The window goes away after the click has returned, so the event loop must run before it can
    // be reopened.
    ASSERT_TRUE(waitUntil([&] { return dir.frmNode() == nullptr; }));
    dir.showFrmNode();
    EXPECT_EQ(dir.list.NodeListCount, 3);
}

TEST_F(FrmNodeTest, DeleteWithoutAChosenRowDoesNothing)
{
    // Add finds W3LPL by its text, but that is not a choice made in the list, so Delete must not
    // even ask.
    type(QStringLiteral("W3LPL"));
    w->cmdNewNode->click();
    w->cmdDelete->click();
    EXPECT_TRUE(tp.prompter->asked().isEmpty());
}

TEST_F(FrmNodeTest, DontShowBoxAndMenuItemFollowEachOther)
{
    QAction *item = tp->form1().shownodes;
    // The two are opposites: a ticked box means an unticked menu item. The item starts ticked so
    // that ticking the box has something to take away.
    tp->core().setMenuTick(QStringLiteral("shownodes"), true);
    w->Check1->setChecked(true);
    EXPECT_TRUE(dir.DontShowClusterUpdate());
    EXPECT_FALSE(item->isChecked());
    w->Check1->setChecked(false);
    EXPECT_FALSE(dir.DontShowClusterUpdate());
    EXPECT_TRUE(item->isChecked());

    item->trigger(); // ticked: the box gets ticked, the item loses it
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(dir.DontShowClusterUpdate());
    item->trigger();
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(dir.DontShowClusterUpdate());
}

TEST_F(FrmNodeTest, TheHeightIsRememberedForTheNextOpening)
{
    // The height is stored on closing and used by the next opening. The tolerance of 15 twips is
    // one pixel at 96 dpi, as the window can only take whole pixels.
    w->setHeightTwips(6885);
    w->close();
    ASSERT_EQ(dir.frmNode(), nullptr);
    EXPECT_NEAR(dir.NodeListFormHeight, 6885, 15);
    dir.showFrmNode();
    EXPECT_NEAR(dir.frmNode()->heightTwips(), 6885, 15);
    EXPECT_FALSE(dir.frmNode()->Check1->isChecked()); // unticked at every load
}

TEST_F(FrmNodeTest, NodeTelnetMenuLoadsTheListAndShowsTheWindow)
{
    w->close();
    // Replaced while the window is closed, so the new node can only appear if the menu command
    // reads the file again.
    put("dxclusters.dat", "\"N5ZZZ\",\"n5.example\",\"23\",\"CLX\"\r\n");
    tp->nodeLink().TelnetClus_Click();
    ASSERT_NE(dir.frmNode(), nullptr);
    EXPECT_TRUE(dir.frmNode()->isVisible());
    EXPECT_EQ(dir.frmNode()->cboNode->count(), 2);
    EXPECT_EQ(dir.frmNode()->cboNode->itemText(1), QStringLiteral("N5ZZZ     CLX"));
    // The connection table comes up beside the list.
    ASSERT_TRUE(tp->nodeInfoWindowLoaded());
    EXPECT_TRUE(tp->nodeInfoWindow().isVisible());
}

// The program joins the two windows: an applied node appears in the table's
// row at once, its login call is checked against the other rows, and the
// table saves itself shortly after.
TEST_F(FrmNodeTest, AnAppliedNodeShowsInTheConnectionTableAndIsSaved)
{
    // The time scale is shared by the whole process. The destructor puts it back even when an
    // ASSERT leaves the test early; at 0.01 a half-second delay takes about 5 ms.
    struct Scale
    {
        Scale() { VbTimer::setTimeScale(0.01); }
        ~Scale() { VbTimer::setTimeScale(1); }
    } fast;
    ConnectionTable &table = tp->connectionTable();
    fillRows(1);
    // Sets up the clash: row 2 will get W1AW-1, which is free, but row 3 will get W1AW-2 and
    // repeat this row.
    rows().row(1).txtMyCall = QStringLiteral("W1AW-2"); // the call row 3 is given
    table.link(2).lblType = QStringLiteral("DXS");
    frmNodeInfo &info = tp->nodeInfoWindow();
    // Shown before Apply, so the new rows must arrive as updates to an open window and not through
    // its first fill.
    info.showTable();
    ASSERT_FALSE(tp.temp.has(QStringLiteral("kavlo.ini")));

    choose(3); // "K1TTT", no program name
    w->cmdApply->click();
    // The row's widgets are created on demand; the ASSERT stops the test before a null pointer is
    // used.
    ASSERT_TRUE(info.txtNode[2]);
    EXPECT_EQ(info.lblNr[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(info.txtNode[2]->text(), QStringLiteral("K1TTT"));
    EXPECT_EQ(info.txtAddress[2]->text(), QStringLiteral("k1ttt.example"));
    EXPECT_EQ(info.txtPort[2]->text(), QStringLiteral("23"));
    EXPECT_EQ(info.txtMyCall[2]->text(), QStringLiteral("W1AW-1"));
    // A bare call empties the type: the label is back to its hint.
    EXPECT_EQ(table.link(2).lblType, QString());
    EXPECT_EQ(info.lblType[2]->text(), ConnectionTable::kTemplateType);
    EXPECT_FALSE(info.lblType[2]->isEnabled());
    // The login calls are checked as after the table's own edits: the new
    // row can connect, a row that repeats a call cannot.
    EXPECT_FALSE(rows().row(2).duplicateCall);
    EXPECT_TRUE(info.txtConn[2]->isVisibleTo(&info));
    choose(1);
    w->cmdApply->click();
    ASSERT_TRUE(info.txtMyCall[3]);
    EXPECT_EQ(info.txtMyCall[3]->text(), QStringLiteral("W1AW-2"));
    EXPECT_TRUE(rows().row(3).duplicateCall);
    EXPECT_EQ(frmNodeInfo::backColour(info.txtMyCall[3]), ConnectionTable::kRed);
    EXPECT_FALSE(info.txtConn[3]->isVisibleTo(&info));

    ASSERT_TRUE(waitUntil([&] { return tp.temp.get(QStringLiteral("kavlo.ini")).contains("k1ttt.example"); }));
    // The timer runs once per change: after saving it must be off, or the table would go on
    // saving.
    EXPECT_FALSE(table.tmrNode(0).Enabled());
}

TEST_F(FrmNodeTest, ApplyToAFullTableSaysSoInTheTableWindow)
{
    fillRows(ConnectionTable::kMaxRows);
    frmNodeInfo &info = tp->nodeInfoWindow();
    info.showTable();
    choose(1);
    w->cmdApply->click();
    EXPECT_EQ(rows().count(), ConnectionTable::kMaxRows);
    // The limit is written out as 50 here, so a change of kMaxRows has to be checked against this
    // text.
    EXPECT_EQ(info.lblTableStatus->text(), QStringLiteral("The table is full: at most 50 connections can be set up."));
}
