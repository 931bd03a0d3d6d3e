#include "core/core.h"
#include "core/program.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/nodegreetings.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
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
    const char *link;     // the chain link that takes the line
    const char *nodeType; // the node program that sends it
    std::function<void(ChainRoad &)> before; // what a user or the node did first
    QByteArray line;
    std::function<bool(ChainRoad &)> shows; // what the user then sees
    const char *text;   // a part of the line
    Pane shownIn;       // the only pane that may show that text
};

struct ChainRoad : ::testing::TestWithParam<Case>
{
    StartedProgram tp;
    FakeNode node;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        ASSERT_TRUE(tp.running);
        tp.holdAutoConnectWalk();
        // A node with no stored spots answers the history request with its prompt.
        for (const char *history : {"sh/dx", "sh/mydx"})
            node.whenLineStartsWith(QString::fromLatin1(history), "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n");
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        f().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    Form1 &f() { return tp->form1(); }
    NodeLink &nl() { return tp->nodeLink(); }

    QString paneText(Pane p)
    {
        switch (p) {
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
    bool paneShows(Pane p, const char *text) { return paneText(p).contains(QLatin1String(text)); }
    bool received(const char *line) { return node.received().contains(QLatin1String(line)); }
    QString tabCaption(int page) { return f().SSTab1->tabText(page); }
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

const Case kCases[] = {
    pane("dx", "DXS", "DX de K1TTT:     14025.0  DL1ABC       cq up 2                   DL   1200Z", "DL1ABC",
         Pane::Dx),
    pane("AnnounceLine", "DXS", "To ALL de DL1ABC: hello everyone", "hello everyone", Pane::Announce),
    pane("WwvLine", "DXS", "WWV de W0MU <18>:   SFI=151, A=7, K=2, No Storms -> No Storms", "No Storms",
         Pane::Wwv),
    pane("WxLine", "DXS", "WX de K1ABC: sunny and warm", "sunny and warm", Pane::Wx),
    pane("TalkLine", "DXS", "W1AW-2 de K1ABC: hello there", "hello there", Pane::Talk),
    answer("ShTNC", "DXS", "SH/TNC command error", "command error", "show/config GB7DJK"),
    answer("TalkThruMode", "DXS", "Entering Talk-Thru mode.", "Talk-Thru", "/EX"),
    {"NewMailNotice", "DXS", {}, "New Mail:  Personal = 2\r\n",
     [](ChainRoad &t) { return t.tabCaption(10) == QLatin1String("Mail = 2"); }, "Personal", Pane::None},
};

TEST_P(ChainRoad, TheLinksLineShowsWhereThatLinkPutsIt)
{
    const Case &c = GetParam();
    logInAs(tp, node, QString::fromLatin1(c.nodeType));
    ASSERT_FALSE(HasFatalFailure());
    if (c.before)
        c.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    node.clearReceived();
    node.send(c.line);
    ASSERT_TRUE(waitUntil([&] { return f().Text2->toPlainText().contains(QLatin1String(c.text)); }));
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
