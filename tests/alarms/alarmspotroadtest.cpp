#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "display/bandtable.h"
#include "messages/messagefixture.h"

namespace {

QByteArray classic(const QString &freq, const QString &call, const QString &time)
{
    QString s = QStringLiteral("DX de DL1ABC:");
    s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
    s += QStringLiteral("  ") + call.leftJustified(12) + u' ' + QStringLiteral("CQ").leftJustified(30) + u' '
         + time + u'Z';
    return s.toLatin1() + "\r\n";
}

// Spots from a DX Spider node on 127.0.0.1 through the whole road, with the
// alarm lists loaded from their files as start-up does.
struct AlarmSpotRoad : MessageFixture
{
    // The sound requests waiting in the sound queue (its player is held).
    int alerts()
    {
        int n = 0;
        for (const QString &r : std::as_const(tp->alarms().soundQueue().WaveQueue))
            n += r == QLatin1String("Alert") || r.startsWith(QLatin1String("Alert^")) ? 1 : 0;
        return n;
    }

    void SetUp() override
    {
        MessageFixture::SetUp();
        tp.temp.put(QStringLiteral("alarm.dat"),
                    "VK0EK,Y" + QByteArray(5, '0') + '1' + QByteArray(39, '0') + "1\r\nZL9*,N0\r\n");
        tp->alarms().loadAlarmEditorAndReadFreqs();
        tp->core().scheduler().TimeCounter(24).setEnabled(false);
        tp->spots().ReadReject();
        connectNode();
    }
    QString alarmText() { return tp->display().BandPaneText.text(BandTable::AlarmEntry, 0); }
};

TEST_F(AlarmSpotRoad, MatchingSpotsRaiseTheAlertAndGoUnderAlarm)
{
    node.send(classic(QStringLiteral("7025.0"), QStringLiteral("VK0EK"), QStringLiteral("1230")));
    node.send(classic(QStringLiteral("14025.0"), QStringLiteral("VK0EK"), QStringLiteral("1231")));
    ASSERT_TRUE(waitUntil([&] { return alerts() >= 1; }));
    EXPECT_EQ(alerts(), 1); // 7025 is outside the 20-cw range
    EXPECT_TRUE(tp->core().settings.AlarmEmailWanted);
    EXPECT_TRUE(alarmText().contains(QStringLiteral("14025.0")));
    EXPECT_FALSE(alarmText().contains(QStringLiteral("7025.0")));

    node.send(classic(QStringLiteral("3505.0"), QStringLiteral("ZL9HR"), QStringLiteral("1232")));
    ASSERT_TRUE(waitUntil([&] { return alerts() == 2; }));
    EXPECT_FALSE(tp->core().settings.AlarmEmailWanted);
    EXPECT_TRUE(alarmText().contains(QStringLiteral("ZL9HR")));

    node.send(classic(QStringLiteral("14030.0"), QStringLiteral("ZL8X"), QStringLiteral("1233")));
    ASSERT_TRUE(waitUntil([&] { return tp->display().BandPaneText.text(0, 0).contains(QStringLiteral("ZL8X")); }));
    EXPECT_EQ(alerts(), 2);
    EXPECT_FALSE(alarmText().contains(QStringLiteral("ZL8X")));
}

}
