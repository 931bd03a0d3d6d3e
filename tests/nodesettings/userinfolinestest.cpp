/*
 * Feeds single node lines to UserInfoLines and checks what it sends back and what it shows, with a
 * fake link and a fake panel in place of the network and the form. YourInfo and SetEmail answer a
 * node's questions from the stored settings. UserInfo and StationInfo read confirmations and
 * reports into the panel, and a report spans several calls: a header line opens it, the following
 * lines fill it and the node's prompt closes it. The return value tells whether the line was
 * claimed, so a test has to check it apart from any effect.
 */
#include "nodelink/nodeslot.h"
#include "nodesettings/userinfolines.h"
#include <gtest/gtest.h>
#include <QStringList>
#include <map>
#include <vector>

namespace {

// The node link and settings as the handlers see them; what is sent is
// recorded, "Send" marked with a leading "!" (it upper-cases on the wire).
struct FakeInfoLink : UserInfoLink
{
    // Four default slots, 0 to 3. Access goes through at(), so a slot number outside that range
    // throws instead of reading stray memory.
    std::vector<NodeSlot> slots = std::vector<NodeSlot>(4);
    // All three roles start on slot 1; a test that needs the reading connection to differ from the
    // shown one changes `current`.
    int current = 1, shown = 1, query = 1;
    QStringList sent;
    // A line counts as a prompt when it equals an entry in full, so tests close a report by
    // feeding back the first entry itself.
    QStringList prompts{QStringLiteral("W1AW de GB7DJK 20-Dec-2026 1234Z dxspider >")};
    bool noName = false;
    QString name, qth, location, grid, home, email;

    int CurrentSlot() const override { return current; }
    int ShownSlot() const override { return shown; }
    int QuerySlot() const override { return query; }
    const NodeSlot &slot(int s) const override { return slots.at(size_t(s)); }
    void Send(const QString &t) override { sent << QLatin1Char('!') + t; }
    void SendAsIs(const QString &t) override { sent << t; }
    // The pause is recorded among the sent lines, which lets a test check its place between two
    // commands without waiting.
    void WaitTimeCounter() override { sent << QStringLiteral("<pause>"); }
    bool RcvdPrompt(QStringView line) override { return prompts.contains(line.toString()); }
    bool NoNameGreetingSeen() const override { return noName; }
    QString MyName() const override { return name; }
    QString MyQTH() const override { return qth; }
    QString MyLocation() const override { return location; }
    QString MyGrid() const override { return grid; }
    QString HomeCluster() const override { return home; }
    QString MyEmail() const override { return email; }
};

struct FakePanel : UserInfoPanel
{
    // A box that was never set has no entry. Tests ask count() for that, since operator[] would
    // create an empty one.
    std::map<InfoBox, QString> boxes;
    std::map<InfoBox, bool> coloured;
    QString caption = QStringLiteral("Cluster Information Unknown");
    bool black = false;
    QString who[6];
    bool whoShown = false;

