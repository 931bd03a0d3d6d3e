/*
 * Drives the spot log window in a whole test program: its boxes and ticks change the settings in
 * memory, some of them are saved to kavlo.ini, and Reload Now replays the day's log file through
 * the display. The SpotLogWindow fixture pins the clock and sets up the bands before a window is
 * opened, and its helpers read back the settings file, the all-bands text and the monitor.
 * Settings and log files must be in place before the window opens or the reload starts. The
 * start-up test builds its own programs instead, because it checks what Main() does with files
 * that already exist.
 */
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "display/frmspots.h"
#include "display/spotmemory.h"
#include "platform/vbtimer.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QCheckBox>
#include "platform/richtextpane.h"
#include <QRegularExpression>
#include <QRadioButton>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTimer>
#include "nodelink/nodelink.h"
#include <gtest/gtest.h>

namespace {

// Memory is kept in units of 12.5 lines while the box shows lines, so 200 lines are 200 / 12.5 =
// 16 units. Small, empty or wordy input is shown as 10 and counts as one unit. A part unit is not
// rounded up at the half: 31.25 is 2.5 units and gives 2, and 630 is 50.4 and gives 50. Text after
// the number is ignored in the count but stays in the box, and a huge number stops at the largest
// int.
TEST(SpotMemoryRules, BoxTextsBecomeUnitsOfTwelveAndAHalfLines)
{
    const struct
    {
        const char *typed;
        const char *shown;
        int units;
    } cases[] = {{"5", "10", 1},       {"", "10", 1},         {"none", "10", 1},
                 {"10", "10", 1},      {"200", "200", 16},    {"625", "625", 50},
                 {"630", "630", 50},   {"31.25", "31.25", 2}, {"300 spots", "300 spots", 24},
                 {"1e30", "1e30", 2147483647}};
    for (const auto &c : cases) {
        QString shown;
        EXPECT_EQ(SpotMemoryRules::memoryUnits(QString::fromLatin1(c.typed), &shown), c.units)
            << c.typed;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
    }
    EXPECT_EQ(SpotMemoryRules::memoryBoxText(50), QStringLiteral("625"));
    EXPECT_EQ(SpotMemoryRules::memoryBoxText(1), QStringLiteral("12.5"));
    // A number box text has a leading blank where a minus sign would stand, so the reader below it
    // has to skip blanks.
    EXPECT_EQ(SpotMemoryRules::numberBoxText(7), QStringLiteral(" 7"));
    EXPECT_EQ(SpotMemoryRules::leadingWholeNumber(u" 12 hours"), 12);
    EXPECT_EQ(SpotMemoryRules::leadingWholeNumber(u"-3"), -3);
}

// Sets the time scale of VbTimer for a scope. The scale belongs to the class and not to one timer,
// so it would carry over into later tests if it were not put back. The destructor sets 1.0 rather
// than the earlier value, so these scopes should not be nested.
struct TimeScale
{
    explicit TimeScale(double scale) { VbTimer::setTimeScale(scale); }
    ~TimeScale() { VbTimer::setTimeScale(1.0); }
};

// Returns the raw text after the comma for each settings record with this key, in file order. A
// key written twice gives two entries, so comparing with a list of one also proves that the record
// occurs once, and an empty list means that the key is absent.
QStringList recordsWithKey(const QByteArray &file, const QString &key)
{
    QStringList out;
    // The closing quote and the comma are part of the match, so a longer key that begins with the
    // same words is not taken.
    const QString head = QLatin1Char('"') + key + QStringLiteral("\",");
    for (const QString &line : QString::fromLatin1(file).split(QStringLiteral("\r\n")))
        if (line.startsWith(head))
            out << line.mid(head.size());
    return out;
}

// Fixture with a program ready for the window but no window yet, so a test can change settings or
// write log files before it calls open().
struct SpotLogWindow : ::testing::Test
{
    SpotLogWindow()
    {
        t->core().settings.applyDefaults(9000);
        // The pinned day decides which log counts as today's: the tests write
        // 2026/dx-05-Jan-2026.txt to match it. Noon leaves the 0930 spots two and a half hours
        // old, within the reload hours used here.
        t.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        t->display().SetupBands();
        t->display().ArPcScreenSetup();
    }
    // The window is unloaded while the program still exists; the members are destroyed after this
    // body.
    ~SpotLogWindow() override { t->displayWindows().unloadFrmSpots(); }
    // The reference holds until the window is unloaded, after which spotsWindow() gives null.
    frmSpots &open()
    {
        t->displayWindows().showFrmSpots();
        return *t->displayWindows().spotsWindow();
    }
    // Acts as a user who types and then leaves the box. setText alone does not emit
    // editingFinished, so the signal is sent by hand.
    static void leave(QLineEdit *box, const QString &text)
    {
        box->setText(text);
        Q_EMIT box->editingFinished();
    }
    // The settings file is there once the program has saved it; the test
    // removes it to see whether another save follows.
    bool saved() const { return t.temp.has(QStringLiteral("kavlo.ini")); }
    void forgetSaves() { QFile::remove(t.temp.path(QStringLiteral("kavlo.ini"))); }
    void expectNoFurtherSave()
    {
        // Absence can be shown just for a limited time: events run for 150 ms, and a save in that
        // time brings the removed file back.
        spinFor(150);
        EXPECT_FALSE(saved()) << "saved again";
    }
    // Waits for the file, reads it and removes it, so that a following expectNoFurtherSave()
    // starts without one. If no save comes within 3 seconds the expectation fails, but the test
    // goes on.
    QByteArray iniAfterSave()
    {
        EXPECT_TRUE(waitUntil([this] { return saved(); }, 3000));
        // The file may appear before the last write is done, so events run a little longer before
        // it is read.
        spinFor(80);
        const QByteArray ini = t.temp.get(QStringLiteral("kavlo.ini"));
        forgetSaves();
        return ini;
    }
    // The spot lines the display took in (its all-bands text).
    QStringList shownLines() { return spotLines(*t); }
    // Static, and given the program, so that the start-up test can use it without the fixture. It
    // counts lines holding P5DX, so a test has to log its spots under a call with that text.
    static QStringList spotLines(Program &p)
    {
        QStringList lines = p.display().BandPaneText.text(0, 0).split(QStringLiteral("\r\n"));
        return lines.filter(QStringLiteral("P5DX"));
    }
    // The raw monitor's text.
    QString monitor() { return t->nodeLink().monitor.text(); }
    // One log record with the fields the tests vary in front and the rest fixed. The line end is
    // included, so records can simply be joined into a file.
    static QByteArray record(const QByteArray &time, const QByteArray &freq, const char *call)
    {
        return time + ',' + freq + ',' + call + ",DL1ABC,,cq, ,,,,,,,,,,,,~\r\n";
    }

