/*
 * Checks how one mask of rejected bands, DxBandMask, shapes the band buttons, the missed-band,
 * band-time and band/mode pages and the alarm editor; a set bit hides its band. Tests either write
 * the mask and call FreqDxbmColours themselves, or go through the dialog, which also saves it and
 * rebuilds the band buttons and the DX column layout. The settings are shared by the whole
 * program, so tests put other settings in place before they apply the mask. Tests that exchange
 * lines with a node call connectNode first, so that the profile of its program is in force.
 */
#include "alarms/alarms.h"
#include "alarms/frmalarmsetup.h"
#include "bandmodefixture.h"
#include "display/display.h"
#include "filters/bandrowpages.h"
#include "nodesettings/nodeprofiles.h"
#include "nodelink/loginmodule.h"
#include "platform/textfile.h"
#include "platform/urlopener.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QPushButton>
#include <QUrl>
#include "ui/twips.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include "platform/richtextpane.h"
#include <QGroupBox>
#include <QLabel>

namespace {

// The helpers reach the pages through tp at each call and keep no pointers, so they follow tp to
// the new program after a restart.
struct BandRowPagesTest : BandModeFixture
{
    BandRowPages &rows() { return tp->nodeFilters().bandRows(); }
    Settings &settings() { return tp->core().settings; }
    // Positions are compared in twips, the unit of the design's figures. Adding 0.5 before the
    // cast rounds to the nearest whole number, where the cast alone would turn 479.9 into 479;
    // this holds for zero and positive positions only.
    int topOf(const QWidget *w) { return int(Twips::fromPixelsY(w, w->y()) + 0.5); }
    QStringList bandButtons()
    {
        QStringList out;
        // Index 0 is left out because the shown entries are numbered from 1; with no band rejected
        // the list has 17 captions, 16 bands and "Alarm".
        for (int n : f().optBand.indexes())
            if (n > 0)
                out << f().optBand[n]->text();
        return out;
    }
    // Bypasses the dialog, so the settings file is not involved. The mask has to be stored first,
    // because the redraw takes no argument and works from the settings.
    void applyMask(int mask)
    {
        settings().DxBandMask = mask;
        tp->nodeFilters().FreqDxbmColours();
    }
};

// Kept as a number to compare with painted(). The setting itself takes decimal text, so the test
// stores this colour there as "49344".
const int kMissed2 = 0x00C0C0;

}

TEST_F(BandRowPagesTest, BandMaskDialogAppliesSavesAndReadsBack)
{
    tp->display().SetupBands();
    rows().DXBM_Click();
    frmDXBM *dialog = rows().bandMaskDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->chkBand2[2]->isChecked()); // "60" hidden by default
    EXPECT_FALSE(dialog->chkBand2[4]->isChecked());
    tp->display().CurrentBand = 5;
    dialog->cmdWARC->click();
    dialog->cmdExit->click();

    // The start-up mask 31748 has bit 2 ("60") and bits 10 to 14 set. The WARC button adds bits 4,
    // 6 and 8 ("30", "17", "12"), that is 16 + 64 + 256 = 336, which gives 32084. Seven bits stay
    // clear, so seven bands and "Alarm" make the eight entries below.
    EXPECT_EQ(settings().DxBandMask, 32084);
    EXPECT_EQ(bandButtons(), (QStringList{"160", "80", "40", "20", "15", "10", "4", "Alarm"}));
    EXPECT_EQ(tp->display().BandsLoaded, 8);
    // CurrentBand was set to 5 before the dialog was applied, so 0 here shows that applying a mask
    // resets the selection.
    EXPECT_EQ(tp->display().CurrentBand, 0);
    EXPECT_TRUE(waitUntil([&] { return rows().bandMaskDialog() == nullptr; }));
    // The pages follow the new mask at once.
    EXPECT_TRUE(rows().missedBox(4)->isHidden());      // "30"
    EXPECT_TRUE(rows().chkBandTime[6]->isHidden());    // "17"
    EXPECT_TRUE(page().chkBand[31 + 8]->isHidden());   // "12", first column
    // Rows start at 480 twips and stand 360 apart, and a hidden band takes no space. With "60" and
    // "30" gone, only "160", "80" and "40" are above "20", hence 1560.
    EXPECT_EQ(topOf(rows().missedBox(5)), 480 + 3 * 360); // "20" is the fourth row
    EXPECT_EQ(tp->nodeFilters().filterBandsLoaded(), 7); // the filter pages have no "Alarm" band

    // The settings file holds the mask; a new run reads it and shows it.
    const QString ini = QString::fromLatin1(TextFile::readBytes(tp.temp.path(QStringLiteral("kavlo.ini"))));
    EXPECT_TRUE(ini.contains(QStringLiteral("32084"))) << ini.left(400).toStdString();
    tp.restart();
    // The file must be read before the dialog is opened again, because the boxes are then compared
    // with the mask that came from disk.
    ASSERT_EQ(tp->core().ReadCfg(), Core::CfgResult::Done);
    EXPECT_EQ(tp->core().settings.DxBandMask, 32084);
    tp->nodeFilters().bandRows().DXBM_Click();
    frmDXBM *again = tp->nodeFilters().bandRows().bandMaskDialog();
    ASSERT_NE(again, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(again->chkBand2[i]->isChecked(), bool((32084 >> i) & 1)) << i;
}

