/*
 * Follows chat text from the node into the chat window and the window's commands back to the node.
 * A status report fills the list of joined groups, LoadGroups turns that list into option buttons,
 * and selecting one requests the group's history, which is read as a listing until the node's
 * prompt arrives. After that, live lines of the selected group go to the pane, while those of an
 * unselected group colour its button. The parsing and column rules are also tested alone, without
 * a node.
 */
#include "messages/chatgroups.h"
#include "messages/frmchat.h"
#include "messages/messagefixture.h"
#include "nodesettings/nodesettings.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTextBlock>

namespace {

class ChatTest : public MessageFixture
{
protected:
    // The clock stands at 12:00 UTC, which is why live chat lines are expected to begin with
    // 12:00.
    ChatTest() : MessageFixture(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC)) {}
    Chat &chat() { return tp->nodeMessages().chat(); }
    frmChat &win() { return chat().window(); }
    QStringList paneLines() { return nonEmptyLines(win().rtbChat); }
    int lineColour(const QString &part) { return MessageFixture::lineColour(win().rtbChat, part); }
    // Joined groups FOO and BAR, the window open on them.
    void openWithTwoGroups()
    {
        // The groups must be known before LoadGroups runs, since it builds the buttons from them.
        chat().statusReport(QStringLiteral("     Chat Group: foo, bar"));
        chat().showWindow();
        win().LoadGroups();
    }
};

TEST(ChatGroupList, ReadsTheReportText)
{
    // Both accepted headers are 16 characters wide including the colon, so the names start after
    // one more blank. With a two-letter name the line has 19 characters and is too short to count
    // as a list.
    struct Case
    {
        const char *text;
        int count;
        QStringList groups;
    } cases[] = {
        {"     Chat Group: foo, bar, dx", 3, {"FOO", "BAR", "DX"}},
        {"          Group: contest", 1, {"CONTEST"}},
        {"     Chat Group: ab", 0, {}},         // 19 characters: no list
        {"   Chat Group: foo, bar", 0, {}},     // another header
    };
    TestProgram tp;
    for (const Case &c : cases) {
        // The same Chat object serves all cases, so the count of 0 after the contest case also
        // shows that a text without a list clears the earlier count.
        Chat &chat = tp->nodeMessages().chat();
        chat.ChatGroup(QString::fromLatin1(c.text));
        EXPECT_EQ(chat.ChatGroupCount, c.count) << c.text;
        EXPECT_GE(chat.ChatGroups.size(), c.count + 1) << c.text;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(chat.ChatGroups.at(i), c.groups.at(i)) << c.text;
    }
}

TEST(ChatLines, TheSenderColumnIsTwelveWide)
{
    // The colon belongs to the twelve columns. An 11-character sender fills them exactly with its
    // colon, and a longer one gives up the colon first and then its own tail, so the text stays
    // aligned.
    struct Case
    {
        const char *sender, *shown;
    } cases[] = {
        {"K1ABC", "12:00 K1ABC:       hi"},
        {"AB1CDEFGHIJ", "12:00 AB1CDEFGHIJ: hi"},   // 11: keeps its colon
        {"AB1CDEFGHIJK", "12:00 AB1CDEFGHIJK hi"},  // 12: loses it
        {"AB1CDEFGHIJKLM", "12:00 AB1CDEFGHIJK hi"}, // longer: cut
    };
    for (const Case &c : cases) {
        const QString shown = chatLiveShown(QStringLiteral("12:00"), QString::fromLatin1(c.sender), u" hi");
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.sender;
        EXPECT_EQ(shown.indexOf(QStringLiteral(" hi")), 18) << c.sender; // column 19
    }
}

