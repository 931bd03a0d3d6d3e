/*
 * Checks the ten node macros from the text line to the button. The parsing rule is tested by
 * itself; the other tests connect to a test node, let it send its macro list, and look at the text
 * boxes, the run buttons and the commands that come back. What a button does depends on the node
 * type and on whether the list has arrived, so the fixture sets the type to ARC after connecting
 * and individual tests change it.
 */
#include "nodesettingsfixture.h"
#include "nodesettings/settingslinehome.h"
#include "messages/chatgroups.h"
#include "messages/frmchat.h"
#include "messages/nodemessages.h"
#include "ui/twips.h"

namespace {

TEST(NodeMacroRules, MacroLines)
{
    // In the first row column 6 gives 3, and what follows column 14, trimmed, gives "sh/dx 20". A
    // column 6 that is missing or no digit counts as 0. The line must begin with "Macro" exactly,
    // so a small m or a leading space makes it no macro line.
    const struct
    {
        const char *line;
        bool isMacro;
        int number;
        const char *text;
    } cases[] = {
        // The number stands in column 6, the text after column 14.
        {"Macro3 =       sh/dx 20  ", true, 3, "sh/dx 20"},
        {"Macro9 =      x", true, 9, "x"},
        {"Macro0 = ", true, 0, ""},
        {"Macrox =      show/wwv", true, 0, "show/wwv"},
        {"Macro", true, 0, ""},
        {"macro3 =      sh/dx", false, 0, ""},
        {" Macro3 =     sh/dx", false, 0, ""},
    };
    for (const auto &c : cases) {
        const auto m = NodeMacros::parseMacroLine(QString::fromLatin1(c.line));
        // Has to be fatal: the lines below read through m.
        ASSERT_EQ(m.has_value(), c.isMacro) << c.line;
        if (!m)
            continue;
        EXPECT_EQ(m->number, c.number) << c.line;
        EXPECT_EQ(m->text, QString::fromLatin1(c.text)) << c.line;
    }
}

struct NodeMacrosTest : NodeSettingsFixture
{
    void SetUp() override
    {
        NodeSettingsFixture::SetUp();
        connectNode();
        setType("ARC");
        // The run buttons stand in the DX page's bottom row.
        f().SSTab1->setCurrentIndex(5);
    }
    // Adding 0.5 before the cut to int rounds to the nearest twip, so 359.6 reads as 360 and not
    // 359.
    static int leftOf(QWidget *w) { return int(Twips::fromPixelsX(w, w->x()) + 0.5); }
    static int widthOf(QWidget *w) { return int(Twips::fromPixelsX(w, w->width()) + 0.5); }
    // Sends the texts as macros 0, 1, 2 and so on, each from column 15, and waits for the last
    // box. An empty last text equals an empty box before anything has come, so the loaded flag is
    // awaited too. The list must hold at least one text.
    void list(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            node.send(QStringLiteral("Macro%1 =      %2\r\n").arg(i).arg(texts.at(i)).toLatin1());
        ASSERT_TRUE(waitUntil([&] { return f().txtMacro[texts.size() - 1]->text() == texts.last().trimmed()
                                           && ns().macros().NodeMacrosLoaded; }));
    }
};

TEST_F(NodeMacrosTest, TheListPlacesARunButtonPerMacro)
{
    tp->core().settings.ColourSettings = QStringLiteral("65280");
    list({"sh/dx", "", "sh/wwv", "", "", "show/users", "", "", "", ""});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f().cmdMacro[i]->isVisible(), i == 0 || i == 2 || i == 5) << i;
    // Empty macros take no room: the buttons 0, 2 and 5 close up at steps of 360. The last one
    // ends at 720 + 300 = 1020 and the frame at 1095.
    EXPECT_EQ(leftOf(f().cmdMacro[0]), 0);
    EXPECT_EQ(leftOf(f().cmdMacro[2]), 360);
    EXPECT_EQ(leftOf(f().cmdMacro[5]), 720);
    EXPECT_EQ(widthOf(f().cmdMacro[5]), 300);
    EXPECT_EQ(widthOf(f().fraSendMacro), 1095);
    EXPECT_EQ(f().cmdMacro[5]->toolTip(), QStringLiteral("show/users"));
    EXPECT_EQ(f().txtMacro[2]->text(), QStringLiteral("sh/wwv"));
    EXPECT_EQ(MainShell::backColour(f().txtMacro[2]), 65280);
    // The node's texts are no edit of the user's.
    EXPECT_EQ(f().fraMacros->title(), QStringLiteral("Cluster Macros @ GB7DJK"));
    EXPECT_EQ(fore(f().fraMacros), NodeSettings::Black);
    // A text set from outside the macro code counts as the user's edit, and that changes the
    // title.
    f().txtMacro[4]->setText(QStringLiteral("sh/ann"));
    EXPECT_EQ(f().fraMacros->title(), QStringLiteral("Local Macros"));
}

