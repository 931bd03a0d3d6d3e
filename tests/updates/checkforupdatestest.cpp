// "Check For Updates": one option, shown by its tick, kept across a restart,
// and while it is off no status report leaves the program unless the user
// presses "Check".
#include "program/core.h"
#include "nodelink/nodelink.h"
#include "platform/textfile.h"
#include "support/fakenode.h"
#include "support/loopbackhttp.h"
#include "support/startedprogram.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "updates/referencelists.h"
#include "updates/updates.h"
#include "updates/versioncheck.h"
#include "updates/versionserver.h"
#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QString settingsFile(TestProgram &t) { return TextFile::read(t->folder().path(QStringLiteral("kavlo.ini"))); }

// A program whose version checks go to `server`, whose lists come from
// `web`, and which can log in to `node`.
void pointAt(TestProgram &t, ScriptedVersionServer &server, LoopbackHttp &web)
{
    Settings &s = t->core().settings;
    s.VersionServerAddress = QStringLiteral("127.0.0.1");
    t->core().ProgramVersion = QStringLiteral("3.0271");
    t->updates().VersionServerPort = QString::number(server.port());
    ReferenceListDownload &dl = t->updates().lists();
    dl.Scheme = QStringLiteral("http");
    dl.LotwHost = dl.EqslHost = dl.CtyHost = dl.StateHost = web.authority();
    server.replyText = QStringLiteral("^^^^^3.0271^^0^^^^^^0^");
}

void logIn(TestProgram &t, FakeNode &node)
{
    Settings &s = t->core().settings;
    s.LoginCall0 = QStringLiteral("W1AW");
    t->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2, this is GB7DJK running DXSpider V1.50\r\n"
                                              "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n");
    t.connectRow1(node.port());
}

} // namespace

TEST(CheckForUpdates, UntickedSurvivesARestart)
{
    const TimeScale fast(0.01);
    StartedProgram t;
    ASSERT_TRUE(t.running);
    QAction *entry = t->form1().CheckViaInternet;
    ASSERT_TRUE(entry->isChecked()); // on by default
    ASSERT_TRUE(t->core().settings.CheckViaInternet);

    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(t->core().settings.CheckViaInternet);
    // The deferred save keeps it.
    ASSERT_TRUE(waitUntil([&] { return settingsFile(t).contains(QStringLiteral("\"InternetCheckVersion\",0")); }))
        << settingsFile(t).toStdString();

    t.restart();
    ASSERT_TRUE(t->core().Main());
    EXPECT_FALSE(t->core().settings.CheckViaInternet);
    EXPECT_FALSE(t->form1().CheckViaInternet->isChecked());

    // And on again, the same way.
    t->form1().CheckViaInternet->trigger();
    ASSERT_TRUE(waitUntil([&] { return settingsFile(t).contains(QStringLiteral("\"InternetCheckVersion\",-1")); }));
    t.restart();
    ASSERT_TRUE(t->core().Main());
    EXPECT_TRUE(t->form1().CheckViaInternet->isChecked());
}

