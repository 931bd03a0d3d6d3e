#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "program/core.h"
#include "core/scheduler.h"
#include "display/display.h"
#include "display/dxpane.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// A program with the default band row, the default expanded layout and the
// DX tab shown; spots are expanded pane lines with their frequency.
struct Intake : ::testing::Test
{
    TestProgram tp;
    SpotDisplay &d = tp->display();
    Form1 &f = tp->form1();
    QString spotter = QStringLiteral("K1ABC");

    void SetUp() override
    {
        tp->core().settings.applyDefaults(9000);
        d.SetupBands();
        d.ArPcScreenSetup();
        f.SSTab1->setCurrentIndex(5);
    }

    QString line(double freq, const QString &call) const
    {
        QString l = spotter.leftJustified(12, QLatin1Char(' '), true);
        l += QString::number(freq, 'f', 1).rightJustified(d.layout.FreqFieldWidth) + QLatin1Char(' ');
        l += QLatin1Char(' ') + call.leftJustified(14) + QStringLiteral("1200Z 21 test");
        return l;
    }
    QString feed(double freq, const QString &call)
    {
        const QString l = line(freq, call);
        DisplaySpot s;
        s.SpotFreq = freq;
        s.Spotter = spotter;
        // The alarm lists judge the spot road's current spot.
        CurrentSpot &c = tp->spots().current;
        c.DxCall = call;
        c.SpotFreq = freq;
        d.UpdateText5(l, s);
        return l;
    }
    // An alarm on every band for the calls, from the alarm file as start-up
    // reads it; the sound queue's player is held so its requests stay.
    void alarmOn(const char *calls)
    {
        tp.temp.put(QStringLiteral("alarm.dat"), QByteArray(calls) + ",N0\r\n");
        tp->alarms().loadAlarmEditorAndReadFreqs();
        tp->core().scheduler().TimeCounter(24).setEnabled(false);
    }
    int button(const char *caption) const
    {
        for (int i : f.optBand.indexes())
            if (f.optBand[i]->text() == QLatin1String(caption))
                return i;
        return -1;
    }
    // The spot lines of the pane, marker lines left out.
    QStringList paneLines() const
    {
        QStringList lines = f.RtbDx->plainText().split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        lines.removeIf([](const QString &l) { return l.startsWith(QLatin1Char('*')); });
        return lines;
    }
};

