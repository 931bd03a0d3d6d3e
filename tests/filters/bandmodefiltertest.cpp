/*
 * Tests the band/mode filter in two layers. First come the plain functions: tell turns 45 boxes
 * and a band mask into the commands of one node program, and read turns a line from the node back
 * into a mode, ticks and a caption. The later tests drive the real page through a fixture with a
 * fake node, so a click must arrive as text at the node and a report must come back as ticks.
 * Boxes are numbered 31 to 75 throughout. Log in before telling or asking, since nothing is sent
 * while the shown connection is down.
 */
#include "bandmodefixture.h"
#include "ui/mainshell.h"
#include "platform/controlcolours.h"
#include <QImage>
#include "ui/twips.h"
#include "platform/vbruntime.h"
#include "filters/bandrowpages.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/nodeprofiles.h"
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>

namespace {

using BandModeFilter::Box;
using BandModeFilter::Boxes;

// Box numbers run from 31 to 75 and are stored from 0, so 31 is entry 0 and 75 is entry 44. The
// index is not checked; k must stay in that range.
Box &box(Boxes &b, int k) { return b[size_t(k - 31)]; }

// 160 m CW and 80 m CW shown, 160 m SSB on a hidden band row, the rest
// nameless and hidden.
Boxes sampleBoxes(bool ticked)
{
    // The values of a box are its name, whether it is shown and whether it is ticked. Box 61 has a
    // name but is hidden, which is what makes the reject commands below list it without a tick.
    Boxes b;
    box(b, 31) = {QStringLiteral("160-cw"), true, ticked};
    box(b, 32) = {QStringLiteral("80-cw"), true, ticked};
    box(b, 61) = {QStringLiteral("160-ssb"), false, false};
    return b;
}

TEST(BandModeTell, CommandsPerDialect)
{
    const QString crlf = QStringLiteral("\r\n");
    // One row per call of tell: the node program's code, the mode, whether boxes 31 and 32 are
    // ticked, the mask, the commands expected in order, and whether the page should announce an
    // update. For ARC and CLX, reject lists the ticked boxes and the hidden named one. Pass lists
    // ticked boxes, with "4-MTR" at the end under mask 31748 but not under 32768, and becomes
    // "off" when nothing is ticked.
    const struct
    {
        const char *type;
        bool pass, ticked;
        int mask;
        QStringList texts;
        bool caption;
    } cases[] = {
        {"ARC", false, true, 31748, {"set/filter dxbm/reject 160-cw,80-cw,160-ssb,"}, true},
        {"ARC", true, true, 31748, {"set/filter dxbm/pass 160-cw,80-cw,4-MTR"}, true},
        {"ARC", true, true, 32768, {"set/filter dxbm/pass 160-cw,80-cw,"}, true},
        {"ARC", true, false, 0, {"set/filter dxbm/off"}, true},
        {"CLX", false, false, 0, {"set/filter dxbm/reject 160-ssb,"}, true},
        {"DXS", true, false, 0, {"clear/spots 5"}, false},
        {"DXS", true, true, 0, {"clear/spots 5", "Reject/Spots 5 not on 160-cw and not on 80-cw"}, false},
        {"DXS", false, false, 31748, {"clear/spots 5", "clear/spots 3" + crlf, "Reject/Spots 5 on 160-ssb"}, false},
        {"DXS",
         false,
         true,
         64852,
         {"clear/spots 5", "reject/spots 3 not on contesthf" + crlf, "Reject/Spots 5 on 160-cw or on 80-cw or on 160-ssb"},
         false},
        {"DXS", false, false, 64600, {"clear/spots 5", "reject/spots 3 not on hf" + crlf, "Reject/Spots 5 on 160-ssb"}, false},
    };
    for (const auto &c : cases) {
        // DXS has no pass command here: pass is written as a reject of whatever is "not on" the
        // ticked ranges, joined by "and", while a plain reject joins them by "or". Slot 5 is
        // cleared first, so with nothing to list the clear is all that goes out. The masks 31748,
        // 64852 and 64600 each add a command for slot 3 in between; mask 0 adds none.
        const BandModeFilter::TellPlan plan =
            BandModeFilter::tell(QString::fromLatin1(c.type), c.pass, sampleBoxes(c.ticked), c.mask);
        EXPECT_EQ(plan.texts, c.texts) << c.type << " pass " << c.pass << " mask " << c.mask;
        EXPECT_EQ(plan.updatingCaption, c.caption) << c.type;
    }
}

TEST(BandModeTell, CorvaneMaskSetsHiddenAndRejectedSegments)
{
    // The two numbers are bit masks of rejected boxes. Boxes 31 to 61 use bits 0 to 30 of the
    // first, boxes 62 to 75 bits 0 to 13 of the second. So hidden box 40 is 1 << 9 in the first,
    // and boxes 71 and 75 are 1 << 9 and 1 << 13 in the second. In pass mode the ticked boxes are
    // the ones left out: 16383 - 512 - 8192 = 7679.
    Boxes b;
    for (int k = 31; k <= 75; ++k)
        box(b, k) = {QStringLiteral("x"), true, false};
    box(b, 40).visible = false; // a hidden band: rejected in both modes
    box(b, 71).ticked = true;
    box(b, 75).ticked = true;
    // Reject: the ticked boxes and the hidden one, with the two extra bits.
    EXPECT_EQ(BandModeFilter::tell(QStringLiteral("QVZ"), false, b, 0).texts,
              QStringList{QStringLiteral("SET/DXBM %1/%2").arg(1 << 9).arg((1 << 9) + (1 << 13) + 32768 + 16384)});
    // Pass: everything but the ticked, shown boxes.
    EXPECT_EQ(BandModeFilter::tell(QStringLiteral("QVZ"), true, b, 0).texts,
              QStringList{QStringLiteral("SET/DXBM 2147483647/%1").arg(16383 - (1 << 9) - (1 << 13))});
}

// Names by box number as the read function expects them. Boxes the dialect has no use for must
// keep their empty entry, or all later names would shift to the wrong box.
BandModeFilter::Names arcNames()
{
    BandModeFilter::Names n;
    for (int k = 31; k <= 75; ++k)
        n[size_t(k - 31)] = BandModeNames::name(BandModeNames::Dialect::ArCluster, k);
    return n;
}

BandModeFilter::Names spiderNames()
{
    BandModeFilter::Names n;
    for (int k = 31; k <= 75; ++k)
        n[size_t(k - 31)] = BandModeNames::name(BandModeNames::Dialect::DxSpider, k);
    return n;
}

// Turns the stored flags back into box numbers, so that a failed comparison prints the boxes
// concerned.
QList<int> ticked(const BandModeFilter::Ticks &t)
{
    QList<int> out;
    for (int k = 31; k <= 75; ++k)
        if (t[size_t(k - 31)])
            out << k;
    return out;
}

// The complement of a short list, for mask reports, which name the rejected boxes and tick all
// others, nameless ones included.
QList<int> allBut(std::initializer_list<int> left)
{
    QList<int> out;
    for (int k = 31; k <= 75; ++k)
        if (std::find(left.begin(), left.end(), k) == left.end())
            out << k;
    return out;
}

TEST(BandModeReply, ReportsOfEachDialect)
{
    const QString pass = QStringLiteral("Cluster N1 Filter Set to Pass \"checked\" frequency ranges");
    const QString reject = QStringLiteral("Cluster N1 Filter Set to Reject \"checked\" frequency ranges");
    const QString off = QStringLiteral("Cluster N1 Filter Set to Off");
    // An absent mode or tick list means that the line says nothing about it; an empty list is
    // different and stands for a report with no box ticked. Slot 5 reports of DXS undo the
    // inversion made when telling: "reject  not on 160m/cw" reads as pass with box 31 ticked.
    // Range names match in either case, as "160-CW" and "shf" show, but the opening words of a
    // report must match exactly.
    const struct
    {
        const char *type, *line;
        bool handled, tail;
        std::optional<bool> pass;
        std::optional<QList<int>> ticks;
        QString caption;
    } cases[] = {
        {"DXS", " filter5 reject on 160m/cw or on 20m/ssb", true, true, false, QList<int>{31, 66}, reject},
        {"DXS", " filter5 reject  not on 160m/cw and not on 20m/ssb", true, true, true, QList<int>{31, 66}, pass},
        {"DXS", "User spots Filter 5 deleted", false, true, std::nullopt, std::nullopt, off},
        {"DXS", "filter 5 UPDATED ok", false, true, std::nullopt, std::nullopt, QStringLiteral("Cluster N1 Filter Updated")},
        {"DXS", "DX BandMode Filter set Pass: 160-cw", false, false, std::nullopt, std::nullopt, QString()},
        {"ARC", "DX BandMode Filter set Pass: 160-cw,80-cw,MW-MW", true, true, true, QList<int>{31, 32, 75}, pass},
        {"ARC", "DX Spot Bandmode Filter set Reject: 160-CW,4-MTR,shf", true, true, false, QList<int>{31, 75}, reject},
        // A blank after the comma becomes part of the next name.
        {"ARC", "DX BandMode Filter set Pass: 160-cw, 80-cw", true, true, true, QList<int>{31}, pass},
        // Box 75 answers to MW-MW and SHF only, not to its own name.
        {"DXN", "DX BandMode Filter set Pass: mw", true, true, true, QList<int>{}, pass},
        {"ARC", "DX BandMode Filter set to nothing", true, true, false, QList<int>{}, off},
        // Nothing after the colon: no box is ticked, the nameless ones neither.
        {"ARC", "DX BandMode Filter set Pass: ", true, true, true, QList<int>{}, pass},
        {"ARC", "dx bandmode filter set Pass: 160-cw", false, false, std::nullopt, std::nullopt, QString()},
        {"QVZ", "DX BandMode Filter set Reject: 40-cw", true, true, false, QList<int>{34}, reject},
        {"QVZ", "BandMode Filter set to 4/8", false, true, true, allBut({33, 65}), QString()},
        {"QVZ", "BandMode Filter set to 0/49152", false, true, true, allBut({}), QString()},
        // A Corvane line with "/" that is no mask report leaves the page alone.
        {"QVZ", "DX BandMode Filter set Pass: 160-cw/x", false, false, std::nullopt, std::nullopt, QString()},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromLatin1(c.type);
        // The names must belong to the dialect of the line: "160m/cw" is found in the DXS table
        // and "160-cw" in the other one.
        const BandModeFilter::Reply r = BandModeFilter::read(type, QString::fromLatin1(c.line),
                                                             type == u"DXS" ? spiderNames() : arcNames(),
                                                             QStringLiteral("N1"));
        EXPECT_EQ(r.handled, c.handled) << c.line;
        EXPECT_EQ(r.tail, c.tail) << c.line;
        EXPECT_EQ(r.pass, c.pass) << c.line;
        EXPECT_EQ(r.ticks.has_value(), c.ticks.has_value()) << c.line;
        // The check before this one does not stop the test, and reading an absent optional is
        // undefined, so both sides are tested first.
        if (r.ticks && c.ticks)
            EXPECT_EQ(ticked(*r.ticks), *c.ticks) << c.line;
        EXPECT_EQ(r.caption, c.caption) << c.line;
        EXPECT_FALSE(r.malformed) << c.line;
    }
}

TEST(BandModeReply, MaskTooLargeForItsBitsIsNoReport)
{
    // The first number has 31 bits, at most 2147483647, and the second 14 box bits plus two extra
    // ones, at most 65535. So 99999999999 and 70000 are too large, and -1 is below the range. Such
    // a line is flagged as malformed, unlike an unknown line, which just goes unhandled.
    for (const char *line : {"BandMode Filter set to 99999999999/0", "BandMode Filter set to 4/70000",
                             "BandMode Filter set to -1/0"}) {
        const BandModeFilter::Reply r = BandModeFilter::read(QStringLiteral("QVZ"), QString::fromLatin1(line),
                                                             arcNames(), QString());
        EXPECT_TRUE(r.malformed) << line;
        EXPECT_FALSE(r.tail || r.handled || r.ticks || r.pass) << line;
    }
}

// ---- the page

using BandModePageTest = BandModeFixture;

TEST_F(BandModePageTest, StartsUnknownWithRejectAndNothingTicked)
{
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Cluster Frequency Filter Settings Unknown."));
    // 255 is red and marks a setting that the node has not confirmed; a report sets the colour to
    // 0.
    EXPECT_EQ(page().statusColour(), 255);
    EXPECT_TRUE(page().optRejectDXBM->isChecked());
    EXPECT_TRUE(tickedBoxes().isEmpty());
    EXPECT_EQ(page().boxName(57), QStringLiteral("2fm"));
    // Box k owns the range fields 60 + 2 * (k - 31) and the one after it, so box 57 starts at 112
    // and box 75 at 148. The default kept for a field may differ from the text it shows, as here.
    EXPECT_EQ(page().fieldDefault(112), QStringLiteral("144100"));
    EXPECT_EQ(page().Text1[112]->text(), QStringLiteral("145000"));
}

TEST_F(BandModePageTest, DressingPerNodeProgramKeepsTicks)
{
    // Mask 0 hides no band row, so whether a box shows depends here on its name alone.
    setMask(0);
    page().SetBandModeDefaults();
    tick(46);
    tick(37);
    EXPECT_TRUE(page().boxShown(46));
    for (int k : {43, 56, 57, 58, 59})
        EXPECT_FALSE(page().boxShown(k)) << k;
    EXPECT_EQ(page().boxName(31), QStringLiteral("160m/cw"));
    EXPECT_EQ(page().Text1[148]->text(), QStringLiteral("1240000"));
    EXPECT_EQ(page().Text1[149]->text(), QStringLiteral("10500000"));
    EXPECT_EQ(page().Text1[120]->text(), QStringLiteral("1831")); // box 61: a new low edge only
    EXPECT_EQ(page().Text1[121]->text(), QStringLiteral("2000"));

    page().FreqsARC();
    EXPECT_FALSE(page().boxShown(46));
    // Box 46 loses its name and disappears, but its tick stays. Code that sends the filter must
    // therefore look at visibility as well as the tick.
    EXPECT_TRUE(page().chkBand[46]->isChecked());
    EXPECT_TRUE(page().boxName(46).isEmpty());
    for (int k : {43, 56, 57, 58, 59})
        EXPECT_TRUE(page().boxShown(k)) << k;
    EXPECT_EQ(page().boxName(31), QStringLiteral("160-cw"));
    EXPECT_EQ(page().Text1[148]->text(), QStringLiteral("500000"));
    EXPECT_EQ(page().Text1[149]->text(), QStringLiteral("21000000"));
    EXPECT_EQ(page().Text1[120]->text(), QStringLiteral("1850"));
    // 17 m CW keeps its range under both programs.
    EXPECT_EQ(page().Text1[72]->text(), QStringLiteral("18068"));
    EXPECT_EQ(page().Text1[73]->text(), QStringLiteral("18100"));
    for (int field : BandModeNames::clearedDefaults())
        EXPECT_TRUE(page().fieldDefault(field).isEmpty()) << field;
}

// Each node program's profile, as the node's banner or the user's click on
// its node button brings it into force, re-dresses the filter pages and the
// window through their owners.
TEST_F(BandModePageTest, TheNodeOnShowDressesThePagesItsProgramsWay)
{
    // A wrong title, so that the check below passes only if the profile writes the window's title
    // itself.
    f().setWindowTitle(QStringLiteral("stale"));
    connectNode(kSpider);
    EXPECT_EQ(page().boxName(31), QStringLiteral("160m/cw"));
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Velmora"));

    FakeNode arc, corvane;
    ASSERT_TRUE(logInAnother(2, arc, kArCluster));
    // Logging in on slot 2 is not enough for this test: choosing the slot's button is what brings
    // its profile into force.
    nl().optNode(2)->setChecked(true); // the user's click on its node button
    EXPECT_EQ(tp->loginModule().profiles().ProfileNodeType, QStringLiteral("ARC"));
    EXPECT_EQ(page().boxName(31), QStringLiteral("160-cw"));

    // A Corvane node clears the country and state filters it does not keep.
    NodeFilters &filters = tp->nodeFilters();
    // Both tables are filled with the opposite of their cleared state, which is 1 for states and
    // unticked for countries. Without this the checks below could pass although nothing was
    // cleared.
    filters.StateFilterTable.fill(0);
    filters.CtyFilterTable.fill(1);
    ASSERT_TRUE(logInAnother(3, corvane, kCorvane));
    // Its profile narrows the missed-spot frame and places the keyword panel
    // beside it again (moved away here).
    QWidget *keywords = f().fraBandTime[1];
    keywords->move(0, keywords->y());
    nl().optNode(3)->setChecked(true);
    EXPECT_EQ(tp->loginModule().profiles().ProfileNodeType, QStringLiteral("QVZ"));
    EXPECT_EQ(filters.StateFilterTable.at(0, 0, 1), 1);
    EXPECT_FALSE(filters.CtyFilterTable.ticked(0, 0, 0, 0));
    auto twips = [](QWidget *w, int px) { return Twips::fromPixelsX(w, px); };
    QWidget *missed = page().fraFreq[0];
    // The panel belongs 100 twips right of the frame's new edge. Widgets sit on whole pixels, so
    // the tolerance of 20 allows for rounding.
    EXPECT_NEAR(twips(keywords, keywords->x()), twips(missed, missed->x() + missed->width()) + 100, 20);
}

TEST_F(BandModePageTest, HiddenBandRowsAndNamelessBoxesNeverShow)
{
    setMask(31748);
    // These boxes have no name in this dialect. The list after it tests the mask instead; box 33
    // is in both.
    for (int k : {33, 45, 46, 48, 60, 65})
        EXPECT_FALSE(page().boxShown(k)) << k;
    for (int k : {33, 63, 41, 56, 71, 75}) // rows 60, 6 and MW are hidden by the mask
        EXPECT_FALSE(page().boxShown(k)) << k;
    EXPECT_TRUE(page().boxShown(31));
    EXPECT_TRUE(page().fieldShown(60));
    setMask(0);
    EXPECT_TRUE(page().boxShown(75));
    EXPECT_TRUE(page().boxShown(63));
    // Showing all rows brings back 75 and 63 but not 45: a missing name hides a box whatever the
    // mask says.
    EXPECT_FALSE(page().boxShown(45));
}

TEST_F(BandModePageTest, UserChangesMarkTheFilterAndPaintTheRanges)
{
    const Settings &s = tp->core().settings;
    const int passColour = int(Vb::Val(s.ColourBandPass));
    const int rejectColour = int(Vb::Val(s.ColourBandReject));
    // With equal colours the checks below could not tell a painted range from an unpainted one.
    ASSERT_NE(passColour, rejectColour);
    page().chkBand[31]->click(); // reject mode: a ticked range is held back
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Cluster needs updating - Press \"Tell Cluster\""));
    EXPECT_EQ(page().statusColour(), 255);
    EXPECT_EQ(MainShell::backColour(page().Text1[60]), rejectColour);
    EXPECT_EQ(MainShell::backColour(page().Text1[61]), rejectColour);

    // The caption is emptied so that the next check can only be met by the mode change, not by
    // what the earlier click left behind.
    page().setStatus(QString(), 0);
    page().optPassDXBM->setChecked(true);
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Cluster needs updating - Press \"Tell Cluster\""));
    // In pass mode the ticked range of box 31 takes the pass colour and the unticked one of box 32
    // the reject colour, so a mode change has to repaint all ranges, not just the last one
    // touched.
    EXPECT_EQ(MainShell::backColour(page().Text1[60]), passColour);
    EXPECT_EQ(MainShell::backColour(page().Text1[62]), rejectColour);
    // A tick set by code (a report) is no user change.
    page().setStatus(QString(), 0);
    tick(32);
    EXPECT_TRUE(page().statusCaption().isEmpty());
}

