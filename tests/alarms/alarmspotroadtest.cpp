#include "alarms/alarms.h"
#include "core/core.h"
#include "core/program.h"
#include "display/bandtable.h"
#include "display/display.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QByteArray classic(const QString &spotter, const QString &freq, const QString &call, const QString &time)
{
    QString s = QStringLiteral("DX de ") + spotter + u':';
    s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
    s += QStringLiteral("  ") + call.leftJustified(12) + u' ' + QStringLiteral("CQ").leftJustified(30) + u' '
         + time + u'Z';
    return s.toLatin1() + "\r\n";
}

// Spots from a DX Spider node on 127.0.0.1 through the whole road, with the
// alarm lists loaded from their files as start-up does.
struct AlarmSpotRoad : ::testing::Test
{
    TestProgram tp;
    FakeNode node;
    QStringList queued;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        tp.temp.put(QStringLiteral("alarm.dat"),
                    "VK0EK,Y" + QByteArray(5, '0') + '1' + QByteArray(39, '0') + "1\r\nZL9*,N0\r\n");
        tp->alarms().loadAlarmEditorAndReadFreqs();
        tp->display().hooks.WaveQue = [this](const QString &r) { queued << r; };
        tp->display().SetupBands();
        tp->display().ArPcScreenSetup();
        tp->spots().ReadReject();
        tp->form1().show();
        tp->form1().SSTab1->setCurrentIndex(5);

        node.setBanner("Welcome to DXSpider\r\nlogin: ");
        const QByteArray hello = "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                                 "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n";
        node.whenLineIs(QStringLiteral("W1AW-2"), hello);
        node.whenLineIs(QStringLiteral("W1AW"), hello);
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(1);
        NodeRow &row = rows.row(1);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(node.port());
        row.txtMyCall = QStringLiteral("W1AW-2");
        row.txtNode = QStringLiteral("TESTNODE");
        tp->nodeLink().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).SlotLoggedIn; }));
    }
    void TearDown() override { VbTimer::setTimeScale(1); }
    const QString &alarmText() { return tp->display().BandPaneText.text(BandTable::AlarmEntry, 0); }
    int shown() { return int(tp->display().BandPaneText.text(0, 0).count(u'\n')); }
};

TEST_F(AlarmSpotRoad, MatchingSpotsRaiseTheAlertAndGoUnderAlarm)
{
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("7025.0"), QStringLiteral("VK0EK"), QStringLiteral("1150")));
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"), QStringLiteral("1151")));
    ASSERT_TRUE(waitUntil([&] { return queued.contains(QStringLiteral("Alert")); }));
    EXPECT_EQ(queued.count(QStringLiteral("Alert")), 1); // 7025 is outside the 20-cw range
    EXPECT_TRUE(tp->core().settings.AlarmEmailWanted);
    EXPECT_TRUE(alarmText().contains(QStringLiteral("14025.0")));
    EXPECT_FALSE(alarmText().contains(QStringLiteral("7025.0")));

    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("3505.0"), QStringLiteral("ZL9HR"), QStringLiteral("1152")));
    ASSERT_TRUE(waitUntil([&] { return queued.count(QStringLiteral("Alert")) == 2; }));
    EXPECT_FALSE(tp->core().settings.AlarmEmailWanted);
    EXPECT_TRUE(alarmText().contains(QStringLiteral("ZL9HR")));

    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14030.0"), QStringLiteral("ZL8X"), QStringLiteral("1153")));
    ASSERT_TRUE(waitUntil([&] { return tp->display().BandPaneText.text(0, 0).contains(QStringLiteral("ZL8X")); }));
    EXPECT_EQ(queued.count(QStringLiteral("Alert")), 2);
    EXPECT_FALSE(alarmText().contains(QStringLiteral("ZL8X")));
}

}
