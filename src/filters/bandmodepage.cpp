/*
 * Builds the band/mode filter page, keeps its boxes, range fields and colours in step, and carries
 * the filter to and from the node. Telling takes a snapshot of the boxes, has BandModeFilter word
 * the commands and sends them; a report line goes through BandModeFilter::read and its result is
 * applied to the controls. The controls themselves hold the state: a box's tag is its name in the
 * current dialect, a field's tag its stored default. The names must be dressed for the node
 * program before a tell or a report can match. DxBandMask decides which band rows are shown.
 */
#include "filters/bandmodepage.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "filters/nodefilters.h"
#include "filters/rangefield.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <exception>

using namespace BandModeNames;

namespace {

// One property serves two uses: on a check box it holds the segment's name, on a range field the
// stored default.
const char *const kTag = "tag";

// Grid geometry in twips: inside a column frame the box stands at 100, the
// low field at 360 and the high field at 1200; rows from 480, 360 apart.
constexpr int kBoxLeft = 100, kLowLeft = 360, kHighLeft = 1200, kFieldWidth = 735, kRowHeight = 285;
constexpr int kFirstRowTop = 480, kRowStep = 360, kColumnWidth = 2055, kColumnTop = 240;
// "Live Spots" opens the page's row of frames at its left margin, so that
// the time filter, "Missed Spots" and the keyword panels beside it fit a
// window of the design size.
constexpr int kLiveLeft = 120;

}

BandModePage::BandModePage(Program &program) : program_(program) { build(); }

void BandModePage::build()
{
    // Without the tab page nothing is built, which is why later methods test their controls for
    // null.
    QWidget *page = program_.form1().tabPage(3);
    if (!page)
        return;
    QGroupBox *live = fraFreq.load(3, new QGroupBox(QStringLiteral("Live Spots"), page));
    Twips::place(live, kLiveLeft, 360, 7000, 6000);
    QGroupBox *grid = fraFreq.load(2, new QGroupBox(BandModeFilter::unknownCaption(), live));
    Twips::place(grid, 120, 240, 6760, 5600);
    // Column frames take indexes 2..4 for mode columns 0..2, with left edges at 120, 2280 and
    // 4440. The height is provisional; layoutRows sets the final one.
    for (int c = 0; c < 3; ++c) {
        QGroupBox *col = fraFrequencies.load(2 + c, new QGroupBox(grid));
        Twips::place(col, 120 + c * (kColumnWidth + 105), kColumnTop, kColumnWidth, 5760);
    }
    for (int k = FirstBox; k <= LastBox; ++k) {
        QGroupBox *col = fraFrequencies[2 + columnOf(k)];
        // Box 47, for example, is column 1, row 1 and stands at 480 + 360 = 840.
        const int top = kFirstRowTop + kRowStep * rowOf(k);
        auto *box = chkBand.load(k, new QCheckBox(col));
        Twips::place(box, kBoxLeft, top, 255, kRowHeight);
        setBoxName(k, name(Dialect::StartUp, k));
        const Range r = range(Dialect::StartUp, k);
        for (const int field : {lowField(k), highField(k)}) {
            const bool low = field == lowField(k);
            // The text shown and the stored default are separate values: the low field of box 56
            // shows 51000 while its tag holds 50080.
            auto *f = Text1.load(field, new QLineEdit((low ? r.low : r.high).value_or(QString()), col));
            Twips::place(f, low ? kLowLeft : kHighLeft, top, kFieldWidth, kRowHeight);
            setFieldDefault(field, startUpDefault(field));
            // An empty default marks a field without a range at start-up, as for box 46.
            // layoutRows applies the same test before it shows a field.
            if (fieldDefault(field).isEmpty())
                f->hide();
            RangeField::attach(f, [this] { program_.nodeFilters().CheckBandBoxes(); });
        }
        if (!named(k))
            box->hide();
        Events::onCheckClick(box, [this] { program_.nodeFilters().CheckBandBoxes(); });
        // Qt emits clicked for a user's action but not for setChecked, so ticks set from a node
        // report do not mark the page as needing an update.
        QObject::connect(box, &QCheckBox::clicked, box, [this, k](bool) { chkBand_MouseUp(k); });
    }
    optRejectDXBM = new QRadioButton(QStringLiteral("Reject"), grid);
    optRejectDXBM->setObjectName(QStringLiteral("optRejectDXBM"));
    optPassDXBM = new QRadioButton(QStringLiteral("Pass"), grid);
    optPassDXBM->setObjectName(QStringLiteral("optPassDXBM"));
    // Reject is selected before the click handlers are attached, so building the page does not
    // count as a change by the user.
    optRejectDXBM->setChecked(true);
    cmdtelldxbm2 = new QPushButton(QStringLiteral("Tell Cluster"), grid);
    cmdtelldxbm2->setObjectName(QStringLiteral("cmdtelldxbm2"));
    cmdtelldxbm2->setToolTip(QStringLiteral("Press this to update your settings at the cluster."));
    program_.form1().cmdSettingsAsk.load(1, new QPushButton(QStringLiteral("Ask Cluster"), grid))
        ->setToolTip(Form1::settingsAskTip());
    Events::onOptionClick(optPassDXBM, [this] { optPassDXBM_Click(); });
    Events::onOptionClick(optRejectDXBM, [this] { optRejectDXBM_Click(); });
    Events::onButtonClick(cmdtelldxbm2, [this] { cmdtelldxbm2_Click(); });
    setStatus(BandModeFilter::unknownCaption(), 255);
    // Comes last because it moves controls made above, the buttons included, and hides the rows
    // the mask leaves out.
    layoutRows();
}