namespace {
// The colour drawn in a control, clear of its text.
QColor drawnBack(QWidget *w)
{
    // Reads one pixel four in from the right and bottom edges of what the widget really draws. A
    // colour stored in the widget but overruled by a parent's style would be noticed here.
    const QImage shot = w->grab().toImage();
    return shot.pixelColor(shot.width() - 4, shot.height() - 4);
}

// Looks for a single pixel of exactly this colour; blended edge pixels do not count. A negative
// row count searches the full height, a positive one that many rows from the top.
bool drawsIn(QWidget *w, const QColor &c, int rows = -1)
{
    const QImage shot = w->grab().toImage();
    for (int y = 0; y < (rows < 0 ? shot.height() : rows); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == c)
                return true;
    return false;
}
}

TEST_F(BandModePageTest, TheRangesStayDrawnInTheirColoursBesideTheRedCaption)
{
    const Settings &s = tp->core().settings;
    const QColor pass = ControlColours::fromValue(int(Vb::Val(s.ColourBandPass)));
    const QColor reject = ControlColours::fromValue(int(Vb::Val(s.ColourBandReject)));
    f().show();
    f().SSTab1->setCurrentIndex(3);
    page().optPassDXBM->setChecked(true);
    page().setStatus(QString(), 0);
    // The starting state has to be right before the click: in pass mode an unticked range is drawn
    // in the reject colour.
    ASSERT_EQ(drawnBack(page().Text1[60]), reject);
    // The user ticks one box: the caption turns red, every range keeps its
    // colour.
    page().chkBand[31]->click();
    ASSERT_EQ(page().statusColour(), 255);
    // The search stops just below the frame's title line, so red drawn by a control further down
    // cannot pass for the caption.
    EXPECT_TRUE(drawsIn(page().fraFreq[2], QColor(255, 0, 0), page().fraFreq[2]->fontMetrics().height() + 2));
    EXPECT_EQ(drawnBack(page().Text1[60]), pass);
    EXPECT_EQ(drawnBack(page().Text1[61]), pass);
    EXPECT_EQ(drawnBack(page().Text1[62]), reject);
    EXPECT_EQ(drawnBack(page().Text1[64]), reject);
    // The boxes in the frame keep their black captions.
    EXPECT_FALSE(drawsIn(page().chkBand[32], QColor(255, 0, 0)));
    // A node report puts the caption back; the ranges stay drawn.
    page().setStatus(QString(), 0);
    EXPECT_EQ(drawnBack(page().Text1[60]), pass);
    EXPECT_EQ(drawnBack(page().Text1[62]), reject);
}

