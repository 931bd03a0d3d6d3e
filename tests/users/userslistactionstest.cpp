#include "messages/nodefixture.h"
#include "ui/mainshell.h"
#include "messages/talk.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/userinfolines.h"
#include "platform/richtextpane.h"
#include "platform/webview.h"
#include "platform/urlopener.h"
#include "refusingproxy.h"
#include "updates/frmweb2.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QPlainTextEdit>
#include "ui/form1.h"
#include "users/nodeusers.h"
#include "users/userslistactions.h"
#include "users/userstab.h"
#include <QListWidget>
#include <QTest>
#include <QAction>
#include <QGroupBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "ui/twips.h"
#include "users/localuser.h"

using namespace UsersListActions;

TEST(UsersListActionsTable, ButtonsAndKeysChooseTheAction)
{
    struct Case
    {
        List list;
        int button, shift;
        Action action;
    };
    const Case cases[] = {
        {List::LocalUsers, 1, 0, Action::StationQuery}, {List::Telnet, 1, 0, Action::StationQuery},
        {List::LocalUpdate, 1, 0, Action::StationQuery}, {List::Locals, 1, 1, Action::QrzCom},
        {List::LocalUpdate, 1, 2, Action::RacCa},      {List::Telnet, 1, 4, Action::Talk},
        {List::LocalUsers, 1, 6, Action::StationQuery}, {List::LocalUpdate, 1, 6, Action::RemoveRow},
        {List::Telnet, 1, 6, Action::Nothing},          {List::LocalUsers, 1, 3, Action::StationQuery},
        {List::Locals, 1, 5, Action::Nothing},          {List::LocalUpdate, 1, 7, Action::Nothing},
        {List::LocalUsers, 2, 0, Action::Nothing},      {List::Telnet, 2, 1, Action::Nothing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(actionFor(c.list, c.button, c.shift), c.action)
            << int(c.list) << " button " << c.button << " shift " << c.shift;
}

TEST(UsersListActionsTable, CallsTakenFromTheEntries)
{
    // What the lists' tables hold: 22-character user entries (call in 11,
    // first-seen time in 11), 11-character node cells with the node
    // program's mark, tally rows and log rows as the log-in lines make them.
    const std::pair<QString, QString> cases[] = {
        {NoSetNoh(QStringLiteral("(W1AW)")), QStringLiteral("W1AW")},
        {NoSetNoh(QStringLiteral("W1AW->K1ABC")), QStringLiteral("W1AW")},
        {NoSetNoh(QStringLiteral("(G4XYZ)->N0CALL")), QStringLiteral("G4XYZ")},
        {NoSetNoh(QStringLiteral("->W1AW")), QStringLiteral("->W1AW")},
        {telnetUserCall(QStringLiteral("K1ABC      12 Jan 1200")), QStringLiteral("K1ABC")},
        {telnetUserCall(QString()), QString()},
        {nodeLinkCall(QStringLiteral("GB7DJK<DXS>")), QStringLiteral("GB7DJK")},
        {nodeLinkCall(QStringLiteral("N0ARC>     ")), QStringLiteral("N0ARC")},
        {nodeLinkCall(QStringLiteral("<X")), QStringLiteral("<X")},
        {portUserCall(QStringLiteral("VE3ABC     12 Jan 1200")), QStringLiteral("VE3ABC")},
        {tallyCall(QStringLiteral("W1AW-5        3")), QStringLiteral("W1AW-5")},
        {loginLogCall(QStringLiteral("12 1200 GB7DJK: K1ABC")), QStringLiteral("K1ABC")},
        {loginLogCall(QStringLiteral("12 1200 -K1ABC")), QStringLiteral("K1ABC")},
        {loginLogCall(QStringLiteral("12 1200 G4XYZ-")), QStringLiteral("G4XYZ-")},
    };
    for (const auto &[got, want] : cases)
        EXPECT_EQ(got, want);
}

namespace {
struct ListPress : NodeFixture
{
    NodeUsers &users() { return tp->nodeUsers(); }
    bool pending() { return tp->nodeSettings().userInfoLines().StationQueryPending; }
    // Logged in to a DX Spider node, the users tab on show in a window wide
    // enough for the "Local Logins" frame, the "Locals" view asked for.
    void showSpiderLocals()
    {
        login(QStringLiteral("DXS"));
        Form1 &f = tp->form1();
        f.resize(2400, 900);
        f.show();
        f.SSTab1->setCurrentIndex(4);
        users().tab().cmdUpdate[0]->click(); // "Locals"
        ASSERT_TRUE(node.waitForLine(QStringLiteral("show/config GB7DJK")));
    }
    // The node's answer: W1ABC on this node, N1AAA on another.
    void listOneLocalUser()
    {
        node.send("Node         Callsigns\r\nGB7DJK       W1ABC\r\nGB7XYZ       N1AAA\r\n");
        ASSERT_TRUE(waitUntil([&] { return !users().local.CfgListing && users().local.NodeUserPairs.size() == 1; }));
    }
};
}

TEST_F(ListPress, StationQueriesPerNodeProgram)
{
    login(QStringLiteral("DXS"));
    EXPECT_EQ(users().UsersListPress(List::LocalUsers, 1, 0, QStringLiteral("(W1AW)->K1ABC")), Action::StationQuery);
    EXPECT_TRUE(node.waitForLine(QStringLiteral("show/station W1AW")));
    EXPECT_TRUE(pending());
    EXPECT_FALSE(tp->form1().fraWho[0]->isVisibleTo(&tp->form1()));

    // A node's summary cell asks nothing.
    node.clearReceived();
    EXPECT_EQ(users().UsersListPress(List::LocalUsers, 1, 0, QStringLiteral("GB7DJK (3 users)")), Action::Nothing);
    // The telnet list sends through Send, upper-cased.
    users().UsersListPress(List::Telnet, 1, 0, QStringLiteral("k1abc"));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/STATION K1ABC")));
    // A call that would carry a second command is not sent.
    EXPECT_EQ(users().UsersListPress(List::LocalUsers, 1, 0, QStringLiteral("W1AW\rbye")), Action::Nothing);
    spinFor(50);
    EXPECT_FALSE(node.received().contains(QStringLiteral("bye")));
}

TEST_F(ListPress, OtherNodesGetTheCleanedCall)
{
    login(QStringLiteral("ARC"));
    users().UsersListPress(List::LocalUsers, 1, 0, QStringLiteral("W1AW-5"));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/station W1AW")));
}

TEST_F(ListPress, LookUpsNeedNoConnectionAndTalkIsOffWhileHidden)
{
    RecordingUrlOpener opener;
    UrlOpener::setInstance(&opener);
    tp->core().settings.DefaultBrowser = true;
    EXPECT_EQ(users().UsersListPress(List::Telnet, 1, 1, QStringLiteral("K1ABC")), Action::QrzCom);
    EXPECT_EQ(users().UsersListPress(List::Locals, 1, 2, QStringLiteral("VE3ABC")), Action::RacCa);
    UrlOpener::setInstance(nullptr);
    EXPECT_EQ(opener.opened.size(), 2);

    tp->core().settings.TalkHide = true;
    EXPECT_EQ(users().UsersListPress(List::LocalUsers, 1, 4, QStringLiteral("K1ABC")), Action::Nothing);
    // Without a connection a station query is not sent and nothing is pending.
    EXPECT_EQ(users().UsersListPress(List::LocalUpdate, 1, 0, QStringLiteral("K1ABC")), Action::Nothing);
    EXPECT_FALSE(pending());
}

TEST_F(ListPress, SysopMenu)
{
    const bool before = tp->core().settings.MailNag;
    tp->form1().NagOk->trigger();
    EXPECT_EQ(tp->core().settings.MailNag, !before);
    EXPECT_EQ(tp->form1().NagOk->isChecked(), !before);

    tp->form1().SysopHelp->trigger();
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    const auto &a = tp.prompter->asked().front();
    EXPECT_EQ(a.title, QStringLiteral("Sysop Help"));
    EXPECT_TRUE(a.text.startsWith(QStringLiteral("If you can see this, you have Sysop Privileges.\r\n\r\n\"DX Spot")));
    EXPECT_TRUE(a.text.contains(QStringLiteral("local users and sends them")));
    EXPECT_TRUE(a.text.endsWith(QStringLiteral("about unread mail.")));
}

// A press with the mouse on a row of a list as the user sees it.
void press(QListWidget *list, int row, Qt::KeyboardModifiers keys)
{
    ASSERT_TRUE(list->isVisible());
    ASSERT_LT(row, list->count());
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mousePress(list->viewport(), Qt::LeftButton, keys, r.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, keys, r.center());
}

TEST_F(ListPress, SysopListsActOnTheCallsOfTheirRows)
{
    login(QStringLiteral("ARC"));
    RecordingUrlOpener opener;
    UrlOpener::setInstance(&opener);
    tp->core().settings.DefaultBrowser = true;
    tp->core().settings.TalkHide = false;
    Form1 &f = tp->form1();
    f.show();
    f.SSTab1->setCurrentIndex(4);
    UsersTab &t = users().tab();
    node.whenLineIs(QStringLiteral("sh/tnc"), "Call       Type    ComID\r\n"
                                              "K1ABC      User    TEL   44\r\n"
                                              "K2XYZ      User    AGW   3\r\n"
                                              "GB7DJK     Node    TEL\r\n"
                                              "Total connects - TCPIP: 2\r\n");
    t.cmdUpdate[1]->click(); // "Sysop"
    ASSERT_TRUE(waitUntil([&] { return t.lstTelnet[1]->count() == 1 && t.lstLocals[3]->count() == 1; }));
    // The rows carry their number before the call.
    ASSERT_EQ(t.lstTelnet[0]->item(0)->text(), QStringLiteral(" 1 K1ABC      "));
    node.clearReceived();

    struct Case
    {
        QListWidget *list;
        const char *call;
    };
    for (const Case &c : {Case{t.lstTelnet[0], "K1ABC"}, Case{t.lstTelnet[1], "GB7DJK"}, Case{t.lstLocals[3], "K2XYZ"}}) {
        const QString call = QString::fromLatin1(c.call);
        SCOPED_TRACE(c.call);
        f.fraWho[0]->move(f.fraWho[0]->x(), 0);
        press(c.list, 0, Qt::NoModifier);
        EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/STATION ") + call));
        EXPECT_TRUE(pending());
        press(c.list, 0, Qt::ShiftModifier);
        ASSERT_FALSE(opener.opened.isEmpty());
        EXPECT_TRUE(opener.opened.last().toString().endsWith(call)) << opener.opened.last().toString().toStdString();
        press(c.list, 0, Qt::AltModifier);
        bool partner = false;
        for (int i : f.txtTalkee.indexes())
            partner = partner || f.txtTalkee[i]->text() == call;
        EXPECT_TRUE(partner);
        EXPECT_TRUE(f.fraTalk->isVisibleTo(&f));
        // A press on a port list puts the station frame below the users area.
        if (c.list == t.lstLocals[3])
            EXPECT_EQ(f.fraWho[0]->y(), t.Frame4->y() + t.Frame4->height());
        else
            EXPECT_EQ(f.fraWho[0]->y(), 0);
    }

    // With "Default browser" unticked the look-up opens in the page window,
    // and the DX pane shows the hourglass until the page has loaded or failed.
    RefusingProxy offline;
    tp->core().settings.DefaultBrowser = false;
    opener.opened.clear();
    press(t.lstTelnet[0], 0, Qt::ShiftModifier);
    QWidget *dx = f.RtbDx->viewport();
    EXPECT_EQ(dx->cursor().shape(), Qt::WaitCursor);
    WebViews &web = tp->updates().webViews();
    ASSERT_TRUE(waitUntil([&] { return web.WebPageUrl == QLatin1String("bad"); }, 60000));
    EXPECT_NE(dx->cursor().shape(), Qt::WaitCursor);
    const QString shown = web.window()->WebBrowser2->url().toString(QUrl::FullyEncoded);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("call=K1ABC"))) << shown.toStdString();
    EXPECT_TRUE(opener.opened.isEmpty());
    UrlOpener::setInstance(nullptr);
}

