#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "display/bandtable.h"
#include "messages/messagefixture.h"
#include "scriptedsmtp.h"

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

// With no local client on, nothing else builds the classic line of a spot:
// the alarm e-mail must still carry the line of the spot that raised it,
// not an empty one or the line of an earlier spot.
TEST_F(AlarmSpotRoad, TheAlarmEmailCarriesTheLineOfTheSpotThatRaisedIt)
{
    ScriptedSmtp smtp;
    Settings &s = tp->core().settings;
    ASSERT_FALSE(s.VQLogEnabled || s.LocalNetwork || s.LoggerEnabled);
    s.EmailSettings[0] = QStringLiteral("me@example.org");
    s.EmailSettings[1] = QStringLiteral("sender@example.org");
    s.EmailSettings[2] = QString::number(smtp.port());
    s.EmailSettings[4] = QStringLiteral("127.0.0.1");
    s.DontShowEmailForm = true;

    const QByteArray first = classic(QStringLiteral("14030.0"), QStringLiteral("ZL8X"), QStringLiteral("1230"));
    const QByteArray second = classic(QStringLiteral("14025.0"), QStringLiteral("VK0EK"), QStringLiteral("1231"));
    node.send(first);
    node.send(second);
    ASSERT_TRUE(waitUntil([&] { return alerts() == 1; }));
    AlarmMail &mail = tp->alarms().alarmMail();
    ASSERT_EQ(mail.EmailQueueCount(), 1);
    tp->core().scheduler().TimeCounter_Timer(25);
    ASSERT_TRUE(waitUntil([&] { return smtp.messages == 1; }));

    const QString line = QString::fromLatin1(second.chopped(2));
    EXPECT_TRUE(smtp.message.contains(QStringLiteral("Subject: Dx Alert - VK0EK on 14025.0")));
    EXPECT_TRUE(smtp.message.contains(line)) << smtp.message.join(u'\n').toStdString();
    EXPECT_FALSE(smtp.message.join(u'\n').contains(QStringLiteral("ZL8X")));
}

}