TEST_F(BandModePageTest, RangeFieldsHoldNumbers)
{
    // Text set by code is reduced to its number at once: reading stops at the first character that
    // does not fit, blanks are skipped, an exponent is written out, and empty text becomes 0.
    const struct
    {
        const char *typed, *shown;
    } cases[] = {{"", "0"}, {"12a", "12"}, {"007", "7"}, {"1.50", "1.5"}, {"18 00", "1800"}, {"10.5e6", "10500000"}};
    for (const auto &c : cases) {
        page().Text1[60]->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(page().Text1[60]->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// Typed key by key into a band/mode range and a missed-spot edge: a decimal
// can be typed, and the field holds its number once editing ends.
TEST_F(BandModePageTest, TypedRangesKeepTheirDecimalsAndAreMarkedAlike)
{
    f().show();
    // The two fields belong to different pages, and both must treat typing alike.
    QLineEdit *fields[] = {page().Text1[60], tp->nodeFilters().bandRows().missedField(1)};
    // The middle text is what the field shows before Return. A trailing dot or zero has to survive
    // until then: if "1." were reduced to "1" at that key, typing 1.5 would end as 15. Leading
    // zeros and letters go while typing.
    const struct
    {
        const char *typed, *whileTyping, *done;
    } cases[] = {{"1.5", "1.5", "1.5"},     {"14000.5", "14000.5", "14000.5"}, {"1.50", "1.50", "1.5"},
                 {"12a", "12", "12"},        {"007", "7", "7"},                 {"18 00", "1800", "1800"},
                 {"", "0", "0"}};
    for (QLineEdit *field : fields) {
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->font().underline());
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            // Emptying the field makes it show "0" again. Home and Shift+End select that zero, so
            // that the first key typed replaces it instead of joining it.
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            EXPECT_EQ(field->text(), QString::fromLatin1(c.whileTyping));
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.done));
        }
        // The underline marks a field the user has edited; it was absent before the first key.
        EXPECT_TRUE(field->font().underline());
    }
    // A text the program sets is in normal form at once.
    page().Text1[60]->setText(QStringLiteral("7."));
    EXPECT_EQ(page().Text1[60]->text(), QStringLiteral("7"));
}

