#include "program/core.h"
#include "program/program.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kBanner = "Welcome to DXSpider\r\nlogin: ";
const QByteArray kLogin = "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                          "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n";

QByteArray spot(const char *call, const char *time)
{
    return QByteArray("DX de DL1ABC:     14025.0  ") + QByteArray(call).leftJustified(12) + ' '
           + QByteArray("CQ").leftJustified(30) + ' ' + time + "Z\r\n";
}

// A node that misbehaves after a good login and a good spot. Whatever it
// does, the program goes on, reconnects where the link's rules say it does,
// keeps the spot it had in the day's log and keeps the row in the settings.
struct HostileCase
{
    const char *name;
    // What the node does once the first spot is in.
    std::function<void(FakeNode &)> misbehave;
    // True when the program must open a new connection by itself.
    bool reconnects;
    // A spot sent after the fault that must arrive (empty: none is sent).
    const char *laterCall;
    // A call the misbehaving node itself got through (empty: none).
    const char *trickledCall = nullptr;
};

class HostileNodes : public ::testing::TestWithParam<HostileCase>
{
protected:
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp.holdAutoConnectWalk();
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        s.LoginCall0 = QStringLiteral("W1AW");
        s.SaveSpotsToLog = true;
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        node.setBanner(kBanner);
        node.whenLineIs(QStringLiteral("W1AW-2"), kLogin);
        pointRowAtFakeNode(tp->nodeRows(), 1, node);
        NodeRow &row = tp->nodeRows().row(1);
        row.txtNode = QStringLiteral("GB7DJK");
        row.chkAuto = 1;
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    QByteArray log() const
    {
        QFile f(tp.temp.path(QStringLiteral("2026/dx-05-Jan-2026.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestProgram tp;
    FakeNode node;
};

TEST_P(HostileNodes, TheProgramGoesOnAndLosesNothing)
{
    const HostileCase &c = GetParam();
    NodeLink &link = tp->nodeLink();
    link.txtConn_Click(1);
    ASSERT_TRUE(waitUntil([&] { return link.slot(1).SlotLoggedIn; })) << c.name;
    node.send(spot("VK0EK", "1150"));
    ASSERT_TRUE(waitUntil([&] { return log().contains("VK0EK"); })) << c.name;

    c.misbehave(node);
    if (c.reconnects)
        EXPECT_TRUE(node.waitForConnections(2, 20000)) << c.name;
    if (c.laterCall) {
        ASSERT_TRUE(waitUntil([&] { return link.slot(link.rowLink(1).RowSlot).SlotLoggedIn; }, 20000))
            << c.name;
        node.send(spot(c.laterCall, "1155"));
        EXPECT_TRUE(waitUntil([&] { return log().contains(c.laterCall); }, 10000)) << c.name;
    }
    if (c.trickledCall)
        EXPECT_TRUE(log().contains(c.trickledCall)) << c.name;
    // The spot before the fault is logged once, and the row is still saved.
    EXPECT_EQ(log().count("VK0EK"), 1) << c.name;
    ASSERT_EQ(tp->core().WriteCfg(), Core::CfgResult::Done);
    const QByteArray ini = tp.temp.get(QStringLiteral("kavlo.ini"));
    EXPECT_TRUE(ini.contains("\"NodeOut\"")) << c.name;
    EXPECT_TRUE(ini.contains("^GB7DJK^127.0.0.1^")) << c.name;
    EXPECT_TRUE(ini.contains('^' + QByteArray::number(node.port()) + '^')) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileNodes,
    ::testing::Values(
        // Accepts, logs in, then never sends again: the keep-alive gives up.
        HostileCase{"HalfOpen", [](FakeNode &n) { n.setMode(FakeNode::Mode::Silent); }, true, nullptr},
        // A line a byte at a time (a hundredth of the real pace).
        HostileCase{"ByteAtATime",
                    [](FakeNode &n) {
                        for (char b : spot("JA1AA", "1152")) {
                            n.send(QByteArray(1, b));
                            spinFor(10);
                        }
                    },
                    false, "ZS6XX", "JA1AA"},
        // Half a line, then the connection goes.
        HostileCase{"ClosesMidLine",
                    [](FakeNode &n) {
                        n.send("DX de DL1ABC:     14025.0  JA1");
                        n.closeClient();
                    },
                    true, "ZS6XX"},
        // Closes, and refuses the next connects for a while.
        HostileCase{"Refuses",
                    [](FakeNode &n) {
                        n.closeClient();
                        n.setMode(FakeNode::Mode::Refuse);
                        spinFor(1500);
                        n.setMode(FakeNode::Mode::Normal);
                    },
                    true, "ZS6XX"},
        // A mebibyte without a line end: cut into bounded lines, nothing grows.
        HostileCase{"MebibyteWithoutLineEnd",
                    [](FakeNode &n) {
                        n.send(QByteArray(1 << 20, 'x'));
                        n.send("\r\n");
                    },
                    false, "ZS6XX"}),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

}