TEST_F(NodeMacrosTest, AMacroTextIsNoMarkupInItsToolTip)
{
    list({"<img src=\"http://x/y.png\"><b>run</b>"});
    const QString tip = f().cmdMacro[0]->toolTip();
    // Qt shows a tool tip that looks like markup as rich text, so the node's text has to be
    // escaped there; the box keeps it raw.
    EXPECT_FALSE(tip.contains(QLatin1String("<img")));
    EXPECT_TRUE(tip.contains(QLatin1String("&lt;img src=&quot;http://x/y.png&quot;&gt;&lt;b&gt;run")));
    EXPECT_EQ(f().txtMacro[0]->text(), QStringLiteral("<img src=\"http://x/y.png\"><b>run</b>"));
}

TEST_F(NodeMacrosTest, OnlyArClusterMacroLinesAreTaken)
{
    for (const char *type : {"DXS", "QVZ"}) {
        setType(type);
        // The line is handed over directly, without the link, so the slot it came from is set by
        // hand.
        nl().CurrentSlot = 1;
        EXPECT_FALSE(SettingsLines::UserMacro(*tp, QStringLiteral("Macro1 =      sh/dx"))) << type;
    }
    EXPECT_FALSE(ns().macros().NodeMacrosLoaded);
    EXPECT_TRUE(f().txtMacro[1]->text().isEmpty());
}

TEST_F(NodeMacrosTest, ButtonZeroAsksUntilTheListHasCome)
{
    f().cmdMacro[0]->click();
    EXPECT_EQ(sent(), QStringList{"SH/MACRO"});
    EXPECT_FALSE(f().fraSendMacro->isVisible());
    list({"sh/dx", "sh/wwv"});
    EXPECT_TRUE(f().fraSendMacro->isVisible());
    f().cmdMacro[0]->click();
    f().cmdMacro[1]->click();
    // Once the list is there button 0 runs macro 0 like the others. sent() returns what went out
    // since its last call, so the earlier SH/MACRO is not in it.
    EXPECT_EQ(sent(), (QStringList{"0", "1"}));
    // Connecting again asks the list afresh.
    ns().macros().connectStarted();
    f().cmdMacro[0]->click();
    EXPECT_EQ(sent(), QStringList{"SH/MACRO"});
}

TEST_F(NodeMacrosTest, RunsGoToTheShownNodeNotTheLastOneHeard)
{
    list({"sh/dx"});
    // Another connection's line was the last one handled.
    nl().CurrentSlot = 2;
    f().cmdMacro[0]->click();
    EXPECT_EQ(sent(), QStringList{"0"});
}

TEST_F(NodeMacrosTest, OnSpiderEveryButtonOpensTheChatWindow)
{
    setType("DXS");
    Chat &chat = tp->nodeMessages().chat();
    ASSERT_FALSE(chat.windowLoaded());
    f().cmdMacro[3]->click();
    ASSERT_TRUE(chat.windowLoaded());
    EXPECT_TRUE(chat.window().isVisible());
    // Hidden but still loaded: the next click has to show the same window again.
    chat.window().hide();
    f().cmdMacro[0]->click();
    EXPECT_TRUE(chat.window().isVisible());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(NodeMacrosTest, AskEmptiesTheBoxesAndTellSendsTheTextsAsStored)
{
    // Filled first, so that the emptying by Ask can be seen.
    f().txtMacro[3]->setText(QStringLiteral("x"));
    f().cmdAskMacro->click();
    EXPECT_EQ(sent(), QStringList{"sh/macro"});
    EXPECT_EQ(f().fraMacros->title(), QStringLiteral("Asking Node GB7DJK"));
    EXPECT_EQ(fore(f().fraMacros), NodeSettings::Red);
    EXPECT_TRUE(f().txtMacro[3]->text().isEmpty());
    EXPECT_FALSE(f().fraSendMacro->isVisible());

    f().cmdSettingsTell[1]->click();
    QStringList all;
    // All ten macros are told to the node, empty ones included, so the index in sent() is the
    // macro number.
    for (int i = 0; i < 10; ++i)
        all << QStringLiteral("set/macro %1=").arg(i);
    EXPECT_EQ(sent(), all);
    EXPECT_EQ(f().fraMacros->title(), QStringLiteral("Updating Cluster"));

    // Whatever the user stored goes to the node unchanged, case and all.
    const QString odd = QStringLiteral("Sh/Dx 5; $(echo hi) \"quoted\" %1 ../x");
    f().txtMacro[7]->setText(odd);
    f().cmdSettingsTell[1]->click();
    // The text holds a "%1", which a further arg() call would replace; it has to come through as
    // typed.
    EXPECT_EQ(sent().at(7), QStringLiteral("set/macro 7=") + odd);
}

TEST_F(NodeMacrosTest, EnterInABoxSendsItsTextUpperCased)
{
    f().txtMacro[2]->setText(QStringLiteral("sh/dx 5"));
    // The signal is emitted directly, so the box needs no focus. A text run this way is
    // upper-cased, unlike one stored with Tell.
    Q_EMIT f().txtMacro[2]->returnPressed();
    EXPECT_EQ(sent(), QStringList{"SH/DX 5"});
}

TEST_F(NodeMacrosTest, NothingWithoutAConnection)
{
    // Slot 0 stands for no connection; both are cleared because SetUp had connected.
    nl().ShownSlot = 0;
    nl().QuerySlot = 0;
    f().cmdAskMacro->click();
    f().cmdMacro[0]->click();
    f().cmdSettingsTell[1]->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(f().fraMacros->title(), QStringLiteral("Cluster Macros Unknown"));
}

}
