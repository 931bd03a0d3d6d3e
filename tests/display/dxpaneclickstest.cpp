/*
 * Checks how a click on the spot pane becomes an action. The first tests call helpers directly:
 * cleaning a clicked call, turning a kHz text into a radio command and mapping an x position to a
 * region. The Clicks fixture then runs the program with two stored spot lines and calls
 * DxPaneClick with a row and column, after RtbDx_MouseDown where a button or modifier matters.
 * Results show up in the recorded pages, the lines the fake node received, the clipboard and a
 * pseudo-terminal used as the radio's port. The last test covers which URLs the opener accepts.
 */
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "program/core.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "display/display.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "display/dxpaneclicks.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "display/sortedviews.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "platform/richtextpane.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "platform/urlopener.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "platform/vbtimer.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "support/testprogram.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "support/waituntil.h"
#include "nodelink/nodelink.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "localclients/localclients.h"
#include "platform/commcontrol.h"
#include "support/ptypair.h"
#include "ui/form1.h"
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

TEST(ClickedCall, Cleaning)
{
    // A "-#" or "-7" ending goes, and text after a blank is dropped. Of the parts between slashes
    // the longest is kept, so "EA8/DL1ABC/P" gives DL1ABC; VP2E and K1AB are equally long, and
    // there the first wins.
    const std::pair<const char *, const char *> cases[] = {
        {"DL1ABC", "DL1ABC"},          {"K1ABC-#", "K1ABC"},
        {"W1AW-7 ", "W1AW"},           {"EA8/DL1ABC/P", "DL1ABC"},
        {"VP2E/K1AB", "VP2E"},         {"DL1ABC  x", "DL1ABC"},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(cleanClickedCall(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(ClickedCall, RadioCommand)
{
    // The text is in kHz and the command in Hz, padded with zeros to 11 digits: 14025.0 becomes
    // 14025000, then 00014025000. A leading blank in the clicked text does no harm.
    EXPECT_EQ(radioTuneCommand(u" 14025.0"), QStringLiteral("FA00014025000;"));
    EXPECT_EQ(radioTuneCommand(u"1296100.5"), QStringLiteral("FA01296100500;"));
    // 7010.1 has no exact binary form, so this pins the result to the exact Hz, not one below it.
    EXPECT_EQ(frequencyHz(u"7010.1"), 7010100);
}

TEST(ClickedCall, Regions)
{
    SpotLineLayout l;
    l.ColumnPos[0] = 13;
    l.ColumnPos[2] = 23;
    const int w = 120;
    // x is in the same unit as w, so x / w is the character column. The call region here ends just
    // before column 35, twelve characters after ColumnPos[2], while the spotter region still
    // includes 8 * w itself. Frequency is reported only when radio is true; in the classic layout
    // it is probed at column 17 instead of 14.
    struct Case
    {
        double x;
        bool classic, radio;
        PaneRegion region;
    } cases[] = {
        {23 * w + 1, false, false, PaneRegion::DxCall},
        {35 * w - 1, false, false, PaneRegion::DxCall},
        {35 * w, false, false, PaneRegion::None},
        {14 * w, false, true, PaneRegion::Frequency},
        {14 * w, false, false, PaneRegion::None},
        {8 * w, false, false, PaneRegion::Spotter},
        {8 * w + 1, false, false, PaneRegion::None},
        {5 * w, true, false, PaneRegion::Spotter},
        {14 * w, true, false, PaneRegion::None},
        {17 * w, true, true, PaneRegion::Frequency},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paneRegion(c.x, w, l, c.classic, c.radio), c.region) << c.x;
}

// The time-order view of two expanded spot lines, with recorded pages,
// node commands, logger selections and radio commands.
struct Clicks : ::testing::Test
{
    // Must stay the first member: the references below are bound through it, and members are
    // initialised in order of declaration.
    TestProgram tp;
    SpotDisplay &d = tp->display();
    DxPaneClicks &c = tp->display().paneClicks();
    Form1 &f = tp->form1();
    RecordingUrlOpener pages;
    FakeNode node;
    // The list accumulates over a test, so a later step that sends nothing leaves its size
    // unchanged.
    QStringList sent() { return linesReceivedSoFar(node, tp->nodeLink()); }

    void SetUp() override
    {
        UrlOpener::setInstance(&pages);
        tp->core().settings.applyDefaults(9000);
        // Look-ups go to the (recorded) default browser, not the page window.
        tp->core().settings.DefaultBrowser = true;
        d.SetupBands();
        d.ArPcScreenSetup();
        f.SSTab1->setCurrentIndex(5);
        // The current node is on 127.0.0.1 and records what it is sent.
        node.setMode(FakeNode::Mode::Silent);
        NodeLink &link = tp->nodeLink();
        WinsockControl *sock = link.WinsockOut(1);
        ASSERT_NE(sock, nullptr);
        sock->Connect(QStringLiteral("127.0.0.1"), node.port());
        // The slot is connected straight through its socket, without a login. If this assertion
        // fails, the test body is skipped, so no test clicks without a node to receive its
        // commands.
        ASSERT_TRUE(waitUntil([sock] { return sock->State() == WinsockControl::sckConnected; }));
        link.CurrentSlot = 1;
        // These become rows 2 and 3 of the pane once UpdateDxSpots has drawn them, as row 1 is
        // empty.
        add(QStringLiteral("K1ABC-#"), 14025.0, QStringLiteral("EA8/DL1ABC/P"));
        add(QStringLiteral("W1AW"), 7010.0, QStringLiteral("JA1XYZ"));
        d.UpdateDxSpots();
        // A marker: a click that copies nothing leaves "before" on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override
    {
        // The opener instance outlives the test but points at the member pages, so it has to be
        // cleared before the fixture is destroyed. The port map is reset likewise, to drop the
        // device path a test may have set.
        UrlOpener::setInstance(nullptr);
        CommPortMap::reset();
    }

    void add(const QString &spotter, double freq, const QString &call)
    {
        // The spotter is padded or cut to 12 characters, then come the frequency field and two
        // blanks, so the call starts 12 + FreqFieldWidth + 2 characters in. That has to agree with
        // the layout's ColumnPos[2], or callColumn() would miss it.
        QString l = spotter.leftJustified(12, u' ', true);
        l += QString::number(freq, 'f', 1).rightJustified(d.layout.FreqFieldWidth) + u' ';
        l += u' ' + call.leftJustified(14) + QStringLiteral("1200Z 10 test");
        d.BandPaneText.append(0, 0, l);
    }
    QString clip() const { return QGuiApplication::clipboard()->text(); }
    int callColumn() const { return d.layout.ColumnPos[2] + 2; }
};

TEST_F(Clicks, PlainClickOnTheCallOpensTheCallBook)
{
    // With no RtbDx_MouseDown before it, the click counts as a plain one. The line holds
    // EA8/DL1ABC/P, so page and clipboard both show the cleaned call.
    c.DxPaneClick(2, callColumn()); // row 1 is the empty first row
    ASSERT_EQ(pages.opened.size(), 1);
    EXPECT_EQ(pages.opened[0].scheme(), QStringLiteral("https"));
    EXPECT_TRUE(pages.opened[0].toString().contains(QStringLiteral("DL1ABC")));
    EXPECT_EQ(clip(), QStringLiteral("DL1ABC"));
    c.DxPaneClick(3, callColumn());
    EXPECT_EQ(clip(), QStringLiteral("JA1XYZ"));
}

TEST_F(Clicks, ModifiersChooseTheAction)
{
    // The first argument is the button, 1 for left and 2 for right; the second adds up the
    // modifiers, 2 for Ctrl and 4 for Alt. The click that follows acts on them, so the press must
    // come first.
    c.RtbDx_MouseDown(1, 2); // Ctrl: sun times
    c.DxPaneClick(2, callColumn());
    EXPECT_EQ(sent(), QStringList{QStringLiteral("SH/SUN DL1ABC")});
    EXPECT_TRUE(c.SunRequestPending);
    EXPECT_EQ(clip(), QStringLiteral("DL1ABC"));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    c.RtbDx_MouseDown(1, 4); // Alt: only the clipboard
    c.DxPaneClick(3, callColumn());
    EXPECT_TRUE(pages.opened.isEmpty());
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(clip(), QStringLiteral("JA1XYZ"));

    c.RtbDx_MouseDown(2, 0); // right button: no action
    c.DxPaneClick(3, callColumn());
    EXPECT_TRUE(pages.opened.isEmpty());
}

// (A plain click goes to subscribed logging programs instead: see the
// local clients' tests.)
TEST_F(Clicks, SpotterColumnAndCtrlAltLookUp)
{
    // Column 3 lies within the spotter, whose "-#" ending is removed before the look-up.
    c.DxPaneClick(2, 3);
    ASSERT_EQ(pages.opened.size(), 1);
    EXPECT_TRUE(pages.opened[0].toString().contains(QStringLiteral("K1ABC")));
    EXPECT_EQ(clip(), QStringLiteral("K1ABC"));

    c.RtbDx_MouseDown(1, 6); // Ctrl+Alt: the look-up
    c.DxPaneClick(2, callColumn());
    EXPECT_EQ(pages.opened.size(), 2);
}

// A classic line's spotter is taken whole from the line clicked, one far
// longer than a call as well as a short one, and the short one's line gives
// its call.
TEST_F(Clicks, AClassicLineGivesItsWholeSpotter)
{
    d.options.ClassicDisplay = true;
    // Removes the two lines from SetUp, so the classic lines take rows 2 and 3.
    d.BandPaneText.clear(0, 0);
    const QString spotters[] = {QStringLiteral("DL1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                                QStringLiteral("G4XYZ")};
    for (const QString &spotter : spotters) {
        QString l = QStringLiteral("DX de ") + spotter + u':';
        // leftJustified pads but does not cut. "DX de G4XYZ:" is 12 characters and gets padded
        // until K1ABC starts at the call column; the 39-character spotter stays whole and makes
        // its head 46 characters long. That is why the call is clicked on the short line alone.
        l = l.leftJustified(d.layout.ColumnPos[2] - 1) + QStringLiteral("K1ABC        test  1200Z");
        d.BandPaneText.append(0, 0, l);
    }
    d.UpdateDxSpots();
    c.DxPaneClick(2, 8);
    EXPECT_EQ(clip(), spotters[0]);
    c.DxPaneClick(3, 8);
    EXPECT_EQ(clip(), spotters[1]);
    c.DxPaneClick(3, callColumn());
    EXPECT_EQ(clip(), QStringLiteral("K1ABC"));
}

TEST_F(Clicks, FrequencyTunesTheRadioOnlyWithThePortOpen)
{
    // The radio on a pseudo-terminal as its serial cable.
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    // Port 7 in the settings now leads to the pseudo-terminal. The first half of the test runs
    // before K3Setup opens it, and expects no special pointer, no tool tip and no bytes.
    CommPortMap::setDevicePath(7, pty.slavePath());
    tp->core().settings.K3Port = QStringLiteral("7");

    // The tool tip takes an x position, hence the multiplication by the character width, whereas
    // DxPaneClick takes the column itself.
    const double overDigits = (d.layout.ColumnPos[0] + 2) * double(d.CharacterWidth);
    c.DxPaneToolTip(0, 0, overDigits, 0);
    EXPECT_EQ(c.MousePointer(false), 0);
    EXPECT_TRUE(f.RtbDx->toolTip().isEmpty());
    c.DxPaneClick(2, 16);
    // Nothing should arrive, so there is no condition to wait for; the pause gives stray bytes
    // time to show up.
    spinFor(50);
    EXPECT_TRUE(pty.received().isEmpty());

    tp->localClients().K3Setup(1);
    ASSERT_EQ(tp->core().settings.RadioPortEnabled, 1);
    // The position is given again because the region under it depends on whether the radio can be
    // tuned.
    c.DxPaneToolTip(0, 0, overDigits, 0);
    EXPECT_EQ(c.MousePointer(false), 99);
    EXPECT_EQ(f.RtbDx->toolTip(), DxPaneClicks::toolTipText());
    c.DxPaneClick(2, 16);
    // Two letters, 11 digits and the semicolon make 14 bytes.
    ASSERT_TRUE(pty.waitForBytes(14));
    EXPECT_EQ(pty.received(), QByteArray("FA00014025000;"));
    EXPECT_EQ(clip(), QStringLiteral("before"));
    EXPECT_TRUE(pages.opened.isEmpty());
}

TEST_F(Clicks, DontLookupDxCallStopsEveryClick)
{
    // The setting blocks the call and the spotter column alike, and the copy to the clipboard as
    // well as the page.
    tp->core().settings.DontLookupDxCall = true;
    c.DxPaneClick(2, callColumn());
    c.DxPaneClick(2, 3);
    EXPECT_TRUE(pages.opened.isEmpty());
    EXPECT_EQ(clip(), QStringLiteral("before"));
}

TEST_F(Clicks, RowBeyondTheLinesDoesNothing)
{
    // Row 1 is the empty first row and row 9 lies past the two spot lines; neither may yield a
    // call.
    c.DxPaneClick(1, callColumn());
    c.DxPaneClick(9, callColumn());
    EXPECT_TRUE(pages.opened.isEmpty());
    EXPECT_EQ(clip(), QStringLiteral("before"));
}

TEST_F(Clicks, LockedPaneUsesItsOwnCopy)
{
    // Checking this button locks the pane. Row 2 of the rebuilt live text holds ZL2ZZ, so getting
    // DL1ABC proves that the click reads the text kept at locking time.
    f.optSortBy[19]->setChecked(true);
    ASSERT_TRUE(d.DxPaneLocked);
    // The live pane is rebuilt with other lines meanwhile.
    d.BandPaneText.clear(0, 0);
    add(QStringLiteral("G4XYZ"), 21010.0, QStringLiteral("ZL2ZZ"));
    d.UpdateDxSpots();
    c.DxPaneClick(2, callColumn());
    EXPECT_EQ(clip(), QStringLiteral("DL1ABC"));
}

TEST_F(Clicks, SortedViewRowsMatchTheirLines)
{
    // Keeps the lines stamped 1200Z ten minutes old whenever the test runs.
    tp.clock->pin(QDateTime(QDate(2024, 3, 10), QTime(12, 10), Qt::UTC));
    d.sortedViews().DxVisibleLines = 30;
    f.optSortBy[0]->setChecked(true); // frequency view: heading, then 14025, 7010
    c.DxPaneClick(2, callColumn());
    EXPECT_EQ(clip(), QStringLiteral("DL1ABC"));
    // This view has no heading row, so DL1ABC moves from row 2 to row 1. A fixed row offset for
    // both views would pick the wrong line.
    f.optSortBy[2]->setChecked(true); // by DX call: DL1ABC's line holds "EA8/..."
    c.DxPaneClick(1, callColumn());
    EXPECT_EQ(clip(), QStringLiteral("DL1ABC"));
    c.DxPaneClick(2, callColumn());
    EXPECT_EQ(clip(), QStringLiteral("JA1XYZ"));
}

TEST_F(Clicks, ScrollPauseEndsAfterTenSeconds)
{
    Scheduler &s = tp->core().scheduler();
    QCheckBox *box = f.cmdScroll[0];
    box->show();
    {
        // The box is checked without its signals, so the pause begins with the explicit call below
        // and not through a handler.
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    // Ten seconds shrink to about 50 ms, well inside the 3000 ms limit. The scale is static and is
    // set back to 1 afterwards, so in the second half the box is hidden by the click and not by a
    // timer running out.
    VbTimer::setTimeScale(0.005);
    c.startScrollPause();
    EXPECT_TRUE(s.TimeCounter(14).Enabled());
    EXPECT_TRUE(s.TimeCounter(17).Enabled());
    EXPECT_TRUE(waitUntil([&] { return box->isHidden(); }, 3000));
    VbTimer::setTimeScale(1);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(s.TimeCounter(14).Enabled());
    EXPECT_FALSE(s.TimeCounter(17).Enabled());

    box->show();
    c.startScrollPause();
    // A click ends the pause at once and must stop both timers, just as running out does.
    c.cmdScroll_Click(0);
    EXPECT_TRUE(box->isHidden());
    EXPECT_FALSE(s.TimeCounter(14).Enabled());
    EXPECT_FALSE(s.TimeCounter(17).Enabled());
}

TEST(UrlOpenerTest, OnlyWebAddresses)
{
    RecordingUrlOpener r;
    EXPECT_TRUE(r.open(QUrl(QStringLiteral("https://www.qrz.com/db/DL1ABC"))));
    EXPECT_TRUE(r.open(QUrl(QStringLiteral("http://example.org/"))));
    EXPECT_FALSE(r.open(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(r.open(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(r.open(QUrl(QStringLiteral("/tmp/x"))));
    // Of the five, the http and https URLs are recorded; a refused one, such as the path without a
    // scheme, leaves no entry.
    EXPECT_EQ(r.opened.size(), 2);
}

} // namespace
