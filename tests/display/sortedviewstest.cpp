/*
 * Checks how stored spot lines become the sorted DX pane. The first tests call the key functions,
 * the filter and the queue directly with small hand-made layouts. The Views tests then press sort
 * buttons in a whole program and read the calls back from the pane rows. Keys are compared as
 * text, so much of the detail lies in padding that makes text order agree with number order.
 * Stored text reaches the pane when a view is built or the display updates, while a frequency view
 * takes new lines through a queue that a scheduler timer empties.
 */
#include "program/core.h"
#include "display/display.h"
#include "display/sortedviews.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Field widths handed to SortKey. The entries at the button numbers fit the fields used below,
// such as 12 at 2 for a call and 15 at 15 for the longest dotted address.
const std::array<int, 17> kWidths{10, 9, 12, 10, 10, 6, 2, 2, 2, 4, 6, 2, 2, 2, 4, 15, 2};

// A line with fields written at 1-based columns.
QString lineWith(std::initializer_list<std::pair<int, QString>> fields, int width = 80)
{
    // Starts from blanks and overwrites in place, so the line keeps its width while the fields fit
    // in it. Where two fields overlap, the later one wins.
    QString l(width, u' ');
    for (const auto &[column, text] : fields)
        l.replace(column - 1, text.size(), text);
    return l;
}

// One line is tried per rule for making a key. A number with a leading blank gets a zero, so 05
// sorts before 14 as text, while a lone 0 stays a single digit. Blanks and a leading + or = are
// removed.
TEST(SortKeys, FieldPerButton)
{
    SpotLineLayout layout;
    layout.ColumnPos[2] = 23;
    layout.ColumnPos[5] = 40;
    layout.ColumnPos[7] = 50;
    // Button 15 reads its field from column entry 19, so a button's number is not in every case
    // the index of its column.
    layout.ColumnPos[19] = 13;
    struct Case
    {
        int button;
        QString line;
        QString key;
    } cases[] = {
        {7, lineWith({{50, QStringLiteral(" 5")}}), QStringLiteral("05")},
        {7, lineWith({{50, QStringLiteral("14")}}), QStringLiteral("14")},
        {7, lineWith({{50, QStringLiteral(" 0")}}), QStringLiteral("0")},
        {5, lineWith({{40, QStringLiteral("  +3  ")}}), QStringLiteral("3")},
        {5, lineWith({{40, QStringLiteral("=VK9X")}}), QStringLiteral("VK9X")},
        {2, lineWith({{23, QStringLiteral("DL1ABC")}}), QStringLiteral("DL1ABC")},
        {15, lineWith({{13, QStringLiteral("1.2.3.4")}}), QStringLiteral("0016909060")},
        {15, lineWith({}), QString()},
    };
    for (const Case &c : cases) {
        // Keys are filled with blanks to 12 characters, except for button 15. Its key is the
        // ten-digit number, or empty when the line has no address.
        const QString expected = c.key.isEmpty() && c.button == 15
                                     ? QString()
                                     : (c.button == 15 ? c.key : c.key.leftJustified(12));
        EXPECT_EQ(SortKey(c.line, c.button, layout, kWidths), expected)
            << "button " << c.button << " line '" << c.line.toStdString() << "'";
    }
}

// The four parts become one number: 1 x 16777216 + 2 x 65536 + 3 x 256 + 4 = 16909060. Ten digits
// are needed for the largest address, and the leading zeros make text order equal number order.
// With three or five parts the result is empty.
TEST(SortKeys, DottedToNumber)
{
    EXPECT_EQ(DottedToNumber(u"1.2.3.4"), QStringLiteral("0016909060"));
    EXPECT_EQ(DottedToNumber(u"10.0.0.1"), QStringLiteral("0167772161"));
    EXPECT_EQ(DottedToNumber(u"255.255.255.255"), QStringLiteral("4294967295"));
    EXPECT_EQ(DottedToNumber(u"1.2.3"), QString());
    EXPECT_EQ(DottedToNumber(u"1.2.3.4.5"), QString());
}

