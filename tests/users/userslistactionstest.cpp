#include "messages/nodefixture.h"
#include "messages/talk.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/userinfolines.h"
#include "platform/urlopener.h"
#include "ui/form1.h"
#include "users/nodeusers.h"
#include "users/userslistactions.h"
#include "users/userstab.h"
#include <QListWidget>
#include <QTest>
#include <QAction>
#include <QGroupBox>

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

TEST(UsersListActionsTable, CallsTakenFromTheRows)
{
    const std::pair<QString, QString> cases[] = {
        {NoSetNoh(QStringLiteral("(W1AW)")), QStringLiteral("W1AW")},
        {NoSetNoh(QStringLiteral("W1AW->K1ABC")), QStringLiteral("W1AW")},
        {NoSetNoh(QStringLiteral("(G4XYZ)->N0CALL")), QStringLiteral("G4XYZ")},
        {NoSetNoh(QStringLiteral("->W1AW")), QStringLiteral("->W1AW")},
        {telnetUserCall(QStringLiteral("K1ABC      12 Jan 1200")), QStringLiteral("K1ABC")},
        {nodeLinkCall(QStringLiteral("GB7DJK<DXS>")), QStringLiteral("GB7DJK")},
        {nodeLinkCall(QStringLiteral("N0ARC>")), QStringLiteral("N0ARC")},
        {nodeLinkCall(QStringLiteral("<X")), QStringLiteral("<X")},
        {portUserCall(QStringLiteral("VE3ABC     12 Jan 1200")), QStringLiteral("VE3ABC")},
        {tallyCall(QStringLiteral("W1AW-5      3")), QStringLiteral("W1AW-5")},
        {loginLogCall(QStringLiteral("1200Z: K1ABC")), QStringLiteral("K1ABC")},
        {loginLogCall(QStringLiteral("12 Jan  -K1ABC")), QStringLiteral("K1ABC")},
        {loginLogCall(QStringLiteral("12 Jan  G4XYZ ")), QStringLiteral("G4XYZ")},
    };
    for (const auto &[got, want] : cases)
        EXPECT_EQ(got, want);
}

namespace {
struct ListPress : NodeFixture
{
    NodeUsers &users() { return tp->nodeUsers(); }
    bool pending() { return tp->nodeSettings().userInfoLines().StationQueryPending; }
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

TEST_F(ListPress, PressesOnTheListsRowsActOnTheirCalls)
{
    login(QStringLiteral("DXS"));
    tp->form1().show();
    tp->form1().SSTab1->setCurrentIndex(4);
    UsersTab &t = users().tab();
    auto press = [](QListWidget *list, int row, Qt::KeyboardModifiers keys) {
        list->show();
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mousePress(list->viewport(), Qt::LeftButton, keys, r.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, keys, r.center());
    };
    // The telnet list's row gives its call to the station query.
    QListWidget *telnet = t.lstTelnet[0];
    ASSERT_NE(telnet, nullptr);
    telnet->clear();
    telnet->addItem(QStringLiteral("K1ABC      12 Jan 1200"));
    press(telnet, 0, Qt::NoModifier);
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/STATION K1ABC")));
    // Ctrl+Alt on the log-in log removes the pressed row only.
    QListWidget *log = t.lstLocalUpdate[0];
    ASSERT_NE(log, nullptr);
    log->clear();
    log->addItems({QStringLiteral("1200Z: K1ABC"), QStringLiteral("1201Z: G4XYZ")});
    press(log, 0, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(log->count(), 1);
    EXPECT_EQ(log->item(0)->text(), QStringLiteral("1201Z: G4XYZ"));
}

