#include "program/core.h"
#include "nodelink/nodelink.h"
#include "nodedir/nodedirectory.h"
#include "platform/textfile.h"
#include "spots/referencedata.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "updates/updates.h"
#include "updates/versioncheck.h"
#include "updates/versionserver.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "ui/twips.h"
#include <QTest>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

constexpr int Red = 255, White = 0xFFFFFF, Black = 0;
constexpr int Conn = 65280; // the node-connected colour, green
constexpr int Disc = 255;   // the disconnected colour, red

QString text(QWidget *w)
{
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    return qobject_cast<QLabel *>(w)->text();
}

class VersionCheckTest : public ::testing::Test
{
protected:
    VersionCheckTest()
    {
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.NodeDiscColour = QString::number(Disc);
        tp->core().ProgramVersion = QStringLiteral("3.0271");
        s.VersionServerAddress = QStringLiteral("127.0.0.1");
        up.VersionServerPort = QString::number(server.port());
    }
    Form1 &f() { return tp->form1(); }
    QWidget *control(const QString &name) { return f().findChild<QWidget *>(name); }
    // A reply of `count` fields with the fields given.
    void reply(int count, std::initializer_list<std::pair<int, const char *>> fields)
    {
        QStringList r(count);
        for (const auto &field : fields)
            r[field.first] = QString::fromLatin1(field.second);
        server.replyText = r.join(QLatin1Char('^'));
    }
    // The user's "Check", to the server's "Bye".
    void pressCheck()
    {
        const qsizetype byes = server.received.count(QStringLiteral("Bye"));
        f().Command3[0]->click();
        ASSERT_TRUE(waitUntil([&] { return server.received.count(QStringLiteral("Bye")) > byes; }));
    }
    // A state list of `rows` rows after its header, read in.
    void stateList(int rows)
    {
        QString file = QStringLiteral("\"28 FEB 2006\"\r\n\"AL ALABAMA\"\r\n");
        for (int i = 1; i < rows; ++i)
            file += QStringLiteral("\"S%1 STATE\"\r\n").arg(i);
        TextFile::write(tp->folder().path(QStringLiteral("state.dat")), file);
        tp->referenceData().ReadState();
        ASSERT_EQ(tp->referenceData().states().StateCount(), rows);
    }
    TestProgram tp;
    Updates &up = tp->updates();
    ScriptedVersionServer server;
};

} // namespace

TEST_F(VersionCheckTest, DialogueReportsAndShowsTheNewerVersion)
{
    reply(15, {{5, "3.03"}, {11, "http://nodes.example/list"}, {12, "2300"}, {13, "77"}});
    tp->core().scheduler().UpdateCheckMinutes = 40;

    // "Check" empties the four boxes to white until the reply fills them.
    f().Command3[0]->click();
    for (int i = 0; i <= 3; ++i) {
        EXPECT_TRUE(f().txtVersion[i]->text().isEmpty()) << i;
        EXPECT_EQ(MainShell::backColour(f().txtVersion[i]), White) << i;
    }
    ASSERT_TRUE(waitUntil([&] { return server.received.contains(QStringLiteral("Bye")); }));

    ASSERT_EQ(server.received.size(), 3);
    EXPECT_EQ(server.received[0], QStringLiteral("^QEZ^0^"));
    const QStringList report = server.received[1].split(QLatin1Char('^'));
    ASSERT_EQ(report.size(), 17);
    EXPECT_EQ(report[6], QStringLiteral("3.0271"));
    EXPECT_EQ(report[16], QStringLiteral("3.0271"));

    EXPECT_EQ(f().txtVersion[0]->text(), QStringLiteral("3.0271  -> 3.03"));
    EXPECT_EQ(MainShell::backColour(f().txtVersion[0]), Disc);
    EXPECT_EQ(MainShell::backColour(f().lblUpdate), Red);
    ASSERT_TRUE(f().cmdButton[0]);
    EXPECT_FALSE(f().cmdButton[0]->isHidden());

    EXPECT_EQ(tp->core().scheduler().UpdateCheckMinutes, 0);
    EXPECT_EQ(up.VersionServerAttempt, 0);
    EXPECT_EQ(tp->core().settings.VersionServerAddress, QStringLiteral("127.0.0.1"));
    // The node-list window learns of the newer list and where it is.
    NodeDirectory &dir = tp->nodeDirectory();
    EXPECT_EQ(dir.NodeListUrl, QStringLiteral("http://nodes.example/list"));
    EXPECT_EQ(dir.view.txtCluster1, QStringLiteral("2300"));
    EXPECT_EQ(dir.NodeListFormHeight, 6885);
    EXPECT_EQ(dir.view.caption, QStringLiteral("Select Telnet Cluster.  (An Updated Node List is Available)"));

    // The same version again: the button goes, the version shows alone.
    reply(15, {{5, "3.0271"}});
    pressCheck();
    EXPECT_EQ(f().txtVersion[0]->text(), QStringLiteral("3.0271"));
    EXPECT_EQ(MainShell::backColour(f().txtVersion[0]), Conn);
    EXPECT_NE(MainShell::backColour(f().lblUpdate), Red);
    ASSERT_TRUE(f().cmdButton[0]);
    EXPECT_TRUE(f().cmdButton[0]->isHidden());
}

