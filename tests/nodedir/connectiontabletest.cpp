/*
 * Checks how node records become table rows and how rows become records again, without making a
 * connection. Records go in through LoadNodeCfg or a whole settings file; the tests then read the
 * rows, the duplicate marks and the change signal. Edits go through setField, which checks the
 * calls again and starts a delayed save on tmrNode(0). What was saved is read back from kavlo.ini
 * in the test's own folder.
 */
#include "program/core.h"
#include "nodedir/connectiontable.h"
#include "platform/vbtimer.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds one record: rec(1, "-7", "A") gives "1^1^-7^c^A^a.example^^23^True^3". The leading 1 is
// the same in each record, so the row a record ends up in does not follow from that field.
QString rec(int autoBox, const QString &call, const QString &node, const QString &address = QStringLiteral("a.example"),
            const QString &port = QStringLiteral("23"))
{
    // The second arg call fills %2 to %5 in a single pass, so a percent sign inside one of the
    // texts is not taken for a marker.
    return QStringLiteral("1^%1^%2^c^%3^%4^^%5^True^3\r\n").arg(autoBox).arg(call, node, address, port);
}

class ConnectionTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        // load() passes this call on, and login fields such as "-1" are completed with it, so it
        // must be set before any load.
        core().settings.LoginCall0 = QStringLiteral("W1AW");
    }
    void TearDown() override { VbTimer::setTimeScale(1); }
    Core &core() { return t->core(); }
    ConnectionTable &table() { return t->connectionTable(); }
    void load(const QString &records) { t->nodeRows().LoadNodeCfg(records, core().settings.LoginCall0); }
    // Saves first and then returns the node lines of the file, one for each saved row. The call
    // creates kavlo.ini, so it cannot come before a check that nothing has been written.
    QStringList savedRecords()
    {
        core().WriteCfg();
        QStringList out;
        for (const QString &line : QString::fromLatin1(t.temp.get(QStringLiteral("kavlo.ini"))).split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("\"NodeOut\"")))
                out << line;
        return out;
    }
    TestProgram t;
};

// The settings file's node records reach the table as the program reads
// them: the table checks the calls once the rows are in.
TEST_F(ConnectionTableTest, TheSettingsFileFillsTheTableWhichHearsOfItOnce)
{
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n"
                                             "\"NodeOut\",\"1^0^K1AA-1^^A^a.example^^23^True^3\"\r\n"
                                             "\"NodeOut\",\"2^0^K1AA-1^^B^b.example^^23^True^3\"\r\n");
    // The spy has to be in place before ReadCfg, or the one signal would be missed.
    QSignalSpy shown(&table(), &ConnectionTable::rowsChanged);
    ASSERT_EQ(core().ReadCfg(), Core::CfgResult::Done);
    ASSERT_EQ(table().highestRow(), 2);
    EXPECT_FALSE(table().row(1).duplicateCall);
    EXPECT_TRUE(table().row(2).duplicateCall);
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(ConnectionTableTest, AutoRecordsComeFirstAndTheLoginFieldRuleIsApplied)
{
    QSignalSpy shown(&table(), &ConnectionTable::rowsChanged);
    // Record B alone has its auto box set and moves to row 1; the others keep their order behind
    // it. The login field "-1" becomes W1AW-1, "-0" and an empty field become plain W1AW, and a
    // full call is left as it is.
    load(rec(0, QStringLiteral("-1"), QStringLiteral("A")) + rec(1, QStringLiteral("-0"), QStringLiteral("B"))
         + rec(0, QStringLiteral("K1XX-9"), QStringLiteral("C")) + rec(0, QStringLiteral("N0CALL"), QStringLiteral("D"))
         + rec(0, QString(), QStringLiteral("E")));
    ASSERT_EQ(table().highestRow(), 5);
    const struct
    {
        QString node, call;
    } want[] = {{"B", "W1AW"}, {"A", "W1AW-1"}, {"C", "K1XX-9"}, {"D", "N0CALL"}, {"E", "W1AW"}};
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(table().row(r).txtNode, want[r - 1].node);
        EXPECT_EQ(table().row(r).txtMyCall, want[r - 1].call);
    }
    // A call without "-" is taken whole, so its row is no repeat of the
    // template row; the own call given twice (rows 1 and 5) is.
    EXPECT_FALSE(table().row(4).duplicateCall);
    EXPECT_FALSE(table().row(1).duplicateCall);
    EXPECT_TRUE(table().row(5).duplicateCall);
    // The table hears of the load once, when it is done, not of each row
    // the load adds on the way.
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(ConnectionTableTest, RepeatedCallsAreMarkedOnTheLaterRowUntilChanged)
{
    // Both K1AA-1 records are auto, so their order in the load decides which one becomes the later
    // row and loses its tick.
    load(rec(1, QStringLiteral("K1AA-1"), QStringLiteral("A")) + rec(1, QStringLiteral("K1AA-1"), QStringLiteral("B"))
         + rec(0, QStringLiteral("CALL-0"), QStringLiteral("C")) + rec(0, QStringLiteral("CALL-0"), QStringLiteral("D")));
    EXPECT_FALSE(table().row(1).duplicateCall);
    EXPECT_TRUE(table().row(2).duplicateCall);
    EXPECT_EQ(table().row(2).chkAuto, 0); // unticked with the mark
    EXPECT_FALSE(table().row(4).duplicateCall); // "CALL-0" may repeat

    // Changing row 1 clears the mark on row 2, so an edit has to check the whole table and not
    // just the row edited.
    table().setField(1, ConnectionTable::Field::MyCall, QStringLiteral("K1AA-2"));
    EXPECT_FALSE(table().row(2).duplicateCall);
    table().setField(2, ConnectionTable::Field::MyCall, QStringLiteral("K1AA-2"));
    EXPECT_TRUE(table().row(2).duplicateCall);
    // The result is false here because row 2 repeats row 1's call again.
    EXPECT_FALSE(table().CheckMyCall());
}

