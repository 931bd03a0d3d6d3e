/*
 * Logs one running program in to a series of fake nodes, whose greetings and answers differ by
 * node program, and checks that the node type is recognised and the window rearranged to match. A
 * table supplies the banner, the reply to the call, the expected type and a function with the
 * control checks. Slot 1 is reused for the whole series, so a round starts from the profile the
 * previous one left behind and has to undo it.
 */
#include "program/core.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodeprofiles.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QAbstractButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A node greets as its program does; the window then shows that program's
// controls, as the user finds them after the log-in.
struct ProfileRoad : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    Form1 &f() { return tp->form1(); }
    QWidget *control(const QString &name) { return f().findChild<QWidget *>(name); }
    QString caption(const QString &name)
    {
        auto *b = qobject_cast<QAbstractButton *>(control(name));
        return b ? b->text() : QString();
    }
    // Looks at the widget's own hidden flag, not at whether it is on screen, so a control on a tab
    // page in the background still counts as shown. A name that finds no widget counts as hidden
    // too.
    bool hidden(const QString &name)
    {
        QWidget *w = control(name);
        return !w || w->isHidden();
    }
};

TEST_F(ProfileRoad, EachNodeProgramsBannerBringsItsControlsOnScreen)
{
    tp.holdAutoConnectWalk();
    tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
    tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
    f().show();
    const struct
    {
        const char *program;
        QByteArray banner, afterCall;
        const char *type;
        std::function<void(ProfileRoad &)> onScreen;
    } cases[] = {
        {"DxNet", "DL0DXN DxNet. V6.1\r\nlogin: ", "W1AW-2 de DL0DXN DxNet>\r\n", "DXN",
         [](ProfileRoad &t) {
             EXPECT_EQ(t.caption(QStringLiteral("cmdDir(0)")), QStringLiteral("LL 10"));
             EXPECT_EQ(t.caption(QStringLiteral("cmdDir(5)")), QStringLiteral("LL 40"));
         }},
        {"TPZ", "TPZserver 2\r\nlogin: ", "Hello\r\nZZ9TPZ TPZ-DCS>\r\n", "TPZ",
         [](ProfileRoad &t) {
             EXPECT_FALSE(t.hidden(QStringLiteral("cmdGet(0)")));
             EXPECT_EQ(t.caption(QStringLiteral("cmdGet(0)")), QStringLiteral("Get WWV"));
             for (int i : {1, 3, 4, 5})
                 EXPECT_TRUE(t.hidden(QStringLiteral("cmdGet(%1)").arg(i))) << i;
         }},
        {"WinCluster", "WinCluster 3\r\nlogin: ", "W1AW-2 de WW1WIN WinCluster>\r\n", "WIN",
         [](ProfileRoad &t) {
             EXPECT_TRUE(t.hidden(QStringLiteral("fraSettings")));
             EXPECT_FALSE(t.hidden(QStringLiteral("Frame11")));
         }},
        {"CLX", "DL0XYZ CLX node\r\nlogin: ", "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n", "CLX",
         [](ProfileRoad &t) { EXPECT_TRUE(t.hidden(QStringLiteral("chkSettings(1)"))); }},
        {"Skimmer", "CW Skimmer Server\r\nPlease enter your callsign: ", "W1AW de SKIMMER >\r\n", "SKM",
         [](ProfileRoad &t) { EXPECT_TRUE(t.hidden(QStringLiteral("Frame11"))); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        FakeNode n;
        n.setBanner(c.banner);
        // The same answer is tied to the call with and without its suffix, so the log-in completes
        // whichever of the two the program sends.
        n.whenLineIs(QStringLiteral("W1AW-2"), c.afterCall);
        n.whenLineIs(QStringLiteral("W1AW"), c.afterCall);
        tp->nodeLink().Disconnected(1);
        tp.connectRow1(n.port());
        ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).SlotLoggedIn; }));
        ASSERT_EQ(tp->nodeLink().slot(1).NodeType, QString::fromLatin1(c.type));
        // The profile comes into force with the log-in, or at the latest
        // when the user turns to another page.
        f().SSTab1->setCurrentIndex(0);
        EXPECT_TRUE(waitUntil([&] { return tp->loginModule().profiles().ProfileNodeType == QString::fromLatin1(c.type); }));
        c.onScreen(*this);
        // Leaves page 0 again, because QTabWidget reports a page change only when the index really
        // changes; without this the next round's turn to page 0 would trigger nothing.
        f().SSTab1->setCurrentIndex(5);
    }
}

}
