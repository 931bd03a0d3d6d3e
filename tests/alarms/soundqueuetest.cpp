/*
 * Follows a sound request from WaveQue to the device. A switch lets it in, the record picks up its
 * fields from the current spot or the node's last values, and scheduler counter 24 later takes the
 * oldest record and has it spoken. Several tests stop at the queue and compare its records, whose
 * fields are parted by "^"; others fire the tick by hand or let it run fast. An alarm has a second
 * outcome, a mail queued beside the sound, which follows switches of its own.
 */
#include "alarmfixture.h"
#include "messages/nodemessages.h"
#include "messages/talk.h"
#include "platform/vbtimer.h"
#include <QPushButton>

namespace {

class SoundQueueTest : public AlarmFixture
{
protected:
    void SetUp() override
    {
        AlarmFixture::SetUp();
        // The expected records below can be read off this spot: "Alert^VE^BC^20" is its country,
        // its state and the band text of the display.
        spot().DxCall = QStringLiteral("VE7XYZ");
        spot().DxCountry = QStringLiteral("VE");
        spot().DxState = QStringLiteral("BC");
        spot().SpotterCountry = QStringLiteral("K");
        spot().SpotFreq = 14025;
        (*tp)->display().SpotBandText = QStringLiteral("20");
    }
};

TEST_F(SoundQueueTest, EachTypePassesOnlyThroughItsOwnSwitch)
{
    const struct
    {
        const char *type;
        // Index of the switch that lets the type in. Wwv, Gmf and SA share number 9, and a type
        // without a switch of its own falls back to 0, the master.
        int gate;
    } cases[] = {{"DxAlert", 1},     {"TalkAlert", 2},    {"MailAlert", 3}, {"AnnAlert", 4},
                 {"WxAlert", 5},     {"ConnectAlert", 6}, {"Chat", 7},      {"Wwv", 9},
                 {"Gmf", 9},         {"SA", 9},           {"Disconnected", 10},
                 {"SpottedBy", 11},  {"From", 15},        {"NoSuchType", 0}};
    for (const auto &c : cases) {
        const QString type = QLatin1String(c.type);
        // Every other switch on: the request still waits for its own.
        s().SoundOptions.fill(true);
        s().SoundOptions[size_t(c.gate)] = false;
        q().WaveQueue.clear();
        q().WaveQue(type);
        EXPECT_TRUE(q().WaveQueue.isEmpty()) << c.type;
        s().SoundOptions.fill(false);
        // The master is off here for the types with a gate of their own, and they are queued all
        // the same: WaveQue looks at the type's switch, and the master is applied later, at the
        // tick.
        s().SoundOptions[size_t(c.gate)] = true;
        // Left set, this flag would swallow the DxAlert request and the count below would be 0.
        q().SuppressNextDxAlert = false;
        q().WaveQue(type);
        ASSERT_EQ(q().WaveQueueCount(), 1) << c.type;
        // Compares the part before the first "^", since the fields behind it differ from type to
        // type.
        EXPECT_EQ(q().WaveQueue.first().section(QLatin1Char('^'), 0, 0), type);
        EXPECT_EQ(lblTech(8), QStringLiteral("1"));
    }
    // An unknown type is queued like the others but leaves a line in the log.
    EXPECT_TRUE(tp->temp.get(QStringLiteral("error.log")).contains("WaveQue NoSuchType"));
}

TEST_F(SoundQueueTest, RecordsCarryTheValuesOfTheMoment)
{
    s().SoundOptions.fill(true);
    // The owners' values as they stand when the request is made (the node
    // lines that set them: eventsoundstest.cpp).
    (*tp)->nodeUsers().local.LastLoginUser = QStringLiteral("G4AAA");
    (*tp)->nodeMessages().talk().LastTalkCall = QStringLiteral("(DL1AB-5");
    // The talk call set above is cleaned on its way into the record: "(DL1AB-5" loses its bracket
    // and its "-5" and arrives as "TalkAlert^DL1AB".
    WwvBulletins &w = (*tp)->nodeMessages().wwv();
    w.SolarFlux = 151;
    w.AIndex = 7;
    w.KIndex = 2;
    slot1().ShDxListingDone = false; // no suppression of the spot sound
    s().SoundOptions[17] = false;     // no repeat suppression of the alarm
    for (const char *t : {"DxAlert", "Alert", "ConnectAlert", "Disconnected", "TalkAlert", "Wwv", "MailAlert"})
        q().WaveQue(QLatin1String(t));
    // A caller that captured its fields itself keeps them.
    (*tp)->nodeMessages().WaveQue(QStringLiteral("AnnAlert^DL1ABC"));
    // The spot sound has one field more than the alarm, the spotter's country at the end. The Wwv
    // fields come in the order flux, A, K, and MailAlert has none.
    EXPECT_EQ(q().WaveQueue,
              (QStringList{"DxAlert^VE^BC^20^K", "Alert^VE^BC^20", "ConnectAlert^G4AAA",
                           "Disconnected^G4AAA", "TalkAlert^DL1AB", "Wwv^151^7^2", "MailAlert",
                           "AnnAlert^DL1ABC"}));
    // On a DxNet link the spot sound carries the call instead of the country.
    q().WaveQueue.clear();
    slot1().NodeType = QStringLiteral("DXN");
    (*tp)->alarms().WaveQue(QStringLiteral("DxAlert"));
    EXPECT_EQ(q().WaveQueue, QStringList{"DxAlert^VE7XYZ^BC^20^K"});
}

TEST_F(SoundQueueTest, AnAlarmOnALiveSpotTakesThePlaceOfTheSpotSound)
{
    switches({0, 1, 8});
    // Marks the spot as live, past the listing; the alarm takes the place of the spot sound in
    // this state alone.
    slot1().ShDxListingDone = true;
    // The order matters: the alarm is requested first and sets the flag that the DxAlert of the
    // same spot then uses up.
    q().WaveQue(QStringLiteral("Alert"));
    q().WaveQue(QStringLiteral("DxAlert"));
    EXPECT_EQ(q().WaveQueue, QStringList{"Alert^VE^BC^20"});
    q().WaveQue(QStringLiteral("DxAlert")); // the next spot is heard again
    EXPECT_EQ(q().WaveQueueCount(), 2);
    // Without the alarm box the spot sound stays.
    q().WaveQueue.clear();
    switches({0, 1});
    q().WaveQue(QStringLiteral("Alert"));
    q().WaveQue(QStringLiteral("DxAlert"));
    // Both records are there, so an alarm is queued even with box 8 off. The player is what keeps
    // it silent later.
    EXPECT_EQ(q().WaveQueueCount(), 2);
    // With the spot box off an alarm-free spot queues nothing.
    q().WaveQueue.clear();
    switches({0});
    q().WaveQue(QStringLiteral("DxAlert"));
    EXPECT_TRUE(q().WaveQueue.isEmpty());
}

TEST_F(SoundQueueTest, EveryFiveMinutesLimitsTheSoundButNotTheMail)
{
    switches({0, 8, 17});
    s().AlarmEmailWanted = true;
    // 100 is queued, 103 comes 3 minutes later and is dropped, 106 is 6 minutes after 100 and is
    // queued. 111 is exactly 5 after 106 and is dropped too, so the gap has to be more than five.
    for (int stamp : {100, 103, 106, 111}) {
        (*tp)->core().timeDate.UtcMinuteStamp = stamp;
        q().WaveQue(QStringLiteral("Alert"));
    }
    EXPECT_EQ(q().WaveQueueCount(), 2);
    // A dropped alarm does not move the stamp; otherwise a steady run of alarms would stay silent
    // for good.
    EXPECT_EQ(q().LastAlertStamp, 106);
    AlarmMail &m = a().alarmMail();
    // One mail for each of the four alarms, the two silent ones included.
    ASSERT_EQ(m.EmailQueueCount(), 4);
    // Subject, then the spot's classic line as the body.
    const QStringList mail = m.EmailQueue.first().split(QLatin1Char('^'));
    ASSERT_EQ(mail.size(), 2);
    EXPECT_EQ(mail[0], QStringLiteral("VE7XYZ on 14025.0"));
    EXPECT_TRUE(mail[1].startsWith(QStringLiteral("DX de "))) << mail[1].toStdString();
    EXPECT_TRUE(mail[1].contains(QStringLiteral("14025.0  VE7XYZ"))) << mail[1].toStdString();
    EXPECT_EQ(lblTech(9), QStringLiteral("4"));
    // Switched off in the editor: no mail.
    s().AlarmEmailDisabled = true;
    q().WaveQue(QStringLiteral("Alert"));
    // The disabling switch wins although AlarmEmailWanted is still true.
    EXPECT_EQ(m.EmailQueueCount(), 4);
}

TEST_F(SoundQueueTest, MailIsQueuedWithSoundOffAndTheSoundIsDroppedAtTheTick)
{
    // Switch 0 is missing, so the master is off.
    switches({1, 2});
    s().AlarmEmailWanted = true;
    // Put in directly, past the switches, to have older records waiting before the alarm.
    q().WaveQueue << QStringLiteral("TalkAlert^X") << QStringLiteral("MailAlert");
    q().WaveQue(QStringLiteral("Alert"));
    EXPECT_EQ(a().alarmMail().EmailQueueCount(), 1);
    EXPECT_EQ(q().WaveQueueCount(), 3);
    (*tp)->core().scheduler().TimeCounter_Timer(24);
    // With the master off a single tick empties the whole queue instead of taking one record.
    EXPECT_EQ(q().WaveQueueCount(), 0);
    EXPECT_EQ(lblTech(8), QStringLiteral("0"));
    EXPECT_TRUE(out->played.isEmpty());
}

TEST_F(SoundQueueTest, NothingIsQueuedWhileTodaysSpotsAreReloaded)
{
    // With all switches on, the reload flag is the one thing left that can hold the requests back.
    s().SoundOptions.fill(true);
    (*tp)->spots().ReloadBusy = true;
    for (const char *t : {"DxAlert", "Alert", "MailAlert"})
        q().WaveQue(QLatin1String(t));
    EXPECT_TRUE(q().WaveQueue.isEmpty());
}

TEST_F(SoundQueueTest, TheTickPlaysTheOldestRequestAndWaitsWhileThePaneIsPaused)
{
    switches({0, 3, 5});
    wav({"MailAlert.wav", "WxAlert.wav"});
    q().WaveQue(QStringLiteral("MailAlert"));
    q().WaveQue(QStringLiteral("WxAlert"));
    (*tp)->form1().show();
    (*tp)->form1().cmdScroll[0]->show();
    (*tp)->core().scheduler().TimeCounter_Timer(24);
    // The visible scroll button is the sign of a paused pane. The tick then leaves both records in
    // place, so the sounds are late but not lost.
    EXPECT_EQ(q().WaveQueueCount(), 2);
    (*tp)->form1().cmdScroll[0]->hide();
    (*tp)->core().scheduler().TimeCounter_Timer(24);
    // One tick takes one record, the oldest; the weather sound waits for the next.
    EXPECT_EQ(played(), QStringList{"MailAlert.wav"});
    EXPECT_EQ(q().WaveQueue, QStringList{"WxAlert"});
    EXPECT_EQ(lblTech(8), QStringLiteral("1"));
}

TEST_F(SoundQueueTest, ARequestIsSpokenWholeBeforeTheNextStarts)
{
    switches({0, 3, 9, 16});
    wav({"MailAlert.wav", "Wwv.wav", "solarflux.wav", "a-index.wav", "k-index.wav", "letters/1.wav",
         "letters/2.wav"});
    // Has to follow the writing of the clips, as the digits are spoken from the tables filled
    // here.
    player().LoadCountryStates();
    player().timing.afterStart = 5;
    // The device stays busy for two polls after a start, so the player has to wait between clips
    // while ticks keep arriving.
    out->busyPolls = 2;
    (*tp)->core().settings.SoundOptions[16] = true;
    q().WaveQueue << QStringLiteral("Wwv^12^1^2") << QStringLiteral("MailAlert");
    // The scheduler's own ticks, fast, while the first request is spoken.
    VbTimer::setTimeScale(0.005);
    (*tp)->core().scheduler().TimeCounter(24).restart();
    // Eight clips for the Wwv record (the chime, three names, and the digits 1 2, 1 and 2) and one
    // for the mail. A tick that started the second record during a wait would mix the order.
    const bool done = waitUntil([&] { return q().WaveQueue.isEmpty() && out->played.size() == 9; });
    // The scale is shared by all timers, so it is put back before the assertion, which would leave
    // the test on failure.
    VbTimer::setTimeScale(1);
    ASSERT_TRUE(done) << played().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(played(), (QStringList{"Wwv.wav", "solarflux.wav", "letters/1.wav", "letters/2.wav",
                                     "a-index.wav", "letters/1.wav", "k-index.wav", "letters/2.wav",
                                     "MailAlert.wav"}));
}

TEST_F(SoundQueueTest, TheQueuesAreBounded)
{
    switches({0, 3, 8});
    for (int i = 0; i < SoundQueue::WaveQueueLimit + 20; ++i)
        q().WaveQue(QStringLiteral("MailAlert"));
    EXPECT_EQ(q().WaveQueueCount(), SoundQueue::WaveQueueLimit);
    // The requests beyond the limit are refused and counted, not stored.
    EXPECT_EQ(q().DroppedRequests, 20);
    AlarmMail &m = a().alarmMail();
    // The numbered subjects show which end gives way: "s0" is still first, so the newest mails
    // were the ones dropped.
    for (int i = 0; i < AlarmMail::EmailQueueLimit + 5; ++i)
        m.queueAlarmEmail(QStringLiteral("s%1^b").arg(i));
    EXPECT_EQ(m.EmailQueueCount(), AlarmMail::EmailQueueLimit);
    EXPECT_EQ(m.EmailQueue.first(), QStringLiteral("s0^b")); // the oldest alarms stay
    EXPECT_EQ(m.DroppedEmails, 5);
}

TEST_F(SoundQueueTest, TheSoundButtonFlipsOnlyTheMasterSwitch)
{
    switches({0, 1, 5, 13});
    (*tp)->core().setMenuTick(QStringLiteral("Sound"), true);
    q().WaveQue(QStringLiteral("DxAlert"));
    ASSERT_EQ(q().WaveQueueCount(), 1);
    QPushButton *button = (*tp)->form1().cmdOpenSendFrm[7];
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(button->text(), QStringLiteral("Sound is OFF"));
    // Switching off also empties the queue and, as checked below, stops the clip in progress and
    // opens the sound window.
    EXPECT_EQ(q().WaveQueueCount(), 0);
    EXPECT_EQ(lblTech(8), QStringLiteral("0"));
    // Bits 1, 5 and 13 survive: 2 + 32 + 8192 = 8226. Switching on again adds 1.
    EXPECT_EQ(s().SoundOnCount, (1 << 1) | (1 << 5) | (1 << 13));
    EXPECT_FALSE((*tp)->core().menuTick(QStringLiteral("Sound")));
    EXPECT_TRUE(out->calls.contains(QStringLiteral("stop")));
    ASSERT_NE(a().soundWindowIfLoaded(), nullptr);
    EXPECT_TRUE(a().soundWindowIfLoaded()->isVisible());
    button->click();
    EXPECT_EQ(button->text(), QStringLiteral("Sound is ON"));
    EXPECT_EQ(s().SoundOnCount, 1 | (1 << 1) | (1 << 5) | (1 << 13));
    EXPECT_TRUE(s().SoundOptions[0]);
    EXPECT_TRUE((*tp)->core().menuTick(QStringLiteral("Sound")));
}

TEST_F(SoundQueueTest, TheStopButtonKeepsTheQueue)
{
    switches({0, 3});
    q().WaveQue(QStringLiteral("MailAlert"));
    (*tp)->form1().Command5->click();
    // Stops the clip in progress and nothing else, unlike the sound button, which also throws the
    // waiting requests away.
    EXPECT_EQ(out->calls, QStringList{"stop"});
    EXPECT_EQ(q().WaveQueueCount(), 1);
}

} // namespace