    void setBox(InfoBox b, const QString &t) override { boxes[b] = t; }
    void colourBox(InfoBox b) override { coloured[b] = true; }
    void setFrameCaption(const QString &c, bool toBlack) override
    {
        caption = c;
        // Once black has been asked for it stays recorded, so a later caption without it cannot
        // hide the earlier call.
        black = black || toBlack;
    }
    QString whoLabel(int i) const override { return who[i]; }
    void setWhoLabel(int i, const QString &t) override { who[i] = t; }
    void showWhoFrame() override { whoShown = true; }
};

class UserInfoLinesTest : public ::testing::Test
{
protected:
    UserInfoLinesTest()
    {
        // Slot 0 carries the login call too, while slot 1 alone is made a connected DXS node. Its
        // node call GB7DJK is what the captions in the tests end with.
        link.slots[0].LoginCall = QStringLiteral("W1AW");
        NodeSlot &s1 = link.slots[1];
        s1.LoginCall = QStringLiteral("W1AW");
        s1.SlotConnected = true;
        s1.NodeType = QStringLiteral("DXS");
        s1.SlotNodeCall = QStringLiteral("GB7DJK");
    }
    FakeInfoLink link;
    FakePanel panel;
    // Declared after link and panel because members are built in declaration order and this one is
    // handed both.
    UserInfoLines lines{link, panel};
};

struct Question
{
    const char *line;
    const char *name, *qth, *location, *grid, *home;
    // True when YourInfo takes the line. A question can be claimed with nothing sent, so this is
    // kept apart from the expected replies.
    bool claimed;
    QStringList sent;
};

// The node's wording decides the form of the reply. A yes/no question gets Y or N by comparing the
// whole value, so "by" does not match "Bobby". A request that shows a command is answered with
// that command, a bare request with the value alone. With the setting empty the question is still
// claimed but nothing is sent.
TEST_F(UserInfoLinesTest, LoginQuestionsAreAnsweredFromTheSettings)
{
    const Question cases[] = {
        {"Your name is now Bob", "Bob", "", "", "", "", false, {}},
        {"Your QTH is now Boston", "", "Boston", "", "", "", false, {}},
        {"Your name is Bob.  Is this correct? (Y or N) >", "Bob", "", "", "", "", true, {"!Y"}},
        {"Your name is Bob.  Is this correct? (Y or N) >", "Jim", "", "", "", "", true, {"!N"}},
        // A longer name that begins with the setting is another name.
        {"Your name is Bobby.  Is this correct? (Y or N) >", "Bob", "", "", "", "", true, {"!N"}},
        {"Your name is Bobby.  Is this correct? (Y or N) >", "by", "", "", "", "", true, {"!N"}},
        {"Your name is Bob.  Is this correct? (Y or N) >", "", "", "", "", "", true, {}},
        {"Please enter your name", "Bob", "", "", "", "", true, {"Bob"}},
        {"Please enter your name, set/name <name>", "Bob", "", "", "", "", true, {"set/name Bob"}},
        {"Use SET/NAME <your name>", "Bob", "", "", "", "", true, {"set/name Bob"}},
        {"Please enter your name", "", "", "", "", "", true, {}},
        {"Your QTH is Boston.  Is this correct? (Y or N) >", "", "Boston", "", "", "", true, {"!Y"}},
        {"Please enter your QTH, set/qth <qth>", "", "Boston", "", "", "", true, {"Set/QTH Boston"}},
        {"Please enter your QTH", "", "Boston", "", "", "", true, {"Boston"}},
        {"Please set your latitude/longitude information with SET/LOCATION.", "", "", "42 21 N 71 3 W", "",
         "", true, {"SET/LOCATION 42 21 N 71 3 W"}},
        {"please enter ur location using SET/LOCATION and SET/QTH", "", "Boston", "42 21 N 71 3 W", "", "",
         true, {"SET/LOCATION 42 21 N 71 3 W", "Set/QTH Boston"}},
        {"Please enter your location with set/location", "", "", "42 21 N 71 3 W", "FN42", "", true,
         {"set/qra FN42", "<pause>", "<pause>", "set/location 42 21 N 71 3 W"}},
        // Without a grid the pauses still come before the location.
        {"Please enter your location with set/location", "", "", "42 21 N 71 3 W", "", "", true,
         {"<pause>", "<pause>", "set/location 42 21 N 71 3 W"}},
        {"Your HomeNode is GB7DJK.  Is this correct? (Y or N) >", "", "", "", "", "GB7DJK", true, {"!Y"}},
        {"Please enter your home node.", "", "", "", "", "GB7DJK", true, {"GB7DJK"}},
        {"Please enter your Home Node, set/homenode <call>", "", "", "", "", "GB7DJK", true,
         {"set/home GB7DJK"}},
        {"Hello W1AW", "Bob", "", "", "", "", false, {}},
    };
    for (const Question &c : cases) {
        SCOPED_TRACE(c.line);
        // The record is cleared and all five settings are overwritten for each row, since the rows
        // share one link and one UserInfoLines object.
        link.sent.clear();
        link.name = QString::fromLatin1(c.name);
        link.qth = QString::fromLatin1(c.qth);
        link.location = QString::fromLatin1(c.location);
        link.grid = QString::fromLatin1(c.grid);
        link.home = QString::fromLatin1(c.home);
        EXPECT_EQ(lines.YourInfo(QString::fromLatin1(c.line)), c.claimed);
        EXPECT_EQ(link.sent, c.sent);
    }
}

// The name is set and the question is one that would otherwise be answered, so the closed
// connection is the sole reason for the refusal. The line is not claimed either, unlike a question
// whose setting is empty.
TEST_F(UserInfoLinesTest, QuestionsOfAConnectionThatIsNotUpAreLeftAlone)
{
    link.slots[1].SlotConnected = false;
    link.name = QStringLiteral("Bob");
    EXPECT_FALSE(lines.YourInfo(QStringLiteral("Please enter your name")));
    EXPECT_TRUE(link.sent.isEmpty());
}

// The request is claimed in three situations but answered in one. Leading spaces do not prevent
// the match, and a seen no-name greeting or an empty address suppresses the reply without giving
// up the line.
TEST_F(UserInfoLinesTest, EmailRequestIsAnsweredUntilANodeGreetedWithoutAName)
{
    const QString request = QStringLiteral("Please enter your email address as SET/EMAIL user@example.net");
    link.email = QStringLiteral("w1aw@arrl.net");
    EXPECT_TRUE(lines.SetEmail(request));
    EXPECT_EQ(link.sent, QStringList{QStringLiteral("SET/EMAIL w1aw@arrl.net")});

    link.sent.clear();
    link.noName = true;
    EXPECT_TRUE(lines.SetEmail(QStringLiteral("  ") + request));
    EXPECT_TRUE(link.sent.isEmpty());

    // The greeting flag is taken back first, so the silence that follows comes from the empty
    // address alone.
    link.noName = false;
    link.email.clear();
    EXPECT_TRUE(lines.SetEmail(request));
    EXPECT_TRUE(link.sent.isEmpty());
    // The request text alone, without the example, is not the request.
    EXPECT_FALSE(lines.SetEmail(QStringLiteral("Please enter your email address as SET/EMAIL ")));
}

struct Confirmation
{
    const char *line;
    InfoBox box;
    const char *value; // nullptr: the box is left alone
    // Whether the frame must get its caption. The location error fills its box but leaves the
    // caption alone.
    bool caption;
};

TEST_F(UserInfoLinesTest, ConfirmationsFillTheirBoxAndNameTheNode)
{
    const Confirmation cases[] = {
        {"Name set to Bob", InfoBox::Name, "Bob", true},
        {"Name set to ", InfoBox::Name, nullptr, true},
        // A short QTH is a QTH like any other.
        {"QTH set to Rome", InfoBox::Qth, "Rome", true},
        {"QTH set to Boston", InfoBox::Qth, "Boston", true},
        {"Email set to w1aw@arrl.net", InfoBox::Email, "w1aw@arrl.net", true},
        {"Home node set to GB7DJK", InfoBox::HomeNode, "GB7DJK", true},
        {"Grid set to FN42", InfoBox::Grid, "FN42", true},
        {"Lat/Lon set to 42 21 N 71 3 W", InfoBox::Location, "42 21 N 71 3 W", true},
        {"SET/LOCATION command error", InfoBox::Location, " ERROR ", false},
    };
    for (const Confirmation &c : cases) {
        SCOPED_TRACE(c.line);
        // Boxes and caption are emptied for each row; otherwise a value left by the previous row
        // could pass for this one's.
        panel.boxes.clear();
        panel.caption.clear();
        EXPECT_TRUE(lines.UserInfo(QString::fromLatin1(c.line)));
        if (c.value)
            EXPECT_EQ(panel.boxes[c.box], QString::fromLatin1(c.value));
        else
            EXPECT_EQ(panel.boxes.count(c.box), 0u);
        // Qt treats an empty string and a null one as equal, so the cleared caption matches
        // QString() when no caption was set.
        EXPECT_EQ(panel.caption, c.caption ? QStringLiteral("User Information @ GB7DJK") : QString());
    }
}

// The header opens the report if the call is the login call, with or without an SSID: W1AW-2
// matches W1AW, but W1AWX does not. While the report is open its lines are claimed even when no
// box takes them, such as Privilege.
TEST_F(UserInfoLinesTest, OwnReportOnDxSpiderFillsTheBoxesUntilThePrompt)
{
    EXPECT_FALSE(lines.UserInfo(QStringLiteral("User         : W1AWX")));
    EXPECT_FALSE(lines.UserInfo(QStringLiteral("User         : K1ABC")));
    // The own call with the SSID of this login.
    ASSERT_TRUE(lines.UserInfo(QStringLiteral("User         : W1AW-2")));
    for (const char *l : {"Name         : Bob", "QTH          : Boston",
                          "Location     : 42 21 N 71 3 W (FN42AI)", "Home Node    : GB7DJK",
                          "Email:         w1aw@arrl.net", "Privilege    : 1"})
        EXPECT_TRUE(lines.UserInfo(QString::fromLatin1(l))) << l;
    EXPECT_EQ(panel.boxes[InfoBox::Name], QStringLiteral("Bob"));
    EXPECT_EQ(panel.boxes[InfoBox::Qth], QStringLiteral("Boston"));
    // One Location line feeds two boxes: the coordinates before the bracket and the locator inside
    // it, without the brackets.
    EXPECT_EQ(panel.boxes[InfoBox::Location], QStringLiteral("42 21 N 71 3 W"));
    EXPECT_EQ(panel.boxes[InfoBox::Grid], QStringLiteral("FN42AI"));
    EXPECT_EQ(panel.boxes[InfoBox::HomeNode], QStringLiteral("GB7DJK"));
    EXPECT_EQ(panel.boxes[InfoBox::Email], QStringLiteral("w1aw@arrl.net"));
    EXPECT_TRUE(panel.coloured[InfoBox::Grid]);
    // The frame turns black when the prompt ends the report, not while lines are still arriving.
    EXPECT_FALSE(panel.black);

    EXPECT_TRUE(lines.UserInfo(link.prompts.first()));
    EXPECT_TRUE(panel.black);
    EXPECT_EQ(panel.caption, QStringLiteral("User Information @ GB7DJK"));
    // Closed: other lines pass on.
    EXPECT_FALSE(lines.UserInfo(QStringLiteral("Name         : Jim")));
}

// With a query pending, a header for another station's call opens the report and its lines go to
// the labels of the query frame instead of the user's own boxes.
TEST_F(UserInfoLinesTest, StationQueryAnswerGoesToTheQueryFrame)
{
    lines.StationQueryPending = true;
    // An old label is planted so that the header can be seen to clear what a previous query left.
    panel.who[3] = QStringLiteral("old");
    // 60 characters with a comma at position 55.
    const QString header = QStringLiteral("User         : K1ABC") + QString(34, u'x') + QStringLiteral(",abcde");
    ASSERT_EQ(header.size(), 60);
    ASSERT_EQ(header.indexOf(u',') + 1, 55);
    ASSERT_TRUE(lines.UserInfo(header));
    // The 60-character header is split after the comma: 55 characters, an inserted space, then the
    // last five.
    EXPECT_EQ(panel.who[0], header.left(55) + QStringLiteral(" abcde"));
    EXPECT_TRUE(panel.who[3].isEmpty());

    lines.UserInfo(QStringLiteral("Name         : bob SMITH"));
    lines.UserInfo(QStringLiteral("Location     : 42 21 N 71 3 W (FN42AI)"));
    lines.UserInfo(QStringLiteral("Heading      : 290 deg"));
    // Names are recased word by word, so "bob SMITH" becomes "Bob Smith", with the line's label
    // kept in front.
    EXPECT_EQ(panel.who[2], QStringLiteral("Name         : Bob Smith"));
    // Heading gets no label of its own here. Its value is appended to the Location text, which
    // therefore has to arrive first.
    EXPECT_EQ(panel.who[5], QStringLiteral("Location     : 42 21 N 71 3 W (FN42AI) 290 deg"));
    EXPECT_TRUE(panel.boxes.empty());

    // The prompt shows the finished frame and ends the pending state, so that a later report is
    // not taken for this query's answer.
    lines.UserInfo(link.prompts.first());
    EXPECT_TRUE(panel.whoShown);
    EXPECT_FALSE(lines.StationQueryPending);
}

TEST_F(UserInfoLinesTest, OnlyTheShownConnectionsReportsReachTheBoxes)
{
    // The slot is copied whole, so call, type and connection state agree and the slot number is
    // the one difference that can make UserInfo refuse.
    link.slots[2] = link.slots[1];
    link.current = 2;
    EXPECT_FALSE(lines.UserInfo(QStringLiteral("Name set to Bob")));
    EXPECT_FALSE(lines.UserInfo(QStringLiteral("User         : W1AW")));

    // The own report is still read there for node types that have no reader
    // of their own.
    ASSERT_TRUE(lines.StationInfo(QStringLiteral("User         : W1AW")));
    EXPECT_TRUE(lines.StationInfo(QStringLiteral("Name         : Bob")));
    EXPECT_TRUE(lines.StationInfo(QStringLiteral("Location     :  (FN42AI)")));
    EXPECT_TRUE(lines.StationInfo(QStringLiteral("Home Node    : GB7DJK")));
    // StationInfo lets a line it has no box for pass on even with the report open, whereas
    // UserInfo claims the same Privilege line.
    EXPECT_FALSE(lines.StationInfo(QStringLiteral("Privilege    : 1")));
    EXPECT_TRUE(lines.StationInfo(link.prompts.first()));
    EXPECT_EQ(panel.boxes[InfoBox::Name], QStringLiteral("Bob"));
    // Too short to hold a value besides its locator tail.
    EXPECT_EQ(panel.boxes.count(InfoBox::Location), 0u);
    EXPECT_EQ(panel.caption, QStringLiteral("User Information @ GB7DJK"));
    // The prompt has to close the report, or later lines would still be read as part of it.
    EXPECT_FALSE(lines.OwnReportOpen);
}

// The header carries the right login call on a connected slot, so the node type alone makes
// StationInfo decline these five.
TEST_F(UserInfoLinesTest, OwnReportHandlerLeavesNodeTypesWithTheirOwnReader)
{
    for (const char *type : {"RBN", "ARC", "CLX", "DXN", "WIN"}) {
        link.slots[1].NodeType = QString::fromLatin1(type);
        EXPECT_FALSE(lines.StationInfo(QStringLiteral("User         : W1AW"))) << type;
    }
}

// ARC opens its report with Station instead of User, and its Location line holds the town, so the
// value goes to the QTH box and not to the coordinates box that DXS fills from the same label.
TEST_F(UserInfoLinesTest, ArClusterOwnReportUsesItsLabels)
{
    link.slots[1].NodeType = QStringLiteral("ARC");
    ASSERT_TRUE(lines.UserInfo(QStringLiteral("Station:       W1AW")));
    lines.UserInfo(QStringLiteral("Name:          Bob"));
    lines.UserInfo(QStringLiteral("Location:      Boston"));
    lines.UserInfo(QStringLiteral("Home Node:     GB7DJK"));
    EXPECT_EQ(panel.boxes[InfoBox::Name], QStringLiteral("Bob"));
    EXPECT_EQ(panel.boxes[InfoBox::Qth], QStringLiteral("Boston"));
    EXPECT_EQ(panel.boxes[InfoBox::HomeNode], QStringLiteral("GB7DJK"));
}

}