TEST_F(ListPress, TheLogInListsActOnTheirCalls)
{
    showSpiderLocals();
    Form1 &f = tp->form1();
    UsersTab &t = users().tab();
    LocalUser &u = users().local;
    const QByteArray config = "Node         Callsigns\r\nGB7DJK       K2XYZ        K3CCC\r\n             W1ABC\r\n"
                              "GB7XYZ       N1AAA\r\n";
    node.send(config);
    ASSERT_TRUE(waitUntil([&] { return !u.CfgListing && u.NodeUserPairs.size() == 3; }));
    // The first log-in after the shown slot changed only asks again.
    node.send("User K3AAA has logged in\r\n");
    ASSERT_TRUE(waitUntil([&] { return u.LastLoginSlot == 1; }));
    node.send(config);
    ASSERT_TRUE(waitUntil([&] { return !u.CfgListing && u.NodeUserPairs.size() == 3; }));
    node.send("User K3AAA has logged in\r\n");
    ASSERT_TRUE(waitUntil([&] { return u.NodeUserPairs.size() == 4; }));
    // The new call stands at its sorted place among the listed ones.
    EXPECT_EQ(u.LocalUserCalls, (QStringList{QString(), QStringLiteral("K2XYZ"), QStringLiteral("K3AAA"),
                                             QStringLiteral("K3CCC"), QStringLiteral("W1ABC")}));
    ASSERT_TRUE(f.chkSettings[9]->isChecked());
    ASSERT_TRUE(t.Frame1->isVisible());
    node.clearReceived();

    QListWidget *log = t.lstLocalUpdate[0];
    ASSERT_GE(log->count(), 1);
    press(log, log->count() - 1, Qt::NoModifier);
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/STATION K3AAA")));

    // ">Call" switches to the tally, whose rows act on their calls too.
    QPushButton *order = f.cmdClear[6];
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->text(), QStringLiteral(">Call"));
    order->click();
    EXPECT_EQ(order->text(), QStringLiteral(">Time"));
    QListWidget *tally = t.lstLocalUpdate[1];
    ASSERT_TRUE(tally->isVisible());
    EXPECT_FALSE(log->isVisible());
    EXPECT_EQ(t.Frame1->title(), QStringLiteral("Local Logins = ") + QString::number(tally->count()));
    const int rowK3AAA = int(tally->row(tally->findItems(QStringLiteral("K3AAA"), Qt::MatchStartsWith).value(0)));
    ASSERT_GE(rowK3AAA, 0);
    node.clearReceived();
    press(tally, rowK3AAA, Qt::NoModifier);
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/STATION K3AAA")));
    order->click();
    EXPECT_EQ(order->text(), QStringLiteral(">Call"));
    EXPECT_TRUE(log->isVisible());

    // Ctrl+Alt on the log removes the pressed row only.
    node.send("User K3AAA has logged out\r\n");
    ASSERT_TRUE(waitUntil([&] { return log->count() == 2; }));
    press(log, 0, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(log->count(), 1);
    EXPECT_TRUE(log->item(0)->text().endsWith(QStringLiteral(" K3AAA-")));
}