// ---- tags

QString BandModePage::boxName(int k) const
{
    const QCheckBox *b = chkBand[k];
    return b ? b->property(kTag).toString() : QString();
}

void BandModePage::setBoxName(int k, const QString &name)
{
    if (QCheckBox *b = chkBand[k]) {
        b->setProperty(kTag, name);
        b->setToolTip(name);
    }
}

QString BandModePage::fieldDefault(int field) const
{
    const QLineEdit *f = Text1[field];
    return f ? f->property(kTag).toString() : QString();
}

void BandModePage::setFieldDefault(int field, const QString &value)
{
    if (QLineEdit *f = Text1[field])
        f->setProperty(kTag, value);
}

// isVisibleTo asks whether the box would show if the "Live Spots" frame did. Plain isVisible is
// false while another tab is in front, and a tell would then treat every box as hidden.
bool BandModePage::boxShown(int k) const
{
    const QCheckBox *b = chkBand[k];
    return b && fraFreq[3] && b->isVisibleTo(fraFreq[3]);
}

bool BandModePage::fieldShown(int field) const
{
    const QLineEdit *f = Text1[field];
    return f && fraFreq[3] && f->isVisibleTo(fraFreq[3]);
}

// ---- status

QString BandModePage::statusCaption() const { return fraFreq[2] ? fraFreq[2]->title() : QString(); }

// The colour is one integer with red in the lowest byte, then green, then blue: 255 is red and 0
// is black. The last colour is kept in statusColour_.
void BandModePage::setStatus(const QString &caption, int colour)
{
    QGroupBox *grid = fraFreq[2];
    if (!grid)
        return;
    grid->setTitle(caption);
    statusColour_ = colour;
    // Only the frames' captions take the colour, not the controls in them
    // (the column frames inside have none).
    const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    ControlColours::setCaption(grid, c);
}

int BandModePage::colourSetting(const QString &text) const { return Vb::Fix32(Vb::Val(text)); }

// ---- telling

BandModeFilter::Boxes BandModePage::boxes() const
{
    BandModeFilter::Boxes out;
    for (int k = FirstBox; k <= LastBox; ++k) {
        BandModeFilter::Box &b = out[size_t(k - FirstBox)];
        b.name = boxName(k);
        b.visible = boxShown(k);
        b.ticked = chkBand[k] && chkBand[k]->isChecked();
    }
    return out;
}

// The slot on display becomes the query slot even when nothing is sent. Its range is checked
// before it is used as an index.
void BandModePage::cmdtelldxbm2_Click()
{
    NodeLink &link = program_.nodeLink();
    link.QuerySlot = link.ShownSlot;
    if (link.QuerySlot >= 0 && link.QuerySlot < int(link.Slots.size()) && link.slot(link.QuerySlot).SlotConnected)
        TellDxbm();
}

// Expects QuerySlot to name a valid slot, as the button handler has checked; it is not tested
// again here.
void BandModePage::TellDxbm()
{
    NodeLink &link = program_.nodeLink();
    const QString type = link.slot(link.QuerySlot).NodeType;
    const BandModeFilter::TellPlan plan = BandModeFilter::tell(type, optPassDXBM && optPassDXBM->isChecked(), boxes(),
                                                               program_.core().settings.DxBandMask);
    // Only the answer for the last text is kept. That is enough for the caption, since the plans
    // that ask for it hold a single text.
    bool accepted = false;
    for (const QString &text : plan.texts)
        accepted = link.SendSpecific(text);
    if (plan.updatingCaption && accepted)
        setStatus(BandModeFilter::updatingCaption(), 255);
}

