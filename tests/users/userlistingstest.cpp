/*
 * Checks the user listings in both directions: a button press has to send the right query, and the
 * node's answer has to end up as the right rows, counts and titles. ReplyMode links the two, since
 * it tells which view is open and so what an incoming line may change; tests that press no button
 * set it themselves. LocalUser keeps the node and user pairs, along with flags that are true while
 * a listing comes in. The last tests need no node: they put pairs in directly and let UserViews
 * draw them and find the call under a click.
 */
#include "messages/nodefixture.h"
#include "ui/twips.h"
#include "users/qstringprint.h"
#include "ui/form1.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/userlistings.h"
#include "users/userstab.h"
#include "users/userviews.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

QStringList rows(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// A row of the ordinary view: 71 blanks with texts written at 0-based places.
QString viewRow(std::initializer_list<std::pair<int, const char *>> cells)
{
    // The node call has places 0 to 10, then come five cells of 12, from 11 to 70. Comparisons
    // include the blanks at the end, so a row of another length fails even if its texts are right.
    QString r(71, QLatin1Char(' '));
    for (const auto &[at, text] : cells)
        r.replace(at, qstrlen(text), QString::fromLatin1(text));
    return r;
}

struct UsersFixture : NodeFixture
{
    NodeUsers &nu() { return tp->nodeUsers(); }
    UsersTab &tab() { return nu().tab(); }
    LocalUser &u() { return nu().local; }
    QListWidget *list() { return tab().lstLocalUsers; }

    // In these tests button 0 leads to ReplyMode 5, button 1 to 4, button 4 to 1 and button 5 to
    // 2.
    void press(int index) { tab().cmdUpdate[index]->click(); }
    // Lines from the node, then waits until `done` holds.
    template <class F>
    void play(const QByteArray &lines, F done)
    {
        // The wait ends as soon as `done` holds, so `done` must still be false when the lines are
        // sent. A condition already met would let the test run ahead of the program.
        node.send(lines);
        ASSERT_TRUE(waitUntil(done)) << lines.constData();
    }
};

const QByteArray kSpiderPrompt = "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n";
// A row with a blank node column carries on the node above it, so K3CCC belongs to GB7DJK.
const QByteArray kSpiderConfig = "Node         Callsigns\r\n"
                                 "GB7DJK       W1ABC        K2XYZ\r\n"
                                 "             K3CCC\r\n"
                                 "GB7XYZ       N1AAA\r\n";

TEST_F(UsersFixture, SpiderLocalsAskTheOwnNodeAndDrawItsUsersFiveToARow)
{
    login(QStringLiteral("DXS"));
    const QString own = nl().slot(1).SlotNodeCall;
    ASSERT_EQ(own, QStringLiteral("GB7DJK"));
    press(0);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config GB7DJK")));
    EXPECT_EQ(nl().ReplyMode, 5);
    EXPECT_EQ(tab().Frame5->title(), QStringLiteral("Updating"));

    play(kSpiderConfig, [&] { return !u().CfgListing && u().NodeUserPairs.size() == 3; });
    // The second node's row ended the listing: only the own node was read.
    EXPECT_EQ(u().NodeUserPairs, (QStringList{"GB7DJK:K2XYZ", "GB7DJK:K3CCC", "GB7DJK:W1ABC"}));
    // The pairs are in sorted order, so K2XYZ comes first although the node sent W1ABC before it.
    EXPECT_EQ(rows(list()), (QStringList{QStringLiteral(" Node      Connected Stations"),
                                         viewRow({{0, "GB7DJK"}, {11, "K2XYZ"}, {23, "K3CCC"}, {35, "W1ABC"}})}));
    EXPECT_EQ(tab().Frame5->title(), QStringLiteral("Local Users = 3     Peak = 3"));
    // The tally takes every listed user once.
    EXPECT_EQ(tab().lstLocalUpdate[1]->count(), 3);
}

TEST_F(UsersFixture, SpiderLogInsAndOutsKeepTheViewCurrent)
{
    login(QStringLiteral("DXS"));
    press(0);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config GB7DJK")));
    play(kSpiderConfig, [&] { return !u().CfgListing && u().NodeUserPairs.size() == 3; });
    // Without this, the next wait could be met by the query already received from the button
    // press.
    node.clearReceived();

    // The first log-in line after the shown slot changed only asks again.
    play("User W1NEW has logged in\r\n", [&] { return u().LastLoginSlot == 1; });
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config GB7DJK")));
    // The old pairs are dropped with the new query, and W1NEW is not added on its own: the fresh
    // listing is to bring the users.
    EXPECT_TRUE(u().NodeUserPairs.isEmpty());
    play(kSpiderConfig, [&] { return !u().CfgListing && u().NodeUserPairs.size() == 3; });

    // The same line again, but LastLoginSlot now matches the slot shown, so this time the user
    // goes straight into the pairs and the row.
    play("User W1NEW has logged in\r\n", [&] { return u().NodeUserPairs.size() == 4; });
    EXPECT_TRUE(u().NodeUserPairs.contains(QStringLiteral("GB7DJK:W1NEW")));
    EXPECT_EQ(rows(list()).value(1), viewRow({{0, "GB7DJK"}, {11, "K2XYZ"}, {23, "K3CCC"}, {35, "W1ABC"}, {47, "W1NEW"}}));
    EXPECT_TRUE(tp->form1().chkSettings[9]->isChecked());
    QListWidget *log = tab().lstLocalUpdate[0];
    // One entry although two log-in lines came in: the first only asked for the listing and was
    // not logged.
    ASSERT_EQ(log->count(), 1);
    EXPECT_TRUE(log->item(0)->text().endsWith(QStringLiteral(" W1NEW"))) << log->item(0)->text().toStdString();
    // Eight characters stand before the five of the call, the last of them the blank checked
    // above.
    EXPECT_EQ(log->item(0)->text().size(), 8 + 5);

    play("User W1NEW has logged out\r\n", [&] { return u().NodeUserPairs.size() == 3; });
    EXPECT_FALSE(u().LocalUserCalls.contains(QStringLiteral("W1NEW")));
    EXPECT_EQ(rows(list()).value(1), viewRow({{0, "GB7DJK"}, {11, "K2XYZ"}, {23, "K3CCC"}, {35, "W1ABC"}}));
    // A log-out is added to the same log, told apart by the dash after the call.
    EXPECT_TRUE(log->item(1)->text().endsWith(QStringLiteral(" W1NEW-")));
    EXPECT_EQ(u().LastLoginUser, QStringLiteral("W1NEW"));
}

TEST_F(UsersFixture, LogInsFromAnotherViewChangeNothing)
{
    login(QStringLiteral("DXS"));
    nl().ReplyMode = 1;
    // The passive header behind it shows that the line has been handled.
    play("User W1NEW has logged in\r\nPassive Connections:\r\n", [&] { return u().PassListing; });
    // Under ReplyMode 1 the line leaves no trace at all: no pair, no log entry and, as the last
    // check shows, not even the slot is noted.
    EXPECT_TRUE(u().NodeUserPairs.isEmpty());
    EXPECT_EQ(tab().lstLocalUpdate[0]->count(), 0);
    EXPECT_EQ(u().LastLoginSlot, 0);
}

TEST_F(UsersFixture, ANodeCallThatIsNoCallNeverGoesBackIntoACommand)
{
    login(QStringLiteral("ARC"));
    // Sets by hand what a finished listing would leave. With LastLoginSlot already at 1, the
    // log-ins below are not taken for the first one after a change of slot.
    nl().ReplyMode = 5;
    u().LastLoginSlot = 1;
    u().NodeUserPairs = QStringList{QStringLiteral("N0ARC:K1ZZZ")};
    u().NodeUserPairCount = 1;
    // A foreign node's log-in with a node "call" made of words: it is noted,
    // but no "show/config" is built from it.
    play("Logging in user on node N0X sh/dx: W1ABC\r\n", [&] { return u().LastLoginUser == "W1ABC"; });
    play("Logging in user on node K9OK: W1DEF\r\n", [&] { return u().LastLoginUser == "W1DEF"; });
    // K9OK has the form of a call, so its query does go out. Its arrival also marks the point at
    // which a query made from the earlier line would have been received, which gives the loop
    // below its meaning.
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config K9OK")));
    for (const QString &l : node.received())
        EXPECT_FALSE(l.contains(QStringLiteral("sh/dx"))) << l.toStdString();
}

TEST_F(UsersFixture, ABurstOfLogInsAsksTheNodeOnce)
{
    login(QStringLiteral("DXS"));
    nl().ReplyMode = 5;
    // Skips the first log-in after a change of slot, which would ask for a whole listing with
    // another command.
    u().LastLoginSlot = 1;
    // Counts lines that equal this command exactly, so other commands that mention the node do not
    // matter.
    auto asked = [&] { return node.received().count(QStringLiteral("sh/c GB7DJK")); };
    play("User W1A has logged in\r\nUser W1B has logged in\r\nUser W1C has logged in\r\n",
         [&] { return u().LastLoginUser == QLatin1String("W1C"); });
    ASSERT_TRUE(waitUntil([&] { return asked() >= 1; }));
    // The program's clock is moved on by five seconds, after which a log-in may ask again. One
    // query for the burst of three and one for W1D make the two expected below.
    tp->clock().advance(5000);
    play("User W1D has logged in\r\n", [&] { return asked() == 2; });
    EXPECT_EQ(asked(), 2);
    // The tally holds the four different calls, so the log-ins that sent no query were still
    // counted.
    EXPECT_EQ(tab().lstLocalUpdate[1]->count(), 4);
}

TEST_F(UsersFixture, ArcSysopListingFillsPortTelnetAndNodeLists)
{
    login(QStringLiteral("ARC"));
    press(1);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/tnc")));
    EXPECT_EQ(nl().ReplyMode, 4);
    // Users with TEL go to lstTelnet[0], the other users to the list of their port, and nodes to
    // lstTelnet[1]. The line with the total closes the listing.
    play("Call       Type    ComID\r\n"
         "W1ABC      User    TEL   44\r\n"
         "K2XYZ      User    AGW   0\r\n"
         "N3QQQ      User    AGW   3\r\n"
         "N4RRR      User    BPQ   x\r\n"
         "N0DXC      Node    TEL\r\n"
         "Total connects - TCPIP: 3\r\n",
         [&] { return tab().lstTelnet[1]->count() == 1; });
    EXPECT_TRUE(nl().slot(0).SysopLogin);
    // A row is the running number in two places, a blank and the call filled up to 11 characters.
    EXPECT_EQ(rows(tab().lstTelnet[0]), QStringList{QStringLiteral(" 1 W1ABC      ")});
    EXPECT_EQ(rows(tab().lstTelnet[1]), QStringList{QStringLiteral(" 1 N0DXC      ")});
    // A letter in place of the port number files the user under port 0.
    EXPECT_EQ(rows(tab().lstLocals[0]), (QStringList{QStringLiteral(" 1 K2XYZ      "), QStringLiteral(" 2 N4RRR      ")}));
    EXPECT_EQ(rows(tab().lstLocals[3]), QStringList{QStringLiteral(" 1 N3QQQ      ")});
    // Where the lists stand on screen, to the pixel.
    const double pixel = Twips::fromPixelsX(tab().lstLocals[0], 1);
    // Widgets stand on whole pixels, so a position given in twips can be off by rounding. The
    // width of one pixel is therefore the tolerance.
    EXPECT_NEAR(UsersTab::twips(tab().lstLocals[0], "twipsLeft"), 100, pixel);
    EXPECT_NEAR(UsersTab::twips(tab().lstLocals[3], "twipsLeft"), 2080, pixel);
    EXPECT_NEAR(UsersTab::twips(tab().Frame3[1], "twipsWidth"), 4100, pixel);
    // Port 1 has no user in this listing, so its list is hidden.
    EXPECT_TRUE(tab().lstLocals[1]->isHidden());
    // K2XYZ, N3QQQ and N4RRR make three. With W1ABC from the telnet list that gives the four local
    // users checked below; the node is counted apart.
    EXPECT_EQ(tab().Frame3[1]->title(), QStringLiteral("BPQ Users = 3"));
    EXPECT_EQ(tab().fraNodes->title(), QStringLiteral("Nodes = 1"));
    EXPECT_TRUE(tab().Frame5->title().startsWith(QStringLiteral("Local Users = 4  Ma")));
    EXPECT_EQ(u().LocalUserCount, 4);
}

TEST_F(UsersFixture, ASysopListingKeepsTheTimeFirstSeen)
{
    login(QStringLiteral("ARC"));
    press(1);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/tnc")));
    const QByteArray listing = "Call       Type    ComID\r\nW1ABC      User    TEL   44\r\nTotal connects - TCPIP: 1\r\n";
    play(listing, [&] { return tab().lstTelnet[0]->count() == 1; });
    const QString first = nu().UserEntries.value(1);
    ASSERT_EQ(first.left(11), QStringLiteral("W1ABC      "));
    // Moves the clock on an hour, so an entry written afresh with the current time would differ
    // from the first one.
    tp->clock().advance(3600 * 1000);
    // lstTelnet[0] holds one row before and after, so its count cannot tell when the second
    // listing has been drawn. This extra row can, because the redraw removes it.
    tab().lstTelnet[1]->addItem(QStringLiteral("redrawn when empty"));
    play(listing, [&] { return tab().lstTelnet[1]->count() == 0; });
    EXPECT_EQ(nu().UserEntries.value(1), first);
}

TEST_F(UsersFixture, ArcWholeConfigurationIsShownAsSentWithCounts)
{
    login(QStringLiteral("ARC"));
    press(4);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config")));
    EXPECT_EQ(nl().ReplyMode, 1);
    play("Cluster Configuration:\r\n"
         "N0ARC-2            W1ABC       K2XYZ\r\n"
         "(K9NODE)        (23 users)\r\n"
         "W1AW-2 de N0ARC 12-Jan-2024 1230Z arc >\r\n",
         [&] { return !u().CfgListing && list()->count() == 2; });
    EXPECT_EQ(rows(list()), (QStringList{"N0ARC-2            W1ABC       K2XYZ", "(K9NODE)        (23 users)"}));
    // Row 0 of an AR-Cluster listing gets its node name but no cells.
    EXPECT_EQ(nu().NodeCells.at(0, 0), QStringLiteral("N0ARC-2"));
    // The cell index takes the column first, then the row: this is column 1 of row 0, and the next
    // check is column 0 of row 1. There the parentheses around the node call are gone, though the
    // list shows them.
    EXPECT_EQ(nu().NodeCells.at(1, 0), QString());
    EXPECT_EQ(nu().NodeCells.at(0, 1), QStringLiteral("K9NODE"));
    // Two nodes and the 23 users given in the second row make 25.
    EXPECT_EQ(tab().Frame5->title(), QStringLiteral("Total = 25    (Nodes = 2, Users = 23)"));
}

TEST_F(UsersFixture, ASysopHeaderWhileTheSysopViewIsOpenStartsNoConfiguration)
{
    login(QStringLiteral("ARC"));
    // The passive header sent behind the configuration header proves that the first line has been
    // dealt with, so CfgListing being false means it was turned down and not still waiting.
    nl().ReplyMode = 4;
    play("Cluster Configuration:\r\nPassive Connections:\r\n", [&] { return u().PassListing; });
    EXPECT_FALSE(u().CfgListing);
}

TEST_F(UsersFixture, NetworkAndPassiveListingsShareTheList)
{
    login(QStringLiteral("DXS"));
    press(5);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/c/n")));
    EXPECT_EQ(nl().ReplyMode, 2);
    // One data row makes three list rows: the header, the row without its trailing blanks, and an
    // empty one after the prompt.
    play("Node         Callsigns\r\nGB7DJK  GB7XYZ   \r\n" + kSpiderPrompt, [&] { return !u().NetListing && list()->count() == 3; });
    EXPECT_TRUE(list()->item(0)->text().startsWith(QStringLiteral("Node         Callsigns    <")));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("GB7DJK  GB7XYZ"));
    EXPECT_EQ(list()->item(2)->text(), QString());
    EXPECT_EQ(tab().Frame5->title(), QStringLiteral("Network"));

    play("Passive Connections:\r\nK1AAA\r\n   |-- K2BBB\r\nK3CCC\r\n" + kSpiderPrompt,
         [&] { return !u().PassListing && list()->count() == 11; });
    const QString why = QStringLiteral("Passives (directly connected nodes that exchange spots but not user lists)");
    // The passive rows go behind the three of the network listing, which mid(3) skips, and eight
    // more make eleven. Of the three calls sent, just K2BBB appears, in the row with its branch;
    // K1AAA and K3CCC are not shown by name.
    EXPECT_EQ(rows(list()).mid(3), (QStringList{"   |", why, "   |", "   |-- K2BBB", "   |", why, "   |", ""}));
}