TEST_F(Intake, FillsThePaneInTimeOrderAndCountsPerBand)
{
    ASSERT_EQ(d.BandsLoaded, 11);
    EXPECT_EQ(d.layout.FreqFieldWidth, 8);
    EXPECT_EQ(d.layout.ColumnPos[0], 13);
    const QString a = feed(14025.0, QStringLiteral("DL1AA"));
    const QString b = feed(7010.0, QStringLiteral("DL1BB"));
    const QString c = feed(14350.0, QStringLiteral("DL1CC"));
    feed(14350.1, QStringLiteral("OUT1"));      // outside every band: not shown
    feed(5300.0, QStringLiteral("SIXTY"));      // band hidden by the mask
    EXPECT_EQ(paneLines(), (QStringList{a, b, c}));
    // The counter labels follow at the next pass of the event loop.
    EXPECT_EQ(f.lblBandTotal[0]->text(), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.lblBandTotal[button("20")]->text(), QStringLiteral("2"));
    EXPECT_EQ(f.lblBandTotal[button("40")]->text(), QStringLiteral("1"));
    EXPECT_EQ(f.lblBandTotal[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(d.BandSpotTotal[0], 3);
    // A band not chosen shows its first unseen spot and gets a marker line.
    EXPECT_FALSE(f.lblBand[button("40")]->isHidden());
    EXPECT_TRUE(d.BandPaneText.text(4, 0).contains(Stars(d.layout.DxLineWidth)));
    EXPECT_TRUE(d.BandPaneText.text(6, 0).endsWith(c));
    EXPECT_FALSE(d.BandPaneText.text(0, 0).contains(QStringLiteral("SIXTY")));
    EXPECT_EQ(d.pane().DxPaneLineCount(), 3);
    EXPECT_EQ(d.pane().DxPaneLineInfo()[1].call().trimmed().toString(), QStringLiteral("DL1BB"));
    EXPECT_EQ(d.pane().DxPaneLineInfo()[1].freq().toString(), QStringLiteral("  7010.0"));
}

TEST_F(Intake, SelectingABandShowsItsTextOnly)
{
    const QString a = feed(14025.0, QStringLiteral("DL1AA"));
    feed(7010.0, QStringLiteral("DL1BB"));
    const QString c = feed(14074.0, QStringLiteral("DL1CC"));
    f.optBand[button("20")]->click();
    // The band's unseen spots start under its marker, which is then cleared
    // from the stored text.
    EXPECT_TRUE(f.RtbDx->plainText().contains(Stars(d.layout.DxLineWidth)));
    EXPECT_FALSE(d.BandPaneText.text(6, 0).contains(Stars(d.layout.DxLineWidth)));
    EXPECT_EQ(d.CurrentBand, 6);
    EXPECT_EQ(d.SelectedBandButton, button("20"));
    EXPECT_EQ(f.cmdGetSpots->text(), QStringLiteral("Get 20"));
    EXPECT_FALSE(f.cmdGetSpots->isHidden());
    EXPECT_EQ(paneLines(), (QStringList{a, c}));
    EXPECT_TRUE(f.lblBand[button("20")]->isHidden());
    // A spot of another band is filed but not shown; one of this band is.
    feed(7020.0, QStringLiteral("DL1DD"));
    const QString e = feed(14030.0, QStringLiteral("DL1EE"));
    EXPECT_EQ(paneLines(), (QStringList{a, c, e}));

    f.optBand[0]->click();
    EXPECT_EQ(d.CurrentBand, 0);
    EXPECT_EQ(f.cmdOpenSendFrm[3]->text(), QStringLiteral("Clear ALL"));
    EXPECT_EQ(paneLines().size(), 5);
}

TEST_F(Intake, AlarmSpotsGoToTheAlarmTextAndShowThere)
{
    alarmOn("ALARM1");
    f.optBand[button("Alarm")]->click();
    EXPECT_EQ(d.CurrentBand, BandTable::AlarmEntry);
    EXPECT_TRUE(f.cmdGetSpots->isHidden());
    feed(14025.0, QStringLiteral("DL1AA"));
    const QString b = feed(21025.0, QStringLiteral("ALARM1"));
    EXPECT_EQ(paneLines(), (QStringList{b}));
    const QStringList queued = tp->alarms().soundQueue().WaveQueue;
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith(QStringLiteral("Alert"))) << queued[0].toStdString();
    EXPECT_EQ(d.BandSpotTotal[button("Alarm")], 1);
    EXPECT_TRUE(d.BandPaneText.text(8, 0).endsWith(b)); // still under its band
    EXPECT_EQ(d.BandSpotTotal[0], 2);                   // "Alarm" not counted in ALL
}

TEST_F(Intake, WhileAnotherTabIsShownAMarkerAndTheTabCountShow)
{
    f.SSTab1->setCurrentIndex(0);
    feed(14025.0, QStringLiteral("DL1AA"));
    QCoreApplication::processEvents(); // the first count follows at the next pass
    EXPECT_EQ(f.SSTab1->tabText(5), QStringLiteral("DX = 1"));
    // The next within the counters' interval, not with each spot.
    feed(14026.0, QStringLiteral("DL1BB"));
    EXPECT_TRUE(waitUntil([&] { return f.SSTab1->tabText(5) == QStringLiteral("DX = 2"); }))
        << f.SSTab1->tabText(5).toStdString();
    EXPECT_TRUE(f.RtbDx->plainText().contains(Stars(d.layout.DxLineWidth)));
}

TEST_F(Intake, StoredTextsAndThePaneStayBoundedAlarmTextIncluded)
{
    d.options.SpotMemory = {1, 1}; // 10 spots shown in the spot-memory window
    alarmOn("DL*");
    f.optBand[button("Alarm")]->click();
    for (int n = 0; n < 400; ++n)
        feed(14000.0 + n % 300, QStringLiteral("DL%1").arg(n));
    for (int entry : {0, 6, int(BandTable::AlarmEntry)}) {
        for (int mode = 0; mode < 3; ++mode) {
            const QString &t = d.BandPaneText.text(entry, mode);
            EXPECT_LE(t.size(), 1100 + 80) << entry << " " << mode;
            if (!t.isEmpty())
                EXPECT_TRUE(t.startsWith(QLatin1String("\r\n") + spotter)) << entry << " " << mode;
        }
    }
    EXPECT_LE(f.RtbDx->plainText().size(), 1100 + 80);
    EXPECT_TRUE(f.RtbDx->plainText().endsWith(QStringLiteral("DL399").leftJustified(14) + QStringLiteral("1200Z 21 test")));
}

// The boxes beside the pane are written once a pass of the event loop: the
// line-count box with the most lines the pane held in a burst (also when a
// cut took it back before the pass), the time box with the last spot's
// time, unless a view drawn again since wrote its own.
TEST_F(Intake, TheBoxesBesideThePaneShowTheBurstOnceItsPassIsDone)
{
    d.options.SpotMemory = {1, 1};
    int peak = 0, lines = 0;
    for (int n = 0; n < 200; ++n) {
        feed(14000.0 + n % 300, QStringLiteral("DL%1").arg(n));
        const int now = d.pane().DxPaneLineCount();
        peak = std::max(peak, now);
        if (now < lines)
            break; // a cut: the pane holds fewer lines than it did
        lines = now;
    }
    const int after = d.pane().DxPaneLineCount();
    ASSERT_LT(after, peak);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txtrtb2->text(), QString::number(peak));
    EXPECT_TRUE(f.txtTime->text().startsWith(QLatin1Char(' '))) << f.txtTime->text().toStdString();

    // A band clicked right after a spot: its view's own time stays.
    feed(14025.0, QStringLiteral("DL1LAST"));
    f.optBand[button("20")]->click();
    const QString drawn = f.txtTime->text();
    EXPECT_FALSE(drawn.startsWith(QLatin1Char(' ')));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txtTime->text(), drawn);
}

