#include "core/core.h"
#include "core/program.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QByteArray kBanner = "Welcome to DXSpider\r\nlogin: ";
const QByteArray kPrompt = "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n";

// The program logged in to a DX Spider node on 127.0.0.1, slot 1 shown.
class LoginQuestionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp.clock->pin(QDateTime(QDate(2026, 12, 20), QTime(12, 34), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        s.MyName = QStringLiteral("Bob");
        s.MyEmail = QStringLiteral("w1aw@arrl.net");
        s.ColourSettings = QStringLiteral("65535");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");

        node.setBanner(kBanner);
        node.whenLineIs(QStringLiteral("W1AW-2"),
                        "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n" + kPrompt);
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(1);
        NodeRow &row = rows.row(1);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(node.port());
        row.txtMyCall = QStringLiteral("W1AW-2");
        row.txtNode = QStringLiteral("TESTNODE");
        tp->nodeLink().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).SlotLoggedIn; }));
        ASSERT_EQ(tp->nodeLink().ShownSlot, 1);
        node.clearReceived();
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    TestProgram tp;
    FakeNode node;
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
    Form1 &f = tp->form1();
    node.send("User         : W1AW-2\r\n"
              "Name         : Bob\r\n"
              "Location     : 42 21 N 71 3 W (FN42AI)\r\n"
              "Home Node    : GB7DJK\r\n" + kPrompt);
    ASSERT_TRUE(waitUntil([&] { return f.fraUserInfo[0]->title().startsWith(QStringLiteral("User Information @ ")); }));
    EXPECT_EQ(f.txtMyName[0]->text(), QStringLiteral("Bob"));
    EXPECT_EQ(f.txtMyLocation[0]->text(), QStringLiteral("42 21 N 71 3 W"));
    EXPECT_EQ(f.txtMyQRA[0]->text(), QStringLiteral("FN42AI"));
    EXPECT_EQ(f.txtMyHomeNode[0]->text(), QStringLiteral("GB7DJK"));
    EXPECT_EQ(f.txtMyName[0]->palette().color(QPalette::Base), QColor(255, 255, 0));
}

}
