#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "filters/bandmodepage.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "messages/chatgroups.h"
#include "messages/frmchat.h"
#include "messages/frmmailrx.h"
#include "messages/frmmailtx.h"
#include "messages/listingrequests.h"
#include "messages/mailcomposer.h"
#include "messages/mailreader.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/clock.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/nodegreetings.h"
#include "support/spiderscripts.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "users/nodeusers.h"
#include "users/userstab.h"
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// Each node line a link of the line chain takes, sent by a node of the
// program that speaks it, shows where that link puts it, and nowhere a
// later link would have put it.

namespace {

// The panes a node's text can end up in, besides the raw monitor (which
// shows every line).
enum class Pane { None, Dx, Announce, Wx, Wwv, Talk, LoginMsg };

struct ChainRoad;

struct Case
{
    const char *link;     // the chain link the line is for
    const char *nodeType; // the node program that sends it
    std::function<void(ChainRoad &)> before; // what a user or the node did first
    QByteArray line;
    std::function<bool(ChainRoad &)> shows; // what the user then sees
    const char *text;   // a part of the line
    Pane shownIn;       // the only pane that may show that text
    QByteArrayList settings = {}; // the user's settings records, beyond the identity
};

struct ChainRoad : ::testing::TestWithParam<Case>
{
    std::unique_ptr<StartedProgram> started;
    FakeNode node;

    void SetUp() override
    {
        started = std::make_unique<StartedProgram>(GetParam().settings);
        ASSERT_TRUE(started->running);
        started->holdAutoConnectWalk();
        // The day and hour the node's own lines speak of: a live WWV reading
        // more than four hours old is kept out of the history, so a wall
        // clock would make the outcome depend on the time of day.
        started->clock->pin(QDateTime(QDate(2026, 12, 20), QTime(19, 0), Qt::UTC));
        VbTimer::setTimeScale(0.01);
        // The node answers the keep-alive's echo requests, as a live one does,
        // so the link stays up however long a case takes.
        for (const char *echo : {"%T", "Rx"})
            node.whenLineIs(QStringLiteral("echo ") + QLatin1String(echo), QByteArray(echo) + "\r\n");
        // A node with no stored spots answers the history request with its prompt.
        for (const char *history : {"sh/dx", "sh/mydx"})
            node.whenLineStartsWith(QString::fromLatin1(history), "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n");
        p().core().settings.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        f().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
    }
    void TearDown() override
    {
        started.reset();
        VbTimer::setTimeScale(1);
    }

    Program &p() { return **started; }
    Form1 &f() { return p().form1(); }
    NodeLink &nl() { return p().nodeLink(); }