// ---- telling and asking real nodes

TEST_F(BandModePageTest, ArClusterPassListEndsWithFourMetresWhenShown)
{
    connectNode(kArCluster);
    // Mask 0 leaves the four-metre row shown, which is what adds "4-MTR" to the list.
    setMask(0);
    page().optPassDXBM->setChecked(true);
    tick(31);
    tick(32);
    tick(46); // nameless for AR-Cluster: hidden, never sent
    page().cmdtelldxbm2->click();
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("set/filter dxbm/pass 160-cw,80-cw,4-MTR")});
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Updating Cluster"));
    EXPECT_EQ(page().statusColour(), 255);
}

TEST_F(BandModePageTest, SpiderRejectAlsoRejectsTheHiddenBands)
{
    connectNode(kSpider);
    setMask(64852); // only 160, 80, 40, 20, 15 and 10 shown
    page().cmdtelldxbm2->click();
    // No box is ticked, so every range listed comes from a hidden row. The empty line arises
    // because the slot 3 command carries its own line end and sending adds another.
    const QStringList expected{
        QStringLiteral("clear/spots 5"), QStringLiteral("reject/spots 3 not on contesthf"), QString(),
        QStringLiteral("Reject/Spots 5 on 30m/cw or on 17m/cw or on 12m/cw or on 6m/cw or on 2m/cw or on 70cm/cw"
                       " or on 30m/rtty or on 17m/rtty or on 12m/rtty or on 60m or on 17m/ssb or on 12m/ssb"
                       " or on 6m/ssb or on 2m/ssb or on 220 or on 70cm/ssb or on shf")};
    EXPECT_EQ(receivedLines(4), expected);
    // The plan for DXS asks for no "Updating" caption, so the caption from the start is still
    // there.
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Cluster Frequency Filter Settings Unknown."));
}