    // Declared before the program, so the scale is in force while the program is built and is put
    // back after it is destroyed.
    TimeScale scale{0.02};
    TestProgram t;
};

TEST_F(SpotLogWindow, OpensShowingTheSettingsInForce)
{
    // The settings are changed before open(), since the test checks what the window reads from
    // them as it opens.
    Settings &s = t->core().settings;
    s.SaveSpotsToLog = true;
    s.DeleteDxLogs = true;
    s.KeepSpotsDays = 3;
    s.ReloadHours = 5;
    s.ShowSpotNrs = true;
    // In units: 50 x 12.5 gives the 625 and 16 x 12.5 the 200 expected in the boxes below.
    t->core().settings.SpotMemory = {50, 16};
    frmSpots &w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dx Spot Log File "));
    EXPECT_TRUE(w.chkSpots[0]->isChecked());
    EXPECT_FALSE(w.chkSpots[1]->isChecked());
    EXPECT_TRUE(w.chkSpots[2]->isChecked());
    // Reload Now is enabled because the save tick is set, although the reload tick beside it is
    // not.
    EXPECT_TRUE(w.cmdSpots[0]->isEnabled());
    EXPECT_TRUE(w.cmdSpots[2]->isHidden());
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral(" 3"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral(" 5"));
    EXPECT_EQ(w.txtMemory[0]->text(), QStringLiteral("625"));
    EXPECT_EQ(w.txtMemory[1]->text(), QStringLiteral("200"));
    EXPECT_TRUE(w.chkShowSpotNrs->isChecked());
    EXPECT_EQ(w.chkSpots[0]->toolTip(), QStringLiteral("Log file will be in directory - ")
                                            + t->folder().root() + QStringLiteral("/\"year\"/"));
}

// Follows a typed value all the way: the box corrects it, the setting takes it in units, the
// intake obeys the new bound and the file receives it.
TEST_F(SpotLogWindow, MemoryBoxesChangeTheBandTextBoundsAndAreSaved)
{
    frmSpots &w = open();
    leave(w.txtMemory[0], QStringLiteral("5"));
    EXPECT_EQ(w.txtMemory[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(t->core().settings.SpotMemory[0], 1);
    leave(w.txtMemory[1], QStringLiteral("630"));
    EXPECT_EQ(t->core().settings.SpotMemory[1], 50);

    // The intake cuts the all-bands text at the new bound.
    t->core().settings.DxBandMask = 0;
    // The padding to 79 characters puts the time at the same column whatever the length of the
    // comment.
    const QString line = QStringLiteral("DX de DL1ABC:     14025.0  P5DX         cq                  ")
                             .leftJustified(79) + QStringLiteral("0930Z");
    for (int i = 0; i < 400; ++i)
        t->display().UpdateText5(line);
    // 400 lines of 84 characters would be 33600. One unit of 12.5 such lines is about 1050, so the
    // text must have been cut on the way.
    EXPECT_LE(t->display().BandPaneText.text(0, 0).size(), 1100);

    const QByteArray ini = iniAfterSave();
    expectNoFurtherSave();
    // The file holds units, not the lines shown in the box: 1 for the box that says 10, and 50 for
    // 630.
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("Spot Memory All")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("Spot Memory Single")), QStringList{QStringLiteral("50")});
}

// The ticks are saved and the number boxes are not. The file is therefore awaited after the ticks
// and removed before the boxes are left, so that its return would point to the boxes.
TEST_F(SpotLogWindow, ReloadNowFollowsTheSaveTickAndTheNumberBoxesOnlyChangeMemory)
{
    frmSpots &w = open();
    EXPECT_FALSE(w.cmdSpots[0]->isEnabled());
    w.chkSpots[1]->setChecked(true);
    EXPECT_FALSE(w.cmdSpots[0]->isEnabled()) << "the reload tick alone leaves it disabled";
    EXPECT_TRUE(t->core().settings.ReloadOnStart);
    w.chkSpots[0]->setChecked(true);
    EXPECT_TRUE(w.cmdSpots[0]->isEnabled());
    EXPECT_TRUE(t->core().settings.SaveSpotsToLog);
    w.chkSpots[0]->setChecked(false);
    EXPECT_FALSE(w.cmdSpots[0]->isEnabled());
    EXPECT_FALSE(t->core().settings.SaveSpotsToLog);
    ASSERT_TRUE(waitUntil([this] { return saved(); }, 3000));

    forgetSaves();
    leave(w.Text1[0], QStringLiteral("0"));
    leave(w.Text1[1], QStringLiteral("24"));
    // Zero days is accepted as it stands and is not raised to a minimum, unlike the memory boxes.
    EXPECT_EQ(t->core().settings.KeepSpotsDays, 0);
    EXPECT_EQ(t->core().settings.ReloadHours, 24);
    spinFor(100);
    EXPECT_FALSE(saved()) << "the number boxes write nothing";

    w.chkShowSpotNrs->setChecked(true);
    EXPECT_TRUE(t->core().settings.ShowSpotNrs);
    // The main window shows the pane's spot numbers at once.
    EXPECT_FALSE(t->form1().txtRtbdx->isHidden());
}

// Default has to undo both what was set before the window opened and what was typed in it, so the
// test changes some of each.
TEST_F(SpotLogWindow, DefaultRestoresTheValuesAndSavesWithoutTheSpotNumberKey)
{
    t->core().settings.SaveSpotsToLog = true;
    t->core().settings.ShowSpotNrs = true;
    frmSpots &w = open();
    leave(w.txtMemory[0], QStringLiteral("1000"));
    w.cmdMemory[0]->click();
    EXPECT_EQ(w.txtMemory[0]->text(), QStringLiteral("200"));
    EXPECT_EQ(w.txtMemory[1]->text(), QStringLiteral("200"));
    EXPECT_EQ(t->core().settings.SpotMemory, (std::array<int, 2>{16, 16}));
    // Default writes the bare digit, without the leading blank the box has when the window opens.
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("7"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("8"));
    for (QCheckBox *box : w.chkSpots)
        EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(w.chkShowSpotNrs->isChecked());
    EXPECT_FALSE(w.cmdSpots[0]->isEnabled());
    EXPECT_EQ(t->core().settings.ReloadHours, 8);
    EXPECT_EQ(t->core().settings.KeepSpotsDays, 7);
    const QByteArray ini = iniAfterSave();
    expectNoFurtherSave();
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("Spot Memory All")), QStringList{QStringLiteral("16")});
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("Spot Memory Single")), QStringList{QStringLiteral("16")});
    EXPECT_TRUE(recordsWithKey(ini, QStringLiteral("Show Spot Nrs")).isEmpty());
    // A setting that is off is written as 0; the start-up test below writes -1 for on.
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("LogDxSpots")), QStringList{QStringLiteral("0")});
}

