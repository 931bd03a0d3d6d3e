/*
 * Checks how a node's settings report becomes ticks, texts and captions on the settings page, and
 * which commands the program sends back. The plain tests feed single lines to the parsing
 * functions and need no connection. The fixture tests log in to a fake node first, then either
 * push lines through the line chain by hand or let the node answer the program's own questions. A
 * report is a state kept per slot: an opening line starts it, the lines after it are consumed, and
 * a closing line or the node's prompt ends it. Since the log-in asks for a report by itself,
 * answer rules meant for that first report are set before connecting.
 */
#include "nodesettingsfixture.h"
#include "nodesettings/settingslinehome.h"
#include "nodesettings/reportlabels.h"
#include "support/spiderscripts.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "messages/chatgroups.h"
#include "messages/frmchat.h"
#include "messages/nodemessages.h"
#include <QLabel>
#include <QRadioButton>
#include <QAction>
#include <QTabWidget>

namespace {

// One line can drive a settings box, a spot-mode box or both: the beacon line sets box 16 and mode
// 6 together, while the MSK144 line touches mode 5 alone.
TEST(SettingsReportRules, SwitchLines)
{
    const struct
    {
        const char *line;
        QList<int> boxes, modes;
        bool ticked;
    } cases[] = {
        {"   Req Announce: Yes", {5}, {}, true},
        {"  Show ITU Zone: No", {11}, {}, false},
        {"Req Beacon Spot: Yes", {16}, {6}, true},
        {"Req MSK144 Spot: No", {}, {5}, false},
        {"Login Info Req: Yes", {9}, {}, true},
        {"        Req WCY: No", {12}, {}, false},
    };
    for (const auto &c : cases) {
        const auto got = SettingsReports::switchLine(QString::fromLatin1(c.line));
        ASSERT_TRUE(got) << c.line;
        EXPECT_EQ(got->boxes, c.boxes) << c.line;
        EXPECT_EQ(got->modes, c.modes) << c.line;
        EXPECT_EQ(got->ticked, c.ticked) << c.line;
    }
    // The answer is matched with its capital letter, and "Req Announce" needs its three leading
    // blanks. Lines with other padding therefore have to go through ReportLabels::aligned before
    // they can be recognised here.
    EXPECT_FALSE(SettingsReports::switchLine(u"   Req Announce: yes"));
    EXPECT_FALSE(SettingsReports::switchLine(u"Req Announce: Yes"));
}

// The wording after the dash is not a plain on or off. "Out" and "Active" tick, while "in" and the
// forms of "Inhibit" clear, in either letter case. "Beep/Bell - Off" ticks box 8, so that switch
// is inverted. Labels that contain one another must stay apart: "WX Announcements" goes to box 6
// and "Announcements" to box 5.
TEST(SettingsReportRules, ArClusterSwitchLines)
{
    const struct
    {
        const char *line;
        int box;
        bool ticked;
    } cases[] = {
        {"Login - in", 9, false},
        {"LOGIN - INHIBITED", 9, false},
        {"Login - On", 9, true},
        {"WX Announcements - Out", 6, true},
        {"WX Announcements - Inhibit", 6, false},
        {"Announcements - Out", 5, true},
        {"DX Spots - Inhibited", 0, false},
        {"DX Bottom of Band Spots - Active", 1, true},
        {"Beep/Bell - Off", 8, true},
    };
    for (const auto &c : cases) {
        const auto got = SettingsReports::arcSwitch(QString::fromLatin1(c.line));
        ASSERT_TRUE(got) << c.line;
        EXPECT_EQ(got->box, c.box) << c.line;
        EXPECT_EQ(got->ticked, c.ticked) << c.line;
    }
    EXPECT_FALSE(SettingsReports::arcSwitch(u"Nothing here"));
}

// The row has no labels, so the column decides the box: ON at column 3 gives box 5, at 15 box 8,
// at 20 box 0 and at 35 box 9. The result keeps the column order, not the box order.
TEST(SettingsReportRules, ClxRowsTickOnlyWhatReadsOn)
{
    //                      1234567890123456789012345678901234567
    EXPECT_EQ(SettingsReports::clxTicks(u"  ON          ON   ON             ON"), (QList<int>{5, 8, 0, 9}));
    // OFF and a lower-case "on" both count as not ticked, which leaves only the ON at column 15.
    EXPECT_EQ(SettingsReports::clxTicks(u"  OFF         ON   on"), QList<int>{8});
    // A row cut off in the middle of a column yields no box and must not be read past its end.
    EXPECT_TRUE(SettingsReports::clxTicks(u"  O").isEmpty());
}

using SettingsReportsTest = NodeSettingsFixture;

// Runs a whole report over the real connection and checks both directions: what the page takes
// from the node, and what the program corrects at the node because it wants something else.
TEST_F(SettingsReportsTest, SpiderReportFromTheNodeSetsTheBoxesAndAnswers)
{
    connectNode();
    Settings &s = tp->core().settings;
    s.MyName = QStringLiteral("Hiram");
    s.MyQTH = QStringLiteral("Newington");
    s.ColourSettings = QStringLiteral("12648447");
    setTicks(QStringLiteral("00000000000000000000"));
    node.send("       Callsign: W1AW\r\n"
              "   Req DX Spots: No\r\n"
              "   Req Announce: Yes\r\n"
              "        Req WWV: Yes\r\n"
              "Req FT8   Spots: Yes\r\n"
              "           Name: Hiram\r\n"
              "       Home QTH:\r\n"
              "Required Prompt:  %C de %M %D %T dxspider >\r\n"
              "       Req Echo: Yes\r\n"
              "   Type of User: U\r\n");
    // The flag alone would not do, as it is also false before the report arrives. Box 4 starts
    // blank and is ticked by the WWV line, so both together mean the report was opened, read and
    // closed.
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotStatReplySeen && ns().box(4); }));
    // The commands follow the report's order. DX spots were off, so they are switched on; the node
    // has no QTH, so the stored one is sent; the prompt has one blank before "dxspider" where two
    // are wanted; echo is on and gets switched off. The name agrees with the stored one and causes
    // no command.
    EXPECT_EQ(sent(), (QStringList{"set/dx", "SET/QTH Newington", "set/prompt %C de %M %D %T  dxspider >",
                                   "unset/echo", " "}));
    // Box 0 is ticked although the node reported No, because the program has just answered with
    // "set/dx". Boxes 4 and 5 come straight from the report.
    EXPECT_EQ(ticks(), QStringLiteral("10001100000000000000"));
    EXPECT_TRUE(ns().mode(4));
    EXPECT_EQ(f().txtMyName[0]->text(), QStringLiteral("Hiram"));
    EXPECT_EQ(MainShell::backColour(f().txtMyName[0]), 12648447);
    // The page shows what the node reported, here nothing, even though the stored QTH was sent to
    // it in the same pass.
    EXPECT_TRUE(f().txtMyQTH[0]->text().isEmpty());
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Settings @ GB7DJK"));
    EXPECT_EQ(fore(f().fraSettings), NodeSettings::Black);
    EXPECT_EQ(f().fraUserInfo[0]->title(), QStringLiteral("User Information @ GB7DJK"));
    // The report is over: the next line is left to the rest of the chain.
    EXPECT_FALSE(SettingsLines::StatUser(*tp, QStringLiteral("   Req Announce: No")));
    EXPECT_TRUE(ns().box(5));
}