// From an empty pane (the all-bands button clicked before any spot, or
// once more with spots), the pane drops what its text loses: what it holds
// is what a redraw of the stored text shows, click data included.
TEST_F(Intake, ThePaneFollowsItsTrimmedTextLineForLine)
{
    d.options.SpotMemory = {5, 5};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.optBand[0]->click();
        for (int n = 0; n < 300; ++n)
            feed(n % 2 ? 14000.0 + n : 7000.0 + n % 300, QStringLiteral("DL%1").arg(n));
        const QString shown = f.RtbDx->plainText();
        EXPECT_EQ(shown, d.BandPaneText.text(0, 0));
        EXPECT_EQ(d.pane().DxPaneLineCount(), int(shown.count(QStringLiteral("\r\n"))));
        const DxPaneLines before = d.pane().DxPaneLineInfo();
        d.UpdateDxSpots();
        EXPECT_EQ(f.RtbDx->plainText(), shown);
        ASSERT_EQ(d.pane().DxPaneLineInfo().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            const DxPaneLine &a = before[i], &b = d.pane().DxPaneLineInfo()[i];
            EXPECT_TRUE(a.call() == b.call() && a.spotter() == b.spotter() && a.freq() == b.freq()) << i;
        }
        EXPECT_EQ(d.pane().DxPaneLineInfo().back().call().trimmed().toString(), QStringLiteral("DL299"));
    }
}

// A marker line held by only one side, the stored text (a band's first spot
// while its counter is hidden) or the pane (the unseen-spots marker while
// another tab is up), goes with the cut when the cut reaches it: the pane
// then shows what a redraw of the text shows, without being drawn again.
// One further on is drawn right by a redraw.
struct OneSidedMarker
{
    const char *name;
    bool allClicked;  // the all-bands button clicked first: its counter shows
    int spotsOnDxTab; // spots before another tab comes up (-1: it never does)
    bool drawnAgain;
};

struct MarkerCut : Intake, ::testing::WithParamInterface<OneSidedMarker>
{
};