TEST_F(UsersFixture, AFloodedListingIsBounded)
{
    login(QStringLiteral("ARC"));
    press(4);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config")));
    QByteArray flood = "Cluster Configuration:\r\n";
    // 200 rows over the limit, each with a different user, so the shorter list cannot come from
    // repeated rows being merged.
    for (int i = 0; i < LocalUser::kMaxEntries + 200; ++i)
        flood += "N0ARC-2            W" + QByteArray::number(i) + "\r\n";
    flood += "W1AW-2 de N0ARC 12-Jan-2024 1230Z arc >\r\n";
    // The prompt has to end the listing even though the rows before it no longer fit.
    play(flood, [&] { return !u().CfgListing && list()->count() == LocalUser::kMaxEntries; });
    EXPECT_EQ(list()->count(), LocalUser::kMaxEntries);
}

} // namespace

namespace {

struct ViewFixture : ::testing::Test
{
    TestProgram tp;
    NodeUsers &nu() { return tp->nodeUsers(); }
    QListWidget *list() { return nu().tab().lstLocalUsers; }
    void show(const QStringList &pairs)
    {
        // The ordinary list is drawn under ReplyMode 5, so this must be set before the update is
        // called. Under another mode the list would stay as it was.
        tp->nodeLink().ReplyMode = 5;
        nu().ConfigNodeCalls = QStringList{QStringLiteral("N1")};
        nu().local.NodeUserPairs = pairs;
        nu().views().UpdateLocalsNonSysop();
    }
};

TEST_F(ViewFixture, SixUsersOfOneNodeTakeTwoRowsAndTheClickFindsTheCall)
{
    show({"N1:U1", "N1:U2", "N1:U3", "N1:U4", "N1:U5", "N1:(U6)"});
    // Row 0 is no user row. Six users at five to a row take rows 1 and 2.
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), QString());
    EXPECT_EQ(list()->item(1)->text(),
              viewRow({{0, "N1"}, {11, "U1"}, {23, "U2"}, {35, "U3"}, {47, "U4"}, {59, "U5"}}));
    // The sixth user opens the second row, without the node call, and keeps
    // its parentheses on screen.
    EXPECT_EQ(list()->item(2)->text(), viewRow({{11, "(U6)"}}));
    // A user in parentheses counts like the others.
    EXPECT_EQ(nu().tab().Frame5->title(), QStringLiteral("Local Users = 6     Peak = 6"));

    // The click position is in pixels. Thirty character widths lie in the cell from 23 to 34,
    // which holds U2 in row 1 and nothing in row 2. Rows outside the list, such as -1 and 99, give
    // an empty call as well.
    nu().local.UsersClickX = 30 * UserViews::kFixedsysCharWidth;
    EXPECT_EQ(nu().views().who(1), QStringLiteral("U2"));
    EXPECT_EQ(nu().views().who(2), QString());
    EXPECT_EQ(nu().views().who(-1), QString());
    EXPECT_EQ(nu().views().who(99), QString());
    // In another view the same place in a row need not hold a user, so no call is returned
    // although the list still shows the old rows.
    tp->nodeLink().ReplyMode = 2;
    EXPECT_EQ(nu().views().who(1), QString());
}

TEST_F(ViewFixture, OtherViewsLeaveTheOrdinaryListAlone)
{
    show({"N1:U1"});
    ASSERT_EQ(list()->count(), 2);
    tp->nodeLink().ReplyMode = 1;
    // The pairs change but the view is not the ordinary one, so the row must go on showing U1.
    nu().local.NodeUserPairs = QStringList{QStringLiteral("N1:U9")};
    nu().views().UpdateLocalsNonSysop();
    EXPECT_EQ(list()->item(1)->text(), viewRow({{0, "N1"}, {11, "U1"}}));
    // The sysop update must also hold back here. If it acted under ReplyMode 1, it could hide the
    // list that the open view is using.
    nu().views().UpdateLocalsSysop();
    EXPECT_FALSE(list()->isHidden());
}

} // namespace