// The label's width selects the comparison: "Name" padded to 16 characters ignores case, so
// "hiram" equals "Hiram", while the form padded to 14 does not and sends the name again. Trailing
// blanks in the node's value are ignored. A stored grid of "FN31P" or home node of "GB7" causes no
// command against the longer values reported, whereas an empty home node at the node does.
TEST_F(SettingsReportsTest, UserDataIsToldBackOnlyWhereTheNodeDiffers)
{
    connectNode();
    Settings &s = tp->core().settings;
    const struct
    {
        const char *line;
        const char *myName, *myGrid, *myLocation, *homeCluster;
        QStringList told;
    } cases[] = {
        {"Name            : hiram", "Hiram", "", "", "", {}},
        {"Name            : Percy", "Hiram", "", "", "", {"set/name Hiram"}},
        {"Name          : hiram", "Hiram", "", "", "", {"set/name Hiram"}},
        // A name the user never stored is not told.
        {"           Name: Percy", "", "", "", "", {}},
        {"        Locator: FN31PR", "", "FN31P", "", "", {}},
        {"        Locator: FN31PR", "", "FN31PQ", "", "", {"set/qra FN31PQ"}},
        {"        Locator: FN31PQ  ", "", "FN31PQ", "", "", {}},
        {"       Location: 41 N 72 W  ", "", "", "41 N 72 W", "", {}},
        {"       Location: 41 N 73 W", "", "", "41 N 72 W", "", {"set/location 41 N 72 W"}},
        {"      Home Node: GB7DJK", "", "", "", "GB7DJK", {}},
        {"      Home Node:", "", "", "", "GB7DJK", {"set/home GB7DJK"}},
        {"Home node     : GB7XYZ", "", "", "", "GB7DJK", {"set/home GB7DJK"}},
        {"Home node     : GB7XYZ", "", "", "", "GB7", {}},
    };
    for (const auto &c : cases) {
        s.MyName = QString::fromLatin1(c.myName);
        s.MyGrid = QString::fromLatin1(c.myGrid);
        s.MyLocation = QString::fromLatin1(c.myLocation);
        s.HomeCluster = QString::fromLatin1(c.homeCluster);
        // Marks the report as already open, so that a single line can be tested without a
        // "Callsign" line before it.
        nl().slot(1).SlotStatReplySeen = true;
        fromNode(QString::fromLatin1(c.line));
        EXPECT_EQ(sent(), c.told) << c.line;
    }
    // The last two rounds reported GB7XYZ, and the box shows that value, not the stored home node.
    EXPECT_TRUE(f().txtMyHomeNode[0]->text().startsWith(QLatin1String("GB7XYZ")));
}

