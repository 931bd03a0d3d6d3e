/*
 * These tests check how a node directory is loaded from a list file, merged into memory, written
 * back and shown. A load prefers dxclusters.dat, whose lines have four fields, and falls back to
 * the three-field cluster.dat. The lines are merged behind a built-in entry at index 0, then the
 * file is rewritten from the list and the version box is updated. A bad version or a failed write
 * ends the load before that box changes. The last three tests call NodeList directly, without
 * files or a view, to pin down the size bound, the version parsing and the row layout.
 */
#include "nodedir/nodelist.h"
#include "nodelistfixture.h"
#include <QDir>
#include <QFile>

namespace {

// A public directory as downloaded: version line, nodes of several
// programs, and the lines a reader must pass over.
const QByteArray kFourFieldList =
    "\"VERSION\",\"20.2.15\",\"x\"\r\n"
    "\"DL0ABC-2\",\"dl0abc.example.org\",\"7300\",\"DX Spider\"\r\n"
    "\"KAVLO-1\",\"elsewhere.example\",\"8000\",\"Corvane\"\r\n"  // the built-in entry: ignored
    "\"KAVLO-2\",\"maker.example\",\"23\",\"Corvane\"\r\n"        // a maker's node: skipped
    "\"W3LPL\",\"w3lpl.example.net\",\"7373\",\"AR-Cluster \"\r\n"
    "\"ONLY3\",\"three.example\",\"23\"\r\n"                      // three fields: ignored here
    "\r\n"
    "\"VERSION\",\"vers.example\",\"41\",\"OTHER\"\r\n"            // four fields: a node named VERSION
    "\"\",\"nocall.example\",\"23\",\"CLX\"\r\n"                  // empty call: no entry
    "\"DL0ABC-2\",\"new.example.org\",\"7301\",\"CC Cluster\"\r\n" // the same call again: later wins
    "\"TOO\",\"many\",\"fields\",\"here\",\"x\"\r\n";

} // namespace

TEST_F(NodeListFixture, NoListFileGivesTheBuiltInEntryAndCreatesClusterDat)
{
    dir.loadNodeList();
    EXPECT_EQ(dir.list.NodeListCount, 1);
    EXPECT_EQ(call(0), QStringLiteral("KAVLO-1"));
    EXPECT_EQ(dir.list.entry(0).NodeListAddress, kMakerNodeHost);
    // The element count runs ahead of the number of nodes, so NodeListCount, not entries.size(),
    // tells how many entries are valid.
    EXPECT_EQ(dir.list.entries.size(), 2u); // one spare element
    EXPECT_EQ(dir.NodeListFile, QStringLiteral("\\cluster.dat"));
    EXPECT_FALSE(dir.NodeListFourFields);
    EXPECT_EQ(get("cluster.dat"), builtIn(false));
    EXPECT_FALSE(has("dxclusters.dat"));
    EXPECT_EQ(dir.view.rows, QStringList{QStringLiteral("KAVLO-1   Corvane")});
    EXPECT_EQ(dir.view.txtCluster0, QStringLiteral("0"));
}

