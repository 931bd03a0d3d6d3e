// Settings as a user meets them across starts: what the file says is what
// the window shows and the node gets, and what the user leaves is what the
// next start finds.
#include "program/core.h"
#include "program/program.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

const QByteArray kArcBanner = "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ";
const QByteArray kArcPrompt = "W1AW-2 de N0ARC 12-Jan-2024 1200Z arc >\r\n";

struct StartSettings : ::testing::Test
{
    FakeNode node;
    std::unique_ptr<StartedProgram> tp;

    void SetUp() override { VbTimer::setTimeScale(0.01); }
    void TearDown() override
    {
        tp.reset();
        VbTimer::setTimeScale(1);
    }
    // The connection table's one row, ticked for the start's auto connect.
    QByteArray nodeRow() const
    {
        return "\"NodeOut\",\"1^1^-2^Test^N0ARC^127.0.0.1^^" + QByteArray::number(node.port()) + "^True^3\"";
    }
    void arcNode()
    {
        node.setBanner(kArcBanner);
        node.whenLineIs(QStringLiteral("W1AW-2"), kArcPrompt);
        node.whenLineIs(QStringLiteral("set/dx_arpc on"), "DX ArPc enabled\r\n" + kArcPrompt);
    }
    void start(const QByteArrayList &records)
    {
        tp = std::make_unique<StartedProgram>(records);
        ASSERT_TRUE(tp->running);
    }
    // Starts the program again on the same folder, as the next start finds it.
    void startAgain()
    {
        tp->restart();
        tp->running = (*tp)->core().Main();
        ASSERT_TRUE(tp->running);
    }
    Form1 &form() { return (*tp)->form1(); }
    QLineEdit *edge(int field) { return (*tp)->nodeFilters().bandRows().missedField(field); }
    QStringList records(const QString &key)
    {
        QFile f((*tp)->folder().path(QStringLiteral("kavlo.ini")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        const QByteArray prefix = "\"" + key.toLatin1() + "\",";
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith(prefix))
                out << QString::fromLatin1(line.mid(prefix.size()).trimmed());
        return out;
    }
    // The main window is closed (from code: no question).
    void closeWindow()
    {
        QCloseEvent close;
        QApplication::sendEvent(&form(), &close);
        ASSERT_TRUE(tp->quitAsked);
    }
    // What the program's latest connection sent.
    QStringList sent() const { return node.received(node.connectionCount() - 1); }
    std::optional<QString> missedRequest()
    {
        for (const QString &line : sent())
            if (line.startsWith(QLatin1String("sh/dx/")))
                return line;
        return std::nullopt;
    }
};

TEST_F(StartSettings, MissedSpotEdgesFromTheFileAreTheBoxesTheNodeGetsAndTheTypedOnesAreSaved)
{
    arcNode();
    start({"\"Freq00\",\"1810\"", "\"Freq01\",\"1900\"", "\"Freq5\",\"1\"", "\"Freq29\",\"22000000\"", nodeRow()});
    // The 160 row of "Missed Spots" shows the file's edges; a five-letter
    // key names no box.
    EXPECT_EQ(edge(0)->text(), QStringLiteral("1810"));
    EXPECT_EQ(edge(1)->text(), QStringLiteral("1900"));
    EXPECT_EQ(edge(5)->text(), QStringLiteral("5405"));
    EXPECT_EQ(edge(29)->text(), QStringLiteral("22000000"));
    // The request after the login asks for those edges.
    ASSERT_TRUE(waitUntil([&] { return missedRequest().has_value(); }, 20000)) << node.received().join(u'|').toStdString();
    EXPECT_TRUE(missedRequest()->contains(QLatin1String("(freq>1810and freq<1900)"))) << missedRequest()->toStdString();
    EXPECT_FALSE(missedRequest()->contains(QLatin1String("freq>1800"))) << missedRequest()->toStdString();

    // The user types a new 80 m low edge and closes the window.
    edge(2)->selectAll();
    QTest::keyClicks(edge(2), QStringLiteral("3510"));
    ASSERT_EQ(edge(2)->text(), QStringLiteral("3510"));
    closeWindow();
    EXPECT_EQ(records(QStringLiteral("Freq02")), QStringList{QStringLiteral("\"3510\"")});
    EXPECT_EQ(records(QStringLiteral("Freq00")), QStringList{QStringLiteral("\"1810\"")});
    startAgain();
    EXPECT_EQ(edge(2)->text(), QStringLiteral("3510"));
}

// "Get Missed" decides the fetch after the login, whatever the missed-spot
// page's "Enabled" box (bit 15 of "Missed") shows on the menu item, and the
// file keeps it through a start and a save.
TEST_F(StartSettings, GetMissedDecidesTheFetchAndSurvivesAStartAndASave)
{
    struct Case
    {
        const char *getMissed;
        const char *missed;
        bool fetched;
        const char *written;
    };
    for (const Case c : {Case{"0", "65535", false, "0"}, Case{"-1", "32767", true, "-1"},
                         Case{"-1", "65535", true, "-1"}}) {
        SCOPED_TRACE(std::string(c.getMissed) + " " + c.missed);
        node.clearRules();
        arcNode();
        start({"\"Get Missed\"," + QByteArray(c.getMissed), "\"Missed\"," + QByteArray(c.missed), nodeRow()});
        // A fetch goes out when the node has named its program; the
        // keep-alive's first echo, which on a quiet machine follows the
        // login's requests, is what a fetch left out is waited for by.
        if (c.fetched)
            EXPECT_TRUE(waitUntil([&] { return missedRequest().has_value(); }, 20000)) << sent().join(u'|').toStdString();
        ASSERT_TRUE(waitUntil([&] { return sent().contains(QStringLiteral("echo %T")); }, 20000));
        EXPECT_EQ(missedRequest().has_value(), c.fetched) << sent().join(u'|').toStdString();
        tp->prompter->answer(MsgAnswer::OK);
        (*tp)->core().WriteCfg();
        EXPECT_EQ(records(QStringLiteral("Get Missed")), QStringList{QString::fromLatin1(c.written)});
        startAgain();
        (*tp)->core().WriteCfg();
        EXPECT_EQ(records(QStringLiteral("Get Missed")), QStringList{QString::fromLatin1(c.written)});
        tp.reset();
    }
}

TEST_F(StartSettings, TheWindowOpensAtItsDesignSizeOrItsStoredOneAndItsSizeIsSaved)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Case
    {
        QByteArrayList records;
        QSize opens;
        const char *what;
    };
    const Case cases[] = {
        {{}, QSize(1160, 800).boundedTo(screen), "first start"},
        {{"\"Form\",\"NotMax\"", "\"FormWidth\",9000", "\"FormHeight\",6000"}, QSize(600, 400), "stored"},
        {{"\"Form\",\"NotMax\"", "\"FormWidth\",10500", "\"FormHeight\",7500"}, QSize(700, 500), "stored"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.records);
        // What a start of the file's kind maximises, nothing else did: the
        // window shows at its own size.
        if (c.records.isEmpty()) {
            form().showNormal();
            ASSERT_TRUE(waitUntil([&] { return !form().isMaximized(); }));
        }
        EXPECT_EQ(form().size(), c.opens);
        tp.reset();
    }