// "Local Logins" shows where the frame fits the window as it stands now, and
// hides where it would pass the window's edge.
TEST_F(ListPress, TheLocalLoginsFrameShowsWhereItFitsTheWindow)
{
    // The list's character cell measured as start-up measures it.
    tp->mainShell().FindFixedsysSize();
    showSpiderLocals();
    Form1 &f = tp->form1();
    UsersTab &t = users().tab();
    listOneLocalUser();
    for (const char *call : {"K3AAA", "K3AAB", "K3AAC", "K3AAD"})
        node.send(QByteArray("User ") + call + " has logged in\r\n");
    ASSERT_TRUE(waitUntil([&] { return t.lstLocalUpdate[0]->count() >= 3; }));
    // With the node's "Logins" report off the frame has nothing else to
    // keep it on screen.
    ASSERT_TRUE(f.chkSettings[9]->isChecked());
    f.chkSettings[9]->click();
    ASSERT_FALSE(f.chkSettings[9]->isChecked());
    auto rightEdge = [&] { return t.Frame1->mapTo(&f, QPoint(t.Frame1->width(), 0)).x(); };
    for (int width : {1000, 500, 1000}) {
        SCOPED_TRACE(width);
        f.resize(width, 900);
        const bool fits = width == 1000;
        EXPECT_TRUE(waitUntil([&] { return t.Frame1->isVisible() == fits; }))
            << rightEdge() << " of " << f.width();
        if (fits)
            EXPECT_LT(rightEdge(), f.width());
    }
}