// The "Reject Bands" dialog as the menu opens it, with the boxes of the
// given mask ticked, applied.
struct BandMaskApply : BandRowPagesTest
{
    // Starts from tab 0 and an explicit window position, so the checks on tab 5 and on the
    // dialog's corner cannot pass just because nothing moved. A function that returns a value
    // cannot use ASSERT macros, so this may return null and callers have to test for it.
    frmDXBM *openFromMenu()
    {
        f().SSTab1->setCurrentIndex(0);
        f().move(200, 150);
        f().DXBM->trigger();
        EXPECT_EQ(f().SSTab1->currentIndex(), 5);
        frmDXBM *dialog = rows().bandMaskDialog();
        EXPECT_TRUE(dialog && dialog->isVisible());
        // At the main window's corner.
        if (dialog)
            EXPECT_EQ(dialog->pos(), f().pos());
        return dialog;
    }
    // Sets all 16 boxes, ticked or not, so the result does not depend on the mask applied before.
    // It then waits for the dialog to be gone; otherwise the next openFromMenu could pick up the
    // one still closing.
    void apply(int mask)
    {
        frmDXBM *dialog = openFromMenu();
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 16; ++i)
            dialog->chkBand2[i]->setChecked((mask >> i) & 1);
        dialog->cmdExit->click();
        ASSERT_TRUE(waitUntil([&] { return rows().bandMaskDialog() == nullptr; }));
    }
    QString header() { return tp->display().ColumnHeader; }
    // The newest line of the DX pane holding the call.
    QString paneLine(const QString &call)
    {
        f().RtbDx->flushAppends();
        QString text = f().RtbDx->plainText();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Searches from the end so that the newest match wins. The index is signed, which lets the
        // loop stop at -1.
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            if (lines[i].contains(call))
                return lines[i];
        return QString();
    }
    // A spot from the node; returns the column its DX call is shown at.
    qsizetype spotColumn(const QString &call)
    {
        node.send("DX de K1ABC:     14025.6  " + call.toLatin1() + "        cw 599                   1200Z\r\n");
        // Each use needs a call that is not in the pane yet: an older line with the same call
        // would end the wait at once and give the old column. A spot that never shows gives -1.
        if (!waitUntil([&] { return !paneLine(call).isEmpty(); }))
            return -1;
        return paneLine(call).indexOf(call);
    }
};