    // The user resizes the window and closes it: the next start opens at
    // that size (not grown by the window's frame each time).
    start(cases[1].records);
    const QSize resized = QSize(640, 420).boundedTo(screen - QSize(40, 40));
    form().resize(resized);
    ASSERT_TRUE(waitUntil([&] { return form().size() == resized; }));
    closeWindow();
    EXPECT_EQ(records(QStringLiteral("Form")), QStringList{QStringLiteral("\"NotMax\"")});
    EXPECT_EQ(records(QStringLiteral("FormWidth")), QStringList{QString::number(resized.width() * 15)});
    EXPECT_EQ(records(QStringLiteral("FormHeight")), QStringList{QString::number(resized.height() * 15)});
    startAgain();
    EXPECT_EQ(form().size(), resized);
}

// A log-out or system shut-down (SIGTERM) and an interrupt from the terminal
// (SIGINT) close the program as the session's end: no question, the nodes
// told "bye", the settings saved, then the end.
TEST_F(StartSettings, SigtermAndSigintRunTheCloseSequenceWithoutAQuestion)
{
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        node.clearRules();
        arcNode();
        start({"\"Form\",\"NotMax\"", "\"FormWidth\",9000", "\"FormHeight\",6000", nodeRow()});
        ASSERT_TRUE(waitUntil([&] { return (*tp)->nodeLink().slot(1).SlotLoggedIn; }, 20000));
        form().resize(720, 480);
        ASSERT_TRUE(waitUntil([&] { return form().size() == QSize(720, 480); }));
        tp->prompter->clear();
        std::raise(sig);
        ASSERT_TRUE(waitUntil([&] { return tp->quitAsked; }, 20000));
        EXPECT_TRUE(tp->prompter->asked().isEmpty()) << tp->prompter->asked().at(0).text.toStdString();
        EXPECT_TRUE(node.waitForLine(QStringLiteral("bye")));
        EXPECT_EQ(records(QStringLiteral("FormWidth")), QStringList{QStringLiteral("10800")});
        tp.reset();
    }
}

}