// Latitude and longitude arrive on separate lines and are joined with one blank, the trailing
// blank of the first being dropped: "41 42 N " and "72 43 W" give "41 42 N 72 43 W". A later
// one-line location replaces the pair and is put in capitals.
TEST_F(SettingsReportsTest, PositionLinesMakeOneLocation)
{
    connectNode();
    nl().slot(1).SlotStatReplySeen = true;
    fromNode(QStringLiteral("       Latitude: 41 42 N "));
    fromNode(QStringLiteral("      Longitude: 72 43 W"));
    EXPECT_EQ(f().txtMyLocation[0]->text(), QStringLiteral("41 42 N 72 43 W"));
    fromNode(QStringLiteral("Geogr. Location : 41n 72w"));
    EXPECT_EQ(f().txtMyLocation[0]->text(), QStringLiteral("41N 72W"));
    EXPECT_TRUE(sent().isEmpty());
}

// The first prompt already has the two blanks the program wants, so there is nothing to correct.
// The second differs completely, but the slot's node type is no longer DX Spider, so it is left
// alone.
TEST_F(SettingsReportsTest, PromptCorrectionOnlyOnSpider)
{
    connectNode();
    nl().slot(1).SlotStatReplySeen = true;
    fromNode(QStringLiteral("Required Prompt: %C de %M %D %T  dxspider >"));
    setType("QVZ");
    fromNode(QStringLiteral("Required Prompt: W1AW de GB7DJK >"));
    EXPECT_TRUE(sent().isEmpty());
}

// The call in the opening line is compared without regard to case or to the slot's suffix, so
// "w1aw" opens a report for W1AW-2. From then on the slot consumes whatever comes, while slot 3
// still passes the same text on until its own opening line arrives.
TEST_F(SettingsReportsTest, AReportOpensOnlyOnItsOwnSlot)
{
    connectNode();
    // Slots 2 and 3 are used directly below, so the list needs at least four entries, counting
    // slot 0.
    ASSERT_GE(nl().Slots.size(), size_t(4));
    nl().slot(2).LoginCall = QStringLiteral("W1AW-2");
    nl().slot(3).LoginCall = QStringLiteral("W1AW-3");
    nl().CurrentSlot = 2;
    EXPECT_TRUE(SettingsLines::StatUser(*tp, QStringLiteral("Callsign        : w1aw")));
    EXPECT_TRUE(nl().slot(2).SlotStatReplySeen);
    EXPECT_TRUE(SettingsLines::StatUser(*tp, QStringLiteral("anything at all")));
    nl().CurrentSlot = 3;
    EXPECT_FALSE(SettingsLines::StatUser(*tp, QStringLiteral("anything at all")));
    // Other calls open nothing.
    EXPECT_FALSE(SettingsLines::StatUser(*tp, QStringLiteral("     Callsign: K1ABC")));
    EXPECT_TRUE(SettingsLines::StatUser(*tp, QStringLiteral("User          : W1AW")));
    EXPECT_TRUE(nl().slot(3).SlotStatReplySeen);
}

