/*
 * Checks how the program answers a node's login questions and how it reads the node's report on
 * the user's own call: the test node sends text, and the test waits for the answering line or for
 * the settings page to fill.
 */
#include "messages/messagefixture.h"
#include <QGroupBox>
#include <QLineEdit>

namespace {

// The program logged in to a DX Spider node on 127.0.0.1, slot 1 shown, with
// the user's personal data set.
struct LoginQuestionsTest : MessageFixture
{
    void SetUp() override
    {
        MessageFixture::SetUp();
        Settings &s = tp->core().settings;
        s.MyName = QStringLiteral("Bob");
        s.MyEmail = QStringLiteral("w1aw@arrl.net");
        s.ColourSettings = QStringLiteral("65535");
        // Comes last, so that the personal data is already set when the login runs.
        connectNode();
    }
};

TEST_F(LoginQuestionsTest, NodeQuestionsAreAnsweredOverTheLink)
{
    node.send("Please enter your name, set/name <your name>\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("set/name Bob")));
    node.send("Your name is Bob.  Is this correct? (Y or N) >\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("Y")));
    node.send("Please enter your email address as SET/EMAIL user@example.net\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("SET/EMAIL w1aw@arrl.net")));
}

TEST_F(LoginQuestionsTest, OwnReportFillsTheSettingsPageBoxes)
{
    node.send("User         : W1AW-2\r\n"
              "Name         : Bob\r\n"
              "Location     : 42 21 N 71 3 W (FN42AI)\r\n"
              "Home Node    : GB7DJK\r\n" + kSpiderPrompt);
    // The report is handled as it arrives, so the title is awaited before any box is read.
    ASSERT_TRUE(waitUntil([&] { return f().fraUserInfo[0]->title().startsWith(QStringLiteral("User Information @ ")); }));
    EXPECT_EQ(f().fraUserInfo[0]->title(), QStringLiteral("User Information @ GB7DJK"));
    EXPECT_EQ(f().txtMyName[0]->text(), QStringLiteral("Bob"));
    // The location is split at the bracket: the part inside goes to the QRA box.
    EXPECT_EQ(f().txtMyLocation[0]->text(), QStringLiteral("42 21 N 71 3 W"));
    EXPECT_EQ(f().txtMyQRA[0]->text(), QStringLiteral("FN42AI"));
    EXPECT_EQ(f().txtMyHomeNode[0]->text(), QStringLiteral("GB7DJK"));
    // 65535 is 0x00FFFF with red in the lowest byte: red 255, green 255, blue 0.
    EXPECT_EQ(f().txtMyName[0]->palette().color(QPalette::Base), QColor(255, 255, 0));
}

}