TEST_F(NodeListFixture, FourFieldFileIsMergedAndWrittenBackExactly)
{
    put("dxclusters.dat", kFourFieldList);
    dir.loadNodeList();

    EXPECT_EQ(dir.NodeListFile, QStringLiteral("\\dxclusters.dat"));
    EXPECT_TRUE(dir.NodeListFourFields);
    EXPECT_EQ(dir.list.NodeListVersion, 202015);
    // The four are the built-in entry, DL0ABC-2, W3LPL and VERSION. The repeated DL0ABC-2 line
    // changes its existing entry in place, so it keeps index 1 and adds nothing to the count.
    ASSERT_EQ(dir.list.NodeListCount, 4);
    EXPECT_EQ(call(1), QStringLiteral("DL0ABC-2"));
    EXPECT_EQ(dir.list.entry(1).NodeListAddress, QStringLiteral("new.example.org"));
    EXPECT_EQ(dir.list.entry(1).NodeListPort, QStringLiteral("7301"));
    EXPECT_EQ(dir.list.entry(1).NodeListSoftware, QStringLiteral("CC Cluster"));
    EXPECT_EQ(call(2), QStringLiteral("W3LPL"));
    EXPECT_EQ(dir.list.entry(2).NodeListSoftware, QStringLiteral("AR-Cluster ")); // kept as read
    // The field count decides what a VERSION line means: with three fields it carries the version
    // number, with four it is an ordinary node.
    EXPECT_EQ(call(3), QStringLiteral("VERSION"));
    // The file's own KAVLO-1 line names another host and port 8000. Neither may replace the
    // built-in values.
    EXPECT_EQ(dir.list.entry(0).NodeListAddress, kMakerNodeHost);
    EXPECT_EQ(dir.list.entry(0).NodeListPort, QStringLiteral("23"));

    // The rewrite comes from the merged list, not from the old text, so ignored lines and the
    // version line disappear and the built-in entry comes first.
    const QByteArray expected = builtIn(true)
                                + "\"DL0ABC-2\",\"new.example.org\",\"7301\",\"CC Cluster\"\r\n"
                                  "\"W3LPL\",\"w3lpl.example.net\",\"7373\",\"AR-Cluster \"\r\n"
                                  "\"VERSION\",\"vers.example\",\"41\",\"OTHER\"\r\n";
    EXPECT_EQ(get("dxclusters.dat"), expected);
    EXPECT_EQ(dir.view.txtCluster0, QStringLiteral("202015"));
    // The changed entry's row shows the software of the later line.
    EXPECT_EQ(dir.view.rows.value(1), QStringLiteral("DL0ABC-2  CC Cluster"));

    // The rewritten file has no version line: a later load keeps the list
    // and leaves the version as it is.
    dir.list.NodeListVersion = 0;
    dir.loadNodeList();
    // The second load merges into the list already in memory. The three calls from the file are
    // found again and updated, so the count stays at 4 instead of growing to 7.
    EXPECT_EQ(dir.list.NodeListCount, 4);
    EXPECT_EQ(dir.list.NodeListVersion, 0);
    EXPECT_EQ(get("dxclusters.dat"), expected);
}

TEST_F(NodeListFixture, ThreeFieldFileTakesThreeFieldLinesOnly)
{
    // The four-field line must be passed over here, while the line without quotes is accepted and
    // gets its quotes when the file is written back.
    put("cluster.dat",
        "\"VERSION\",\"21.3.4\",\"\"\r\n"
        "\"K1TTT\",\"k1ttt.example\",\"23\"\r\n"
        "\"DL0ABC-2\",\"dl0abc.example.org\",\"7300\",\"DX Spider\"\r\n"
        "K2AAA,k2aaa.example,8000\r\n");
    dir.loadNodeList();
    EXPECT_EQ(dir.list.NodeListVersion, 2134);
    ASSERT_EQ(dir.list.NodeListCount, 3);
    EXPECT_EQ(call(1), QStringLiteral("K1TTT"));
    EXPECT_EQ(call(2), QStringLiteral("K2AAA"));
    // A three-field line has no software, so the field stays empty and the row below is the bare
    // call without padding.
    EXPECT_EQ(dir.list.entry(2).NodeListSoftware, QString());
    EXPECT_EQ(get("cluster.dat"), builtIn(false)
                                      + "\"K1TTT\",\"k1ttt.example\",\"23\"\r\n"
                                        "\"K2AAA\",\"k2aaa.example\",\"8000\"\r\n");
    EXPECT_EQ(dir.view.rows.value(1), QStringLiteral("K1TTT"));
}