    QString paneText(Pane pane)
    {
        switch (pane) {
        case Pane::Dx: return f().RtbDx->plainText();
        case Pane::Announce: return f().rtbAnnounce->plainText();
        case Pane::Wx: return f().rtbWx->plainText();
        case Pane::Wwv: return f().txtWWV->toPlainText();
        case Pane::Talk: return f().txttalk->plainText();
        case Pane::LoginMsg: return f().rtbLoginMsg->toPlainText();
        case Pane::None: break;
        }
        return QString();
    }
    bool paneShows(Pane pane, const char *text) { return paneText(pane).contains(QLatin1String(text)); }
    bool received(const char *line) { return node.received().contains(QLatin1String(line)); }
    static bool boxShows(const QLineEdit *box, const char *text) { return box && box->text() == QLatin1String(text); }
    // A row of the list holds the text.
    static bool listShows(const QListWidget *list, const char *text)
    {
        for (int r = 0; list && r < list->count(); ++r)
            if (list->item(r)->text().contains(QLatin1String(text)))
                return true;
        return false;
    }
    UsersTab &users() { return p().nodeUsers().tab(); }
    static bool titled(const QGroupBox *frame, const char *title)
    {
        return frame && frame->title() == QLatin1String(title);
    }
    // The colour drawn inside a box, clear of its text and frame.
    static QColor drawnBack(QWidget *w)
    {
        const QImage shot = w->grab().toImage();
        return shot.pixelColor(shot.width() - 4, shot.height() / 2);
    }
    // The user opens the page and presses the button; the command it sends
    // reaches the node.
    void press(int page, QPushButton *button, const char *command)
    {
        f().SSTab1->setCurrentIndex(page);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        button->click();
        if (command)
            ASSERT_TRUE(node.waitForLine(QString::fromLatin1(command)));
    }
    // What a node sends first, and the sign that it has arrived.
    void nodeSays(const QByteArray &lines, const std::function<bool()> &arrived)
    {
        node.send(lines);
        ASSERT_TRUE(waitUntil(arrived));
    }
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.link; }

Case pane(const char *link, const char *type, const char *line, const char *text, Pane p,
          std::function<void(ChainRoad &)> before = {})
{
    return {link, type, std::move(before), QByteArray(line) + "\r\n",
            [p, text](ChainRoad &t) { return t.paneShows(p, text); }, text, p};
}

Case answer(const char *link, const char *type, const char *line, const char *text, const char *reply,
            std::function<void(ChainRoad &)> before = {})
{
    return {link, type, std::move(before), QByteArray(line) + "\r\n",
            [reply](ChainRoad &t) { return t.received(reply); }, text, Pane::None};
}

const QByteArray kSpiderPrompt = "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n";
// Message 7 of the node's mail directory, in DX Spider's columns.
const QByteArray kMailEntry7 = "    7     480 W1AW            K1ABC      5-Jan 1200Z Field day plans\r\n";

// The user presses "Get Ann" on the Announce page.
void pressGetAnn(ChainRoad &t) { t.press(8, t.p().nodeMessages().listings.cmdGet[2], "sh/ann 49"); }

// The mail directory shows message 7, and the user clicks it.
void readMessage7(ChainRoad &t)
{
    t.press(10, t.f().cmdDir[0], nullptr);
    t.nodeSays(kMailEntry7 + kSpiderPrompt, [&] { return t.f().lstDir->count() == 2; });
    QListWidget *list = t.f().lstDir;
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(t.node.waitForLine(QStringLiteral("READ 7")));
}

// The user writes a mail to W1XYZ on the mail page and presses Send.
void sendMailTo(ChainRoad &t)
{
    t.press(10, t.f().cmdDir[3], nullptr);
    MailComposer &mc = t.p().nodeMessages().mailComposer;
    ASSERT_TRUE(mc.windowLoaded() && mc.window().isVisible());
    frmMailTx &w = mc.window();
    QTest::keyClicks(w.txtMailInfo[0], QStringLiteral("W1XYZ"));
    QTest::keyClicks(w.txtMailInfo[5], QStringLiteral("Field day"));
    QTest::keyClicks(w.txtMail, QStringLiteral("see you there"));
    w.cmdMail[2]->click();
    ASSERT_TRUE(t.node.waitForLine(QStringLiteral("SEND W1XYZ")));
}

// The mail to W1XYZ is sent, and the node asks for its subject.
void answerSubjectPrompt(ChainRoad &t)
{
    sendMailTo(t);
    if (::testing::Test::HasFatalFailure())
        return;
    t.node.send("Enter Subject (30 characters) >\r\n");
    ASSERT_TRUE(t.node.waitForLine(QStringLiteral("Field day")));
}

// A talk from K1ABC, which puts his call into the first talk box.
void talkFromK1abc(ChainRoad &t)
{
    t.nodeSays("W1AW-2 de K1ABC: are you there\r\n",
               [&] { return ChainRoad::boxShows(t.f().txtTalkee[0], "K1ABC"); });
}

// The node's configuration listing: W1ABC on this node.
const QByteArray kConfigW1abc = "Node         Callsigns\r\nGB7DJK       W1ABC\r\n" + kSpiderPrompt;

// The user presses "Locals" on the Users page and the node lists its users.
void showLocals(ChainRoad &t)
{
    t.press(4, t.users().cmdUpdate[0], "show/config GB7DJK");
    t.nodeSays(kConfigW1abc, [&] { return ChainRoad::listShows(t.users().lstLocalUsers, "W1ABC"); });
}

// The users are listed; the first log-in after that only has the node asked
// again, and the node's new listing names K2XYZ as well.
void showLocalsAfterFirstLogin(ChainRoad &t)
{
    showLocals(t);
    if (::testing::Test::HasFatalFailure())
        return;
    t.node.clearReceived();
    t.node.send("User K3ZZZ has logged in\r\n");
    ASSERT_TRUE(t.node.waitForLine(QStringLiteral("show/config GB7DJK")));
    t.nodeSays("Node         Callsigns\r\nGB7DJK       K2XYZ        W1ABC\r\n" + kSpiderPrompt,
               [&] { return ChainRoad::listShows(t.users().lstLocalUsers, "K2XYZ"); });
}

// The user presses "Sysop" on the Users page: an AR-Cluster node is asked
// for its sysop listing.
void pressSysop(ChainRoad &t) { t.press(4, t.users().cmdUpdate[3], "sh/tnc"); }

const QByteArray kSysopHeader = "Call       Type    ComID\r\n";
const QByteArray kSysopEnd = "Total connects - TCPIP: 1\r\n";

// The user presses the contest button of the weather page.
void pressShowContest(ChainRoad &t) { t.press(9, t.f().cmdWx[1], "SH/CONTEST"); }

// The node's status report has the user in the CONTEST group; the user
// opens the chat window with the Chat button and picks that group, whose
// history the node lists as empty.
void pickContestChat(ChainRoad &t)
{
    Chat &chat = t.p().nodeMessages().chat();
    t.nodeSays(SpiderScripts::statUser({{"Callsign", "W1AW"},
                                        {"Chat Group", "ALL, CONTEST"},
                                        {"Type of User", "U"}}),
               [&] { return chat.ChatGroupCount >= 2; });
    QPushButton *button = t.f().cmdMacro[0];
    for (int i = 0; i < Form1::TabCount; ++i)
        if (t.f().tabPage(i)->isAncestorOf(button))
            t.f().SSTab1->setCurrentIndex(i);
    ASSERT_TRUE(waitUntil([&] { return button->isVisible() && button->text() == QLatin1String("Chat"); }));
    button->click();
    ASSERT_TRUE(chat.windowLoaded() && chat.window().isVisible());
    QRadioButton *contest = chat.window().optChat[1];
    ASSERT_TRUE(contest && contest->text() == QLatin1String("CONTEST"));
    contest->click();
    ASSERT_TRUE(t.node.waitForLine(QStringLiteral("sh/chat CONTEST")));
    t.nodeSays(kSpiderPrompt, [&] { return !chat.ChatListing; });
}

const Case kCases[] = {
    pane("dx", "DXS", "DX de K1TTT:     14025.0  DL1ABC       cq up 2                   DL   1200Z", "DL1ABC",
         Pane::Dx),
    {"ar17", "ARC", {}, "AR17^x^14025.0^VK0EK^05-Jan-2026^1150^CQ NA^W1XYZ^N0ARC^+VK0^^^5^14^^K^MA^^\r\n",
     [](ChainRoad &t) { return t.paneShows(Pane::Dx, "VK0EK"); }, "VK0EK", Pane::Dx},
    {"IsQV11", "QVZ", {}, "QV11^14025.0^VK0EL^20-Dec-2026^1230^cq up^DL1ABC^^^GB7DJK^32^30^28^14^^^^^\r\n",
     [](ChainRoad &t) { return t.paneShows(Pane::Dx, "VK0EL"); }, "VK0EL", Pane::Dx},
    pane("AnnounceLine", "DXS", "To ALL de DL1ABC: hello everyone", "hello everyone", Pane::Announce),
    pane("WwvLine", "DXS", "WWV de W0MU <18>:   SFI=151, A=7, K=2, No Storms -> No Storms", "No Storms",
         Pane::Wwv),
    pane("WxLine", "DXS", "WX de K1ABC: sunny and warm", "sunny and warm", Pane::Wx),
    pane("TalkLine", "DXS", "W1AW-2 de K1ABC: hello there", "hello there", Pane::Talk),
    pane("WcyLine", "DXS", "WCY de DK0WCY-1 <18> : K=3 expK=2 A=12 R=45 SFI=150 SA=qui GMF=qui Au=no", "DK0WCY",
         Pane::Wwv,
         [](ChainRoad &t) {
             t.f().SSTab1->setCurrentIndex(6);
             t.f().OptWWV[1]->click();
         }),
    answer("ShTNC", "DXS", "SH/TNC command error", "command error", "show/config GB7DJK"),
    answer("YourInfo", "DXS", "Please enter your name, set/name <your name>", "enter your name", "set/name Ann"),
    {"SetEmail", "DXS", {}, "Please enter your email address as SET/EMAIL user@example.net\r\n",
     [](ChainRoad &t) { return t.received("SET/EMAIL ann@example.org"); }, "your email", Pane::None,
     {"\"My Email\",\"ann@example.org\""}},
    answer("ConfirmSettings", "DXS", "Login announcements are on", "announcements are", "SH/SETTINGS"),
    {"UserInfo", "DXS", {}, "Name set to Annie\r\n",
     [](ChainRoad &t) {
         return ChainRoad::boxShows(t.f().txtMyName[0], "Annie")
                && ChainRoad::titled(t.f().fraUserInfo[0], "User Information @ GB7DJK");
     },
     "Annie", Pane::None},
    {"StatUser", "DXS", {},
     "       Callsign: W1AW\r\n   Req Announce: Yes\r\n           Name: Ann\r\n   Type of User: U\r\n",
     [](ChainRoad &t) { return ChainRoad::titled(t.f().fraSettings, "Settings @ GB7DJK"); }, "Req Announce",
     Pane::None},
    {"Settings", "ARC", {}, "Current switch settings for W1AW-2\r\n",
     [](ChainRoad &t) { return ChainRoad::titled(t.f().fraSettings, "Getting Settings"); }, "switch settings",
     Pane::None},
    {"UserMacro", "ARC", {}, "Macro1 =      sh/dx 20\r\n",
     [](ChainRoad &t) { return ChainRoad::boxShows(t.f().txtMacro[1], "sh/dx 20"); }, "Macro1", Pane::None},
    {"ReadKeywordFilter", "QVZ", {}, "Keyword Filter set to Reject: ROTTEN,QRT\r\n",
     [](ChainRoad &t) { return ChainRoad::titled(t.f().fraBandTime[2], "Keywords @  GB7DJK"); }, "ROTTEN",
     Pane::None},
    {"BandModeFilterReply", "QVZ", {}, "BandMode Filter set to 4/8\r\n",
     [](ChainRoad &t) { return t.p().nodeFilters().bandMode().optPassDXBM->isChecked(); }, "BandMode Filter",
     Pane::None},
    {"BandTimeFilterReply", "QVZ", {}, "DX Spot BandTime Filter/20  pass  x  y 0800 - 1200\r\n",
     [](ChainRoad &t) { return ChainRoad::boxShows(t.p().nodeFilters().bandRows().txtStartTime[5], "0800"); },
     "BandTime Filter", Pane::None},
    {"FilterErrorReply", "ARC", {}, "SET/FILTER command error: list too long\r\n",
     [](ChainRoad &t) {
         return t.p().frmMsgLoaded() && t.p().frmMsg().isVisible()
                && t.p().frmMsg().txtError->toPlainText().contains(QLatin1String("too many countries"));
     },
     "list too long", Pane::None},
    {"NewMailNotice", "DXS", {}, "New Mail:  Personal = 2\r\n",
     [](ChainRoad &t) { return t.f().SSTab1->tabText(10) == QLatin1String("Mail = 2"); }, "Personal", Pane::None},
    {"HaveNewMail", "DXS", {}, "You have mail from K1ABC\r\n",
     [](ChainRoad &t) { return t.f().SSTab1->tabText(10) == QLatin1String("Mail > 0"); }, "mail from", Pane::None},
    answer("HandleReconnected", "DXS", "*** Reconnected to GB7DJK", "Reconnected to", "BYE"),
    {"TalkAborted", "DXS", talkFromK1abc, "Talk aborted, K1ABC is not connected to a node\r\n",
     [](ChainRoad &t) {
         const int disc = t.nl().NodeDiscColour();
         return ChainRoad::drawnBack(t.f().txtTalkee[0])
                == QColor(disc & 0xFF, (disc >> 8) & 0xFF, (disc >> 16) & 0xFF);
     },
     "Talk aborted", Pane::None},
    {"Sun", "DXS", {}, "Local  Sunrise: 07:32            16:05\r\n",
     [](ChainRoad &t) { return t.f().lblSun[0]->text() == QLatin1String("Sunrise 07:32 "); }, "Local  Sunrise",
     Pane::None},
    {"AnnounceListing", "DXS", pressGetAnn, "12Jan2024 12:00    K1ABC -> ALL Hello there\r\n",
     [](ChainRoad &t) { return t.paneShows(Pane::Announce, "Hello there"); }, "Hello there", Pane::Announce},
    {"WwvListing", "DXS",
     [](ChainRoad &t) { t.press(6, t.p().nodeMessages().listings.cmdGet[0], "sh/wwv"); },
     "  Date        Hour   SFI   A   K Forecast                               Logger\r\n"
     "20-Dec-2026   18   139   5   1 Minor w/G1 -> No Storms            <VE7CC>\r\n" + kSpiderPrompt,
     [](ChainRoad &t) { return t.paneShows(Pane::Wwv, "<VE7CC>"); }, "VE7CC", Pane::Wwv},
    {"Directory", "DXS", [](ChainRoad &t) { t.press(10, t.f().cmdDir[0], nullptr); }, kMailEntry7 + kSpiderPrompt,
     [](ChainRoad &t) {
         const QListWidget *l = t.f().lstDir;
         return l->count() == 2 && l->item(1)->text().contains(QLatin1String("Field day plans"));
     },
     "Field day plans", Pane::None},
    {"GettingMailMsg", "DXS", readMessage7,
     "Msg: 7 From: K1ABC Date:  5-Jan 1200Z Subj: Field day plans\r\nSee you at the park\r\n" + kSpiderPrompt,
     [](ChainRoad &t) {
         MailReader &r = t.p().nodeMessages().mailReader;
         return r.windowLoaded() && r.window().isVisible()
                && r.window().rtbMailRx->plainText().contains(QLatin1String("See you at the park"));
     },
     "See you at the park", Pane::None},
    {"frmMailTx.SendMailSubject", "DXS", sendMailTo, "Enter Subject (30 characters) >\r\n",
     [](ChainRoad &t) { return t.received("Field day"); }, "Enter Subject", Pane::None},
    {"frmMailTx.SendMailBody", "DXS", answerSubjectPrompt, "Enter Message\r\n", [](ChainRoad &t) { return t.received("see you there"); }, "Enter Message", Pane::None},
    // Once the node confirms the mail, a later subject prompt is not the
    // mail's: the node's next line is answered, and no subject went before.
    {"frmMailTx.MailSent", "DXS",
     [](ChainRoad &t) {
         answerSubjectPrompt(t);
         if (::testing::Test::HasFatalFailure())
             return;
         t.node.send("Enter Message\r\n");
         ASSERT_TRUE(t.node.waitForLine(QStringLiteral("see you there")));
     },
     "Message queued for W1XYZ\r\nEnter Subject (30 characters) >\r\nSH/TNC command error\r\n",
     [](ChainRoad &t) { return t.received("show/config GB7DJK") && !t.received("Field day"); }, "queued for W1XYZ",
     Pane::None},
    answer("PagePrompt", "DXS", "Press Enter to continue, A to abort (16 lines) >", "Press Enter", "SET/PAGE 9999"),
    {"WxListing", "ARC", [](ChainRoad &t) { t.press(9, t.f().cmdWx[0], "SH/WX/50"); },
     "20-Dec 1200Z de K1HDR: header\r\n20-Dec 1200Z de K1ABC: rain at noon\r\n"
     "W1AW-2 de GB7DJK 20-Dec-2026 1234Z arc >\r\n",
     [](ChainRoad &t) { return t.paneShows(Pane::Wx, "rain at noon"); }, "rain at noon", Pane::Wx},
    {"NotWxPage", "DXS", pressShowContest,
     "ARRL 10 Meter Contest 12-13 Dec\r\n",
     [](ChainRoad &t) { return t.paneShows(Pane::Wx, "ARRL 10 Meter Contest"); }, "ARRL 10 Meter", Pane::Wx},
    {"LocalUsers", "DXS", showLocalsAfterFirstLogin, "User K3AAA has logged in\r\n",
     [](ChainRoad &t) {
         return ChainRoad::listShows(t.users().lstLocalUsers, "K3AAA")
                && ChainRoad::listShows(t.users().lstLocalUpdate[0], " K3AAA");
     },
     "K3AAA", Pane::None},
    {"ClusterCfg", "DXS", [](ChainRoad &t) { t.press(4, t.users().cmdUpdate[0], "show/config GB7DJK"); },
     kConfigW1abc,
     [](ChainRoad &t) {
         return ChainRoad::listShows(t.users().lstLocalUsers, "W1ABC")
                && t.users().Frame5->title().startsWith(QLatin1String("Local Users = 1"));
     },
     "W1ABC", Pane::None},
    {"Users", "ARC", pressSysop, kSysopHeader + "K1ABC      User    TEL   44\r\n" + kSysopEnd,
     [](ChainRoad &t) {
         return ChainRoad::titled(t.users().fraTelnet, "Telnet Users = 1")
                && ChainRoad::listShows(t.users().lstTelnet[0], "K1ABC");
     },
     "K1ABC", Pane::None},
    {"UserAGWorBPQ", "ARC", pressSysop, kSysopHeader + "G4AGW      User    AGW   3\r\n" + kSysopEnd,
     [](ChainRoad &t) { return ChainRoad::listShows(t.users().lstLocals[3], "G4AGW"); }, "G4AGW", Pane::None},
    {"NetworkCfg", "DXS", [](ChainRoad &t) { t.press(4, t.users().cmdUpdate[5], "show/c/n"); },
     "Node         Callsigns\r\nGB7DJK       (GB7XYZ)\r\n" + kSpiderPrompt,
     [](ChainRoad &t) {
         return ChainRoad::listShows(t.users().lstLocalUsers, "(GB7XYZ)")
                && ChainRoad::titled(t.users().Frame5, "Network");
     },
     "GB7XYZ", Pane::None},
    {"Passives", "ARC", [](ChainRoad &t) { t.press(4, t.users().cmdUpdate[5], "sh/pass"); },
     "Passive Connections:\r\nGB7PAS | since 20-Dec\r\nW1AW-2 de GB7DJK 20-Dec-2026 1234Z arc >\r\n",
     [](ChainRoad &t) { return ChainRoad::listShows(t.users().lstLocalUsers, "GB7PAS | since"); }, "GB7PAS",
     Pane::None},
    // After the node greets the user without a name, its later request for
    // an e-mail address goes unanswered: the node's next line is answered,
    // and no address went before that answer.
    {"NoName", "DXS", {},
     "Hello  (W1AW-2)\r\nPlease enter your email address as SET/EMAIL user@example.net\r\n"
     "SH/TNC command error\r\n",
     [](ChainRoad &t) { return t.received("show/config GB7DJK") && !t.received("SET/EMAIL ann@example.org"); },
     "Hello  (W1AW-2)", Pane::None, {"\"My Email\",\"ann@example.org\""}},
    // A node's "73" is swallowed, also while the weather page takes the
    // lines of a listing: the listing's next line still goes there.
    {"SeventyThree", "DXS", pressShowContest, "73 de GB7DXC, see you\r\nARRL 10 Meter Contest 12-13 Dec\r\n",
     [](ChainRoad &t) { return t.paneShows(Pane::Wx, "ARRL 10 Meter Contest"); }, "73 de GB7DXC", Pane::None},
    // The user has the display-format window open, which tells what the
    // node can send.
    {"NodeTypeLine", "ARC", [](ChainRoad &t) { t.f().AR17format->trigger(); }, "DX ArPc enabled\r\n",
     [](ChainRoad &t) {
         const frmAR17 *w = t.p().displayWindows().ar17();
         return w && w->isVisible() && w->lblAR17[0]->text() == QLatin1String("Node is AR17 Capable");
     },
     "ArPc enabled", Pane::None},
    {"ClxSettings", "CLX", {},
     "  Ann   Ansi Beep   DX  DXdeDX  Login\r\n  ON\r\nw1aw-2 de GB7DJK 20-Dec-2026 1234Z clx >\r\n",
     [](ChainRoad &t) {
         return t.f().chkSettings[5]->isChecked() && ChainRoad::titled(t.f().fraSettings, "Settings @ GB7DJK");
     },
     "DXdeDX", Pane::None},
    {"DOS", "DXS", {}, "W1AW-2 : spots filter 1 : accept call_zone 14,15\r\n",
     [](ChainRoad &t) { return ChainRoad::titled(t.f().fraContinent, "Filter settings @ GB7DJK"); },
     "call_zone 14,15", Pane::None},
    {"GettingChat", "DXS", pickContestChat, "CONTEST de K1ABC: anyone on 40 tonight\r\n",
     [](ChainRoad &t) {
         Chat &chat = t.p().nodeMessages().chat();
         return chat.windowLoaded()
                && chat.window().rtbChat->plainText().contains(
                    QRegularExpression(QStringLiteral("K1ABC: +anyone on 40 tonight")));
     },
     "anyone on 40", Pane::None},
    answer("TalkThruMode", "DXS", "Entering Talk-Thru mode.", "Talk-Thru", "/EX"),
};

TEST_P(ChainRoad, TheLinksLineShowsWhereThatLinkPutsIt)
{
    const Case &c = GetParam();
    logInAs(*started, node, QString::fromLatin1(c.nodeType));
    ASSERT_FALSE(HasFatalFailure());
    if (c.before)
        c.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    node.clearReceived();
    node.send(c.line);
    ASSERT_TRUE(waitUntil([&] { return f().Text2->toPlainText().contains(QLatin1String(c.text)); }))
        << f().Text2->toPlainText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return c.shows(*this); })) << node.received().join(u'|').toStdString();
    for (Pane p : {Pane::Dx, Pane::Announce, Pane::Wx, Pane::Wwv, Pane::Talk, Pane::LoginMsg})
        if (p != c.shownIn)
            EXPECT_FALSE(paneShows(p, c.text)) << int(p) << ": " << paneText(p).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachLink, ChainRoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                             QString n = QString::fromLatin1(i.param.link);
                             n.replace(QLatin1Char('.'), QLatin1Char('_'));
                             return n.toStdString();
                         });

}