TEST(ChatLines, ListingLinesAreCutAtTheirPlaces)
{
    const auto l = parseChatListingLine(u"12-Jan-26 0815Z de K1ABC -> FOO hello there");
    ASSERT_TRUE(l.has_value());
    // The key is the first seven characters of the line, day and month without the year.
    EXPECT_EQ(l->dateKey, QStringLiteral("12-Jan-"));
    EXPECT_EQ(l->sender, QStringLiteral("K1ABC"));
    EXPECT_EQ(l->group, QStringLiteral("FOO"));
    EXPECT_EQ(l->shown, QStringLiteral("0815Z K1ABC:       hello there"));
    // These lack, in turn, any digit, the arrow before the group, a text after the group, and
    // everything past the date.
    for (const char *bad : {"no digit here at all", "12-Jan-26 0815Z de K1ABC FOO hello",
                            "12-Jan-26 0815Z de K1ABC -> FOO", "12-Jan"})
        EXPECT_FALSE(parseChatListingLine(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST_F(ChatTest, OneGroupLeavesTheWindowAndJoinLeaveInactive)
{
    connectNode();
    chat().statusReport(QStringLiteral("          Group: foo"));
    chat().showWindow();
    EXPECT_FALSE(chat().ChatGroupsShown);
    EXPECT_EQ(win().optChat[0]->text(), QStringLiteral("ALL"));
    win().Text1[0]->setText(QStringLiteral("dx"));
    win().Command1[0]->click();
    // Nothing is expected to arrive, so the test can only give a wrong command time to show up
    // before it looks.
    spinFor(50);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ChatTest, AnUnselectedGroupTurnsRedAndSelectingItAsksForItsHistory)
{
    connectNode();
    openWithTwoGroups();
    ASSERT_TRUE(win().optChat.has(1));
    EXPECT_EQ(win().optChat[0]->text(), QStringLiteral("FOO"));
    EXPECT_EQ(win().optChat[1]->text(), QStringLiteral("BAR"));
    feed({QStringLiteral("BAR de K1ABC: anyone on 6m?")});
    EXPECT_EQ(MainShell::foreColour(win().optChat[1]), 255);
    EXPECT_TRUE(paneLines().isEmpty());
    EXPECT_EQ(sounds.records(), QStringList{QStringLiteral("Chat")});

    // Selecting the group clears its warning colour, starts the listing state and puts the group's
    // name in the leave box, ready to be left.
    win().optChat[1]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/chat BAR")));
    EXPECT_NE(MainShell::foreColour(win().optChat[1]), 255);
    EXPECT_TRUE(chat().ChatListing);
    EXPECT_EQ(win().Text1[1]->text(), QStringLiteral("BAR"));
    EXPECT_TRUE(win().Command1[1]->isVisibleTo(&win()));

    // The history, with a date line per new date, then the prompt ends it.
    feed({QStringLiteral("12-Jan-26 0815Z de K1ABC -> BAR first"),
          QStringLiteral("12-Jan-26 0816Z de G4XYZ -> BAR second"),
          QStringLiteral("13-Jan-26 0900Z de K1ABC -> FOO other group"),
          QStringLiteral("13-Jan-26 0901Z de W1AW -> BAR third"),
          QStringLiteral("W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >")});
    // The FOO line is dropped, as the listing was asked for BAR. The date is written when it
    // changes, so 12-Jan- heads two messages and is not repeated for the second.
    EXPECT_EQ(paneLines(), (QStringList{QStringLiteral("12-Jan-"), QStringLiteral("0815Z K1ABC:       first"),
                                        QStringLiteral("0816Z G4XYZ:       second"), QStringLiteral("13-Jan-"),
                                        QStringLiteral("0901Z W1AW:        third")}));
    EXPECT_EQ(lineColour(QStringLiteral("13-Jan-")), 255);
    // The login is W1AW-2 and the listing says W1AW, so the SSID does not count when own messages
    // are recognised.
    EXPECT_EQ(lineColour(QStringLiteral("third")), 0xFF0000); // the own message
    EXPECT_EQ(lineColour(QStringLiteral("second")), 0);
    EXPECT_FALSE(chat().ChatListing);

    // Live lines of the selected group are shown.
    feed({QStringLiteral("BAR de W1AW-2: my own"), QStringLiteral("BAR de DL1ABC: theirs")});
    EXPECT_TRUE(paneLines().contains(QStringLiteral("12:00 W1AW-2:      my own")));
    EXPECT_EQ(lineColour(QStringLiteral("my own")), 0xFF0000);
    EXPECT_EQ(lineColour(QStringLiteral("theirs")), 0);
}

TEST_F(ChatTest, MalformedListingLinesAreLoggedAndGoOn)
{
    connectNode();
    openWithTwoGroups();
    win().optChat[0]->click();
    // The click has started a listing, so this line is read as a history entry. Failing to parse
    // it must leave a log entry and an unchanged pane.
    feed({QStringLiteral("no separators here")});
    EXPECT_TRUE(errorLog().contains(QStringLiteral("GettingChat")));
    EXPECT_TRUE(paneLines().isEmpty());
}

TEST_F(ChatTest, MessagesJoinAndLeaveAreOneCommandEach)
{
    connectNode();
    openWithTwoGroups();
    win().txtChat->setText(QStringLiteral("nobody selected"));
    // Enter (13) empties the box even when no group is selected, although nothing is sent.
    win().txtChat_KeyPress(13);
    spinFor(50);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(win().txtChat->text().isEmpty());

    win().optChat[0]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/chat FOO")));
    // Forgetting the history request here lets the complete list of commands be compared at the
    // end.
    node.clearReceived();
    win().txtChat->setText(QStringLiteral("hello all"));
    win().txtChat_KeyPress(13);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("chat FOO hello all")));

    win().Text1[0]->setText(QStringLiteral("contest"));
    win().Command1[0]->click();
    // Joining or leaving changes the membership, so each is followed by stat/user, whose report
    // brings the new group list.
    ASSERT_TRUE(node.waitForLine(QStringLiteral("stat/user")));
    EXPECT_FALSE(win().optChat[0]->isChecked());
    EXPECT_TRUE(tp->nodeSettings().ChatStatPending);
    EXPECT_TRUE(win().Text1[0]->text().isEmpty());

    win().Text1[1]->setText(QStringLiteral("bar"));
    win().AddDeleteGroup(1);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("leave bar")));
    EXPECT_EQ(win().rtbChat->plainText(), QStringLiteral("Waiting for reply"));
    spinFor(50);
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("chat FOO hello all"), QStringLiteral("join contest"),
                                   QStringLiteral("stat/user"), QStringLiteral("leave bar"),
                                   QStringLiteral("stat/user")}));
}