TEST_F(ListPress, TheLocalLoginsButtonsClearTheListShownAndALongTextWidensTheLog)
{
    tp->core().settings.LoginNode = true; // the log names the node as well
    showSpiderLocals();
    Form1 &f = tp->form1();
    UsersTab &t = users().tab();
    listOneLocalUser();
    // The first log-in after the shown slot changed only asks again.
    for (int i = 0; i < 3; ++i)
        node.send("User GB7DJK: VE3LONGCALL has logged in\r\n");
    QListWidget *log = t.lstLocalUpdate[0];
    ASSERT_TRUE(waitUntil([&] { return log->count() == 2; }));
    // "GB7DJK: VE3LONGCALL" and twelve more characters of 120 twips.
    const double wanted = (19 + 12) * 120;
    EXPECT_NEAR(Twips::fromPixelsX(log, log->width()), wanted, 20);
    EXPECT_NEAR(Twips::fromPixelsX(t.Frame1, t.Frame1->width()), wanted + 240, 20);

    users().UsersSince = QStringLiteral("20-Dec-2026 1200z");
    f.cmdClear[5]->click(); // the log is shown: only it is emptied
    EXPECT_EQ(log->count(), 0);
    EXPECT_GT(t.lstLocalUpdate[1]->count(), 0);
    EXPECT_EQ(users().UsersSince, QStringLiteral("20-Dec-2026 1200z"));
    f.cmdClear[6]->click();
    f.cmdClear[5]->click(); // the tally: a new period of the users page
    EXPECT_EQ(t.lstLocalUpdate[1]->count(), 0);
    EXPECT_TRUE(users().UsersSince.isEmpty());
    EXPECT_NEAR(Twips::fromPixelsX(t.Frame1, t.Frame1->width()), 2580, 20);
}