TEST_P(MarkerCut, AMarkerOnOneSideOnlyGoesWithTheCutThatReachesIt)
{
    const OneSidedMarker &c = GetParam();
    d.options.SpotMemory = {5, 5};
    if (c.allClicked)
        f.optBand[0]->click();
    int resets = f.RtbDx->resets();
    for (int n = 0; n < 300; ++n) {
        if (n == c.spotsOnDxTab) {
            f.SSTab1->setCurrentIndex(0);
            resets = f.RtbDx->resets(); // drawn again by the tab's change, not by a cut
        }
        feed(14000.0 + n, QStringLiteral("DL%1").arg(n));
    }
    EXPECT_EQ(f.RtbDx->plainText(), d.BandPaneText.text(0, 0));
    EXPECT_FALSE(f.RtbDx->plainText().contains(Stars(d.layout.DxLineWidth)));
    EXPECT_EQ(d.pane().DxPaneLineCount(), int(f.RtbDx->plainText().count(QStringLiteral("\r\n"))));
    EXPECT_EQ(d.pane().DxPaneLineInfo().back().call().trimmed().toString(), QStringLiteral("DL299"));
    EXPECT_EQ(f.RtbDx->resets() != resets, c.drawnAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Intake, MarkerCut,
    ::testing::Values(OneSidedMarker{"CounterHiddenTextsMarkerFirst", false, -1, false},
                      OneSidedMarker{"OtherTabPanesMarkerFirst", true, 0, false},
                      OneSidedMarker{"OtherTabPanesMarkerFurtherOn", true, 100, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A pane emptied by another window (a font change clears it) no longer
// mirrors the stored text: the next cut draws the text again instead of
// dropping lines the pane does not hold.
TEST_F(Intake, APaneClearedElsewhereIsDrawnFromItsTextAtTheNextCut)
{
    d.options.SpotMemory = {5, 5};
    f.optBand[0]->click();
    for (int n = 0; n < 200; ++n)
        feed(14000.0 + n, QStringLiteral("DL%1").arg(n));
    f.RtbDx->clear();
    for (int n = 200; n < 400; ++n)
        feed(14000.0 + n % 300, QStringLiteral("DL%1").arg(n));
    EXPECT_EQ(f.RtbDx->plainText(), d.BandPaneText.text(0, 0));
    EXPECT_EQ(d.pane().DxPaneLineInfo().back().call().trimmed().toString(), QStringLiteral("DL399"));
}

TEST_F(Intake, SkimmerBoxesChooseWhichSpotsShow)
{
    feed(14025.0, QStringLiteral("DL1AA"));
    spotter = QStringLiteral("DK8NE-#");
    const QString skm = feed(14026.0, QStringLiteral("DL1BB"));
    EXPECT_TRUE(d.SkimmerSeen);
    EXPECT_FALSE(f.chkShSkm[0]->isHidden());
    f.chkShSkm[1]->setChecked(false); // "DX" off: skimmer spots only
    EXPECT_EQ(d.SkimmerShowMode, 1);
    EXPECT_EQ(paneLines(), (QStringList{skm}));
    f.chkShSkm[0]->setChecked(false); // both off: both ticked again
    EXPECT_TRUE(f.chkShSkm[0]->isChecked() && f.chkShSkm[1]->isChecked());
    EXPECT_EQ(d.SkimmerShowMode, 0);
    EXPECT_EQ(paneLines().size(), 2);
}

TEST_F(Intake, ABandClickWhileASelectionRunsChangesNothing)
{
    feed(14025.0, QStringLiteral("DL1AA"));
    d.SelectBandBusy = true;
    d.SelectBand(button("20"));
    EXPECT_EQ(d.CurrentBand, 0);
    d.SelectBandBusy = false;
}

TEST_F(Intake, LockedPaneStaysLockedUntilABandClick)
{
    d.DxPaneLocked = true;
    f.RtbDx->hide();
    f.RtbDxLocked->show();
    d.UnlockDxDisplay(false);
    EXPECT_FALSE(f.RtbDxLocked->isHidden());
    f.optBand[button("40")]->click();
    EXPECT_FALSE(d.DxPaneLocked);
    EXPECT_TRUE(f.RtbDxLocked->isHidden());
    EXPECT_FALSE(f.RtbDx->isHidden());
    EXPECT_EQ(d.CurrentBand, 4);
}

TEST_F(Intake, LayoutReachesTheHeaderAndTheColumnButtons)
{
    EXPECT_EQ(f.lblDX[1]->text().size(), 55);
    for (int i = 4; i <= 18; ++i)
        EXPECT_TRUE(f.optSortBy[i]->isHidden()) << i;
    d.options.ArNode = true;
    d.ArPcScreenSetup();
    EXPECT_FALSE(f.optSortBy[4]->isHidden());
    EXPECT_EQ(d.layout.ColumnPos[4], 13);
}

}
