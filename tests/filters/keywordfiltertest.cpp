/*
 * Checks a node's keyword filter at three levels: the commands built from a word list and a mode,
 * the reading of the node's report line, and the two form panels where the user edits the list.
 * The first two levels are table-driven calls with no node. The panel tests log in to a fake node,
 * press buttons by index, and then look at the widgets or at the lines the node received. Both
 * panels hold the same words, but each has its own typed text and mode buttons, so the tests often
 * act on one panel and check the other.
 */
#include "bandmodefixture.h"
#include "nodelink/loginmodule.h"
#include <QLabel>
#include <QGroupBox>

namespace {

using KeywordFilter::Mode;

// The set command is followed by a query, so the node reports back what it now holds. An empty
// word list turns the filter off even in Pass mode. The two OFF forms differ: with words present
// the command keeps a trailing blank, with an empty list it has none.
TEST(KeywordTell, CommandsByListAndMode)
{
    const QStringList words{QStringLiteral("ROTTEN"), QStringLiteral("QRT")};
    const struct
    {
        QStringList words;
        Mode mode;
        QStringList sent;
    } cases[] = {
        {words, Mode::Pass, {"SET/FILTER KEYWORD/PASS ROTTEN,QRT", "SH/FILTER KEYWORD"}},
        {words, Mode::Reject, {"SET/FILTER KEYWORD/REJ ROTTEN,QRT", "SH/FILTER KEYWORD"}},
        {words, Mode::Off, {"SET/FILTER KEYWORD/OFF ", "SH/FILTER KEYWORD"}},
        {{}, Mode::Pass, {"SET/FILTER KEYWORD/OFF", "SH/FILTER KEYWORD"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeywordFilter::tellCommands(c.words, c.mode), c.sent) << int(c.mode);
}

// A line is claimed only for type QVZ and with exact case and spacing: a small "k" or a doubled
// blank leaves it unclaimed. "set sideways" is claimed all the same, but yields no mode, status or
// words.
TEST(KeywordReport, FormsOfTheReport)
{
    const struct
    {
        const char *type, *line;
        bool claimed;
        std::optional<Mode> mode;
        const char *status;
        // No value means the report says nothing about the words, as with OFF; an empty list means
        // it named none. A caller can thus keep its list in the first case and empty it in the
        // second.
        std::optional<QStringList> words;
    } cases[] = {
        {"QVZ", "Keyword Filter set to Pass: ROTTEN,QRT,DXPED", true, Mode::Pass, "Pass 3 words",
         QStringList{"ROTTEN", "QRT", "DXPED"}},
        {"QVZ", "Keyword Filter set to Reject: QRT", true, Mode::Reject, "Reject 1 word", QStringList{"QRT"}},
        {"QVZ", "Keyword Filter set to Pass: ", true, Mode::Pass, "Pass 0 words", QStringList{}},
        {"QVZ", "Keyword Filter set OFF", true, Mode::Off, "OFF", std::nullopt},
        {"QVZ", "Keyword Filter set sideways", true, std::nullopt, "", std::nullopt},
        {"ARC", "Keyword Filter set to Pass: QRT", false, std::nullopt, "", std::nullopt},
        {"QVZ", "keyword Filter set to Pass: QRT", false, std::nullopt, "", std::nullopt},
        {"QVZ", "Keyword Filter  set to Pass: QRT", false, std::nullopt, "", std::nullopt},
    };
    for (const auto &c : cases) {
        const KeywordFilter::Report r = KeywordFilter::read(QString::fromLatin1(c.type), QString::fromLatin1(c.line));
        EXPECT_EQ(r.claimed, c.claimed) << c.line;
        EXPECT_EQ(r.mode, c.mode) << c.line;
        EXPECT_EQ(r.status, QString::fromLatin1(c.status)) << c.line;
        EXPECT_EQ(r.words, c.words) << c.line;
    }
}

struct KeywordPanelsTest : BandModeFixture
{
    // Panel p counts from 0 here, while the test names and remarks speak of panels 1 and 2.
    QComboBox *list(int p) { return keys().cboReject[p]; }
    QStringList items(int p)
    {
        QStringList out;
        for (int i = 0; i < list(p)->count(); ++i)
            out << list(p)->itemText(i);
        return out;
    }
    // Changes the edit field only; the word enters the list when an "Add" button is clicked.
    void type(int p, const QString &text) { list(p)->setEditText(text); }
    // Label 14 carries the first panel's status and label 19 the second's.
    QString status(int label) { return f().lblTech[label]->text(); }
};

// Button 3 adds from the first panel and button 6 from the second. A new word is stored in
// capitals in both lists, which is why "dxped" and a later "DXPED" count as the same entry.
TEST_F(KeywordPanelsTest, AddListsAWordOnceInBothPanels)
{
    connectNode(kCorvane);
    type(0, QStringLiteral("dxped"));
    keys().cmdTell[3]->click();
    EXPECT_EQ(items(0), QStringList{QStringLiteral("DXPED")});
    EXPECT_EQ(items(1), QStringList{QStringLiteral("DXPED")});
    EXPECT_TRUE(list(0)->currentText().isEmpty());
    EXPECT_TRUE(list(1)->currentText().isEmpty());

    // The same word again only clears what was typed; panel 1 leaves panel 2's text.
    type(1, QStringLiteral("other"));
    type(0, QStringLiteral("DXPED"));
    keys().cmdTell[3]->click();
    EXPECT_EQ(items(0), QStringList{QStringLiteral("DXPED")});
    EXPECT_TRUE(list(0)->currentText().isEmpty());
    EXPECT_EQ(list(1)->currentText(), QStringLiteral("other"));

    // Panel 2's "Add" clears the typed text of both panels.
    type(0, QStringLiteral("left"));
    type(1, QStringLiteral("qrt"));
    keys().cmdTell[6]->click();
    // "left" was typed in the other panel, so it is discarded rather than added.
    EXPECT_EQ(items(0), (QStringList{QStringLiteral("DXPED"), QStringLiteral("QRT")}));
    EXPECT_TRUE(list(0)->currentText().isEmpty());
    EXPECT_TRUE(list(1)->currentText().isEmpty());

    // Blanks only: nothing.
    type(0, QStringLiteral("   "));
    keys().cmdTell[3]->click();
    EXPECT_EQ(items(1).size(), 2);
}

TEST_F(KeywordPanelsTest, RemoveTakesTheSelectedEntryFromBothLists)
{
    connectNode(kCorvane);
    for (const char *w : {"ONE", "TWO", "THREE"}) {
        type(0, QString::fromLatin1(w));
        keys().cmdTell[3]->click();
    }
    // Adding leaves no entry selected, so this click has nothing to remove and all three words
    // must stay.
    keys().cmdTell[4]->click(); // nothing selected
    EXPECT_EQ(items(1).size(), 3);
    // Indexes start at 0, so 1 selects TWO. The selection is made in the second panel only, yet
    // the entry has to go from both lists.
    list(1)->setCurrentIndex(1);
    keys().cmdTell[5]->click();
    EXPECT_EQ(items(0), (QStringList{QStringLiteral("ONE"), QStringLiteral("THREE")}));
    EXPECT_EQ(items(1), items(0));
}

TEST_F(KeywordPanelsTest, TellSendsTheListByThePanelsModeAndAsksBack)
{
    connectNode(kCorvane);
    for (const char *w : {"rotten", "qrt"}) {
        type(0, QString::fromLatin1(w));
        keys().cmdTell[3]->click();
    }
    keys().cmdTell[2]->click();
    EXPECT_EQ(receivedLines(2),
              (QStringList{QStringLiteral("SET/FILTER KEYWORD/PASS ROTTEN,QRT"), QStringLiteral("SH/FILTER KEYWORD")}));
    // Without this the first pair of lines would still be there when the second pair is compared.
    node.clearReceived();
    f().Option1[7]->setChecked(true); // panel 2 "Off"; panel 1 still on "Pass"
    keys().cmdTell[7]->click();
    EXPECT_EQ(receivedLines(2), (QStringList{QStringLiteral("SET/FILTER KEYWORD/OFF "), QStringLiteral("SH/FILTER KEYWORD")}));
}

// Asking sends the query in small letters, unlike the one that follows a set command. The status
// reads "N/A" until the report arrives, so an old result is not taken for the new one.
TEST_F(KeywordPanelsTest, AskResetsTheStatusAndTheReportFillsThePanels)
{
    connectNode(kCorvane);
    type(0, QStringLiteral("old"));
    keys().cmdTell[3]->click();
    keys().cmdAsk[2]->click();
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("sh/filter keyword")});
    EXPECT_EQ(status(14), QStringLiteral("N/A"));

    node.send("Keyword Filter set to Reject: ROTTEN,QRT\r\n");
    ASSERT_TRUE(waitUntil([&] { return keys().KeywordFilterSeen; }));
    EXPECT_EQ(status(14), QStringLiteral("Reject 2 words"));
    EXPECT_EQ(status(19), QStringLiteral("Reject 2 words"));
    EXPECT_TRUE(f().Option1[4]->isChecked());
    // The report replaces the list instead of adding to it: OLD, entered above, is gone.
    EXPECT_EQ(items(0), (QStringList{QStringLiteral("ROTTEN"), QStringLiteral("QRT")}));
    EXPECT_EQ(items(1), items(0));
    EXPECT_EQ(f().fraBandTime[2]->title(), QStringLiteral("Keywords @  KAVLO-1"));

    // "OFF" keeps the lists.
    node.send("Keyword Filter set OFF\r\n");
    // KeywordFilterSeen is already true from the first report, so only the changed status shows
    // that this second line was handled.
    ASSERT_TRUE(waitUntil([&] { return status(14) == u"OFF"; }));
    EXPECT_TRUE(f().Option1[6]->isChecked());
    EXPECT_EQ(items(0).size(), 2);
}

TEST_F(KeywordPanelsTest, ButtonsDoNothingWithoutTheShownConnection)
{
    connectNode(kCorvane);
    // The node stays connected on its own slot; only the shown slot moves to one without a
    // connection. This proves that the buttons go by the shown slot, not by whether some node is
    // connected.
    nl().ShownSlot = 2;
    type(0, QStringLiteral("word"));
    keys().cmdTell[3]->click();
    keys().cmdTell[2]->click();
    keys().cmdAsk[0]->click();
    // A line that must not come cannot be waited for, so the test gives a wrongly sent one 200 ms
    // to arrive.
    spinFor(200);
    EXPECT_TRUE(items(0).isEmpty());
    EXPECT_TRUE(node.received().isEmpty());
}

TEST_F(KeywordPanelsTest, PanelsFollowTheNodeProgram)
{
    // On a window wide enough for the panels: they show only where they fit.
    f().resize(1900, 1150);
    f().show();
    ASSERT_TRUE(waitUntil([&] { return f().pageArea().width() > 1800; }));
    connectNode(kCorvane);
    QWidget *filterPage = f().tabPage(3);
    // isVisibleTo asks whether the panel would show if the filter page did, so the answer does not
    // depend on which tab is in front.
    EXPECT_TRUE(f().fraBandTime[1]->isVisibleTo(filterPage));
    EXPECT_TRUE(f().fraBandTime[2]->isVisibleTo(filterPage));
    // Right of "Missed Spots", the second under the first.
    const QRect missed = tp->nodeFilters().bandMode().fraFreq[0]->geometry();
    for (int panel : {1, 2})
        EXPECT_GT(f().fraBandTime[panel]->x(), missed.right()) << panel;
    // QRect's bottom is y + height - 1, so panels that just touch still pass: at y 10 and height
    // 100 the bottom is 109, and the next panel may start at 110.
    EXPECT_GT(f().fraBandTime[2]->y(), f().fraBandTime[1]->geometry().bottom());
    // Each further node's banner brings its program's profile into force.
    FakeNode clx, spider;
    ASSERT_TRUE(logInAnother(2, clx, kClx));
    EXPECT_EQ(tp->loginModule().profiles().ProfileNodeType, QStringLiteral("CLX"));
    // Only Corvane nodes keep a keyword filter; the second panel stays as it
    // was, and takes the first one's place.
    EXPECT_FALSE(f().fraBandTime[1]->isVisibleTo(filterPage));
    EXPECT_TRUE(f().fraBandTime[2]->isVisibleTo(filterPage));
    EXPECT_EQ(f().fraBandTime[2]->y(), f().fraBandTime[1]->y());
    // The DX Spider profile dresses the boxes with its names.
    ASSERT_TRUE(logInAnother(3, spider, kSpider));
    EXPECT_FALSE(f().fraBandTime[2]->isVisibleTo(filterPage));
    EXPECT_EQ(page().boxName(31), QStringLiteral("160m/cw"));
    // Another program after DX Spider keeps the DX Spider names: the CLX
    // node's button, then a page change, bring the CLX profile back.
    nl().optNode(2)->setChecked(true);
    // Setting the index a tab widget already has emits no change signal. From page 3 the test
    // therefore goes to 5, and from any other page to 3, so that a page change really happens.
    f().SSTab1->setCurrentIndex(f().SSTab1->currentIndex() == 3 ? 5 : 3);
    EXPECT_EQ(tp->loginModule().profiles().ProfileNodeType, QStringLiteral("CLX"));
    EXPECT_EQ(page().boxName(31), QStringLiteral("160m/cw"));
}

}