TEST_F(ConnectionTableTest, AFreshRowWithoutACallCannotConnectAndIsNeverSaved)
{
    load(rec(1, QStringLiteral("-1"), QStringLiteral("A")));
    ASSERT_TRUE(table().LoadNodeRows(2));
    EXPECT_TRUE(table().row(2).duplicateCall) << "an empty call repeats the template row";
    // The table holds two rows, but the one without a call and node is left out of the file.
    EXPECT_EQ(savedRecords().size(), 1);

    // Filled, it is saved.
    table().setField(2, ConnectionTable::Field::MyCall, QStringLiteral("W1AW-2"));
    table().setField(2, ConnectionTable::Field::Node, QStringLiteral("NEW"));
    table().setField(2, ConnectionTable::Field::Address, QStringLiteral("n.example"));
    EXPECT_FALSE(table().row(2).duplicateCall);
    EXPECT_EQ(savedRecords().size(), 2);
}

TEST_F(ConnectionTableTest, ARecordThatIsNotPlacedLeavesAnUnsavedRow)
{
    // The second record's auto field is 2, neither 0 nor 1. Its row is made and counted, but its
    // contents are not placed, and the empty row must not reach the file.
    load(rec(1, QStringLiteral("-1"), QStringLiteral("A")) + rec(2, QStringLiteral("-2"), QStringLiteral("B")));
    ASSERT_EQ(table().highestRow(), 2);
    EXPECT_TRUE(table().row(2).txtNode.isEmpty());
    EXPECT_EQ(savedRecords().size(), 1);
}

TEST_F(ConnectionTableTest, ACallChangeSavesOnceHalfASecondLater)
{
    load(rec(1, QStringLiteral("-1"), QStringLiteral("A")));
    EXPECT_FALSE(table().tmrNode(0).Enabled()) << "a load does not rewrite the file";
    // No events are handled between these edits, so the save timer cannot fire among them. Four
    // changes leave one pending save, and the file does not exist yet when it is looked for below.
    for (const char *call : {"W", "W1", "W1A", "W1AW-7"})
        table().setField(1, ConnectionTable::Field::MyCall, QString::fromLatin1(call));
    EXPECT_TRUE(table().tmrNode(0).Enabled());
    EXPECT_FALSE(t.temp.has(QStringLiteral("kavlo.ini")));
    // Half a second is about 5 ms at this scale. The timer must then be off, or the file would be
    // written again and again.
    ASSERT_TRUE(waitUntil([&] { return t.temp.has(QStringLiteral("kavlo.ini")); }));
    EXPECT_FALSE(table().tmrNode(0).Enabled());
    // Saving reverses the login rule: W1AW-7 under the own call W1AW goes back to "-7".
    EXPECT_TRUE(QString::fromLatin1(t.temp.get(QStringLiteral("kavlo.ini"))).contains(QStringLiteral("1^1^-7^c^A")));
}

TEST_F(ConnectionTableTest, DeletingEmptiesTheNodeFieldsAndDropsTheRowFromTheFile)
{
    load(rec(1, QStringLiteral("-1"), QStringLiteral("A")) + rec(1, QStringLiteral("-2"), QStringLiteral("B")));
    // The status is set by hand so that there is something for the delete to clear.
    table().link(1).lblStatus = QStringLiteral("Connected");
    table().cmdDel_Click(1);
    const NodeRow &r = table().row(1);
    EXPECT_TRUE(r.txtNode.isEmpty() && r.txtAddress.isEmpty() && r.txtPort.isEmpty() && r.txtComments.isEmpty());
    EXPECT_TRUE(table().link(1).lblStatus.isEmpty());
    // The call and the auto box outlive the delete. The row is left out of the file all the same,
    // since its node fields are empty.
    EXPECT_EQ(r.txtMyCall, QStringLiteral("W1AW-1"));
    EXPECT_EQ(r.chkAuto, 1);
    const QStringList saved = savedRecords();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().contains(QStringLiteral("^B^")));
}

TEST_F(ConnectionTableTest, NodeNamesAreCapitalisedAndLoseTheSkimmerMark)
{
    EXPECT_EQ(ConnectionTable::txtNode_KeyPress(u'k'), QChar(u'K'));
    EXPECT_EQ(ConnectionTable::txtNode_KeyPress(u'1'), QChar(u'1'));
    // A letter outside A to Z, here a small e with an acute accent, passes through without being
    // capitalised.
    EXPECT_EQ(ConnectionTable::txtNode_KeyPress(QChar(0xE9)), QChar(0xE9));
    load(rec(1, QStringLiteral("-1"), QStringLiteral("ABC-#")));
    // The mark goes when the field is left, not while typing, so the handler is called directly.
    table().txtNode_LostFocus(1);
    EXPECT_EQ(table().row(1).txtNode, QStringLiteral("ABC"));
}

TEST_F(ConnectionTableTest, TheTableStopsAtFiftyRowsWithAStatusText)
{
    EXPECT_TRUE(table().LoadNodeRows(ConnectionTable::kMaxRows));
    EXPECT_TRUE(table().TableStatus.isEmpty());
    // A refused row changes nothing but the status text: the result is false and the highest row
    // stays where it was.
    EXPECT_FALSE(table().LoadNodeRows(ConnectionTable::kMaxRows + 1));
    EXPECT_EQ(table().highestRow(), ConnectionTable::kMaxRows);
    EXPECT_TRUE(table().TableStatus.contains(QStringLiteral("50")));
}

}