TEST_F(SettingsReportsTest, AStationReportWithoutEndLineEndsAtThePrompt)
{
    connectNode();
    setType("DXN");
    nl().slot(1).NodePromptText = QStringLiteral("DxNet>");
    // Text and length are separate fields and must agree: "DxNet>" has 6 characters. The prompt
    // line is recognised although the call and node call stand before that text.
    nl().slot(1).NodePromptLen = 6;
    nl().CurrentSlot = 1;
    EXPECT_TRUE(SettingsLines::StatUser(*tp, QStringLiteral("Callsign        : w1aw")));
    EXPECT_TRUE(SettingsLines::StatUser(*tp, QStringLiteral("QTH           : Newington")));
    EXPECT_EQ(f().txtMyQTH[0]->text(), QStringLiteral("Newington"));
    // The prompt closes the report and goes on to the prompt handlers.
    EXPECT_FALSE(SettingsLines::StatUser(*tp, QStringLiteral("W1AW de GB7DJK DxNet>")));
    EXPECT_FALSE(nl().slot(1).SlotStatReplySeen);
    EXPECT_FALSE(SettingsLines::StatUser(*tp, QStringLiteral("QTH           : Elsewhere")));
}

// With ChatStatPending set, the report serves the chat window: the groups are taken over and the
// user information caption changes, but the settings caption stays at unknown and no corrections
// go to the node.
TEST_F(SettingsReportsTest, ChatWindowsAskEndsWithoutTheBlankLine)
{
    connectNode();
    // The chat window is open: its group options follow the report.
    Chat &chat = tp->nodeMessages().chat();
    chat.showWindow();
    ns().ChatStatPending = true;
    fromNode(QStringLiteral("       Callsign: W1AW"));
    fromNode(QStringLiteral("     Chat Group: CONTEST, DX, "));
    // A line with an empty label continues the one before it, so its groups are added to CONTEST
    // and DX. Nothing is split until the closing line, since more such lines could follow.
    fromNode(QStringLiteral("               : FOO, BAR"));
    EXPECT_EQ(chat.ChatGroupCount, 0) << "the list is read once it has ended";
    fromNode(QStringLiteral("   Type of User: U"));
    const QStringList joined{QStringLiteral("CONTEST"), QStringLiteral("DX"), QStringLiteral("FOO"),
                             QStringLiteral("BAR")};
    // Only the first four entries are compared; the option buttons below show that no further
    // group is offered.
    EXPECT_EQ(chat.ChatGroups.mid(0, 4), joined);
    QStringList options;
    for (int i : chat.window().optChat.indexes())
        options << chat.window().optChat[i]->text();
    EXPECT_EQ(options, joined);
    EXPECT_FALSE(ns().ChatStatPending);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(f().fraUserInfo[0]->title(), QStringLiteral("User Information @ GB7DJK"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Node Settings Unknown"));
}

TEST_F(SettingsReportsTest, SkimmerLinesAndFilterReplies)
{
    connectNode();
    Settings &s = tp->core().settings;
    // isVisible() is true only when the parents are visible too, so the settings page has to be in
    // front for the later check. The check box is hidden first, so that seeing it again proves the
    // report brought it back.
    f().SSTab1->setCurrentIndex(5);
    f().chkShSkm[0]->hide();
    setTicks(QStringLiteral("00000000000000000000"));
    // Outside a report: the DX Spider filter replies on bottom-of-band spots.
    fromNode(QStringLiteral("spots Filter 4 deleted"));
    // The box shows whether bottom-of-band spots are wanted, while filter 4 rejects them. Deleting
    // the filter therefore ticks box 1, and setting it clears the box.
    EXPECT_TRUE(ns().box(1));
    fromNode(QStringLiteral("W1AW-2 : filter4 reject on 1800/1800"));
    EXPECT_FALSE(ns().box(1));
    fromNode(QStringLiteral("       Callsign: W1AW"));
    fromNode(QStringLiteral("Req SkimmerSpot: Yes"));
    fromNode(QStringLiteral("Want RBN Beacon: Yes"));
    fromNode(QStringLiteral("Req SkimmerDupe: Yes"));
    // The three lines tick boxes 16, 17 and 19. Box 17 belongs to the skimmer spots: it is the one
    // left after the beacon and dupe lines have been answered with No.
    EXPECT_EQ(ticks(), QStringLiteral("00000000000000001101"));
    EXPECT_TRUE(ns().mode(6));
    EXPECT_TRUE(f().chkShSkm[0]->isVisible());
    EXPECT_TRUE(s.ShowSkimmerDupes);
    EXPECT_TRUE(f().ShowSkimmerDupes->isChecked());
    fromNode(QStringLiteral("Req SkimmerDupe: No"));
    fromNode(QStringLiteral("Want RBN Beacon: No"));
    EXPECT_FALSE(s.ShowSkimmerDupes);
    EXPECT_FALSE(f().ShowSkimmerDupes->isChecked());
    EXPECT_EQ(ticks(), QStringLiteral("00000000000000000100"));
}

// The header line opens the table and the row below it is read by column. A row only adds ticks:
// ON at column 20 sets box 0, and box 8 keeps its earlier tick although its column is blank.
TEST_F(SettingsReportsTest, ClxTableTicksUntilThePrompt)
{
    connectNode();
    setType("CLX");
    nl().slot(1).NodePromptText = QStringLiteral("clx >");
    nl().slot(1).NodePromptLen = 5;
    setTicks(QStringLiteral("00000000100000000000"));
    fromNode(QStringLiteral("Ann   Ansi Beep   DX  DXdeDX  Login"));
    fromNode(QStringLiteral("                   ON"));
    EXPECT_EQ(ticks(), QStringLiteral("10000000100000000000"));
    fromNode(QStringLiteral("W1AW de GB7DJK clx >"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Settings @ GB7DJK"));
    EXPECT_FALSE(ns().reports().ClxSettingsPending);
    nl().CurrentSlot = 1;
    // With the prompt the table is closed, so a row that would have ticked a box before is now
    // passed on.
    EXPECT_FALSE(SettingsLines::ClxSettings(*tp, QStringLiteral("  ON")));
}

// Switch lines count only after the "Current switch settings" heading; the same kind of line
// before it is passed on. "DX Spotter QTH - Out" ticks box 2, in line with the rule that "Out"
// means on.
TEST_F(SettingsReportsTest, ArClusterReportSetsTheBoxesAndTheDisplayFormat)
{
    connectNode();
    setType("ARC");
    nl().slot(1).NodePromptText = QStringLiteral("arc >");
    nl().slot(1).NodePromptLen = 5;
    setTicks(QStringLiteral("00000000000000000000"));
    nl().CurrentSlot = 1;
    EXPECT_FALSE(SettingsLines::Settings(*tp, QStringLiteral("Login - in")));
    fromNode(QStringLiteral("Current switch settings for W1AW-2"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Getting Settings"));
    fromNode(QStringLiteral("DX Spots - On"));
    fromNode(QStringLiteral("DX Spotter QTH - Out"));
    fromNode(QStringLiteral("Login - Inhibited"));
    fromNode(QStringLiteral("Talk - On"));
    EXPECT_EQ(ticks(), QStringLiteral("10100001000000000000"));
    // The report reaches beyond the settings page: the ar17 window has to exist by now, and its
    // box 7 has to be ticked.
    frmAR17 *w = tp->displayWindows().ar17();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chkAR17[7]->isChecked());
    fromNode(QStringLiteral("W1AW de GB7DJK arc >"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Settings @ GB7DJK"));
    EXPECT_FALSE(ns().reports().ArcSettingsPending);
}

// The question sent is "SH/SETTINGS" for all three types, even for DX Spider, whose log-in asks
// with "stat/user". Because sent() empties the node's list, a round sees only its own question.
TEST_F(SettingsReportsTest, LoginAnnouncementsReAskOnAnyNode)
{
    connectNode();
    for (const char *type : {"DXS", "ARC", "CLX"}) {
        setType(type);
        fromNode(QStringLiteral("Login announcements are now on"));
        EXPECT_EQ(sent(), QStringList{"SH/SETTINGS"}) << type;
    }
}

}

namespace {

// After a DX Spider login the program asks "stat/user" by itself; the
// report that answers fills the boxes without a button press.
TEST_F(SettingsReportsTest, TheLoginsOwnAskIsReadLikeAButtons)
{
    node.whenLineIs(QStringLiteral("stat/user"), "       Callsign: W1AW\r\n"
                                                 "   Req Announce: Yes\r\n"
                                                 "       Req Talk: Yes\r\n"
                                                 "   Type of User: U\r\n");
    // The report below has no line for bottom-of-band spots. Clearing box 1 first means that a
    // tick found later was set by the program itself.
    ns().setBox(1, false);
    connectNode();
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title().startsWith(QLatin1String("Settings @ ")); }));
    EXPECT_TRUE(ns().box(1)); // ticked before the ask
    EXPECT_TRUE(ns().box(5));
    EXPECT_TRUE(ns().box(7));
    EXPECT_TRUE(f().fraUserInfo[0]->title().startsWith(QLatin1String("User Information @ ")));
}

// DX Spider pads its report labels to the longest label of the reply, so
// the padding differs from reply to reply; "Tell Cluster" re-asks and the
// reply must still land in the page.
TEST_F(SettingsReportsTest, TellClusterReadsAReportAlignedToItsLongestLabel)
{
    // The longest labels here have 12 characters, so "Callsign" gets 4 blanks in front. The added
    // "Req Beacon Spot" has 15, which widens that to 7.
    const QList<std::pair<QString, QString>> narrow = {
        {"Callsign", "W1AW"},    {"Name", "Hiram"},        {"Home QTH", "Newington"},
        {"Location", "41 43 N 72 43 W"}, {"Locator", "FN31PR"}, {"Req DX Spots", "Yes"},
        {"Req Announce", "Yes"}, {"Req Talk", "Yes"},      {"Req WWV", "No"},
        {"Type of User", "U"}};
    auto wide = narrow;
    wide.insert(5, {QStringLiteral("Req Beacon Spot"), QStringLiteral("Yes")});
    for (const auto &fields : {narrow, wide}) {
        SCOPED_TRACE(fields.size());
        // A fresh program and node per round, so that nothing read from the narrow report can make
        // the wide one pass.
        TestProgram t;
        FakeNode n;
        Settings &s = t->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        s.MyName = QStringLiteral("Hiram");
        s.MyQTH = QStringLiteral("Newington");
        t->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        t->nodeSettings().SetupModeChecks();
        t->form1().show();
        n.setBanner(kSpiderBanner);
        n.whenLineIs(QStringLiteral("W1AW-2"), kSpiderLogin);
        n.whenLineIs(QStringLiteral("stat/user"), SpiderScripts::statUser(fields));
        pointRowAtFakeNode(t->nodeRows(), 1, n);
        t->nodeLink().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return t->nodeLink().slot(1).SlotLoggedIn; }));
        ASSERT_TRUE(n.waitForLine(QStringLiteral("stat/user")));
        NodeSettings &set = t->nodeSettings();
        Form1 &form = t->form1();
        ASSERT_TRUE(waitUntil([&] { return form.fraSettings->title().startsWith(QLatin1String("Settings @ ")); }));
        // Boxes and texts were already filled by the report that followed the log-in. Emptying
        // them makes the checks below depend on the second report.
        for (int i = 0; i < 20; ++i)
            set.setBox(i, false);
        for (QLineEdit *box : {form.txtMyName[0], form.txtMyQTH[0], form.txtMyLocation[0], form.txtMyQRA[0]})
            box->clear();
        // Must come before the click, otherwise waitForLine would be satisfied by the "stat/user"
        // of the log-in.
        n.clearReceived();
        form.cmdSettingsTell[3]->click();
        ASSERT_TRUE(n.waitForLine(QStringLiteral("stat/user")));
        ASSERT_TRUE(waitUntil([&] { return form.fraSettings->title().startsWith(QLatin1String("Settings @ ")); }));
        EXPECT_EQ(MainShell::foreColour(form.fraSettings), NodeSettings::Black);
        EXPECT_EQ(MainShell::foreColour(form.fraUserInfo[0]), NodeSettings::Black);
        EXPECT_TRUE(set.box(0));
        EXPECT_TRUE(set.box(5));
        EXPECT_TRUE(set.box(7));
        EXPECT_FALSE(set.box(4));
        // Only the wide list, with 11 fields against 10, contains the beacon line that ticks box
        // 16.
        EXPECT_EQ(set.box(16), fields.size() > narrow.size());
        EXPECT_EQ(form.txtMyName[0]->text(), QStringLiteral("Hiram"));
        EXPECT_EQ(form.txtMyQTH[0]->text(), QStringLiteral("Newington"));
        EXPECT_EQ(form.txtMyLocation[0]->text(), QStringLiteral("41 43 N 72 43 W"));
        EXPECT_EQ(form.txtMyQRA[0]->text(), QStringLiteral("FN31PR"));
    }
}

// A node without the US database refuses "set/usstate"; the user sees the
// node's words in the page's caption, also once the re-asked report is in.
TEST_F(SettingsReportsTest, ARefusedSettingShowsTheNodesAnswerInTheCaption)
{
    const QByteArray refusal = "Sorry, database FCC USDB doesn't exist here";
    node.whenLineIs(QStringLiteral("Set/usstate"), refusal + "\r\n" + kSpiderPromptLine.toLatin1() + "\r\n");
    node.whenLineIs(QStringLiteral("stat/user"), SpiderScripts::statUser({{"Callsign", "W1AW"},
                                                                          {"Show US State", "No"},
                                                                          {"Type of User", "U"}}));
    connectNode();
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title().startsWith(QLatin1String("Settings @ ")); }));
    // Box 2 stands for the US state. Ticking it against a node that reports No makes the tell send
    // "Set/usstate", which the rule above refuses.
    setTicks(QStringLiteral("00100000000000000000"));
    f().cmdSettingsTell[3]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("Set/usstate")));
    // The refusal arrives before the report that the tell asks for again, so the program has to
    // carry it over to the caption written when that report ends.
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title().startsWith(QLatin1String("Settings @ ")); }));
    EXPECT_EQ(f().fraSettings->title(),
              QStringLiteral("Settings @ GB7DJK - node refused: ") + QString::fromLatin1(refusal));
    EXPECT_EQ(fore(f().fraSettings), NodeSettings::Red);
    EXPECT_TRUE(nl().monitor.text().contains(QString::fromLatin1(refusal)));
    EXPECT_FALSE(ns().box(2)); // what the node holds
    // The next tell without a refusal clears it.
    node.clearRules();
    node.whenLineIs(QStringLiteral("stat/user"), SpiderScripts::statUser({{"Callsign", "W1AW"},
                                                                          {"Type of User", "U"}}));
    setTicks(QStringLiteral("00000000000000000000"));
    f().cmdSettingsTell[3]->click();
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title() == QStringLiteral("Settings @ GB7DJK"); }));
    EXPECT_EQ(fore(f().fraSettings), NodeSettings::Black);
}