TEST_F(ChatTest, NoChatOnOtherNodePrograms)
{
    connectArCluster();
    openWithTwoGroups();
    // The same line turned the button red and played a sound in the earlier test; on this node
    // program it must do neither.
    feed({QStringLiteral("BAR de K1ABC: hi")});
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_NE(MainShell::foreColour(win().optChat[1]), 255);
}

TEST_F(ChatTest, LongGroupNamesStartANewRowAndMoveThePaneDown)
{
    chat().ChatGroup(QStringLiteral("     Chat Group: a, verylonggroupname, anotherlongname, more"));
    chat().showWindow();
    win().resize(Twips::toPixelsX(&win(), 4000), Twips::toPixelsY(&win(), 5000));
    win().LoadGroups();
    QSet<int> tops;
    for (int i = 0; i < 4; ++i)
        tops.insert(int(Twips::fromPixelsY(&win(), win().optChat[i]->y()) + 0.5) / 100);
    const int rows = int(tops.size());
    EXPECT_GE(rows, 2);
    // One row puts the pane at 550 and each further row adds 400: two rows give 950, three give
    // 1350.
    EXPECT_EQ(win().paneTop(), 550 + 400 * (rows - 1));
    // The real position is in whole pixels, so converting it back to twips can miss by a fraction
    // of a pixel.
    EXPECT_NEAR(Twips::fromPixelsY(&win(), win().rtbChat->y()), win().paneTop(), 20);
}

} // namespace
