/*
 * Hands records straight to Playwave, without the queue, and compares the clips that reached the
 * recording device. A record names its kind first; the player starts that kind's chime, then a
 * voice file for a name or, failing that, its letters one by one. Names are looked up in tables
 * that LoadCountryStates fills, so the files have to exist before that call. LastWasDxAlert
 * outlives a call and decides whether a second spot chime may be skipped, which is why tests reset
 * it between spots.
 */
#include "alarmfixture.h"

namespace {

class WavePlayerTest : public AlarmFixture
{
protected:
    void SetUp() override
    {
        AlarmFixture::SetUp();
        wav({"dxalert.wav", "alert.wav", "20.wav", "Wwv.wav", "solarflux.wav", "a-index.wav",
             "k-index.wav", "AnnAlert.wav", "From.wav", "Gmf.wav", "quiet.wav", "sa.wav", "eruptive.wav",
             "state/BC.wav", "state/ON.wav", "country/VE.wav", "country/KH6-K.wav", "country/DL.wav",
             "letters/A.wav", "letters/B.wav", "letters/D.wav", "letters/L.wav", "letters/K.wav",
             "letters/H.wav", "letters/6.wav", "letters/1.wav", "letters/5.wav", "letters/7.wav",
             "letters/slash.wav"});
        player().LoadCountryStates();
        // Switch 1 is off and spot records still play: that gate belongs to WaveQue, and the
        // player does not repeat it.
        switches({0, 13, 14});
    }
    WwvBulletins &levels() { return (*tp)->nodeMessages().wwv(); }
    QStringList play(const QString &record)
    {
        // Dropped first, so the result holds the clips of this record alone. The player's own
        // state and the list of calls carry over.
        out->played.clear();
        player().Playwave(record);
        return played();
    }
};

TEST_F(WavePlayerTest, TablesHoldTheUpperCasedNamesInOrder)
{
    EXPECT_EQ(player().StateWaveNames, (QStringList{"BC", "ON"}));
    // The count is the index of the last name: two files give 1.
    EXPECT_EQ(player().StateWaveCount, 1);
    EXPECT_EQ(player().CountryWaveNames, (QStringList{"DL", "KH6-K", "VE"}));
    // "/" cannot stand in a file name, so its clip goes by this word.
    EXPECT_EQ(player().LetterWaveNames.last(), QStringLiteral("SLASH"));
}

TEST_F(WavePlayerTest, SpotSoundSpeaksStateElseCountryThenBand)
{
    // The state is spoken in place of the country, and the last field, the spotter's country, is
    // not spoken.
    EXPECT_EQ(play("DxAlert^VE^BC^20^K"), (QStringList{"dxalert.wav", "state/BC.wav", "20.wav"}));
    player().LastWasDxAlert = false;
    // A state of one blank counts as no state, so the country is used.
    EXPECT_EQ(play("DxAlert^VE^ ^20^K"), (QStringList{"dxalert.wav", "country/VE.wav", "20.wav"}));
    // A state without a file of its own is spelled.
    player().LastWasDxAlert = false;
    // The country VE has a clip, yet the missing state is not replaced by it.
    EXPECT_EQ(play("DxAlert^VE^AB^^K"), (QStringList{"dxalert.wav", "letters/A.wav", "letters/B.wav"}));
}

TEST_F(WavePlayerTest, CountriesAreLookedUpWithDashesAndSpelledWhenMissing)
{
    switches({0, 8, 13, 14});
    // The "/" of the prefix becomes "-" for the look-up, giving "KH6-K".
    EXPECT_EQ(play("Alert^KH6/K^^"), QStringList({"alert.wav", "country/KH6-K.wav"}));
    QDir(tp->temp.path(QStringLiteral("wavfiles/country"))).remove(QStringLiteral("KH6-K.wav"));
    // The player goes by the table, so name and count are taken out by hand along with the file.
    player().CountryWaveNames.removeAll(QStringLiteral("KH6-K"));
    --player().CountryWaveCount;
    EXPECT_EQ(play("Alert^kh6/k^^"), (QStringList{"alert.wav", "letters/K.wav", "letters/H.wav",
                                                  "letters/6.wav", "letters/slash.wav", "letters/K.wav"}));
    // On a DxNet link the alarm never speaks the country field (it is a call).
    slot1().NodeType = QStringLiteral("DXN");
    EXPECT_EQ(play("Alert^VE^^20"), (QStringList{"alert.wav", "20.wav"}));
    // Without the alarm box an alarm is silent.
    switches({0, 13, 14});
    s().SoundOptions[8] = false;
    EXPECT_TRUE(play("Alert^VE^BC^20").isEmpty());
}

TEST_F(WavePlayerTest, SpellingUpperCasesAndSkipsCharactersWithoutAFile)
{
    switches({0, 15});
    // "-" has no clip and is passed over, while "/" is spoken as "slash".
    EXPECT_EQ(play("AnnAlert^dl/a-b"),
              (QStringList{"AnnAlert.wav", "From.wav", "letters/D.wav", "letters/L.wav",
                           "letters/slash.wav", "letters/A.wav", "letters/B.wav"}));
}

TEST_F(WavePlayerTest, ASingleVoiceFileCountsAsNone)
{
    TestProgram other;
    other.temp.put(QStringLiteral("wavfiles/letters/A.wav"), "RIFF");
    other.temp.put(QStringLiteral("wavfiles/state/BC.wav"), "RIFF");
    WavePlayer &p = other->alarms().player();
    p.LoadCountryStates();
    // One file gives a last index of 0, which the player reads as no voice at all.
    EXPECT_EQ(p.LetterWaveCount, 0);
    EXPECT_EQ(p.StateWaveCount, 0);
    // Here: one state file, so a state that has its file is still spelled.
    player().StateWaveNames = {QStringLiteral("BC")};
    player().StateWaveCount = 0;
    // Spelling "BC" yields only B, because the set-up made no clip for the letter C.
    EXPECT_EQ(play("DxAlert^VE^BC^^"), (QStringList{"dxalert.wav", "letters/B.wav"}));
    // And with one letter file nothing is spelled at all.
    player().LetterWaveCount = 0;
    player().LastWasDxAlert = false;
    EXPECT_EQ(play("DxAlert^VE^BC^^"), QStringList{"dxalert.wav"});
}

TEST_F(WavePlayerTest, ASecondSpotChimeIsSkippedWhileTheFirstStillPlays)
{
    // Each clip keeps the device busy for three polls, so the first request's last clip is still
    // playing when the second arrives.
    out->busyPolls = 3;
    play("DxAlert^VE^BC^20^K");
    // The band clip of the first request still plays.
    EXPECT_TRUE(out->playing());
    // The chime alone is skipped; the state and the band wait for the device and are spoken.
    EXPECT_EQ(play("DxAlert^DL^ON^20^K"), (QStringList{"state/ON.wav", "20.wav"}));
    // After another kind of request the chime waits for the device.
    player().LastWasDxAlert = false;
    EXPECT_EQ(play("DxAlert^DL^ON^20^K").first(), QStringLiteral("dxalert.wav"));
}

TEST_F(WavePlayerTest, ClipsWaitForTheDeviceAndAreSkippedWhenItNeverFrees)
{
    out->busyPolls = 2;
    EXPECT_EQ(play("DxAlert^VE^BC^20^K"), (QStringList{"dxalert.wav", "state/BC.wav", "20.wav"}));
    // The two busy polls after the chime show up as two refused starts of the state clip, before
    // the third succeeds.
    EXPECT_EQ(out->calls.count(QStringLiteral("refused:") + tp->temp.path("wavfiles/state/BC.wav")), 2);
    out->busyPolls = 1000000;
    // Bounds the wait; without it the request would poll the device a million times.
    player().timing.giveUp = 50;
    player().LastWasDxAlert = true; // the chime is not waited for
    out->finish();
    out->startIfIdle(QStringLiteral("other")); // the device is taken for good
    out->played.clear();
    player().Playwave(QStringLiteral("Wwv^1^2^3"));
    // With the device taken for good every clip is given up in turn, and Playwave still returns.
    EXPECT_TRUE(out->played.isEmpty());
}

TEST_F(WavePlayerTest, PropagationReadOutFollowsTheFullBox)
{
    EXPECT_EQ(play("Wwv^15^7^2"), QStringList{"Wwv.wav"});
    switches({0, 16});
    // 15 is read digit by digit. The K index of 2 stays unspoken because the set-up has no
    // "letters/2.wav", so the list ends with "k-index.wav".
    EXPECT_EQ(play("Wwv^15^7^2"),
              (QStringList{"Wwv.wav", "solarflux.wav", "letters/1.wav", "letters/5.wav", "a-index.wav",
                           "letters/7.wav", "k-index.wav"}));
    // The level clip is the one the bulletins named; it is announced once.
    levels().GmfSoundFile = QStringLiteral("QUIET");
    EXPECT_EQ(play("Gmf"), (QStringList{"Gmf.wav", "quiet.wav"}));
    // Cleared once spoken, so a repeated Gmf record gives just its chime. The SA name below is
    // kept.
    EXPECT_TRUE(levels().GmfSoundFile.isEmpty());
    EXPECT_EQ(play("Gmf"), QStringList{"Gmf.wav"});
    levels().SaSoundFile = QStringLiteral("Eruptive.wav");
    EXPECT_EQ(play("SA"), (QStringList{"sa.wav", "eruptive.wav"}));
    EXPECT_EQ(levels().SaSoundFile, QStringLiteral("Eruptive.wav"));
    switches({0});
    // With the master alone on, the SA record loses its chime as well, not just the level.
    EXPECT_TRUE(play("SA").isEmpty());
}

TEST_F(WavePlayerTest, AMissingClipIsReportedAndTheRequestGoesOn)
{
    QDir(tp->temp.path(QStringLiteral("wavfiles"))).remove(QStringLiteral("Wwv.wav"));
    switches({0, 16});
    // The chime is missing, but the read-out behind it starts as usual.
    EXPECT_EQ(play("Wwv^5^^").first(), QStringLiteral("solarflux.wav"));
    // Reporting the missing clip loads the sound window if it was not there.
    ASSERT_NE(a().soundWindowIfLoaded(), nullptr);
    EXPECT_EQ(a().soundWindowIfLoaded()->lblSound->text(),
              QStringLiteral("File not found = ") + tp->temp.path(QStringLiteral("wavfiles/Wwv.wav")));
}

TEST_F(WavePlayerTest, NamesFromOutsideNeverLeaveTheirFolder)
{
    // Lies one folder above the clips, so "../secret" would find a real file if the name were used
    // as it stands.
    tp->temp.put(QStringLiteral("secret.wav"), "RIFF");
    switches({0, 13, 16});
    for (const char *band : {"../secret", "..\\secret", "/etc/x", "."}) {
        // At most the chime may play; the band name itself must not lead to a clip.
        EXPECT_TRUE(play(QStringLiteral("DxAlert^^^") + QLatin1String(band) + QStringLiteral("^")).size() <= 1)
            << band;
        for (const QString &p : out->played)
            EXPECT_FALSE(p.contains(QLatin1String("secret"))) << band;
    }
    levels().GmfSoundFile = QStringLiteral("../../secret");
    EXPECT_EQ(play("Gmf"), QStringList{"Gmf.wav"});
}

TEST_F(WavePlayerTest, NothingPlaysWithoutADeviceOrWithTheMasterOff)
{
    a().SoundDevicePresent = false;
    EXPECT_TRUE(play("DxAlert^VE^BC^20^K").isEmpty());
    a().SoundDevicePresent = true;
    s().SoundOptions[0] = false;
    EXPECT_TRUE(play("DxAlert^VE^BC^20^K").isEmpty());
}

TEST_F(WavePlayerTest, FileNamesMatchWithoutRegardToCase)
{
    switches({0, 15});
    // "from.wav" is asked for, "From.wav" exists.
    EXPECT_EQ(play("AnnAlert^"), (QStringList{"AnnAlert.wav", "From.wav"}));
    // An unknown kind is logged together with its record.
    play("Nonsense");
    EXPECT_TRUE(tp->temp.get(QStringLiteral("error.log")).contains("playwave Nonsense"));
}

} // namespace