// DX Spider sometimes sends its report without the "Type of User:" line: the
// prompt ends it, and what the node sends next reaches its handlers.
TEST_F(SettingsReportsTest, AReportWithoutItsLastLineEndsAtThePrompt)
{
    QByteArray report = SpiderScripts::statUser({{"Callsign", "W1AW"}, {"Home QTH", "Newington"}, {"Req WWV", "No"}});
    report += kSpiderPromptLine.toLatin1();
    report += "\r\n";
    node.whenLineIs(QStringLiteral("stat/user"), report);
    connectNode();
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title().startsWith(QLatin1String("Settings @ ")); }))
        << f().fraSettings->title().toStdString();
    EXPECT_EQ(f().txtMyQTH[0]->text(), QStringLiteral("Newington"));
    EXPECT_EQ(fore(f().fraUserInfo[0]), NodeSettings::Black);
    EXPECT_FALSE(nl().slot(1).SlotStatReplySeen);
    // The node drops this session for another one of the same call: the
    // program hears it and does not come back by itself.
    node.send(SpiderScripts::reconnectedElsewhere(QStringLiteral("W1AW-2"), QStringLiteral("127.0.0.1")));
    // The node's message has to go out before the connection closes: it is what tells the program
    // that this loss should not lead to a reconnect.
    node.closeClient();
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotConnected; }));
    EXPECT_TRUE(nl().rowLink(1).lblStatus.contains(QLatin1String("not reconnecting")))
        << nl().rowLink(1).lblStatus.toStdString();
}