// ---- marking a change

void BandModePage::optPassDXBM_Click()
{
    setStatus(BandModeFilter::needsUpdatingCaption(), 255);
    // Switching the mode reverses what a tick means, so all fields need repainting, not just one
    // box's pair.
    FreqDxbmColours();
}

void BandModePage::optRejectDXBM_Click()
{
    setStatus(BandModeFilter::needsUpdatingCaption(), 255);
    FreqDxbmColours();
}

// Runs after the box has changed, so isChecked already gives the new state. Only this box's two
// fields are repainted.
void BandModePage::chkBand_MouseUp(int Index)
{
    if (Index < FirstBox || Index > LastBox)
        return;
    setStatus(BandModeFilter::needsUpdatingCaption(), 255);
    const Settings &s = program_.core().settings;
    const bool ticked = chkBand[Index] && chkBand[Index]->isChecked();
    const bool pass = optPassDXBM && optPassDXBM->isChecked();
    // A segment passes when tick and mode agree: ticked under Pass or unticked under Reject.
    // FreqDxbmColours uses the same rule and must change with it.
    const int colour = ticked == pass ? colourSetting(s.ColourBandPass) : colourSetting(s.ColourBandReject);
    MainShell::setBackColour(Text1[lowField(Index)], colour);
    MainShell::setBackColour(Text1[highField(Index)], colour);
}

QPushButton *BandModePage::askButton() const { return program_.form1().cmdSettingsAsk[1]; }

// ---- the node's report

bool BandModePage::ReadDxBM(const QString &line)
{
    bool handled = false;
    try {
        NodeLink &link = program_.nodeLink();
        const NodeSlot &slot = link.slot(link.CurrentSlot);
        BandModeFilter::Names names;
        // The names come from the tags, so they are those of the last dressing, not the start-up
        // ones.
        for (int k = FirstBox; k <= LastBox; ++k)
            names[size_t(k - FirstBox)] = boxName(k);
        const BandModeFilter::Reply r = BandModeFilter::read(slot.NodeType, line, names, slot.SlotNodeCall);
        // Leaves before any control is touched, so an unreadable report keeps the old mode, ticks
        // and caption.
        if (r.malformed) {
            program_.core().LogError(QStringLiteral("ReadDxBM"), 13, Vb::errorDescription(13));
            return false;
        }
        // Taken before the controls change, so a line that was claimed stays claimed if a later
        // step throws.
        handled = r.handled;
        // This tests whether the report names a mode at all; the value inside, which may be false,
        // then picks the button.
        if (r.pass)
            (*r.pass ? optPassDXBM : optRejectDXBM)->setChecked(true);
        if (r.ticks)
            for (int k = FirstBox; k <= LastBox; ++k)
                if (QCheckBox *b = chkBand[k])
                    b->setChecked((*r.ticks)[size_t(k - FirstBox)]);
        // The colours come after mode and ticks because they are worked out from both. The caption
        // is written last, so it replaces any text the changes above may have caused.
        if (r.tail) {
            FreqDxbmColours();
            setStatus(r.caption, 0);
        }
    } catch (const std::exception &e) {
        program_.core().LogError(QStringLiteral("ReadDxBM"), 5, QString::fromLocal8Bit(e.what()));
    }
    return handled;
}

// ---- dressing for a node program

void BandModePage::FreqsARC() { dress(Dialect::ArCluster); }
void BandModePage::SetBandModeDefaults() { dress(Dialect::DxSpider); }

// Renames the boxes, then sets visibility, stored defaults and range texts for one node program.
// It does not move rows; that is left to layoutRows.
void BandModePage::dress(Dialect d)
{
    for (int k = FirstBox; k <= LastBox; ++k)
        if (named(k))
            setBoxName(k, name(d, k));
    // A row the band mask leaves out has no place in its column: shown, it
    // stood below its frame at the spot of an earlier layout.
    const int mask = program_.core().settings.DxBandMask;
    for (int k = FirstBox; k <= LastBox; ++k) {
        const std::optional<bool> shown = shownFor(d, k);
        if (!shown)
            continue;
        // A set mask bit hides the band, so inMask is true when the bit is clear. A box is shown
        // only if both the dialect and the mask allow it.
        const bool inMask = !((mask >> rowOf(k)) & 1);
        for (QWidget *w : {static_cast<QWidget *>(chkBand[k]), static_cast<QWidget *>(Text1[lowField(k)]),
                           static_cast<QWidget *>(Text1[highField(k)])})
            if (w)
                w->setVisible(*shown && inMask);
    }
    for (const int field : clearedDefaults())
        setFieldDefault(field, QString());
    for (int k = FirstBox; k <= LastBox; ++k) {
        const Range r = range(d, k);
        // A side without a value keeps the text already there. Dressing box 31 for DxSpider writes
        // 1830 as its high edge and leaves the low field alone.
        if (r.low && Text1[lowField(k)])
            Text1[lowField(k)]->setText(*r.low);
        if (r.high && Text1[highField(k)])
            Text1[highField(k)]->setText(*r.high);
    }
}