TEST_F(BandModePageTest, CorvaneGetsTheTwoMaskNumbers)
{
    connectNode(kCorvane);
    setMask(0);
    tick(71);
    page().cmdtelldxbm2->click();
    const qint64 nameless = (1 << 2) + (1 << 14) + (1 << 15) + (1 << 17) + (1 << 29); // 33, 45, 46, 48, 60
    // The second number is 33288 = 32768 + 512 + 8: the extra bit, ticked box 71 at bit 9 and
    // nameless box 65 at bit 3. The first holds the other nameless boxes, which are hidden and so
    // rejected too.
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("SET/DXBM %1/33288").arg(nameless)});
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Updating Cluster"));
}

TEST_F(BandModePageTest, ClxReceivesEverythingInLowerCase)
{
    connectNode(kClx);
    setMask(0);
    page().optPassDXBM->setChecked(true);
    tick(31);
    page().cmdtelldxbm2->click();
    // The last entry arrives as "4-mtr", where ARC received "4-MTR".
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("set/filter dxbm/pass 160-cw,4-mtr")});
}

TEST_F(BandModePageTest, NothingGoesOutWhileTheShownConnectionIsDown)
{
    connectNode(kArCluster);
    // The node is logged in on slot 1; showing slot 2 points both buttons at a connection that
    // does not exist.
    nl().ShownSlot = 2;
    page().cmdtelldxbm2->click();
    page().askButton()->click();
    // Silence cannot be waited for by a condition, so the event loop runs for a fixed time in
    // which a wrongly sent line would arrive.
    spinFor(200);
    EXPECT_TRUE(node.received().isEmpty());
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Cluster Frequency Filter Settings Unknown."));
}