// A DX Spider report that says nothing of the grid and WCY switches: after
// "Ask Cluster" the two boxes show that the node's state is not known, and
// "Tell Cluster" leaves them alone at the node until the user sets them.
TEST_F(SettingsReportsTest, BoxesTheReportLeavesOutAreUnknownAndNotTold)
{
    node.whenLineIs(QStringLiteral("stat/user"),
                    SpiderScripts::statUser({{"Callsign", "W1AW"}, {"Req DX Spots", "Yes"}, {"Req Announce", "Yes"},
                                             {"Req WWV", "No"}, {"Req Talk", "Yes"}, {"Type of User", "U"}}));
    connectNode();
    f().cmdSettingsAsk[3]->click();
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title() == QStringLiteral("Settings @ GB7DJK"); }));
    const auto state = [&](int box) { return f().chkSettings[box]->checkState(); };
    // The boxes have three states, and partly ticked means that the node said nothing. Blank is
    // reserved for a reported No, as for WWV.
    EXPECT_EQ(state(3), Qt::PartiallyChecked);  // "Grid"
    EXPECT_EQ(state(12), Qt::PartiallyChecked); // "WCY"
    EXPECT_EQ(state(4), Qt::Unchecked);         // WWV, as reported
    EXPECT_EQ(state(5), Qt::Checked);           // announcements, as reported
    // SCREENSHOT_DIR=<folder> keeps a picture of the settings frame.
    if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty())
        f().fraSettings->grab().save(dir + QStringLiteral("/settings-unknown-boxes.png"));
    // Discards what the ask caused, so that the first tell is judged by its own commands.
    sent();

    const QStringList grid{"Set/dxgrid", "unset/dxgrid"}, wcy{"Set/WCY", "unset/WCY"};
    // Presses the tell button, waits until "sh/filter" has reached the node and returns those of
    // the given commands that were sent. Both the set and the unset form are asked for, since an
    // unknown box may cause neither.
    const auto told = [&](const QStringList &commands) {
        f().cmdSettingsTell[3]->click();
        EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/filter")));
        const QStringList got = sent();
        QStringList out;
        for (const QString &c : commands)
            if (got.contains(c))
                out << c;
        // WWV is blank by the node's own report and must be told every time. This shows that the
        // tell really ran, so an empty result means the boxes were left out.
        EXPECT_TRUE(got.contains(QStringLiteral("set/nowwv"))) << got.join(u'|').toStdString();
        return out;
    };
    EXPECT_EQ(told(grid + wcy), QStringList{});
    // The tell asks for a new report. It has to be finished before the user's click, or it could
    // still change the box afterwards.
    ASSERT_TRUE(waitUntil([&] { return f().fraSettings->title() == QStringLiteral("Settings @ GB7DJK"); }));
    // The user ticks WCY: now it is told.
    f().chkSettings[12]->click();
    // One click leads straight from partly ticked to ticked, without passing through blank.
    EXPECT_EQ(state(12), Qt::Checked);
    // The grid box was not touched and stays unknown, so it is still left out while WCY is told.
    EXPECT_EQ(told(grid + wcy), QStringList{"Set/WCY"});
}