TEST_F(NodeListFixture, EmptyDxclustersDatIsDeletedAndClusterDatRead)
{
    // An empty dxclusters.dat must not win over a filled cluster.dat, nor decide the field format.
    put("dxclusters.dat", "");
    put("cluster.dat", "\"K1TTT\",\"k1ttt.example\",\"23\"\r\n");
    dir.loadNodeList();
    EXPECT_FALSE(has("dxclusters.dat"));
    EXPECT_EQ(dir.NodeListFile, QStringLiteral("\\cluster.dat"));
    EXPECT_EQ(dir.list.NodeListCount, 2);
}

TEST_F(NodeListFixture, VersionOnlyFileSetsTheVersionAndLeavesTheBuiltInEntry)
{
    put("dxclusters.dat", "\"VERSION\",\"20.10.3\",\"x\"\r\n");
    dir.loadNodeList();
    EXPECT_EQ(dir.list.NodeListVersion, 20103);
    EXPECT_EQ(dir.list.NodeListCount, 1);
    // Even with no nodes read, the file is rewritten: the version line gives way to the built-in
    // entry.
    EXPECT_EQ(get("dxclusters.dat"), builtIn(true));
}

TEST_F(NodeListFixture, BadVersionStopsTheLoadAndKeepsTheFile)
{
    const QByteArray text = "\"K1TTT\",\"k1ttt.example\",\"23\",\"CLX\"\r\n"
                            "\"VERSION\",\"20.x.1\",\"x\"\r\n"
                            "\"K2AAA\",\"k2aaa.example\",\"23\",\"CLX\"\r\n";
    put("dxclusters.dat", text);
    dir.view.txtCluster0 = QStringLiteral("untouched");
    dir.loadNodeList();
    EXPECT_EQ(dir.list.NodeListCount, 2); // K1TTT, merged before the line
    // Merging stops at the bad line, so K2AAA never reaches the list. Writing the list back at
    // this point would lose that node from the file.
    EXPECT_EQ(get("dxclusters.dat"), text);
    EXPECT_EQ(dir.view.txtCluster0, QStringLiteral("untouched"));
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(errorLog().contains("NewReadNodeData"));
}

TEST_F(NodeListFixture, UnwritableListFileIsLoggedAndTheVersionBoxKept)
{
    put("dxclusters.dat", "\"K1TTT\",\"k1ttt.example\",\"23\",\"CLX\"\r\n");
    // A directory in the way of the temporary file's rename makes the write
    // fail even for a privileged user.
    ASSERT_TRUE(QDir(tp.temp.root()).mkpath(QStringLiteral("cluster.dat/blocked")));
    // The empty file makes the load move on to cluster.dat, which is now a directory with
    // something in it, so the list cannot be written there.
    put("dxclusters.dat", "");
    dir.view.txtCluster0 = QStringLiteral("untouched");
    dir.loadNodeList();
    EXPECT_EQ(dir.list.NodeListCount, 1);
    EXPECT_EQ(dir.view.txtCluster0, QStringLiteral("untouched"));
    EXPECT_TRUE(errorLog().contains("NewReadNodeData"));
}

TEST_F(NodeListFixture, LinesEndingInLfAloneAreReadToo)
{
    put("dxclusters.dat", "\"K1TTT\",\"k1ttt.example\",\"23\",\"CLX\"\n"
                          "\"K2AAA\",\"k2aaa.example\",\"23\",\"DxNet\"\n");
    dir.loadNodeList();
    EXPECT_EQ(dir.list.NodeListCount, 3);
    // Software is the last field on the line, so a line ending that was not fully removed would
    // show up here.
    EXPECT_EQ(dir.list.entry(2).NodeListSoftware, QStringLiteral("DxNet"));
}