TEST_F(BandModePageTest, AskClusterPerDialect)
{
    connectNode(kArCluster);
    page().askButton()->click();
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("SH/FILTER DXBM")});
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Asking Node"));
    EXPECT_EQ(page().statusColour(), 255);
}

TEST_F(BandModePageTest, SpiderAskIsTheWholeFilterListing)
{
    connectNode(kSpider);
    page().askButton()->click();
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("SH/FILTER")});
    // The request covers all filters of the node, not just this one, and the page clears its
    // caption instead of showing "Asking Node".
    EXPECT_TRUE(page().statusCaption().isEmpty());
}

TEST_F(BandModePageTest, SpiderReportFromTheNodeTicksItsBoxes)
{
    connectNode(kSpider);
    // A tick and a mode that contradict the coming report: the report has to replace both, not add
    // to them.
    tick(40);
    page().optPassDXBM->setChecked(true);
    node.send(" filter5 reject on 160m/cw or on 20m/ssb\r\n");
    // The colour turns 0 once the report has been applied, so the checks after this line do not
    // run too early.
    ASSERT_TRUE(waitUntil([&] { return page().statusColour() == 0; }));
    EXPECT_EQ(tickedBoxes(), (QList<int>{31, 66}));
    EXPECT_TRUE(page().optRejectDXBM->isChecked());
    EXPECT_EQ(page().statusCaption(),
              QStringLiteral("Cluster GB7DJK Filter Set to Reject \"checked\" frequency ranges"));
}