TEST_F(BandMaskApply, ColumnsHeaderAndBandRowFollowTheShownBands)
{
    f().show();
    connectNode(kSpider);
    SpotDisplay &d = tp->display();
    // The classic display keeps a fixed field width, so none of the shifts measured below would
    // take place with it.
    ASSERT_FALSE(settings().ClassicDisplay);
    // The start-up layout: the default bands, the field 9 wide.
    apply(31748);
    ASSERT_EQ(d.layout.FreqFieldWidth, 9);
    const qsizetype callAt9 = spotColumn(QStringLiteral("DL1AA"));
    const qsizetype headerAt9 = header().indexOf(QStringLiteral("DX"));
    // Later columns are compared with this one, so a timeout (-1) has to stop the test here
    // instead of serving as a base.
    ASSERT_GT(callAt9, 0);

    // No band rejected: all 17 entries, "MW" widens the field by two, and
    // the call, the header and the column buttons move with it.
    apply(0);
    EXPECT_EQ(d.BandsLoaded, 17);
    EXPECT_EQ(bandButtons().size(), 17);
    EXPECT_TRUE(bandButtons().contains(QStringLiteral("MW")));
    EXPECT_EQ(d.layout.FreqFieldWidth, 11);
    EXPECT_EQ(header().indexOf(QStringLiteral("DX")), headerAt9 + 2);
    EXPECT_EQ(spotColumn(QStringLiteral("DL2BB")), callAt9 + 2);
    // Every entry of the band row has a place of its own inside its holder.
    QWidget *holder = f().optBand[1]->parentWidget();
    // Starting at -1 lets the first button sit at 0. After that each top must be greater than the
    // last, so two buttons in the same place fail.
    int previousTop = -1;
    for (int n = 1; n <= 17; ++n) {
        QRadioButton *b = f().optBand[n];
        EXPECT_FALSE(b->isHidden()) << n;
        EXPECT_GT(b->y(), previousTop) << n;
        EXPECT_LE(b->y() + b->height(), holder->height()) << n;
        previousTop = b->y();
    }

    // "MW" hidden again: back to 9, header and lines together.
    apply(1 << 14);
    // Only bit 14 is set, so 15 bands and "Alarm" remain.
    EXPECT_EQ(d.BandsLoaded, 16);
    EXPECT_EQ(d.layout.FreqFieldWidth, 9);
    EXPECT_EQ(header().indexOf(QStringLiteral("DX")), headerAt9);
    EXPECT_EQ(spotColumn(QStringLiteral("DL3CC")), callAt9);
}

TEST_F(BandMaskApply, TheClassicDisplayKeepsItsElevenWideField)
{
    settings().ClassicDisplay = true;
    // The screen is set up after the switch to classic, so the header kept for comparison is the
    // classic one.
    tp->display().ArPcScreenSetup();
    const QString classicHeader = header();
    for (int mask : {31748, 0, 65535}) {
        apply(mask);
        EXPECT_EQ(tp->display().layout.FreqFieldWidth, 11) << mask;
        EXPECT_EQ(header(), classicHeader) << mask;
    }
}

