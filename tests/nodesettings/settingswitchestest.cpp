/*
 * Exercises the switches of the node settings form in two ways: the rules as plain functions of
 * button, node type and boxes, then real clicks on a form whose connection is a test node. A click
 * test connects first, picks a node type and a tick pattern, clicks, and compares the lines the
 * node received with the state left on the form. Tick patterns are strings with one character per
 * box, box 0 at the left, and `?` in shown() stands for a box that waits for a report. The tests
 * share the fixture's shown slot and the core settings, so each one sets the values it depends on
 * before clicking.
 */
#include "nodesettingsfixture.h"
#include "core/settings.h"
#include "display/display.h"
#include "filters/bandmodepage.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "platform/richtextpane.h"
#include "spots/spots.h"
#include <QAction>
#include <QTabWidget>

namespace {

using SettingSwitches::askCommands;

// The button number and node type together choose the commands, and an empty list means the click
// has nothing to ask. Comparison is exact, so letter case counts: button 1 asks DXS for SH/FILTER,
// while button 3 asks the same type in lower case and sends stat/user ahead of it.
TEST(SettingSwitchesRules, AskCommandsPerNodeProgram)
{
    const struct
    {
        int button;
        const char *type;
        QStringList commands;
    } cases[] = {
        {0, "QVZ", {"SH/SETTINGS"}},
        {4, "DXS", {"STAT/USER"}},
        // CLX takes the call without its SSID, the others with it.
        {0, "CLX", {"SH/STATION W1AW"}},
        {4, "ARC", {"SH/STATION W1AW-2"}},
        {0, "DXN", {"SH/STATION W1AW-2"}},
        {0, "SKM", {}},
        {3, "DXS", {"stat/user", "sh/filter"}},
        {3, "QVZ", {"sh/settings"}},
        {3, "SKM", {"sh/settings"}},
        {1, "DXS", {"SH/FILTER"}},
        {1, "CLX", {"SH/FILTER DXBM"}},
        {2, "QVZ", {"sh/filter bandtime"}},
        {5, "ARC", {}},
    };
    // Printing button and type on a failure identifies the row, since the loop reports one source
    // position for all of them.
    for (const auto &c : cases)
        EXPECT_EQ(askCommands(c.button, QString::fromLatin1(c.type), QStringLiteral("W1AW-2")), c.commands)
            << c.button << " " << c.type;
}

// The list follows the order of the node's dialect, not the box numbers, and mixed case such as
// Set/WCY is part of what is compared. With all boxes ticked QVZ yields eighteen commands; with
// none ticked WIN yields nine, each in its negative form.
TEST(SettingSwitchesRules, TellCommandsFollowTheBoxesInTheDialectsOrder)
{
    // Value-initialised braces start the boxes at false, which the `none` case below relies on as
    // it stands.
    SettingSwitches::Boxes all{};
    all.fill(true);
    const QStringList corvane = SettingSwitches::tellCommands(QStringLiteral("QVZ"), all);
    EXPECT_EQ(corvane, (QStringList{"set/bob", "set/login", "Set/dxgrid", "Set/dxcq", "set/dxitu", "set/usstate",
                                    "set/res 2", "Set/WCY", "set/selfspots", "set/beaconspot", "set/skimmer",
                                    "set/own", "set/skimmerdupes", "set/wwv", "set/ann", "set/wx", "set/talk",
                                    "set/beep"}));
    SettingSwitches::Boxes none{};
    const QStringList other = SettingSwitches::tellCommands(QStringLiteral("WIN"), none);
    EXPECT_EQ(other, (QStringList{"set/nodx_bob", "set/nodxsqth", "set/nodxscty", "set/nologin", "set/nowwv",
                                  "set/noann", "set/nowx", "set/notalk", "set/nobeep"}));
    // Box 13 is a local choice and box 0 goes first on its own: neither
    // changes the list.
    SettingSwitches::Boxes some = none;
    some[0] = some[13] = true;
    EXPECT_EQ(SettingSwitches::tellCommands(QStringLiteral("WIN"), some), other);
    // Box 0 has its own function because its wording varies with the node type as well as the
    // tick: unticked on DXS gives set/nodx, ticked on CLX gives set/dx_ann.
    EXPECT_EQ(SettingSwitches::dxSpotsCommand(QStringLiteral("DXS"), false), QStringLiteral("set/nodx"));
    EXPECT_EQ(SettingSwitches::dxSpotsCommand(QStringLiteral("CLX"), true), QStringLiteral("set/dx_ann"));
}

// exclusiveWith returns the boxes to untick, not the new state. On DXS the group is 2, 3, 10 and
// 11, so ticking 10 returns 2, 3 and 11. Unticking a member, ticking box 4 outside the group, or
// ticking 10 on QVZ returns an empty list.
TEST(SettingSwitchesRules, SpiderSpotLineFormatsExcludeEachOther)
{
    const struct
    {
        const char *type;
        int box;
        bool ticked;
        QList<int> unticked;
    } cases[] = {
        {"DXS", 10, true, {2, 3, 11}},
        {"DXS", 2, true, {3, 10, 11}},
        {"DXS", 10, false, {}},
        {"DXS", 4, true, {}},
        {"QVZ", 10, true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingSwitches::exclusiveWith(QString::fromLatin1(c.type), c.box, c.ticked), c.unticked)
            << c.type << " " << c.box;
}

using SettingsSwitchesTest = NodeSettingsFixture;

// With no setType call the node counts as DX Spider here. The fifteen lines are the box 0 command,
// one long reject line for the band edges, the remaining switches, and the two questions that read
// the settings back.
TEST_F(SettingsSwitchesTest, TellOnSpiderSendsEverySwitchThenAsksBack)
{
    connectNode();
    setTicks(QStringLiteral("00000000000000000000"));
    f().cmdSettingsTell[3]->click();
    // The list is taken once into a local because sent() hands over what arrived since the
    // previous call; a second call would not return these lines again.
    const QStringList got = sent();
    // The size is asserted, not just expected, because the at() calls below would run off a
    // shorter list.
    ASSERT_EQ(got.size(), 15) << got.join(u'|').toStdString();
    EXPECT_EQ(got.first(), QStringLiteral("set/nodx"));
    EXPECT_TRUE(got.at(1).startsWith(QLatin1String("reject/spots 4 on 1800/1800 or on 3500/3500")));
    EXPECT_TRUE(got.at(1).endsWith(QLatin1String("or on 144000/144000")));
    EXPECT_EQ(got.mid(2, 6), (QStringList{"unset/usstate", "unset/dxgrid", "unset/login", "unset/dxcq",
                                          "unset/dxitu", "unset/WCY"}));
    // Index 12 is the last switch: fifteen lines less the two closing questions leave 0 to 12.
    EXPECT_EQ(got.at(12), QStringLiteral("set/nobeep"));
    EXPECT_EQ(got.mid(13), (QStringList{"stat/user", "sh/filter"}));
    // Until the reports come the boxes wait for them, bottom of band ticked.
    EXPECT_EQ(shown().left(12), QStringLiteral("?1???????0??"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Updating Node"));
    EXPECT_EQ(fore(f().fraSettings), NodeSettings::Red);
}

// Boxes 0 to 3 are ticked, so the first four commands are positive and the other six negative. One
// sh/settings closes the list, where DX Spider needs two questions.
TEST_F(SettingsSwitchesTest, TellOnClxLowerCasesAllButTheFirstAndAsksTheSettings)
{
    connectNode();
    setType("CLX");
    setTicks(QStringLiteral("11110000000000000000"));
    f().cmdSettingsTell[3]->click();
    EXPECT_EQ(sent(), (QStringList{"set/dx_ann", "set/dx_bob", "set/dxsqth", "set/dxscty", "set/nologin",
                                   "set/nowwv", "set/noann", "set/nowx", "set/notalk", "set/nobeep",
                                   "sh/settings"}));
}

TEST_F(SettingsSwitchesTest, TellOnArClusterSendsTenCommandsAndNoReAsk)
{
    connectNode();
    setType("ARC");
    // Boxes 0 and 4 to 8 are ticked, which matches six positive commands: set/dx_ann, then wwv,
    // ann, wx, talk and beep. The set/nologin sent between the two groups therefore belongs to
    // none of boxes 4 to 8, which shows that sending order and box order differ.
    setTicks(QStringLiteral("10001111100000000000"));
    f().cmdSettingsTell[3]->click();
    EXPECT_EQ(sent(), (QStringList{"set/dx_ann", "set/nodx_bob", "set/nodxsqth", "set/nodxscty", "set/nologin",
                                   "set/wwv", "set/ann", "set/wx", "set/talk", "set/beep"}));
    // No question follows the ten commands, so no box is put to waiting and the user's ticks must
    // survive the click unchanged.
    EXPECT_EQ(ticks(), QStringLiteral("10001111100000000000"));
}

// The same click is tried on DX Spider first and must send nothing, then on QVZ. There each of the
// seven modes gets a line, ticked or not: modes 0 and 4 give SET/CW and SET/FT8, the other five
// their NO form.
TEST_F(SettingsSwitchesTest, SpotModesAreToldToCorvaneOnly)
{
    connectNode();
    ns().setMode(0, true);
    ns().setMode(4, true);
    f().cmdSettingsTell[0]->click();
    EXPECT_TRUE(sent().isEmpty());
    setType("QVZ");
    f().cmdSettingsTell[0]->click();
    EXPECT_EQ(sent(), (QStringList{"SET/CW", "SET/NORTTY", "SET/NOPSK", "SET/NOFT4", "SET/FT8", "SET/NOMSK144",
                                   "SET/NOBEACON"}));
    // Telling the modes leaves the caption of the settings frame alone, as that frame belongs to
    // the tick boxes.
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Node Settings Unknown"));
}

// Old values are wiped when the question goes out, so that what stands in the boxes afterwards can
// come only from the answer. Name and mode are filled beforehand to make the wiping visible.
TEST_F(SettingsSwitchesTest, AskUserDataClearsTheBoxesOnceSent)
{
    connectNode();
    f().txtMyName[0]->setText(QStringLiteral("Old"));
    ns().setMode(2, true);
    f().cmdSettingsAsk[0]->click();
    EXPECT_EQ(sent(), QStringList{"STAT/USER"});
    EXPECT_FALSE(ns().mode(2));
    EXPECT_TRUE(f().txtMyName[0]->text().isEmpty());
    EXPECT_EQ(MainShell::backColour(f().txtMyName[0]), NodeSettings::White);
    EXPECT_EQ(f().fraUserInfo[0]->title(), QStringLiteral("Asking Node"));
    EXPECT_EQ(fore(f().fraUserInfo[0]), NodeSettings::Red);

    // Buttons 0 and 4 ask the same question. Here 4 is pressed on CLX and 0 on ARC, which also
    // shows the SSID being dropped for one and kept for the other.
    setType("CLX");
    f().cmdSettingsAsk[4]->click();
    EXPECT_EQ(sent(), QStringList{"SH/STATION W1AW"});
    setType("ARC");
    f().cmdSettingsAsk[0]->click();
    EXPECT_EQ(sent(), QStringList{"SH/STATION W1AW-2"});
}

// SKM has no user data command for button 0. Clearing the boxes regardless would lose their
// contents with no report coming to refill them, so name, mode and caption must all stay.
TEST_F(SettingsSwitchesTest, AskOnSkimmerSendsAndChangesNothing)
{
    connectNode();
    setType("SKM");
    f().txtMyName[0]->setText(QStringLiteral("Kept"));
    ns().setMode(1, true);
    f().cmdSettingsAsk[0]->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(f().txtMyName[0]->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(ns().mode(1));
    EXPECT_EQ(f().fraUserInfo[0]->title(), QStringLiteral("Cluster Information Unknown"));
}

TEST_F(SettingsSwitchesTest, AskSettingsPresetsTheBoxesPerDialect)
{
    connectNode();
    // Boxes 0 to 8 start unticked and 9 to 19 ticked. After the ask, box 1 has become ticked,
    // boxes 0, 2 to 8 and 12 wait, and the rest keep their ticks.
    setTicks(QStringLiteral("00000000011111111111"));
    f().cmdSettingsAsk[3]->click();
    EXPECT_EQ(sent(), (QStringList{"stat/user", "sh/filter"}));
    // The boxes the report answers wait for it; bottom of band ticked.
    EXPECT_EQ(shown(), QStringLiteral("?1???????111?1111111"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Asking Node"));

    setType("QVZ");
    // Starting from all ticked shows which boxes QVZ puts to waiting: 0 to 9, 12 and 17 to 19.
    // Boxes 10, 11 and 13 to 16 keep their ticks.
    setTicks(QStringLiteral("11111111111111111111"));
    f().cmdSettingsAsk[3]->click();
    EXPECT_EQ(sent(), QStringList{"sh/settings"});
    EXPECT_EQ(shown(), QStringLiteral("??????????11?1111???"));
}

TEST_F(SettingsSwitchesTest, BandsTabAsksReachTheFilterPages)
{
    connectNode();
    // The Bands tab holds one of each Ask button, in the frame of its page.
    EXPECT_EQ(f().findChildren<QPushButton *>(QStringLiteral("cmdSettingsAsk(1)")).size(), 1);
    EXPECT_EQ(f().findChildren<QPushButton *>(QStringLiteral("cmdSettingsAsk(2)")).size(), 1);
    BandModePage &page = tp->nodeFilters().bandMode();
    BandRowPages &rows = tp->nodeFilters().bandRows();
    // Widgets on a tab page that is not current are not visible in Qt, so the tab has to be opened
    // before the isVisible check.
    f().SSTab1->setCurrentIndex(3);
    QPushButton *askCluster = f().cmdSettingsAsk[1];
    ASSERT_NE(askCluster, nullptr);
    EXPECT_EQ(askCluster->parentWidget(), page.fraFreq[2]);
    EXPECT_EQ(askCluster->toolTip(), QStringLiteral("Press this button to find your current settings."));
    ASSERT_TRUE(askCluster->isVisible() && askCluster->isEnabled());

    // DX Spider: the bottom-of-band box is ticked before the whole filter
    // listing is asked, and the frame's caption is emptied.
    ns().setBox(1, false);
    askCluster->click();
    EXPECT_TRUE(ns().box(1));
    EXPECT_EQ(sent(), QStringList{QStringLiteral("SH/FILTER")});
    EXPECT_TRUE(page.fraFreq[2]->title().isEmpty());

    setType("ARC");
    askCluster->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("SH/FILTER DXBM")});
    EXPECT_EQ(page.fraFreq[2]->title(), QStringLiteral("Asking Node"));
    EXPECT_EQ(page.statusColour(), 255);

    // Corvane keeps band-time filters: its profile shows that page.
    setType("QVZ");
    // Going to tab 0 and back makes a real page change under the new node type; setting index 3
    // while it is already current would change nothing.
    f().SSTab1->setCurrentIndex(0);
    f().SSTab1->setCurrentIndex(3);
    QPushButton *askTimes = f().cmdSettingsAsk[2];
    ASSERT_NE(askTimes, nullptr);
    EXPECT_EQ(askTimes->parentWidget(), f().fraBandTime[0]);
    ASSERT_TRUE(askTimes->isVisible() && askTimes->isEnabled());
    node.whenLineIs(QStringLiteral("sh/filter bandtime"), "DX Spot BandTime Filter/20  pass  x  y 0800 - 1200\r\n");
    // Two rows get times that differ from the reply. Row 5 is in the reply and must end with the
    // new times, row 9 is not and must stay empty, so leftovers and fresh values can be told
    // apart.
    for (int i : {5, 9}) {
        rows.chkBandTime[i]->setChecked(true);
        rows.txtStartTime[i]->setText(QStringLiteral("0100"));
        rows.txtStopTime[i]->setText(QStringLiteral("0200"));
    }
    askTimes->click();
    // Every row is empty before the reply is read...
    for (int i = 0; i < 15; ++i) {
        EXPECT_FALSE(rows.chkBandTime[i]->isChecked()) << i;
        EXPECT_TRUE(rows.txtStartTime[i]->text().isEmpty()) << i;
        EXPECT_TRUE(rows.txtStopTime[i]->text().isEmpty()) << i;
    }
    // ...so that afterwards only the rows the node named are ticked.
    ASSERT_TRUE(waitUntil([&] { return rows.chkBandTime[5]->isChecked(); }));
    // The reply's band 20 lands in row 5, with 0800 taken from "0800 - 1200" in place of the
    // earlier 0100.
    EXPECT_EQ(rows.txtStartTime[5]->text(), QStringLiteral("0800"));
    EXPECT_FALSE(rows.chkBandTime[9]->isChecked());
    EXPECT_TRUE(rows.txtStartTime[9]->text().isEmpty());
    EXPECT_EQ(sent(), QStringList{QStringLiteral("sh/filter bandtime")});
}

TEST_F(SettingsSwitchesTest, ButtonsDoNothingWithoutAConnectionShown)
{
    connectNode();
    // Slot 0 stands for no connection shown. The link made above is still up, so an empty record
    // proves that the handlers stopped by themselves and not because a send failed.
    nl().ShownSlot = 0;
    setTicks(QStringLiteral("11111111111111111111"));
    for (int i : {0, 1, 2, 3, 4})
        f().cmdSettingsAsk[i]->click();
    for (int i : {0, 1, 3})
        f().cmdSettingsTell[i]->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(ticks(), QStringLiteral("11111111111111111111"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Node Settings Unknown"));
    EXPECT_EQ(f().fraMacros->title(), QStringLiteral("Cluster Macros Unknown"));
}

// Clicks on the boxes change local state and the frame's caption but send nothing; the node hears
// of them through the Tell button, as the caption says.
TEST_F(SettingsSwitchesTest, UsersClicksMarkTheFrameAndKeepTheLocalFlags)
{
    connectNode();
    Settings &s = tp->core().settings;
    setTicks(QStringLiteral("00111111111111111111"));
    // DX Spider: the four spot-line formats exclude each other.
    f().chkSettings[10]->click(); // unticks 10: nothing else changes
    EXPECT_EQ(ticks(), QStringLiteral("00111111110111111111"));
    // Ticking box 10 again clears 2, 3 and 11: 00111111110111111111 becomes 00001111111011111111.
    f().chkSettings[10]->click();
    EXPECT_EQ(ticks(), QStringLiteral("00001111111011111111"));
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Cluster needs updating - \"Tell Cluster\""));
    EXPECT_EQ(fore(f().fraSettings), NodeSettings::Red);

    setType("QVZ");
    // Boxes 2 and 3 are ticked and must stay so next to 10, because QVZ has no exclusive group.
    setTicks(QStringLiteral("00110000000000000000"));
    f().chkSettings[10]->click();
    EXPECT_EQ(ticks(), QStringLiteral("00110000001000000000"));

    // Box 13 is the local bottom-of-band choice.
    s.BobToDx = false;
    // Setting the box from code leaves BobToDx alone, so the first click unticks it. The flag is
    // the inverse of the tick: unticked gives true, ticked gives false.
    ns().setBox(13, true);
    f().chkSettings[13]->click();
    EXPECT_TRUE(s.BobToDx);
    f().chkSettings[13]->click();
    EXPECT_FALSE(s.BobToDx);

    // Any click takes the skimmer-dupes flag and its menu mark from box 19.
    ns().setBox(19, true);
    s.ShowSkimmerDupes = false;
    f().ShowSkimmerDupes->setChecked(false);
    // Box 5 is clicked although box 19 holds the flag, to show that the flag is copied whichever
    // box was clicked.
    f().chkSettings[5]->click();
    EXPECT_TRUE(s.ShowSkimmerDupes);
    EXPECT_TRUE(f().ShowSkimmerDupes->isChecked());
    EXPECT_TRUE(sent().isEmpty());
}

// Reports and presets fill the boxes through setBox, and that must not pass for a user's choice.
// Box 10 is set while 2, 3 and 11 stay ticked, and clearing box 13 leaves BobToDx false where a
// click would have made it true.
TEST_F(SettingsSwitchesTest, BoxesSetByCodeRunNoClickRules)
{
    connectNode();
    setTicks(QStringLiteral("00111111111101111111"));
    ns().setBox(10, true);
    ns().setBox(13, false);
    EXPECT_EQ(ticks(), QStringLiteral("00111111111100111111"));
    EXPECT_FALSE(tp->core().settings.BobToDx);
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Node Settings Unknown"));
}

}

namespace {

// Box 13 decides whether the display offers spots to the band-opening notice.
TEST_F(SettingsSwitchesTest, BottomOfBandChoiceReachesTheDisplay)
{
    connectNode();
    tp->display().SetupBands();
    // A band-edge spot: offered, it becomes a notice in the announcement pane.
    tp->spots().current.SpotFreq = 14000.0;
    tp->spots().current.Spotter = QStringLiteral("K1ABC");
    // The pane is read anew at each call. It keeps its text, so the case without a notice has to
    // run before the case with one.
    auto offered = [&] { return !f().rtbAnnounce->toPlainText().trimmed().isEmpty(); };
    DisplaySpot spot;
    spot.SpotFreq = 14000.0;
    const QString line = QStringLiteral("DX de K1ABC:     14000.0  DL1XYZ       bob                        1234Z");
    // Box and flag are first brought into agreement, ticked with BobToDx false, so that each click
    // below flips both in step.
    ns().setBox(13, true);
    tp->core().settings.BobToDx = false;
    f().chkSettings[13]->click(); // unticked: spots on the band edges stay DX spots
    tp->display().UpdateText5(line, spot);
    EXPECT_FALSE(offered());
    f().chkSettings[13]->click();
    tp->display().UpdateText5(line, spot);
    EXPECT_TRUE(offered());
}

// A send that fails changes neither the frame nor the boxes.
TEST_F(SettingsSwitchesTest, AFailedAskLeavesTheFrameAsItWas)
{
    connectNode();
    // Slot 2 claims to be connected, so the handlers get past their connection check and fail at
    // the send itself, a different path from having no connection shown.
    NodeSlot &other = nl().slot(2);
    other.NodeType = QStringLiteral("QVZ");
    other.SlotConnected = true; // its socket is closed: every send fails
    nl().ShownSlot = 2;
    // Boxes 0 to 9 start ticked. Afterwards 9, 12 and 17 to 19 wait and the others are as they
    // were, including box 1 and the ticks a successful ask would have put to waiting.
    setTicks(QStringLiteral("11111111110000000000"));
    f().cmdSettingsAsk[3]->click();
    f().cmdSettingsTell[3]->click();
    f().cmdSettingsAsk[0]->click();
    EXPECT_EQ(f().fraSettings->title(), QStringLiteral("Node Settings Unknown"));
    EXPECT_EQ(f().fraUserInfo[0]->title(), QStringLiteral("Cluster Information Unknown"));
    // Only the boxes that wait whatever the ask's result: box 9 on a node
    // other than DX Spider, and Corvane's own.
    EXPECT_EQ(shown(), QStringLiteral("111111111?00?0000???"));
    nl().ShownSlot = 1;
    EXPECT_TRUE(sent().isEmpty());
}

}