// ---- painting and rows

void BandModePage::FreqDxbmColours()
{
    const Settings &s = program_.core().settings;
    const int passColour = colourSetting(s.ColourBandPass);
    const int rejectColour = colourSetting(s.ColourBandReject);
    const bool pass = optPassDXBM && optPassDXBM->isChecked();
    for (int k = FirstBox; k <= LastBox; ++k) {
        const bool ticked = chkBand[k] && chkBand[k]->isChecked();
        const int colour = ticked == pass ? passColour : rejectColour;
        MainShell::setBackColour(Text1[lowField(k)], colour);
        MainShell::setBackColour(Text1[highField(k)], colour);
    }
    // Every band row follows the mask, not only this page's.
    program_.nodeFilters().SetupFreqRanges();
}

// Closes the gaps left by hidden bands and fits frames and buttons to the rows that remain. The
// order matters: rows first, then nameless boxes, then the sizes that depend on the last row's
// top.
void BandModePage::layoutRows()
{
    const int mask = program_.core().settings.DxBandMask;
    int placed = 0, lastTop = 0;
    for (int i = 0; i < 15; ++i) {
        const bool hidden = (mask >> i) & 1;
        // Counts placed rows, not bands: with only row 2 hidden, row 3 stands at 480 + 2 * 360 =
        // 1200 instead of 1560.
        const int top = kFirstRowTop + kRowStep * placed;
        for (int c = 0; c < 3; ++c) {
            const int k = FirstBox + 15 * c + i;
            QCheckBox *box = chkBand[k];
            if (!box)
                continue;
            // This also shows boxes without a name; the loop after the rows hides them again and
            // so has to follow.
            box->setVisible(!hidden);
            if (!hidden)
                Twips::place(box, kBoxLeft, top, 255, kRowHeight);
            for (const int field : {lowField(k), highField(k)}) {
                QLineEdit *f = Text1[field];
                if (!f)
                    continue;
                if (hidden)
                    f->hide();
                else {
                    // A field without a default is not shown here but not hidden either, so one
                    // that dressing made visible stays visible while its row is shown.
                    if (!fieldDefault(field).isEmpty())
                        f->show();
                    Twips::place(f, field == lowField(k) ? kLowLeft : kHighLeft, top, kFieldWidth, kRowHeight);
                }
            }
        }
        if (!hidden) {
            lastTop = top;
            ++placed;
        }
    }
    // A box without a name has no segment at the node: it never shows.
    for (int k = FirstBox; k < LastBox; ++k)
        if (chkBand[k] && boxName(k).isEmpty())
            chkBand[k]->hide();
    // With all fifteen rows lastTop is 5520 and the columns are 5880 high. With none it stays 0,
    // leaving 360.
    const int columnHeight = lastTop + kRowStep;
    for (int c = 2; c <= 4; ++c)
        if (QGroupBox *col = fraFrequencies[c])
            Twips::place(col, 120 + (c - 2) * (kColumnWidth + 105), kColumnTop, kColumnWidth, columnHeight);
    const int buttonTop = kColumnTop + columnHeight + 100;
    if (cmdtelldxbm2)
        Twips::place(cmdtelldxbm2, 120, buttonTop, 1455, 375);
    if (optRejectDXBM)
        Twips::place(optRejectDXBM, 1700, buttonTop, 1000, 375);
    if (optPassDXBM)
        Twips::place(optPassDXBM, 2760, buttonTop, 1000, 375);
    if (QPushButton *ask = askButton())
        Twips::place(ask, 3840, buttonTop, 1455, 375);
    // The buttons end at lastTop + 1075, so 1230 leaves 155 twips beneath them. The outer frame
    // adds the grid's top of 240 and a margin of 115.
    const int gridHeight = lastTop + 1230;
    if (fraFreq[2])
        Twips::place(fraFreq[2], 120, 240, 6760, gridHeight);
    if (fraFreq[3])
        Twips::place(fraFreq[3], kLiveLeft, 360, 7000, 240 + gridHeight + 115);
}