// The key has fixed columns: the frequency in the first ten, the band at offset 32 and the whole
// line from FreqKeyLineColumn. Stamps of five, eight and nine digits must not push the later parts
// along, as the filter cuts keys at these places.
TEST(SortKeys, FreqKeyKeepsItsColumnsWithLongStamps)
{
    SpotLineLayout layout;
    layout.ColumnPos[2] = 23;
    const QString line = lineWith({{23, QStringLiteral("DL1ABC")}}, 40);
    for (int stamp : {12345, 10000000, 123456789}) {
        const QString key = freqViewKey(line, 14025.0, stamp, u" 6", layout);
        EXPECT_EQ(key.left(10), QStringLiteral("00014025.0"));
        EXPECT_EQ(key.mid(32, 2), QStringLiteral(" 6"));
        EXPECT_EQ(key.mid(FreqKeyLineColumn - 1), line);
    }
}

// The result is the minute of the day in four digits, not the clock time: 14 x 60 + 5 = 845 gives
// 0845. Hour 25 gives 0000 with ok set to false, which tells it from a real midnight.
TEST(SortKeys, SpotTimeRejectsBadHours)
{
    SpotLineLayout layout;
    layout.ColumnPos[1] = 5;
    bool ok = true;
    EXPECT_EQ(SpotTime(lineWith({{5, QStringLiteral("1405Z")}}), layout, &ok), QStringLiteral("0845"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(SpotTime(QStringLiteral("***** "), layout, &ok), QStringLiteral("0000"));
    EXPECT_EQ(SpotTime(lineWith({{5, QStringLiteral("2505Z")}}), layout, &ok), QStringLiteral("0000"));
    EXPECT_FALSE(ok);
}

// ---- frequency view filter --------------------------------------------------

struct FreqFilter : ::testing::Test
{
    SpotLineLayout layout;
    DxSorter sorter;
    // Start of the current day in minutes, at 1440 a day. The tests add the minute of the day to
    // it to get the present moment.
    const int base = 7000 * 1440;
    void SetUp() override
    {
        layout.ColumnPos[1] = 37;
        layout.ColumnPos[2] = 23;
    }
    // The stamp is 0 in all keys, so the filter has to take a spot's age from the time written in
    // its line.
    void add(double freq, const char *call, const char *hhmm, const char *band = " 6")
    {
        const QString l = lineWith({{23, QString::fromLatin1(call)}, {37, QString::fromLatin1(hhmm)}}, 50);
        sorter.add(freqViewKey(l, freq, 0, QString::fromLatin1(band), layout));
    }
    QStringList kept() const
    {
        QStringList out;
        // A short form of each key: the frequency and then the time, which is at column 37 of the
        // line and so 36 characters into it.
        for (const QString &k : sorter.entries())
            out << k.left(10) + QLatin1Char(' ') + k.mid(FreqKeyLineColumn - 1 + 36, 4);
        return out;
    }
};

TEST_F(FreqFilter, OneStationPerBandWithin30kHz)
{
    // The clock holds the minute of the day, the start of the day and the present moment, here
    // 12:00. With a window of 60 minutes all the spots below are recent enough, so a dropped one
    // went for its nearness to another.
    const FreqViewClock clock{12 * 60, base, base + 12 * 60};
    add(14025.0, "DL1ABC", "1150");
    add(14026.5, "DL1ABC", "1140"); // older, higher: dropped
    add(14060.0, "DL1ABC", "1130"); // 33.5 kHz away: stays
    add(21025.0, "DL1ABC", "1120", " 8"); // other band: stays
    filterFreqEntries(sorter, clock, 60, layout);
    EXPECT_EQ(kept(), (QStringList{"00014025.0 1150", "00014060.0 1130", "00021025.0 1120"}));

    sorter.clear();
    add(14025.0, "DL1ABC", "1150");
    add(14026.5, "DL1ABC", "1150"); // equal stamps: the higher key stays
    filterFreqEntries(sorter, clock, 60, layout);
    EXPECT_EQ(kept(), (QStringList{"00014026.5 1150"}));
}

// Shortly after midnight the window reaches into the day before: at 00:30 it begins at 23:30. So
// 2350 is 40 minutes old and stays, and 2300 is 90 minutes old and goes. 0035 is a little ahead of
// the clock and must not be taken for a spot almost a day old.
TEST_F(FreqFilter, WindowAndFirstHourOfTheDay)
{
    add(14010.0, "A1A", "2350");
    add(14020.0, "B1B", "0035");
    add(14030.0, "C1C", "2300");
    FreqFilterResult r = filterFreqEntries(sorter, {30, base, base + 30}, 60, layout);
    EXPECT_EQ(kept(), (QStringList{"00014010.0 2350", "00014020.0 0035"}));
    EXPECT_TRUE(r.dropped);

    sorter.clear();
    add(14010.0, "A1A", "0905");
    add(14020.0, "B1B", "0950");
    r = filterFreqEntries(sorter, {10 * 60, base, base + 10 * 60}, 30, layout);
    // With 30 minutes at 10:00 the window begins at 09:30. The dropped spot of 09:05 is reported
    // as minute 545 of the day.
    EXPECT_EQ(r.latestDroppedMinute, 9 * 60 + 5);
    EXPECT_EQ(kept(), (QStringList{"00014020.0 0950"}));
}

// PendingWriteIndex is the slot last written, so it is 2 after three lines. Once the last line is
// taken the slots start again at 0 and the old lines are gone, which keeps the list from growing.
// Taking from an empty queue gives an empty text.
TEST(SpotQueue, SlotsRestartAtZeroOnceDrained)
{
    DxSpotQueue q;
    for (const char *l : {"a", "b", "c"})
        q.add(QString::fromLatin1(l));
    EXPECT_EQ(q.PendingWriteIndex, 2);
    EXPECT_EQ(q.PendingLines, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(q.take(), QStringLiteral("a"));
    EXPECT_EQ(q.take(), QStringLiteral("b"));
    EXPECT_EQ(q.take(), QStringLiteral("c"));
    EXPECT_EQ(q.PendingLineCount, 0);
    EXPECT_TRUE(q.take().isEmpty());
    q.add(QStringLiteral("d"));
    EXPECT_EQ(q.PendingWriteIndex, 0);
    EXPECT_EQ(q.PendingLines, (QStringList{"d"}));
}

// ---- the views on a whole program ------------------------------------------

struct Views : ::testing::Test
{
    TestProgram tp;
    SpotDisplay &d = tp->display();
    SortedViews &v = tp->display().sortedViews();
    Form1 &f = tp->form1();

    void SetUp() override
    {
        tp->core().settings.applyDefaults(9000);
        tp.clock->pin(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        // Switched on before the two set-up calls that follow. The line() helper takes its columns
        // from the display's layout, so it must not be used before SetUp has run.
        s.ArIP = s.ArNode = s.ArWAZ = true;
        d.SetupBands();
        d.ArPcScreenSetup();
        f.SSTab1->setCurrentIndex(5);
    }
    // An expanded line with the fields the views sort on.
    QString line(const char *spotter, const char *ip, const char *node, double freq,
                 const char *call, const char *cq, const char *hhmm = "1150") const
    {
        const auto &c = d.layout.ColumnPos;
        // Right-justified, so 7010.0 begins with a blank and sorts before 14025.0 as text.
        QString fr = QString::number(freq, 'f', 1).rightJustified(d.layout.FreqFieldWidth);
        return lineWith({{c[3], QString::fromLatin1(spotter)},
                         {c[19], QString::fromLatin1(ip)},
                         {c[4], QString::fromLatin1(node)},
                         {c[0], fr},
                         {c[2], QString::fromLatin1(call)},
                         {c[7], QString::fromLatin1(cq)},
                         {c[1], QString::fromLatin1(hhmm) + u'Z'},
                         {c[17], QStringLiteral("10")}},
                        d.layout.DxLineWidth + 10);
    }
    // Adds to the all-bands text directly, past the intake, so the pane does not change until a
    // view is chosen or the display updates.
    void store(const QString &l)
    {
        d.BandPaneText.append(0, 0, l);
    }
    // The calls of the pane rows, in row order (the heading row left out).
    QStringList paneCalls() const
    {
        QStringList calls;
        for (const QString &row : f.RtbDx->plainText().split(QStringLiteral("\r\n"))) {
            const QString call = row.mid(d.layout.ColumnPos[2] - 1, 12).trimmed();
            // A heading such as "Since 1130Z" ends before the call column and gives no call, so it
            // drops out here.
            if (!call.isEmpty() && row.size() > d.layout.ColumnPos[2])
                calls << call;
        }
        return calls;
    }
    // Chooses by state and not by mouse, so no keys are held. Choosing the same button twice works
    // because the program unchecks it after each press; setChecked(true) on a checked button would
    // signal nothing.
    void choose(int button)
    {
        f.optSortBy[button]->setChecked(true);
    }
};

TEST_F(Views, ColumnViewOrderPerButton)
{
    store(line("W1AW", "10.0.0.1", "NODE-C", 14025.0, "ZL2ZZ", "14"));
    store(line("K1ABC", "1.2.3.4", "NODE-A", 7010.0, "AA1A", " 5"));
    store(line("DL1XX", "2.0.0.1", "NODE-B", 21010.0, "JA1J", "3"));
    struct Case
    {
        int button;
        QStringList calls;
    } cases[] = {
        {2, {"AA1A", "JA1J", "ZL2ZZ"}},  // DX call
        {3, {"JA1J", "AA1A", "ZL2ZZ"}},  // spotter DL1XX, K1ABC, W1AW
        {4, {"AA1A", "JA1J", "ZL2ZZ"}},  // node A, B, C
        {7, {"JA1J", "AA1A", "ZL2ZZ"}},  // CQ 03, 05, 14
        {15, {"AA1A", "JA1J", "ZL2ZZ"}}, // IP 1.2.3.4 < 2.0.0.1 < 10.0.0.1
    };
    for (const Case &c : cases) {
        choose(c.button);
        EXPECT_TRUE(d.SortedView);
        EXPECT_EQ(d.DxSortMode, c.button);
        EXPECT_FALSE(f.optSortBy[c.button]->isChecked()) << "push button stays chosen";
        EXPECT_EQ(paneCalls(), c.calls) << "button " << c.button;
    }
}

TEST_F(Views, FrequencyViewHeadingAndWindow)
{
    store(line("K1ABC", "1.1.1.1", "N", 14025.0, "AA1A", " 5", "1130"));
    store(line("K1ABC", "1.1.1.1", "N", 7010.0, "JA1J", " 5", "1150"));
    store(line("K1ABC", "1.1.1.1", "N", 21010.0, "ZL2ZZ", " 5", "1155"));
    choose(0);
    // The first view takes 20 minutes: the 11:30 spot is left out.
    QStringList rows = f.RtbDx->plainText().split(QStringLiteral("\r\n"));
    // At 12:00 the 20 minutes begin at 11:40, but the heading names 11:30, the time of the spot
    // that was left out.
    EXPECT_EQ(rows.value(0), QStringLiteral("Since 1130Z"));
    EXPECT_EQ(paneCalls(), (QStringList{"ZL2ZZ", "JA1J"}));
    // A second press of the same button widens the window, and the 11:30 spot joins the rows
    // between its neighbours in frequency.
    choose(0);
    rows = f.RtbDx->plainText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows.value(0), QStringLiteral("Last Hour"));
    EXPECT_EQ(paneCalls(), (QStringList{"ZL2ZZ", "AA1A", "JA1J"}));
}

TEST_F(Views, KeysHeldAtThePressChooseTheOrderOfTheView)
{
    // Two spots of K1ABC and one of DL1XX, in time order, all within the
    // first window of the frequency view.
    store(line("K1ABC", "1.1.1.1", "N", 14025.0, "AA1A", " 5", "1150"));
    store(line("K1ABC", "1.1.1.1", "N", 7010.0, "JA1J", " 5", "1152"));
    store(line("DL1XX", "2.2.2.2", "N", 21010.0, "ZL2ZZ", " 5", "1155"));
    const struct
    {
        const char *what;
        int button;
        Qt::KeyboardModifiers keys;
        QStringList calls;
    } cases[] = {
        {"Freq", 0, Qt::NoModifier, {"ZL2ZZ", "AA1A", "JA1J"}},
        {"Alt+Freq: lowest frequency at the top", 0, Qt::AltModifier, {"JA1J", "AA1A", "ZL2ZZ"}},
        {"Alt+Shift+Freq: the normal order", 0, Qt::AltModifier | Qt::ShiftModifier, {"ZL2ZZ", "AA1A", "JA1J"}},
        {"Alt+Ctrl+Freq: the normal order", 0, Qt::AltModifier | Qt::ControlModifier, {"ZL2ZZ", "AA1A", "JA1J"}},
        {"Time on ALL", 1, Qt::NoModifier, {"AA1A", "JA1J", "ZL2ZZ"}},
        {"Alt+Time on ALL: newest at the top", 1, Qt::AltModifier, {"ZL2ZZ", "JA1J", "AA1A"}},
        {"Spotter IP: one line per spotter, its first in text order", 15, Qt::NoModifier, {"JA1J", "ZL2ZZ"}},
        {"Ctrl+Spotter IP: every line", 15, Qt::ControlModifier, {"AA1A", "JA1J", "ZL2ZZ"}},
    };
    // The cases run one after another in the same program, so each press must set its order anew
    // and not keep that of the press before. Alt turns the order around when held alone; with
    // Shift or Ctrl added the normal order returns.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QRadioButton *button = f.optSortBy[c.button];
        ASSERT_FALSE(button->isHidden());
        // A real mouse click is needed here, since it carries the held keys, which choose() cannot
        // do.
        QTest::mouseClick(button, Qt::LeftButton, c.keys);
        EXPECT_EQ(d.DxSortMode, c.button);
        EXPECT_EQ(paneCalls(), c.calls);
    }
}

// Nothing is stored in this test. The view still writes a single blank to the pane and leaves the
// queue and the list of spots empty.
TEST_F(Views, ShortStoredTextGivesOneBlank)
{
    choose(0);
    EXPECT_EQ(f.RtbDx->plainText(), QStringLiteral(" "));
    EXPECT_EQ(v.queue.PendingLineCount, 0);
    EXPECT_TRUE(v.cboDxSpot.isEmpty());
}

TEST_F(Views, QueueDrainedInOrderByTheScheduler)
{
    choose(0);
    ASSERT_TRUE(d.SortedView);
    const QStringList calls{"AA1A", "BB1B", "CC1C"};
    double freq = 14010;
    for (const QString &c : calls) {
        const QString l = line("K1ABC", "1.1.1.1", "N", freq += 10, c.toLatin1().constData(), " 5");
        // True means that the view took the line into its queue. The pane does not have it yet, so
        // three lines are pending after the loop.
        EXPECT_TRUE(v.sort(l));
    }
    EXPECT_EQ(v.queue.PendingLineCount, 3);
    VbTimer::setTimeScale(0.05);
    // Sorting in queued lines is the work of this timer. It is switched on after the lines are
    // counted, so none can leave the queue too early.
    VbTimer &tick = tp->core().scheduler().TimeCounter(30);
    tick.setEnabled(true);
    EXPECT_TRUE(waitUntil([&] { return v.queue.PendingLineCount == 0; }, 3000));
    tick.setEnabled(false);
    VbTimer::setTimeScale(1);
    // The frequencies were 14020, 14030 and 14040, and the highest comes first, so the rows are
    // the reverse of the order of arrival.
    EXPECT_EQ(paneCalls(), (QStringList{"CC1C", "BB1B", "AA1A"}));
    // The time-order view takes no lines through the queue.
    choose(1);
    EXPECT_FALSE(v.sort(QStringLiteral("x")));
}

// Locking shows a second pane with a copy of the text and hides the live one, which goes on behind
// it. lockedLines holds the line data that belongs to the copy, so its size is checked along with
// the text.
TEST_F(Views, LockFreezesACopyUntilABandButton)
{
    store(line("K1ABC", "1.1.1.1", "N", 14025.0, "AA1A", " 5"));
    choose(1);
    const QString before = f.RtbDx->plainText();
    choose(19);
    EXPECT_TRUE(d.DxPaneLocked);
    EXPECT_FALSE(f.optSortBy[19]->isChecked());
    EXPECT_EQ(f.optSortBy[19]->text(), QStringLiteral(" Locked "));
    EXPECT_FALSE(f.RtbDxLocked->isHidden());
    EXPECT_TRUE(f.RtbDx->isHidden());
    EXPECT_EQ(f.RtbDxLocked->plainText(), before);
    EXPECT_EQ(v.lockedLines.size(), 1u);

    // The live pane goes on; the copy and its click data stay.
    store(line("K1ABC", "1.1.1.1", "N", 14030.0, "BB1B", " 5"));
    // Brings the new spot into the live pane. The locked copy must be the same afterwards.
    d.UpdateDxSpots();
    EXPECT_TRUE(d.DxPaneLocked);
    EXPECT_EQ(f.RtbDxLocked->plainText(), before);
    choose(19); // a second press does not renew the copy
    EXPECT_EQ(v.lockedLines.size(), 1u);
    EXPECT_EQ(f.RtbDxLocked->plainText(), before);

    d.optBand_Click(0);
    EXPECT_FALSE(d.DxPaneLocked);
    EXPECT_EQ(f.optSortBy[19]->text(), QStringLiteral("Lock"));
    EXPECT_TRUE(f.RtbDxLocked->isHidden());
}

// The colours drawn on a sort button: its face clear of the caption, and
// whether its caption is written in the given colour.
struct Drawn
{
    QColor face;
    bool captionIn(const QColor &c) const
    {
        // Looks for one pixel of exactly this colour. Smoothed letter edges have mixed colours,
        // but a single full pixel in the caption is enough.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == c)
                    return true;
        return false;
    }
    QImage shot;
};

Drawn drawn(QWidget *button)
{
    Drawn d;
    d.shot = button->grab().toImage();
    // Three pixels in from the bottom right corner, which is inside the border and beside the
    // caption.
    d.face = d.shot.pixelColor(d.shot.width() - 3, d.shot.height() - 3);
    return d;
}

// A sort button does not stay checked after a press, so its colours are what show the user the
// current view. The lock has its own colours, which do not depend on the chosen view.
TEST_F(Views, TheChosenButtonIsDrawnWhiteOnBlackAndTheLockWhiteOnRed)
{
    f.show();
    store(line("K1ABC", "1.1.1.1", "N", 14025.0, "AA1A", " 5"));
    // After each press all four buttons are looked at, so the one chosen before must also have
    // gone back to black on white.
    for (int chosen : {2, 0, 3, 1}) {
        SCOPED_TRACE(chosen);
        f.optSortBy[chosen]->click();
        for (int other : {0, 1, 2, 3}) {
            const Drawn d = drawn(f.optSortBy[other]);
            const QColor face = other == chosen ? QColor(Qt::black) : QColor(Qt::white);
            const QColor caption = other == chosen ? QColor(Qt::white) : QColor(Qt::black);
            EXPECT_EQ(d.face, face) << other << " " << d.face.name().toStdString();
            EXPECT_TRUE(d.captionIn(caption)) << other;
        }
    }
    f.optSortBy[19]->click();
    ASSERT_EQ(f.optSortBy[19]->text(), QStringLiteral(" Locked "));
    const QColor red(255, 0, 0);
    EXPECT_EQ(drawn(f.optSortBy[19]).face, red);
    EXPECT_TRUE(drawn(f.optSortBy[19]).captionIn(Qt::white));
    // Another view keeps the lock red while the pane is locked.
    f.optSortBy[2]->click();
    EXPECT_EQ(drawn(f.optSortBy[19]).face, red);
    EXPECT_EQ(drawn(f.optSortBy[2]).face, QColor(Qt::black));
    // A band button unlocks: the lock is black on white again.
    f.optBand[0]->click();
    EXPECT_EQ(f.optSortBy[19]->text(), QStringLiteral("Lock"));
    EXPECT_EQ(drawn(f.optSortBy[19]).face, QColor(Qt::white));
    EXPECT_TRUE(drawn(f.optSortBy[19]).captionIn(Qt::black));
}

// Buttons 16 to 18 start no view: the sort mode chosen before stays, and the pressed button is
// unchecked again.
TEST_F(Views, LabelButtonsChangeNothing)
{
    choose(2);
    for (int b : {16, 17, 18}) {
        choose(b);
        EXPECT_EQ(d.DxSortMode, 2);
        EXPECT_FALSE(f.optSortBy[b]->isChecked());
    }
}

} // namespace