// The reload runs inside the click: when click() returns, the lines are in and the main window is
// enabled again, so the results can be checked without waiting.
TEST_F(SpotLogWindow, ReloadNowReplaysTodaysLogAndGivesTheMainWindowBack)
{
    QByteArray text;
    for (int i = 0; i < 3; ++i)
        text += record("0930", QByteArray::number(14010 + i), "P5DX");
    t.temp.put(QStringLiteral("2026/dx-05-Jan-2026.txt"), text);
    t->core().settings.SaveSpotsToLog = true;
    frmSpots &w = open();
    // No editingFinished follows this text. ReloadHours still becomes 6 below, which shows that
    // Reload Now reads the box itself.
    w.Text1[1]->setText(QStringLiteral("6"));
    // The DX pane was paused: the reload returns it to live scrolling.
    QCheckBox *pause = t->form1().cmdScroll[0];
    pause->show();
    pause->setChecked(true);
    // This timer is switched on along with the pause, to see that the reload ends both.
    t->core().scheduler().TimeCounter(14).setEnabled(true);
    w.cmdSpots[0]->click();
    EXPECT_EQ(shownLines().size(), 3);
    EXPECT_EQ(w.txtReloadNr->text(), QStringLiteral("3"));
    EXPECT_TRUE(t->form1().isEnabled());
    EXPECT_FALSE(t->spots().ReloadBusy);
    EXPECT_EQ(t->core().settings.ReloadHours, 6);
    EXPECT_EQ(t->display().DxSortMode, 1);
    EXPECT_TRUE(pause->isHidden());
    EXPECT_FALSE(pause->isChecked());
    EXPECT_FALSE(t->core().scheduler().TimeCounter(14).Enabled());
    EXPECT_TRUE(monitor().contains(QStringLiteral("Reload Complete\r\n")));
}