TEST_F(NodeListFixture, EntriesThatWouldBreakTheFileAreDropped)
{
    const QByteArray longField(300, 'a');
    // Each of the first three lines has one fault: a control character in the software, a bare
    // carriage return inside the address, and a 300-character address. Only the faulty entry is
    // dropped, and reading goes on to K4CCC. The hex escape ends at the X because that is not a
    // hex digit; a letter from A to F there would become part of the escape.
    put("dxclusters.dat", "\"K1TTT\",\"k1ttt.example\",\"23\",\"CL\x01X\"\r\n"
                          "\"K2AAA\",\"k2aa\ra.example\",\"23\",\"CLX\"\r\n"
                          "\"K3BBB\",\"" + longField + "\",\"23\",\"CLX\"\r\n"
                          "\"K4CCC\",\"k4ccc.example\",\"23\",\"CLX\"\r\n");
    dir.loadNodeList();
    ASSERT_EQ(dir.list.NodeListCount, 2);
    EXPECT_EQ(call(1), QStringLiteral("K4CCC"));
    EXPECT_EQ(get("dxclusters.dat"), builtIn(true) + "\"K4CCC\",\"k4ccc.example\",\"23\",\"CLX\"\r\n");
}

TEST(NodeList, ListSizeIsBounded)
{
    QString text;
    for (int i = 0; i < NodeList::kMaxEntries + 20; ++i)
        text += QStringLiteral("N%1,h,23,CLX\r\n").arg(i);
    NodeList list;
    int dropped = 0;
    EXPECT_EQ(list.merge(text, true, &dropped), NodeList::MergeResult::Done);
    EXPECT_EQ(list.NodeListCount, NodeList::kMaxEntries);
    // Of kMaxEntries + 20 new calls, kMaxEntries - 1 fit behind the built-in entry, which leaves
    // 21 over.
    EXPECT_EQ(dropped, 21); // the built-in entry holds one place
    // A known call still updates its entry at the bound.
    list.merge(QStringLiteral("N5,changed,24,CLX\r\n"), true);
    // N0 sits at index 1, behind the built-in entry, so N5 is at index 6.
    EXPECT_EQ(list.entry(6).NodeListAddress, QStringLiteral("changed"));
}

TEST(NodeList, VersionTexts)
{
    // The dots are dropped and the remaining digits are read as one int, so 20.2.15 gives 202015.
    // The result does not order versions: 21.3.4 gives only 2134. Empty text, letters and a
    // leading space fail, as does 2147483648, one above the largest 32-bit int.
    struct Case
    {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"20.10.3", true, 20103}, {"20.2.15", true, 202015}, {"21.3.4", true, 2134},
        {"20.2.20.2.1", true, 202020201}, {"7", true, 7}, {"", false, 0}, {"20.a.1", false, 0},
        {"21474.83648", false, 0}, {"2147.483647", true, 2147483647}, {" 21", false, 0},
    };
    for (const Case &c : cases) {
        int v = -1;
        EXPECT_EQ(NodeList::versionNumber(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        // The value is compared only on success; what a failed call leaves in v is not part of the
        // contract.
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(NodeList, RowTexts)
{
    // The software is laid over the row from column 10 for its own length, not inserted, and the
    // row ends at 22 characters. With a 15-character call, CLX replaces K, L and M while N and O
    // stay visible behind it. A long program name keeps its first 12 characters, since 10 + 12 =
    // 22.
    struct Case
    {
        const char *call, *software, *row;
    } cases[] = {
        {"KAVLO-1", "Corvane", "KAVLO-1   Corvane"},
        {"K1TTT", "", "K1TTT"},
        {"ABCDEFGHIJKL", "DX Spider", "ABCDEFGHIJDX Spider"},     // 12-character call
        {"ABCDEFGHIJKLMNO", "CLX", "ABCDEFGHIJCLXNO"},            // 15-character call
        {"K1TTT", "A very long program name", "K1TTT     A very long "},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "ABCDEFGHIJKLMNOPQRSTUV"}, // cut at 22
    };
    // The expected text is trimmed because one case is cut just after a space, and the row is
    // returned without trailing blanks.
    for (const Case &c : cases)
        EXPECT_EQ(NodeList::rowText(QString::fromLatin1(c.call), QString::fromLatin1(c.software)),
                  QString::fromLatin1(c.row).trimmed())
            << c.call;
}
