/*
 * Works the sound settings window through its own boxes and buttons and looks for the effect
 * elsewhere: in the stored settings, the sound and mail queues and the calls the recording device
 * received. The window is loaded on demand and reads the mask and the clip tables then, so the
 * tests put those in place before they first ask for it. What is ticked in the window stays local
 * until Apply, while the test buttons act at once.
 */
#include "alarmfixture.h"
#include "ui/twips.h"
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class FrmSoundTest : public AlarmFixture
{
protected:
    // Asks for the window at each use instead of keeping a reference: Exit unloads it, and the
    // next call then loads another one.
    frmSound &w() { return a().soundWindow(); }
    // Packs the text colour with red in the lowest byte, so black gives 0, pure red 255 and pure
    // blue 16711680.
    int colourOf(QWidget *o) const
    {
        const QColor c = o->palette().color(QPalette::WindowText);
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    }
};

TEST_F(FrmSoundTest, BoxesShowTheStoredMask)
{
    // 3 is bit 0 plus bit 1, so the first two boxes are ticked and the other sixteen stay clear.
    s().SoundOnCount = 3;
    const auto b = w().boxes();
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(b[size_t(i)], i < 2) << i;
    EXPECT_EQ(w().chkSound[17]->text(), QStringLiteral("Every 5 Mins"));
    EXPECT_EQ(w().chkSound[6]->toolTip(), QStringLiteral("Local User Connects"));
}

TEST_F(FrmSoundTest, OnlyApplyTurnsBoxesIntoSwitches)
{
    switches({0});
    w().chkSound[13]->setChecked(true);
    w().cmdSound[1]->click(); // Exit
    EXPECT_FALSE(s().SoundOptions[13]);
    EXPECT_EQ(a().soundWindowIfLoaded(), nullptr);
    EXPECT_FALSE(w().chkSound[13]->isChecked()); // loaded afresh from the mask
    w().chkSound[13]->setChecked(true);
    w().cmdSound[0]->click(); // Apply
    EXPECT_TRUE(s().SoundOptions[13]);
    // Bit 0 for the master switch and bit 13 for the ticked box: 1 + 8192 = 8193.
    EXPECT_EQ(s().SoundOnCount, 1 | (1 << 13));
    EXPECT_TRUE((*tp)->core().menuTick(QStringLiteral("Sound")));
    EXPECT_TRUE(w().isVisible());
    // The mask in memory is zeroed after the write, so the value found after the restart has to
    // come from the file.
    ASSERT_EQ((*tp)->core().WriteCfg(), Core::CfgResult::Done);
    (*tp)->core().settings.SoundOnCount = 0;
    tp->restart();
    ASSERT_EQ((*tp)->core().ReadCfg(), Core::CfgResult::Done);
    EXPECT_EQ((*tp)->core().settings.SoundOnCount, 1 | (1 << 13));
    EXPECT_TRUE((*tp)->core().settings.SoundOptions[13]);
}

TEST_F(FrmSoundTest, BandOptionsWithoutAClipAreRed)
{
    // Mixed case on purpose: "mw.WAV" has to count as the clip of band MW.
    wav({"20.wav", "mw.WAV", "dxalert.wav"});
    a().ListWaveFiles();
    for (int i = 0; i < 15; ++i) {
        const QString band = w().optBandWaves[i]->text();
        const bool has = band == QLatin1String("20") || band == QLatin1String("MW");
        EXPECT_EQ(colourOf(w().optBandWaves[i]), has ? 0 : 255) << band.toStdString();
    }
    w().optBandWaves[5]->click();
    // The click goes straight to the device as a single call; nothing passes through the queue.
    EXPECT_EQ(out->calls, QStringList{QStringLiteral("end:") + tp->temp.path("wavfiles/20.wav")});
}