// A pane the user sorted by frequency goes back to time order with Reload
// Now: the rows in the window come in the order the spots were logged.
TEST_F(SpotLogWindow, ReloadNowShowsThePaneInTimeOrderAgain)
{
    // Within the minutes the frequency view shows first (the clock says 1200Z).
    t.temp.put(QStringLiteral("2026/dx-05-Jan-2026.txt"), record("1148", "14030", "P5DXA")
                                                              + record("1152", "14010", "P5DXB")
                                                              + record("1156", "14020", "P5DXC"));
    t->core().settings.SaveSpotsToLog = true;
    t->form1().show();
    frmSpots &w = open();
    w.cmdSpots[0]->click();
    // Reads the calls from the rows in the window and not from the stored text, since the stored
    // text alone would not show how the pane is sorted. Rows without a match, such as a heading,
    // are passed over.
    auto paneCalls = [this] {
        QStringList calls;
        static const QRegularExpression call(QStringLiteral("P5DX[A-C]"));
        for (const QString &line : t->form1().RtbDx->plainText().split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
            if (const QRegularExpressionMatch m = call.match(line); m.hasMatch())
                calls << m.captured();
        return calls;
    };
    const QStringList timeOrder = paneCalls();
    ASSERT_EQ(timeOrder.size(), 3) << t->form1().RtbDx->plainText().toStdString();
    QRadioButton *byFreq = t->form1().optSortBy[0];
    ASSERT_TRUE(byFreq->isVisibleTo(&t->form1()));
    byFreq->click();
    // Seeing the frequency order first matters: without it, the return to time order below could
    // pass with a pane that had not changed.
    ASSERT_TRUE(waitUntil([&] { return paneCalls() == QStringList{"P5DXA", "P5DXC", "P5DXB"}; }))
        << paneCalls().join(u' ').toStdString();
    w.cmdSpots[0]->click();
    EXPECT_TRUE(waitUntil([&] { return paneCalls() == timeOrder; })) << paneCalls().join(u' ').toStdString();
    EXPECT_FALSE(t->form1().RtbDx->isHidden());
    EXPECT_EQ(t->display().DxSortMode, 1);
}

TEST_F(SpotLogWindow, StopEndsARunningReloadOnlyAndReloadNowDoesNotNest)
{
    QByteArray text;
    // 250 spots give two points, after 100 and after 200, at which the reload lets events run. The
    // Stop comes at the first.
    for (int i = 0; i < 250; ++i)
        text += record("0930", QByteArray::number(14010 + i), "P5DX");
    t.temp.put(QStringLiteral("2026/dx-05-Jan-2026.txt"), text);
    t->core().settings.SaveSpotsToLog = true;
    frmSpots &w = open();

    // A Stop while no reload runs must not cut short the next one.
    w.cmdSpots[3]->click();
    EXPECT_FALSE(t->spots().ReloadStop);

    // While the reload lets events run (every 100 spots), the user presses
    // Reload Now (which must do nothing) and then Stop; the main window is
    // disabled meanwhile.
    bool mainDisabledDuringReload = false;
    // Queued before the click below, because that click does not return until the reload has
    // ended. The zero timer fires from within the reload, when it first lets events run.
    QTimer::singleShot(0, &w, [&] {
        mainDisabledDuringReload = !t->form1().isEnabled();
        w.cmdSpots[0]->click();
        w.cmdSpots[3]->click();
    });
    w.cmdSpots[0]->click();
    EXPECT_TRUE(mainDisabledDuringReload);
    EXPECT_EQ(monitor().count(QStringLiteral("Reloading Dx Spots From Log File")), 1) << "no nested reload";
    // The reload ends at the first pause and keeps what it has already taken in: 100 of the 250
    // lines.
    EXPECT_EQ(shownLines().size(), 100);
    EXPECT_TRUE(monitor().contains(QStringLiteral("Reload Aborted\r\n")));
    EXPECT_TRUE(t->form1().isEnabled());
    EXPECT_FALSE(t->spots().ReloadBusy);
    // The stop request is cleared at the end, so the next reload starts without one.
    EXPECT_FALSE(t->spots().ReloadStop);
}

// The whole start-up, from the settings file: with the log kept and its
// reload wanted the window is up while today's log is replayed; old logs go
// in every case, and the reject lists are read on the way.
TEST(SpotLogStartUp, ShowsTheWindowWhileReloadingThenCleansUp)
{
    const TimeScale scale(0.02);
    const struct
    {
        const char *label;
        bool reloadOnStart;
        bool windowShown;
        int replayed;
    } cases[] = {{"reload ticked", true, true, 150}, {"reload not ticked", false, false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A new program and folder for each case, so that no window, log or setting carries over
        // from the one before.
        TestProgram tp;
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        // Main() reads these records, so they must be on disk before it runs. With 7 days to keep,
        // the log of 1 December is 35 days old on the pinned day and has to go, while today's
        // stays.
        QByteArray ini = "\"LogDxSpots\",-1\r\n\"DeleteDxLogs\",-1\r\n\"KeepSpotsDays\",7\r\n";
        if (c.reloadOnStart)
            ini += "\"LoadLogFileOnStartup\",-1\r\n";
        tp.temp.put(QStringLiteral("kavlo.ini"), ini);
        tp.temp.put(QStringLiteral("reject.dat"), "\"Dx\",\"VK0*\"\r\n");
        // More than a hundred spots: the replay lets events run on the way.
        QByteArray today;
        for (int i = 0; i < 150; ++i)
            today += SpotLogWindow::record("0930", QByteArray::number(14010 + i), "P5DX");
        tp.temp.put(QStringLiteral("2026/dx-05-Jan-2026.txt"), today);
        tp.temp.put(QStringLiteral("2026/dx-01-Dec-2025.txt"), SpotLogWindow::record("0930", "14025", "OLD1"));
        // What the user sees whenever events run while the replay is on.
        bool replaying = false, shownWhileReplaying = false;
        // A zero timer fires whenever events are processed, so it looks into the running replay
        // from inside Main(). It notes what it saw in two flags, because the replay is over by the
        // time Main() returns.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            if (!tp->spots().ReloadBusy)
                return;
            replaying = true;
            const frmSpots *shown = tp->displayWindows().spotsWindow();
            shownWhileReplaying = shownWhileReplaying || (shown && shown->isVisible());
        });
        watch.start(0);
        ASSERT_TRUE(tp->core().Main());
        watch.stop();
        // With the reload unticked the watch must not find a replay at all, which also explains
        // why no window is expected.
        EXPECT_EQ(replaying, c.reloadOnStart);
        EXPECT_EQ(shownWhileReplaying, c.windowShown);
        frmSpots *w = tp->displayWindows().spotsWindow();
        EXPECT_EQ(w != nullptr, c.windowShown);
        // The window counted the replayed spots as they came.
        if (w)
            EXPECT_EQ(w->txtReloadNr->text(), QString::number(c.replayed));
        EXPECT_EQ(SpotLogWindow::spotLines(*tp).size(), c.replayed);
        EXPECT_FALSE(tp.temp.has(QStringLiteral("2026/dx-01-Dec-2025.txt")));
        EXPECT_TRUE(tp.temp.has(QStringLiteral("2026/dx-05-Jan-2026.txt")));
        EXPECT_EQ(tp->spots().rejects.RejectDxCalls, QStringList{QStringLiteral("VK0*")});
        EXPECT_EQ(tp->spots().rejectWindow(), nullptr) << "the reject window is not built";
        // Done in both cases, also where no window was opened, and before the program goes at the
        // end of the pass.
        tp->displayWindows().unloadFrmSpots();
    }
}

// After Exit the reference w must not be used again; the menu entry brings up a window that has to
// be fetched anew.
TEST_F(SpotLogWindow, HelpOpensTheSpotsPageAndExitUnloads)
{
    frmSpots &w = open();
    w.cmdMemory[1]->click();
    // The help page goes to the program's page window.
    const QUrl opened(t->updates().webViews().WebPageUrl);
    EXPECT_EQ(opened.scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened.path(), QStringLiteral("/kavlo/spots.htm"));
    EXPECT_TRUE(waitUntil([&] { return t->updates().webViews().window()
                                       && t->updates().webViews().window()->isVisible(); }));
    w.cmdSpots[1]->click();
    EXPECT_EQ(t->displayWindows().spotsWindow(), nullptr);
    t->form1().CfgDxSorting->trigger();
    ASSERT_NE(t->displayWindows().spotsWindow(), nullptr);
    EXPECT_TRUE(t->displayWindows().spotsWindow()->isVisible());
}

}