// Each road that checks by itself: with the option on its report reaches the
// server, with it off nothing connects.
TEST(CheckForUpdates, OffMeansNoReportLeavesTheProgram)
{
    const TimeScale fast(0.01);
    enum class Road { Login, Scheduler, ListDownload };
    struct Case
    {
        const char *label;
        Road road;
        bool on;
    } cases[] = {
        {"login, on", Road::Login, true},
        {"login, off", Road::Login, false},
        {"element 32, on", Road::Scheduler, true},
        {"element 32, off", Road::Scheduler, false},
        {"list download, on", Road::ListDownload, true},
        {"list download, off", Road::ListDownload, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestProgram t;
        t->core().settings.applyDefaults(9000);
        ScriptedVersionServer server;
        LoopbackHttp web;
        FakeNode node;
        pointAt(t, server, web);
        Updates &up = t->updates();
        Form1 &f = t->form1();
        t->core().setMenuTick(QStringLiteral("CheckViaInternet"), true);
        if (!c.on) // the user's way
            f.CheckViaInternet->trigger();
        ASSERT_EQ(t->core().settings.CheckViaInternet, c.on);

        switch (c.road) {
        case Road::Login:
            logIn(t, node);
            ASSERT_TRUE(waitUntil([&] { return t->nodeLink().slot(1).SlotLoggedIn; }));
            break;
        case Road::Scheduler: {
            // Logged in with the option off, so the login asks nothing;
            // then the option as the case has it, and the element ticking
            // past its limit.
            if (c.on)
                f.CheckViaInternet->trigger();
            logIn(t, node);
            ASSERT_TRUE(waitUntil([&] { return t->nodeLink().slot(1).SlotLoggedIn; }));
            ASSERT_FALSE(up.versionCheck().active());
            if (c.on)
                f.CheckViaInternet->trigger();
            ASSERT_EQ(t->core().settings.CheckViaInternet, c.on);
            t->nodeLink().CurrentSlot = 1;
            t->core().scheduler().UpdateCheckMinutes = 58;
            t->core().scheduler().TimeCounter(32).restart();
            ASSERT_TRUE(waitUntil([&] { return t->core().scheduler().UpdateCheckMinutes == 54; }));
            break;
        }
        case Road::ListDownload: {
            web.reply(404, "none");
            QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
            f.chkStatus[2]->click();
            ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
            break;
        }
        }
        if (c.on) {
            EXPECT_TRUE(waitUntil([&] { return server.reports().size() == 1; }));
            continue;
        }
        // The road has run its course; no check was started.
        EXPECT_FALSE(up.versionCheck().active());
        // The server works: "Check" reaches it, once, and the option stays off.
        f.Command3[0]->click();
        ASSERT_TRUE(waitUntil([&] { return server.received.contains(QStringLiteral("Bye")); }));
        EXPECT_EQ(server.connections, 1);
        EXPECT_EQ(server.reports().size(), 1);
        EXPECT_FALSE(t->core().settings.CheckViaInternet);
        EXPECT_FALSE(f.CheckViaInternet->isChecked());
    }
}

// "Check" asks once and leaves the option: the download it no longer
// follows with a check, as before, stays quiet.
TEST(CheckForUpdates, CheckAsksOnceAndLeavesTheOption)
{
    const TimeScale fast(0.01);
    TestProgram t;
    t->core().settings.applyDefaults(9000);
    ScriptedVersionServer server;
    LoopbackHttp web;
    pointAt(t, server, web);
    Form1 &f = t->form1();
    t->core().setMenuTick(QStringLiteral("CheckViaInternet"), true);
    f.CheckViaInternet->trigger();
    ASSERT_FALSE(t->core().settings.CheckViaInternet);

    f.Command3[0]->click();
    ASSERT_TRUE(waitUntil([&] { return server.received.contains(QStringLiteral("Bye")); }));
    EXPECT_EQ(server.reports().size(), 1);
    EXPECT_FALSE(t->core().settings.CheckViaInternet);
    EXPECT_FALSE(f.CheckViaInternet->isChecked());

    web.reply(404, "none");
    QSignalSpy done(&t->updates().lists(), &ReferenceListDownload::finished);
    f.chkStatus[5]->click();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_FALSE(t->updates().versionCheck().active());
    EXPECT_EQ(server.connections, 1);
}

// "Check" with no server to answer says so; the boxes it emptied do not
// stand empty without a word.
TEST(CheckForUpdates, CheckWithoutAnAnswerSaysWhy)
{
    TestProgram t;
    t->core().settings.applyDefaults(9000);
    FakeNode nobody;
    nobody.setMode(FakeNode::Mode::Refuse);
    t->core().settings.VersionServerAddress = QStringLiteral("127.0.0.1");
    t->updates().VersionServerPort = QString::number(nobody.port());
    t->form1().Command3[0]->click();
    ASSERT_TRUE(waitUntil([&] { return !t.prompter->texts().isEmpty(); }));
    EXPECT_TRUE(t.prompter->texts().last().startsWith(QLatin1String("The version server could not be reached")))
        << t.prompter->texts().last().toStdString();
    EXPECT_EQ(t.prompter->texts().size(), 1);
}