// Known labels are moved so that the colon stands in column 16: "Req DX Spots" has 12 characters
// and gets 3 blanks. For the mode labels the gap lies inside, so "Req CW Spots" becomes "Req CW",
// 4 blanks and "Spots". An empty label gets 15 blanks and so remains a continuation line.
TEST(SettingsReportRules, LabelsAreReadWhateverTheirPadding)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"  Req DX Spots: Yes", "   Req DX Spots: Yes"},
        {"         Name: Test", "           Name: Test"},
        {" Type of User: U", "   Type of User: U"},
        {"Req CW Spots: No", "Req CW    Spots: No"},
        {"  Home QTH:", "       Home QTH:"},
        {"      : MORE, GROUPS", "               : MORE, GROUPS"},
        {"Required Prompt: %C de %M", "Required Prompt: %C de %M"},
        // Other node programs' left-aligned labels, unknown labels and
        // lines without a label stay as they are.
        {"Name          : Hiram", "Name          : Hiram"},
        {"  Favourite: x", "  Favourite: x"},
        {"DX Spots disabled for W1AW", "DX Spots disabled for W1AW"},
        {"Time:1234", "Time:1234"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportLabels::aligned(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// The stored bottom-of-band choice shows in box 13 from the start.
TEST(SettingsStartup, BoxThirteenFollowsTheStoredChoice)
{
    for (const bool stored : {true, false}) {
        TestProgram t;
        t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
        t->core().Main();
        t->core().settings.BobToDx = stored;
        t->core().WriteCfg();
        // The choice must be written before the restart, as the second start has only the file to
        // read it from.
        t.restart();
        t->core().Main();
        EXPECT_EQ(t->core().settings.BobToDx, stored);
        // The box is the reverse of the setting: with BobToDx true it is blank, with false it is
        // ticked. Boxes 4 and 0 below keep the same state in both rounds.
        EXPECT_EQ(t->form1().chkSettings[13]->isChecked(), !stored) << stored;
        EXPECT_TRUE(t->form1().chkSettings[4]->isChecked());
        EXPECT_FALSE(t->form1().chkSettings[0]->isChecked());
    }
}

}