TEST_F(BandModePageTest, CorvaneMaskReportTicksAllButTheRejectedSegments)
{
    connectNode(kCorvane);
    node.send("BandMode Filter set to 4/8\r\n");
    ASSERT_TRUE(waitUntil([&] { return page().statusColour() == 0; }));
    // 4 is bit 2 of the first number, box 31 + 2 = 33; 8 is bit 3 of the second, box 62 + 3 = 65.
    // All others are ticked and the mode becomes pass.
    EXPECT_EQ(tickedBoxes(), allBut({33, 65}));
    EXPECT_TRUE(page().optPassDXBM->isChecked());
    EXPECT_TRUE(page().statusCaption().isEmpty());
}

TEST_F(BandModePageTest, MalformedMaskReportIsLoggedAndChangesNothing)
{
    connectNode(kCorvane);
    tick(40);
    page().setStatus(QStringLiteral("before"), 255);
    // The line is handed in directly instead of through the socket, so the slot it belongs to must
    // be set by hand. In return it is fully handled when the call returns, and no wait is needed.
    nl().CurrentSlot = 1;
    nl().InputLine(QStringLiteral("BandMode Filter set to 99999999999/0"));
    // The tick, the mode and the caption were set beforehand to recognisable values; a report
    // applied even in part would change one of them.
    EXPECT_EQ(tickedBoxes(), QList<int>{40});
    EXPECT_TRUE(page().optRejectDXBM->isChecked());
    EXPECT_EQ(page().statusCaption(), QStringLiteral("before"));
    ASSERT_TRUE(tp.temp.has(QStringLiteral("error.log")));
    EXPECT_TRUE(tp.temp.get(QStringLiteral("error.log")).contains("ReadDxBM - Error # 13 Type mismatch"))
        << tp.temp.get(QStringLiteral("error.log")).toStdString();
}

}