TEST_F(BandMaskApply, ApplyWithEveryOrNoBandHidden)
{
    const struct
    {
        // The entries loaded are the clear bits plus "Alarm": 65535 leaves 0 + 1, 0 leaves 16 + 1,
        // and 31748 with its six set bits leaves 10 + 1. The width is 11 only where bit 14, "MW",
        // is clear.
        int mask, loaded, width;
    } cases[] = {{65535, 1, 9}, {0, 17, 11}, {31748, 11, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        apply(c.mask);
        EXPECT_EQ(settings().DxBandMask, c.mask);
        EXPECT_EQ(tp->display().BandsLoaded, c.loaded);
        EXPECT_EQ(bandButtons().last(), QStringLiteral("Alarm"));
        EXPECT_EQ(tp->display().layout.FreqFieldWidth, c.width);
    }
}

TEST_F(BandMaskApply, ASettingsFileThatCannotBeWrittenIsLoggedAndKeepsTheDialogOpen)
{
    // A folder where the settings file belongs: no save can replace it.
    ASSERT_TRUE(QDir(tp.temp.path(QString())).mkpath(QStringLiteral("kavlo.ini")));
    tp->core().DebugMode = false;
    frmDXBM *dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->chkBand2[4]->setChecked(true);
    dialog->cmdExit->click();
    // A dialog that closes does not vanish at once, as the waits in other tests show, so time has
    // to pass before finding it still open means anything.
    spinFor(50);
    EXPECT_EQ(rows().bandMaskDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    const QString log = QString::fromLatin1(TextFile::readBytes(tp.temp.path(QStringLiteral("error.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral("frmDXBM - Click"))) << log.toStdString();
}

TEST_F(BandRowPagesTest, HelpButtonsOfTheBandAndBandTimePagesOpenTheirPages)
{
    RecordingUrlOpener opener;
    UrlOpener::setInstance(&opener);
    applyMask(31748); // the start-up layout
    f().show();
    // isVisible() is true only when the window is shown and the widget's tab is the current one,
    // so both steps come before the buttons are checked.
    f().SSTab1->setCurrentIndex(3);
    const struct
    {
        int index;
        QWidget *frame;
        const char *page;
    } cases[] = {{2, page().fraFreq[2], "/kavlo/default.htm#BandFilter"},
                 {5, f().fraBandTime[0], "/kavlo/bandtime.htm"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        QPushButton *help = f().cmdHelp[c.index];
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), QStringLiteral("Help"));
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->parentWidget(), c.frame);
        // geometry() is given in the parent's coordinates, so this comparison depends on the
        // parent check just above.
        EXPECT_TRUE(c.frame->rect().contains(help->geometry())) << help->x() << "," << help->y();
        help->click();
        // The help page shows in the program's page window.
        const QString shown = tp->updates().webViews().WebPageUrl;
        EXPECT_TRUE(shown.endsWith(QLatin1String(c.page))) << shown.toStdString();
        EXPECT_TRUE(opener.opened.isEmpty());
    }
    // The band/mode help stands in the row of "Tell Cluster"; the band-time
    // help just above "Tell".
    EXPECT_EQ(f().cmdHelp[2]->y(), page().cmdtelldxbm2->y());
    EXPECT_LT(f().cmdHelp[5]->y(), rows().Command4->y());
    // The opener is a local object, so the shared pointer to it is cleared before it goes out of
    // scope.
    UrlOpener::setInstance(nullptr);
}

TEST_F(BandRowPagesTest, AFailingBandTimeReadIsLoggedAndLeavesTheLine)
{
    // A query slot that no longer exists.
    tp->nodeLink().QuerySlot = 99;
    // The failed slot lookup must stay inside ReadBandTime: the caller just gets false, and the
    // cause goes to the log under the method's name.
    EXPECT_FALSE(rows().ReadBandTime(QStringLiteral("Band time filter 20 0800 1200")));
    const QString log = QString::fromLatin1(TextFile::readBytes(tp.temp.path(QStringLiteral("error.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral("ReadBandTime"))) << log.toStdString();
}

TEST_F(BandRowPagesTest, RowsOfEveryPageFollowTheMask)
{
    applyMask(31748);
    struct Row
    {
        int band;
        int top; // -1 hidden
    } const expect[] = {{0, 480}, {1, 840}, {2, -1}, {3, 1200}, {9, 3360}, {10, -1}, {14, -1}};
    for (const Row &r : expect) {
        SCOPED_TRACE(r.band);
        // Band b has the edge fields 2b and 2b + 1 on the missed page and box 61 + b on the
        // band/mode page. Those boxes end at 75, so the table can hold bands 0 to 14 only.
        for (QWidget *w : {static_cast<QWidget *>(rows().missedBox(r.band)),
                           static_cast<QWidget *>(rows().missedField(2 * r.band + 1)),
                           static_cast<QWidget *>(rows().chkBandTime[r.band]),
                           static_cast<QWidget *>(rows().txtStopTime[r.band]),
                           static_cast<QWidget *>(page().chkBand[r.band + 61])}) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_EQ(w->isHidden(), r.top < 0);
            if (r.top >= 0)
                EXPECT_EQ(topOf(w), r.top);
        }
    }
    EXPECT_EQ(int(Twips::fromPixelsY(f().fraBandTime[0], f().fraBandTime[0]->height()) + 0.5), 4950);
    // A band shown again takes its place back and pushes the rows below.
    applyMask(31748 & ~(1 << 2));
    // Clearing bit 2 brings "60" back at 1200, where "40" stood, and moves "40" down one step of
    // 360 to 1560.
    EXPECT_FALSE(rows().missedBox(2)->isHidden());
    EXPECT_EQ(topOf(rows().chkBandTime[2]), 1200);
    EXPECT_EQ(topOf(rows().chkBandTime[3]), 1560);

    // The alarm editor is laid out as it opens.
    applyMask(31748);
    tp->alarms().AlarmSetup();
    frmAlarmSetup *editor = nullptr;
    // AlarmSetup() is called without taking a pointer from it, so the editor is looked up by type
    // among the open windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<frmAlarmSetup *>(w))
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->chkBand[31 + 2]->isHidden());
    // Box k has its low edge in field 2k - 2 and its high edge in the next one: box 41 gives 80,
    // box 31 gives 60, and box 46, "160" in the second column, gives the fields 90 and 91 checked
    // below.
    EXPECT_TRUE(editor->Text1[2 * (31 + 10) - 2]->isHidden()); // "6", low edge
    EXPECT_EQ(topOf(editor->chkBand[31 + 3]), 1200);
    // With the main window's first "160" range on show, the editor shows its
    // "160" range of the second column.
    ASSERT_FALSE(page().Text1[60]->isHidden());
    EXPECT_FALSE(editor->Text1[90]->isHidden());
    EXPECT_FALSE(editor->Text1[91]->isHidden());
}

TEST_F(BandRowPagesTest, MissedMaskTicksRowsHiddenOrNot)
{
    // Bit 15 means "Enabled" in this mask, while in DxBandMask the same bit is the band "4". The
    // value is set before applyMask, which brings the boxes into line with it.
    settings().MissedOn = 32768 | (1 << 2); // "Enabled" and the hidden "60"
    applyMask(31748);
    EXPECT_TRUE(rows().missedBox(15)->isChecked());
    EXPECT_TRUE(tp->core().menuTick(QStringLiteral("GetMissedOnes")));
    EXPECT_TRUE(rows().missedBox(2)->isChecked());
    EXPECT_FALSE(rows().missedBox(0)->isChecked());

    // A user click stores the boxes back into the mask.
    rows().missedBox(0)->click();
    // The hidden "60" keeps its bit when the boxes are stored, so a click on a visible row does
    // not lose the choice made for a hidden one.
    EXPECT_EQ(settings().MissedOn, 32768 | 4 | 1);
    rows().missedBox(15)->click();
    EXPECT_EQ(settings().MissedOn, 4 | 1);
    EXPECT_FALSE(tp->core().menuTick(QStringLiteral("GetMissedOnes")));
}

TEST_F(BandRowPagesTest, SharedEdgesOfTickedBandsAreMarkedAndStay)
{
    settings().ColourMissed2 = QString::number(kMissed2);
    settings().MissedOn = 0;
    applyMask(31748);
    rows().missedField(2)->setText(QStringLiteral("3550"));
    // Both bands are ticked while their edges still differ, so the mark further down can only come
    // from the change of text to 3500.
    rows().missedBox(0)->setChecked(true);
    rows().missedBox(1)->setChecked(true);
    EXPECT_NE(NodeFilters::painted(rows().missedField(1)), kMissed2); // 3550 is no shared default
    rows().missedField(2)->setText(QStringLiteral("3500"));
    EXPECT_EQ(NodeFilters::painted(rows().missedField(1)), kMissed2);
    EXPECT_EQ(NodeFilters::painted(rows().missedField(2)), kMissed2);
    // Editing the shared edge later keeps the mark; typing is normalised.
    rows().missedField(2)->setText(QStringLiteral("3550x"));
    EXPECT_EQ(rows().missedField(2)->text(), QStringLiteral("3550"));
    EXPECT_EQ(NodeFilters::painted(rows().missedField(2)), kMissed2);
    rows().missedField(2)->setText(QString());
    EXPECT_EQ(rows().missedField(2)->text(), QStringLiteral("0"));
}

TEST_F(BandRowPagesTest, FilterByBoxesShapeThePageAndAreSaved)
{
    applyMask(31748);
    BandModePage &bm = page();
    auto width = [](QWidget *w) { return int(Twips::fromPixelsX(w, w->width()) + 0.5); };
    auto left = [](QWidget *w) { return int(Twips::fromPixelsX(w, w->x()) + 0.5); };
    rows().loadFilterBy(settings().FilterBy); // "Frequency" alone, as at start-up
    ASSERT_TRUE(rows().chkBy[0]->isChecked());
    // The design's widths, 1465 without the band rows and 3980 with them,
    // or more where the members' captions need it; the members inside.
    auto membersInside = [](QWidget *frame) {
        // Only direct children are taken, because the geometry of deeper ones is relative to
        // another parent and cannot be compared with this frame.
        for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
    };
    rows().chkBy[0]->setChecked(false);
    const int narrow = width(bm.fraFreq[0]);
    EXPECT_GE(narrow, 1465 - 15); // one pixel of rounding
    EXPECT_TRUE(bm.fraFrequencies[0]->isHidden());
    membersInside(bm.fraFreq[0]);
    EXPECT_EQ(settings().FilterBy, 0);
    rows().chkBy[0]->setChecked(true);
    rows().chkBy[2]->setChecked(true);
    EXPECT_GE(width(bm.fraFreq[0]), 3980 - 15);
    EXPECT_GT(width(bm.fraFreq[0]), narrow);
    EXPECT_FALSE(bm.fraFrequencies[0]->isHidden());
    membersInside(bm.fraFreq[0]);
    EXPECT_FALSE(rows().txtCall[0]->isHidden());
    // Box n stands for bit n, so boxes 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(settings().FilterBy, 5);
    // The frame to the right follows the width of this one with a gap of 100 twips; the tolerance
    // of 20 covers a pixel of rounding.
    EXPECT_NEAR(left(f().fraBandTime[1]), left(bm.fraFreq[0]) + width(bm.fraFreq[0]) + 100, 20);

    // A profile setting box 1 itself changes nothing here.
    NodeProfiles &profiles = tp->loginModule().profiles();
    // The lock is held only while the box is set from code, so that this change is not taken for
    // the user's choice; it is released before the box is cleared as a user would do it.
    profiles.ChkByLock = true;
    rows().chkBy[1]->setText(QStringLiteral("My Filter"));
    rows().chkBy[1]->setChecked(true);
    profiles.ChkByLock = false;
    EXPECT_EQ(settings().FilterBy, 5);
    rows().chkBy[1]->setChecked(false);
    EXPECT_TRUE(settings().DontUseMyFilter);
}

TEST_F(BandRowPagesTest, DefaultButtonsResetTheirPages)
{
    settings().TncMode = true;
    settings().MissedOn = 0;
    applyMask(31748);
    rows().missedField(0)->setText(QStringLiteral("1850"));
    rows().cmdDefault[0]->click();
    EXPECT_EQ(rows().txtGetNr[0]->text(), QStringLiteral("20"));
    // All 16 bits are set: the bands, hidden ones included, and "Enabled" in bit 15.
    EXPECT_EQ(settings().MissedOn, 65535);
    EXPECT_EQ(rows().missedField(0)->text(), QStringLiteral("1800"));
    EXPECT_TRUE(rows().missedField(4)->isHidden()); // "60" is hidden by the mask

    page().optPassDXBM->setChecked(true);
    tick(31);
    // The bound is read before the reset and compared with itself afterwards: this button clears
    // the choice and the boxes but leaves the frequency limits alone.
    const QString bound = page().Text1[60]->text();
    rows().cmdDefault[2]->click();
    EXPECT_TRUE(page().optRejectDXBM->isChecked());
    EXPECT_TRUE(tickedBoxes().isEmpty());
    EXPECT_EQ(page().Text1[60]->text(), bound);
    EXPECT_EQ(page().statusCaption(), QStringLiteral("Cluster needs updating - Press \"Tell Cluster\""));
}

// ---- band-time filter against a node

TEST_F(BandRowPagesTest, TellSendsTheRowsAndTheReportRefillsThem)
{
    applyMask(31748);
    connectNode(kCorvane);
    // The reply is set up before "Tell" is pressed, since the program asks for the report as part
    // of the same sequence.
    node.whenLineIs(QStringLiteral("sh/filter bandtime"),
                    "DX Spot BandTime Filter/20  pass  x  y 0800 - 1200\r\nBandTime Filter set off\r\n");
    rows().chkBandTime[5]->setChecked(true);
    rows().txtStartTime[5]->setText(QStringLiteral(" 0800"));
    rows().txtStopTime[5]->setText(QStringLiteral("1200 "));
    rows().chkBandTime[2]->setChecked(true); // "60": hidden, never sent
    EXPECT_TRUE(rows().AnyBandTimeRow);
    rows().Command4->click();
    // connectNode has emptied the record, so these five lines are all that "Tell" sent. The old
    // filter is switched off before the new row is set, the blanks around the typed times are
    // gone, and the report is asked for last.
    EXPECT_EQ(receivedLines(5), (QStringList{"set/filter bandtime/off", "", "set/filter/20 bandtime/pass 0800,1200",
                                             "sh/filter bandtime", ""}));
    ASSERT_TRUE(waitUntil([&] { return rows().chkBandTime[5]->isChecked(); }));
    EXPECT_EQ(rows().txtStartTime[5]->text(), QStringLiteral("0800"));
    EXPECT_EQ(rows().txtStopTime[5]->text(), QStringLiteral("1200"));
    // The report names band 20 only, so refilling the page also clears a tick that was never sent.
    EXPECT_FALSE(rows().chkBandTime[2]->isChecked());
}

TEST_F(BandRowPagesTest, ReportsFromOtherNodeProgramsAreNotRead)
{
    connectNode(kSpider);
    node.send("DX Spot BandTime Filter/20 a b c 0800 d 1200\r\n");
    // Nothing is expected to change, so there is no condition to wait for; the fixed pause gives
    // the line time to arrive and be handled.
    spinFor(300);
    EXPECT_FALSE(rows().chkBandTime[5]->isChecked());
    EXPECT_TRUE(rows().txtStartTime[5]->text().isEmpty());
}