// Old lists show their rows and buttons with their texts; current ones
// show the row on the connected colour and hide the frame's button.
TEST_F(VersionCheckTest, ReplyShowsTheListRowsAndButtons)
{
    struct Shows
    {
        const char *control;
        bool shown;
        const char *text;      // nullptr: not looked at
        int back;              // -1: not looked at
        const char *tip;       // nullptr: not looked at
    };
    struct Case
    {
        const char *label;
        int states;            // rows of the local state list
        const char *lotw, *eqsl; // the server's counts
        std::vector<Shows> shows;
    };
    // In this order: the status-area buttons stay once shown.
    const Case cases[] = {
        {"lists current, country file old",
         65,
         "0",
         "0",
         {{"txtVersion(1)", true, "0", Conn, nullptr},
          {"chkStatus(1)", false, nullptr, -1, nullptr},
          {"chkStatus(2)", false, nullptr, -1, nullptr},
          {"txtVersion(3)", true, "0", Conn, nullptr},
          {"chkStatus(5)", false, nullptr, -1, nullptr},
          {"chkStatus(6)", false, nullptr, -1, nullptr},
          {"txtVersion(2)", true, "65", Conn, nullptr},
          {"chkStatus(3)", true, "cty.dat", -1, "Click to update.  Country file is out of date"},
          {"chkStatus(4)", true, " Update cty.dat ", -1,
           "Click to update.  Country File (cty.dat) is out of date"}}},
        {"all old",
         10,
         "500",
         "77",
         {{"txtVersion(1)", true, "0  -> 500", Disc, nullptr},
          {"chkStatus(1)", true, "LoTW", Red, "Click to Update.  LoTW database is out of date. "},
          {"chkStatus(2)", true, "Update LoTW", Disc, nullptr},
          {"txtVersion(3)", true, "0  -> 77", Disc, nullptr},
          {"chkStatus(6)", true, "eQSL", Red, "Click to Update. eQSLdata  out of date. "},
          {"chkStatus(5)", true, "Update eQSL", Disc, nullptr},
          {"txtVersion(2)", true, "10  ->  65", Disc, nullptr},
          // The state texts win the shared buttons over the country file's.
          {"chkStatus(3)", true, "States", -1,
           "Click to Update.  US State & VE Province Data Missing or Out of Date. "},
          {"chkStatus(4)", true, "Update Lon/Lat ", -1,
           "Click to update.  State / Province Locations Needed for bearing and distance calculations"}}},
    };
    Settings &s = tp->core().settings;
    s.ShowLotw = s.ShowEqsl = true;
    // The window on screen, its DX page laid out.
    f().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
    f().SSTab1->setCurrentIndex(5);
    ASSERT_TRUE(waitUntil([&] { return f().cmdOpenSendFrm[6]->x() > 0; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        stateList(c.states);
        QStringList r(15);
        r[5] = QStringLiteral("3.0271");
        r[7] = QString::fromLatin1(c.lotw);
        r[13] = QString::fromLatin1(c.eqsl);
        server.replyText = r.join(QLatin1Char('^'));
        pressCheck();
        for (const Shows &w : c.shows) {
            SCOPED_TRACE(w.control);
            QWidget *x = control(QString::fromLatin1(w.control));
            ASSERT_TRUE(x);
            EXPECT_EQ(!x->isHidden(), w.shown);
            if (w.text)
                EXPECT_EQ(text(x), QString::fromLatin1(w.text));
            if (w.back >= 0)
                EXPECT_EQ(MainShell::backColour(x), w.back);
            if (w.tip)
                EXPECT_EQ(x->toolTip(), QString::fromLatin1(w.tip));
        }
    }
    // A shown status-area button is red with white text.
    EXPECT_EQ(MainShell::foreColour(f().chkStatus[1]), White);
    EXPECT_EQ(MainShell::foreColour(f().chkStatus[2]), Black);
    // The three of the DX page's bottom row stand right to left from "Log",
    // 50 twips apart: "US States", "eQSL", "LoTW", "Log".
    auto left = [](const QWidget *w) { return Twips::fromPixelsX(w, w->x()); };
    auto right = [](const QWidget *w) { return Twips::fromPixelsX(w, w->x() + w->width()); };
    QWidget *log = f().cmdOpenSendFrm[6];
    ASSERT_EQ(f().chkStatus[1]->parentWidget(), log->parentWidget());
    EXPECT_LE(right(f().chkStatus[1]), left(log));
    EXPECT_NEAR(right(f().chkStatus[6]) + 50, left(f().chkStatus[1]), 15);
    EXPECT_NEAR(right(f().chkStatus[3]) + 50, left(f().chkStatus[6]), 15);
}

TEST_F(VersionCheckTest, AShortReplyChangesNothingAndSaysBye)
{
    server.replyText = QStringLiteral("^a^b^c^d^9.99");
    tp->updates().GetLastestVersions();
    ASSERT_TRUE(waitUntil([&] { return server.received.contains(QStringLiteral("Bye")); }));
    EXPECT_EQ(f().txtVersion[0]->text(), QStringLiteral("Program Version"));
    EXPECT_EQ(MainShell::backColour(f().txtVersion[0]), White);
    EXPECT_NE(MainShell::backColour(f().lblUpdate), Red);
}

TEST_F(VersionCheckTest, SocketErrorsAlternateThePortAndWalkTheHosts)
{
    // A port that refuses: take one from a server and close it.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 refused = closed.serverPort();
    closed.close();
    up.VersionServerPort = QString::number(refused);
    up.GetLastestVersions();
    EXPECT_EQ(up.WinsockUpdateRemoteHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(up.VersionServerAttempt, 1);
    ASSERT_TRUE(waitUntil([&] { return up.VersionServerPort == u"7388"; }));
    up.versionCheck().close();

    up.VersionServerHost2 = QStringLiteral("127.0.0.1");
    up.VersionServerAttempt = 2;
    up.GetLastestVersions();
    EXPECT_EQ(up.VersionServerAttempt, 0);
    ASSERT_TRUE(waitUntil([&] { return up.VersionServerPort == u"9001"; }));
}

// A version field that is no number offers nothing and is logged.
TEST_F(VersionCheckTest, AVersionThatIsNoNumberIsLogged)
{
    reply(15, {{5, "soon"}});
    pressCheck();
    EXPECT_NE(MainShell::backColour(f().lblUpdate), Red);
    const QString log = TextFile::read(tp->folder().path(QStringLiteral("error.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("WinsockUpdate_DataArrival "))) << log.toStdString();
}

// A node's login message announcing a newer version offers the update,
// until the user chose "Later".
TEST_F(VersionCheckTest, LoginNoticeOffersTheUpdateUntilLater)
{
    Settings &s = tp->core().settings;
    s.CheckViaInternet = false; // only the notice speaks here
    s.LoginCall0 = QStringLiteral("W1AW");
    tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
    FakeNode node;
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2, this is GB7DJK running DXSpider V1.50\r\n"
                                              "Quessel program now at ver. Beta 3.10\r\n"
                                              "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n");
    tp.connectRow1(node.port());
    ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).SlotLoggedIn; }));
    EXPECT_EQ(MainShell::backColour(f().lblUpdate), Red);
    ASSERT_TRUE(f().cmdButton[0]);
    EXPECT_FALSE(f().cmdButton[0]->isHidden());

    EXPECT_TRUE(up.NewVersionNotice(QStringLiteral("Quessel program now at ver. 3.0271")));
    EXPECT_NE(MainShell::backColour(f().lblUpdate), Red);
    up.UpgradeLater();
    EXPECT_TRUE(up.NewVersionNotice(QStringLiteral("Quessel program now at ver. 3.10")));
    EXPECT_NE(MainShell::backColour(f().lblUpdate), Red);
    EXPECT_FALSE(up.NewVersionNotice(QStringLiteral("DX de K1TTT: 14025.0 W1AW")));
    EXPECT_EQ(server.connections, 0);
}
