/*
 * Checks in two stages which sounds a node line asks for and which clips come out. queuedAfter
 * holds the player, feeds the lines and returns the waiting requests; playedClips then lets the
 * player run and returns what the recording device got. The second stage plays the queue the first
 * one filled, so a test calls them in that order, after switches has set the sound options.
 */
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "alarms/waveplayer.h"
#include "core/scheduler.h"
#include "messages/wwvbulletins.h"
#include "messages/messagefixture.h"
#include "platform/recordingsoundout.h"
#include <QRadioButton>
#include <initializer_list>

namespace {

// Node lines from a fake DX Spider node on 127.0.0.1 that ask for sounds:
// the requests go into the real sound queue, which the scheduler plays on
// a recording sound device from wave files in the program folder.
struct EventSounds : MessageFixture
{
    RecordingSoundOut *out = nullptr;

    void SetUp() override
    {
        MessageFixture::SetUp();
        out = tp.sound;
        out->devices = 1;
        tp->alarms().SoundDevicePresent = true;
        // The waits are cut to 1 so that a long chain, such as the 11 clips of a WWV reading, ends
        // well before playedClips gives up at 10000.
        WavePlayer::Timing &t = tp->alarms().player().timing;
        t.afterStart = t.retry = t.missing = 1;
        for (const char *n : {"TalkAlert.wav", "from.wav", "Wwv.wav", "solarflux.wav", "a-index.wav",
                              "k-index.wav", "Gmf.wav", "quiet.wav", "active.wav", "sa.wav", "eruptive.wav",
                              "letters/A.wav", "letters/B.wav", "letters/C.wav", "letters/K.wav", "letters/1.wav",
                              "letters/2.wav", "letters/3.wav", "letters/5.wav", "letters/7.wav",
                              "letters/9.wav"})
            tp.temp.put(QStringLiteral("wavfiles/") + QLatin1String(n), "RIFF");
        tp->alarms().player().LoadCountryStates();
        connectNode();
    }
    // Clears all options first, so a test runs with just the ones it names; each number must be a
    // valid index of SoundOptions.
    void switches(std::initializer_list<int> on)
    {
        Settings &s = tp->core().settings;
        s.SoundOptions = {};
        for (int i : on)
            s.SoundOptions[size_t(i)] = true;
    }
    SoundQueue &queue() { return tp->alarms().soundQueue(); }
    VbTimer &player() { return tp->core().scheduler().TimeCounter(24); }
    // Requests waiting while the player element is held.
    QStringList queuedAfter(const QStringList &lines)
    {
        // The player stops before the feed, or it could take requests off the queue before they
        // are returned. It stays stopped until playedClips starts it.
        player().setEnabled(false);
        queue().WaveQueue.clear();
        feed(lines);
        return queue().WaveQueue;
    }
    // The clips, relative to the "wavfiles" folder, once n have played.
    QStringList playedClips(qsizetype n)
    {
        out->played.clear();
        player().setEnabled(true);
        // One request can give several clips, as TalkAlert^K1ABC gives 7, so an empty queue alone
        // does not show that the playing is over.
        EXPECT_TRUE(waitUntil([&] { return out->played.size() >= n && queue().WaveQueue.isEmpty(); }, 10000));
        // Leaves time for a clip beyond n to arrive and upset the exact comparison in the tests.
        spinFor(50);
        const QString root = tp.temp.path(QStringLiteral("wavfiles")) + QLatin1Char('/');
        QStringList clips;
        for (QString p : out->played)
            clips << p.remove(root);
        return clips;
    }
};

TEST_F(EventSounds, ATalkLineSpellsItsCaller)
{
    switches({0, 2, 15});
    // The "-5" of the caller is dropped: two opening clips and the five signs of K1ABC make the 7
    // clips.
    EXPECT_EQ(queuedAfter({QStringLiteral("W1AW de K1ABC-5: hello there")}), QStringList{"TalkAlert^K1ABC"});
    EXPECT_EQ(playedClips(7), (QStringList{"TalkAlert.wav", "from.wav", "letters/K.wav", "letters/1.wav",
                                           "letters/A.wav", "letters/B.wav", "letters/C.wav"}));
}

TEST_F(EventSounds, AWwvReadingIsReadOutWithItsFiguresAndTheQuietField)
{
    switches({0, 9, 16});
    EXPECT_EQ(queuedAfter({QStringLiteral("WWV de VE7CC <12>:   SFI=151, A=7, K=2, No Storms")}),
              (QStringList{"Wwv^151^7^2", "Gmf"}));
    EXPECT_EQ(playedClips(11),
              (QStringList{"Wwv.wav", "solarflux.wav", "letters/1.wav", "letters/5.wav", "letters/1.wav",
                           "a-index.wav", "letters/7.wav", "k-index.wav", "letters/2.wav", "Gmf.wav",
                           "quiet.wav"}));
    // The field level is announced once.
    EXPECT_TRUE(tp->nodeMessages().wwv().GmfSoundFile.isEmpty());
}

TEST_F(EventSounds, AWcyBulletinNamesItsSolarActivityAndFieldLevels)
{
    switches({0, 9, 16});
    f().OptWWV[1]->setChecked(true);
    const QStringList queued = queuedAfter(
        {QStringLiteral("WCY de DK0WCY-1 <12> : K=2 expK=3 A=9 R=68 SFI=139 SA=eru GMF=act Au=strong")});
    ASSERT_FALSE(queued.isEmpty());
    // The bulletin gives K, A, SFI, but the request holds them as SFI, A, K.
    EXPECT_EQ(queued.first(), QStringLiteral("Wwv^139^9^2"));
    EXPECT_TRUE(queued.contains(QStringLiteral("SA")));
    EXPECT_TRUE(queued.contains(QStringLiteral("Gmf")));
    const QStringList clips = playedClips(4);
    const qsizetype sa = clips.indexOf(QStringLiteral("sa.wav"));
    // A missing clip gives index -1, and value(sa + 1) would then read the first clip, so the test
    // stops here.
    ASSERT_GE(sa, 0) << clips.join(u' ').toStdString();
    EXPECT_EQ(clips.value(sa + 1), QStringLiteral("eruptive.wav"));
    const qsizetype gmf = clips.indexOf(QStringLiteral("Gmf.wav"));
    ASSERT_GE(gmf, 0) << clips.join(u' ').toStdString();
    EXPECT_EQ(clips.value(gmf + 1), QStringLiteral("active.wav"));
}

// Without "Full" the levels stay silent and the reading is only chimed.
TEST_F(EventSounds, WithoutTheFullBoxOnlyTheChimePlays)
{
    switches({0, 9});
    // The same line gives 11 clips when option 16 is on.
    queuedAfter({QStringLiteral("WWV de VE7CC <12>:   SFI=151, A=7, K=2, No Storms")});
    EXPECT_EQ(playedClips(1), QStringList{"Wwv.wav"});
}

}