TEST_F(FrmSoundTest, VoicePagesListTheTablesAndKeepThePlaceholderWhenTooFew)
{
    // One country is too few, so its page keeps the "cty" placeholder; two states are enough to
    // replace theirs.
    wav({"country/DL.wav", "letters/A.wav", "letters/slash.wav", "state/BC.wav", "state/ON.wav"});
    player().LoadCountryStates();
    EXPECT_EQ(w().optCty.indexes(), QList<int>{0});
    EXPECT_EQ(w().optCty[0]->text(), QStringLiteral("cty"));
    EXPECT_EQ(w().optState.indexes(), (QList<int>{0, 1}));
    EXPECT_EQ(w().optState[1]->text(), QStringLiteral("ON"));
    // The name "slash" sorts after "A", hence index 1; the button shows the character and its tip
    // the file name.
    EXPECT_EQ(w().optLetters[1]->text(), QStringLiteral("/"));
    EXPECT_EQ(w().optLetters[1]->toolTip(), QStringLiteral("slash.wav"));
    w().optLetters[1]->click();
    EXPECT_EQ(out->played, QStringList{tp->temp.path("wavfiles/letters/slash.wav")});
    EXPECT_FALSE(w().optLetters[1]->isChecked());
    w().tabSound->setCurrentIndex(2);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Sounds - ") + tp->temp.path(QStringLiteral("wavfiles/state/")));
    w().tabSound->setCurrentIndex(0);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Sounds - ") + tp->temp.path(QStringLiteral("wavfiles/")));
}

TEST_F(FrmSoundTest, TestButtonsQueueOrPlayAndReportMissingClips)
{
    switches({0, 8});
    s().AlarmEmailWanted = true;
    (*tp)->spots().current.DxCall = QStringLiteral("K1ZZ");
    (*tp)->spots().current.SpotFreq = 7010;
    w().cmdSound[2]->click(); // "Alert"
    EXPECT_EQ(q().WaveQueueCount(), 1);
    // The button makes a full alarm request, so it also queues a mail for the current spot, with
    // the frequency written to one decimal.
    ASSERT_EQ(a().alarmMail().EmailQueueCount(), 1);
    EXPECT_TRUE(a().alarmMail().EmailQueue.first().startsWith(QStringLiteral("K1ZZ on 7010.0^")));
    w().cmdSound[13]->click(); // "test"
    EXPECT_EQ(w().lblSound->text(),
              QStringLiteral("File not found = ") + tp->temp.path(QStringLiteral("wavfiles/test.wav")));
    wav({"Quiet.wav"});
    w().cmdSound[19]->click(); // "Quiet"
    // A clip that is found clears the message left by the missing one.
    EXPECT_TRUE(w().lblSound->text().isEmpty());
    EXPECT_EQ(played(), QStringList{"Quiet.wav"});
}

TEST_F(FrmSoundTest, ClosingKeepsThePlaceAndAsksForTheSave)
{
    s().SoundTop = 1500;
    s().SoundLeft = 1200;
    s().SoundWidth = 9000;
    s().SoundHeight = 5000;
    w().show();
    // Taken before closing, as the size the layout really gave is what has to be stored, not the
    // figures set above.
    const QRect placed = w().geometry();
    frmSound *shown = &w();
    w().close();
    // What the window was, in twips (its layout may have made it larger).
    EXPECT_NEAR(s().SoundWidth, Twips::fromPixelsX(shown, placed.width()), 30);
    // 30 twips are two pixels at 96 dpi, which leaves room for rounding in both directions.
    EXPECT_NEAR(s().SoundHeight, Twips::fromPixelsY(shown, placed.height()), 30);
    EXPECT_NEAR(s().SoundLeft, Twips::fromPixelsX(shown, placed.left()), 30);
    EXPECT_TRUE((*tp)->core().scheduler().TimeCounter(9).Enabled());
    // Reopened where it was.
    EXPECT_EQ(w().geometry().size(), placed.size());
}

} // namespace
