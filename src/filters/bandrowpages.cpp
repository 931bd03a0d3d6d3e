/*
 * Builds and runs the band rows of two panels on the main window, the missed-spot ranges and the
 * band-time filter, together with the dialog that picks which bands are rejected. The dialog hands
 * its ticks to ApplyBandMask, which stores the mask, has the node pages, display and main window
 * set up again, and writes the settings. SetupFreqRanges is the central layout pass: it turns the
 * mask into row places and gives them to both panels and to an open alarm editor. The missed-spot
 * controls live in the band/mode page's control arrays, so that page has to exist before this code
 * is constructed. Frame positions depend on one another from left to right, so any change of width
 * or visibility ends in ArrangeFreqFrames or ShowFramesThatFit.
 */
#include "filters/bandrowpages.h"
#include "alarms/alarms.h"
#include "alarms/frmalarmsetup.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "filters/bandmask.h"
#include "filters/bandmodenames.h"
#include "filters/bandmodepage.h"
#include "filters/bandrows.h"
#include "filters/bandtimefilter.h"
#include "filters/rangefield.h"
#include "filters/nodefilters.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodeprofiles.h"
#include "platform/vbruntime.h"
#include "spots/missedspotsframe.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/captionfit.h"
#include "ui/form1.h"
#include "ui/framefit.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVariant>
#include <cmath>
#include <exception>

using BandModeNames::highField;
using BandModeNames::lowField;

namespace {

// The missed-spot fields keep their default edge as "Tag", which the
// missed-spot request reads.
const char *const kTag = "Tag";

// Colour settings are kept as text; the number read from the text is cut to a whole 32-bit value
// for NodeFilters::paint.
int colourOf(const QString &setting) { return Vb::Fix32(Vb::Val(setting)); }

// Moves a widget to a new top (twips), keeping its left, width and height.
void setTop(QWidget *w, int top)
{
    // The callers pass control array elements that may not be loaded, so these setters accept null
    // and do nothing.
    if (!w)
        return;
    w->move(w->x(), Twips::toPixelsY(w, top));
}
void setHeight(QWidget *w, int height)
{
    if (w)
        w->resize(w->width(), Twips::toPixelsY(w, height));
}
// A missing widget measures 0. The cast drops fractions of a twip, so a sum of these values can
// come out slightly short of the real edge.
int topOf(const QWidget *w) { return w ? int(Twips::fromPixelsY(w, w->y())) : 0; }
int heightOf(const QWidget *w) { return w ? int(Twips::fromPixelsY(w, w->height())) : 0; }
int leftOf(const QWidget *w) { return w ? int(Twips::fromPixelsX(w, w->x())) : 0; }
int widthOf(const QWidget *w) { return w ? int(Twips::fromPixelsX(w, w->width())) : 0; }
void setLeft(QWidget *w, int left)
{
    if (w)
        w->move(Twips::toPixelsX(w, left), w->y());
}
void setWidth(QWidget *w, int width)
{
    if (w)
        w->resize(Twips::toPixelsX(w, width), w->height());
}
void setShown(QWidget *w, bool on)
{
    if (w)
        w->setVisible(on);
}
// Visible on its page, whether or not the window itself is on show.
bool shownOnPage(const QWidget *w) { return w && !w->isHidden(); }

// Looks for an editor among the existing top-level windows and creates none; null means there is
// nothing to lay out.
frmAlarmSetup *loadedAlarmEditor()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<frmAlarmSetup *>(w))
            return editor;
    return nullptr;
}

// The alarm editor's rows follow the main window's: hidden bands are hidden,
// shown ones move to their packed place. The editor's "160" range of the
// second column shows whenever the main window's first "160" range does
// (the editor's own design starts it hidden).
void layoutAlarmRows(frmAlarmSetup &a, const BandRows::Layout &l, int tellTop, bool first160Shown)
{
    // The editor numbers its boxes like the main window: three columns of 15 from FirstBox (31).
    // Column 1, row 0 is box 31 + 15 = 46, whose range fields are 90 and 91.
    for (int i = 0; i < BandRows::Rows; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int k = BandModeNames::FirstBox + 15 * c + i;
            QCheckBox *box = a.chkBand[k];
            QLineEdit *lo = a.Text1[lowField(k)], *hi = a.Text1[highField(k)];
            // A hidden band has its box and both fields hidden and keeps its old position. A shown
            // band is only moved, its visibility left as the editor has it, which is why fields 90
            // and 91 need their own step after the loop.
            if (!l.shown(i)) {
                setShown(box, false);
                setShown(lo, false);
                setShown(hi, false);
                continue;
            }
            setTop(box, l.top[size_t(i)]);
            setTop(lo, l.top[size_t(i)]);
            setTop(hi, l.top[size_t(i)]);
        }
    }
    if (first160Shown) {
        setShown(a.Text1[90], true);
        setShown(a.Text1[91], true);
    }
    for (int c = 2; c <= 4; ++c)
        setHeight(a.fraFrequencies[c], l.columnHeight);
    setHeight(a.fraFreq[2], l.gridFrame);
    // The casts give the list one element type, which a braced list of different widget classes
    // would not have.
    for (QWidget *w : {static_cast<QWidget *>(a.cmdUpdateAlarm[0]), static_cast<QWidget *>(a.optPassDXBM[0]),
                       static_cast<QWidget *>(a.chkAlarm), static_cast<QWidget *>(a.cmdDefault[0]),
                       static_cast<QWidget *>(a.cmdDefault[2]), static_cast<QWidget *>(a.cmdExitAlarm[0])})
        setTop(w, tellTop);
    setTop(a.chkEmail, tellTop);
    // "Show Sending" stands on the editor's e-mail page, not in this row:
    // the row's top would put it below that page's frame.
    setTop(a.optPassDXBM[1], tellTop + 240);
    setTop(a.chkOpen, tellTop + 240);
    setTop(a.cmdDefault[3], tellTop);
    // Reads the height just given to the grid frame, so this has to follow that resize; the alert
    // and selection frames then start exactly at the grid's lower edge.
    if (a.fraFreq[2]) {
        const int alertTop = topOf(a.fraFreq[2]) + heightOf(a.fraFreq[2]);
        setTop(a.fraAlert[0], alertTop);
        setTop(a.fraAlert[1], alertTop);
        setTop(a.fraSelect, alertTop);
    }
}

// One step of a layout: a failing step never leaves the rest undone.
template <class F>
void step(F f)
{
    // Swallows only exceptions derived from std::exception, without a log entry; anything else
    // passes through to the caller.
    try {
        f();
    } catch (const std::exception &) {
    }
}

}

// ---- the band mask dialog

frmDXBM::frmDXBM(Program &program, QWidget *parent) : QDialog(parent), program_(program)
{
    setObjectName(QStringLiteral("frmDXBM"));
    setWindowTitle(QStringLiteral("Reject Bands"));
    auto *frame = new QGroupBox(QStringLiteral("Rejected Bands"), this);
    frame->setObjectName(QStringLiteral("fraBands"));
    Twips::place(frame, 120, 120, 3600, 2600);
    // Three columns: 160 .. 20 / 17 .. 6 / 4, 2, 1, 70, MW.
    static constexpr int kColumn[BandMask::Bands] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    // Column and row are looked up by band index. Index 15 (MW) has column 2, row 0 and lands at
    // 2420, 240, while index 11 has column 2, row 1 and lands one step lower at 540, which leaves
    // the top of that column to MW.
    static constexpr int kRow[BandMask::Bands] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 1, 2, 3, 4, 0};
    for (int i = 0; i < BandMask::Bands; ++i) {
        auto *box = chkBand2.load(i, new QCheckBox(BandTable::bandName(i), frame));
        Twips::place(box, 120 + 1150 * kColumn[i], 240 + 300 * kRow[i], 1000, 255);
    }
    cmdWARC = new QPushButton(QStringLiteral("WARC"), frame);
    cmdWARC->setObjectName(QStringLiteral("cmdWARC"));
    Twips::place(cmdWARC, 120, 2100, 1400, 375);
    cmdVHF = new QPushButton(QStringLiteral("VHF/UHF/MW"), frame);
    cmdVHF->setObjectName(QStringLiteral("cmdVHF"));
    Twips::place(cmdVHF, 1700, 2100, 1600, 375);
    auto *label = new QLabel(
        QStringLiteral("Bands Selected will be totally rejected and not shown in the \"Dx\" or \"Bands\" displays."),
        this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    Twips::place(label, 120, 2800, 3600, 600);
    cmdExit = new QPushButton(QStringLiteral("Apply"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    Twips::place(cmdExit, 1320, 3500, 1200, 375);
    Events::onButtonClick(cmdWARC, [this] { cmdWARC_Click(); });
    Events::onButtonClick(cmdVHF, [this] { cmdVHF_Click(); });
    Events::onButtonClick(cmdExit, [this] { cmdExit_Click(); });
    Twips::place(this, 0, 0, 3960, 4100);
    // Has to come after the boxes are loaded, because it ticks them.
    Form_Load();
}

void frmDXBM::Form_Load()
{
    if (QWidget *main = parentWidget())
        move(main->geometry().topLeft());
    // Ticks are only set, never cleared. That is enough because the boxes start unticked and
    // DXBM_Click builds a new dialog after each finished one.
    const auto ticks = BandMask::toBoxes(program_.core().settings.DxBandMask);
    for (int i = 0; i < BandMask::Bands; ++i)
        if (ticks[size_t(i)])
            chkBand2[i]->setChecked(true);
}

void frmDXBM::cmdWARC_Click()
{
    // Bit i of the mask constant belongs to box i. The button only adds ticks, so bands the user
    // chose before stay chosen, and nothing takes effect until "Apply".
    for (int i = 0; i < BandMask::Bands; ++i)
        if (BandMask::WarcBits & (1 << i))
            chkBand2[i]->setChecked(true);
}

void frmDXBM::cmdVHF_Click()
{
    // Adds its group to the present ticks in the same way, so both buttons can be pressed one
    // after the other.
    for (int i = 0; i < BandMask::Bands; ++i)
        if (BandMask::VhfBits & (1 << i))
            chkBand2[i]->setChecked(true);
}

void frmDXBM::cmdExit_Click()
{
    // A tick means the band is rejected, so the array is the exact counterpart of what Form_Load
    // took from the stored mask.
    std::array<bool, BandMask::Bands> ticked{};
    for (int i = 0; i < BandMask::Bands; ++i)
        ticked[size_t(i)] = chkBand2[i]->isChecked();
    // A failed apply keeps the dialog, so the user sees the choice was not taken.
    if (program_.nodeFilters().bandRows().ApplyBandMask(BandMask::fromBoxes(ticked)))
        close();
}

// ---- the pages

BandRowPages::BandRowPages(Program &program, NodeFilters &filters) : program_(program), filters_(filters)
{
    // Needs filters.bandMode() with its grid frame already built: the missed-spot controls are
    // loaded into that page's arrays and one "Default" button is placed in its grid.
    buildMissedPage();
    buildBandTimePage();
    Form1 &f = program_.form1();
    if (f.DXBM)
        Events::onMenuClick(f.DXBM, [this] { DXBM_Click(); });
}

BandRowPages::~BandRowPages()
{
    // dialog_ is null again once a dialog has finished, so this deletes only one that is still
    // open; deleting null does nothing.
    delete dialog_;
}

// The missed-spot rows use the low elements of the shared arrays, boxes 0 to 14 plus EnabledBox
// and fields 0 to 29, clear of the band/mode boxes from 31 and fields from 60.
QCheckBox *BandRowPages::missedBox(int k) const { return filters_.bandMode().chkBand[k]; }
QLineEdit *BandRowPages::missedField(int field) const { return filters_.bandMode().Text1[field]; }

void BandRowPages::buildMissedPage()
{
    // Without the tab page none of these controls is created, which is why the methods further
    // down test array elements for null before using them.
    QWidget *page = program_.form1().tabPage(3);
    if (!page)
        return;
    BandModePage &bm = filters_.bandMode();
    QGroupBox *frame = bm.fraFreq.load(0, new QGroupBox(QStringLiteral("Missed Spots"), page));
    Twips::place(frame, 10680, 360, 3980, 4950);
    QGroupBox *column = bm.fraFrequencies.load(0, new QGroupBox(frame));
    Twips::place(column, 0, 0, 2400, 3720);
    for (int i = 0; i < BandRows::Rows; ++i) {
        const int top = BandRows::FirstRowTop + BandRows::RowStep * i;
        auto *box = bm.chkBand.load(i, new QCheckBox(BandTable::bandName(i), column));
        Twips::place(box, 120, top, 615, 285);
        Events::onCheckClick(box, [this] { CheckBandBoxes(); });
        // Qt emits clicked for a user's click but not for setChecked, so loading ticks from the
        // settings does not run SetMissed. Code that sets the boxes and wants the change taken
        // over has to call SetMissed itself, as cmdDefault_Click does.
        QObject::connect(box, &QCheckBox::clicked, box, [this](bool) { SetMissed(); });
        // Row i owns fields 2i (low edge, on the left) and 2i + 1 (high edge, on the right): row 3
        // has fields 6 and 7. The odd index alone decides the right-hand place.
        for (const int field : {2 * i, 2 * i + 1}) {
            const QString def = BandRows::missedDefault(field);
            auto *edge = bm.Text1.load(field, new QLineEdit(def, column));
            edge->setProperty(kTag, def);
            Twips::place(edge, field % 2 ? 1560 : 720, top, 735, 285);
            RangeField::attach(edge, [this] { CheckBandBoxes(); });
        }
    }
    auto *enabled = bm.chkBand.load(BandRows::EnabledBox, new QCheckBox(QStringLiteral("Enabled"), frame));
    Twips::place(enabled, 2520, 480, 1300, 285);
    Events::onCheckClick(enabled, [this] { CheckBandBoxes(); });
    QObject::connect(enabled, &QCheckBox::clicked, enabled, [this](bool) { SetMissed(); });
    auto *byFrame = new QGroupBox(QStringLiteral("Filter by"), frame);
    byFrame->setObjectName(QStringLiteral("Frame7"));
    Twips::place(byFrame, 2520, 840, 1400, 1100);
    const char *const byCaptions[] = {"Frequency", "Spotter Cty", "Call"};
    for (int i = 0; i < 3; ++i) {
        auto *box = chkBy.load(i, new QCheckBox(QString::fromLatin1(byCaptions[i]), byFrame));
        Twips::place(box, 60, 240 + 270 * i, 1300, 255);
        Events::onCheckClick(box, [this, i] { chkBy_Click(i); });
    }
    lblCall.load(6, new QLabel(QStringLiteral("Call"), frame));
    Twips::place(lblCall[6], 2520, 2040, 1300, 255);
    txtCall.load(0, new QLineEdit(frame));
    Twips::place(txtCall[0], 2520, 2300, 1300, 285);
    txtGetNr.load(0, new QLineEdit(QStringLiteral("100"), frame));
    Twips::place(txtGetNr[0], 2520, 2700, 700, 285);
    txtGetNr[0]->setToolTip(QStringLiteral("Number of spots to fetch"));
    Events::onTextChange(txtGetNr[0], [this] { program_.spots().txtGetNr_Change(txtGetNr[0]->text()); });
    // The request buttons and result boxes are made before the fit, because fitMissedFrame
    // measures their captions and places them beside the rows.
    program_.spots().missedFrame.build(frame, program_.spots());
    fitMissedFrame();
    // This button does not exist yet during the fit above, which skips it. Its place here holds
    // until loadFilterBy runs the fit again at the end of this method.
    cmdDefault.load(0, new QPushButton(QStringLiteral("Default"), frame));
    Twips::place(cmdDefault[0], 120, 4000, 1000, 375);
    Events::onButtonClick(cmdDefault[0], [this] { cmdDefault_Click(0); });
    if (QGroupBox *grid = bm.fraFreq[2]) {
        cmdDefault.load(2, new QPushButton(QStringLiteral("Default"), grid));
        Events::onButtonClick(cmdDefault[2], [this] { cmdDefault_Click(2); });
        // The band/mode page's help: an element of the main window's help
        // buttons, whose handler knows its page.
        Form1 &f = program_.form1();
        // The array belongs to the main window and may already hold this element, so it is loaded
        // only when absent.
        if (!f.cmdHelp.has(2))
            f.cmdHelp.load(2, new QPushButton(QStringLiteral("Help"), grid));
    }
    // Comes last because it runs chkBy_Click, which shows, hides and fits the controls created
    // above.
    loadFilterBy(program_.core().settings.FilterBy);
}

void BandRowPages::fitMissedFrame()
{
    BandModePage &bm = filters_.bandMode();
    QGroupBox *frame = bm.fraFreq[0];
    QGroupBox *column = bm.fraFrequencies[0];
    if (!frame || !column)
        return;
    // Never returns less than the design width, and rounds a longer caption up to a whole twip so
    // that its end is not cut off.
    auto need = [](const QWidget *w, double design) {
        return std::max(design, std::ceil(Twips::fromPixelsX(w, CaptionFit::captionWidth(w))));
    };
    // The band boxes as wide as their captions, their two edges right of
    // them; the column ends where the design ends it unless they need more.
    double boxWidth = 615;
    // One width serves all rows, hidden ones included, so the edge fields stay in straight columns
    // whichever bands are shown.
    for (int i = 0; i < BandRows::Rows; ++i)
        if (QCheckBox *box = missedBox(i))
            boxWidth = std::max(boxWidth, need(box, 615));
    // With the design width of 615 the low edge starts at 765 and the high edge at 1530, ending at
    // 2265; 30 more makes 2295, so the column keeps its 2400. It grows once the widest box needs
    // more than 720.
    const double lowLeft = 120 + boxWidth + 30, highLeft = lowLeft + 735 + 30;
    for (int i = 0; i < BandRows::Rows; ++i) {
        if (QCheckBox *box = missedBox(i))
            box->resize(Twips::toPixelsX(box, boxWidth), box->height());
        setLeft(missedField(2 * i), int(lowLeft));
        setLeft(missedField(2 * i + 1), int(highLeft));
    }
    setWidth(column, int(std::max(2400.0, highLeft + 735 + 30)));
    // The column of "Enabled", "Filter by", the call, the count and the
    // request buttons: right of the band rows, or in their place while they
    // are hidden (the missed spots are not then asked by frequency), as
    // wide as its widest caption needs and the frame as wide as the design
    // has it (3980, or 1465 without the band rows) unless its members need
    // more.
    MissedSpotsFrame &requests = program_.spots().missedFrame;
    QPushButton *test = requests.cmdMissed[0], *execute = requests.cmdMissed[1];
    // A missing button counts with its design width. The two buttons with their gap then need 600
    // + 30 + 700 = 1330, below the minimum of 1400 taken next.
    const double testWidth = test ? need(test, 600) : 600, executeWidth = execute ? need(execute, 700) : 700;
    double width = std::max(1400.0, testWidth + 30 + executeWidth);
    if (QCheckBox *enabled = missedBox(BandRows::EnabledBox))
        width = std::max(width, need(enabled, 1300));
    for (int i = 0; i < 3; ++i)
        if (chkBy[i])
            width = std::max(width, need(chkBy[i], 1300) + 75);
    // isHidden asks for the column's own state, so the answer is right even while another tab or
    // no window is on show. The column has already been resized, because its new right edge
    // decides where the next controls begin.
    const bool rows = !column->isHidden();
    const double left = rows ? leftOf(column) + widthOf(column) + 60 : 120;
    setWidth(frame, int(std::max(rows ? 3980.0 : 1465.0, left + width + 60)));
    if (QCheckBox *enabled = missedBox(BandRows::EnabledBox))
        Twips::place(enabled, left, 480, width, 285);
    if (QWidget *byFrame = chkBy[0] ? chkBy[0]->parentWidget() : nullptr) {
        Twips::place(byFrame, left, 840, width, 1100);
        for (int i = 0; i < 3; ++i)
            if (QCheckBox *box = chkBy[i])
                Twips::place(box, 30, 240 + 270 * i, width - 45, 255);
    }
    if (lblCall[6])
        Twips::place(lblCall[6], left, 2040, width, 255);
    if (txtCall[0])
        Twips::place(txtCall[0], left, 2300, width, 285);
    if (txtGetNr[0])
        setLeft(txtGetNr[0], int(left));
    // Both buttons have to exist, since they set the two column widths for the result boxes. Boxes
    // 0 and 1 stand side by side at 3450, boxes 2 and 3 below them at 3780, odd ones under the
    // second button.
    if (test && execute) {
        Twips::place(test, left, 3060, testWidth, 330);
        Twips::place(execute, left + testWidth + 30, 3060, executeWidth, 330);
        for (int i = 0; i < 4; ++i)
            if (QLineEdit *box = requests.Text3[i])
                Twips::place(box, i % 2 ? left + testWidth + 30 : left, 3450 + 330 * (i / 2),
                             i % 2 ? executeWidth : testWidth, 285);
    }
    // "Default" under the band rows, or under the result boxes in their place.
    const QWidget *above = rows ? static_cast<QWidget *>(column) : requests.Text3[3];
    // A column at top 0 with a height of 3720 puts the button at about 3820. Text3[3] serves as
    // the reference in the other case because it is in the lowest row of result boxes.
    if (cmdDefault[0] && above)
        setTop(cmdDefault[0], topOf(above) + heightOf(above) + 100);
    // Comes after every placement, so that the frame is measured against the final positions of
    // its members.
    FrameFit::growToHold(frame, 60);
}

void BandRowPages::buildBandTimePage()
{
    QWidget *page = program_.form1().tabPage(3);
    if (!page)
        return;
    Form1 &f = program_.form1();
    QGroupBox *frame = f.fraBandTime.load(0, new QGroupBox(QStringLiteral("Time Filter"), page));
    // At 960 wide only the band column is in view: the two time columns start at 960 and 2160,
    // outside the frame, until ArrangeFreqFrames widens it to 3375.
    Twips::place(frame, 11640, 360, 960, 4950);
    fraBand = new QGroupBox(QStringLiteral("Band"), frame);
    fraBand->setObjectName(QStringLiteral("fraBand"));
    Twips::place(fraBand, 60, 240, 840, 3720);
    fraStart = new QGroupBox(QStringLiteral("Time"), frame);
    fraStart->setObjectName(QStringLiteral("fraStart"));
    Twips::place(fraStart, 960, 240, 1150, 3720);
    fraStop = new QGroupBox(QStringLiteral("Time"), frame);
    fraStop->setObjectName(QStringLiteral("fraStop"));
    Twips::place(fraStop, 2160, 240, 1150, 3720);
    for (int i = 0; i < BandRows::Rows; ++i) {
        const int top = BandRows::FirstRowTop + BandRows::RowStep * i;
        auto *box = chkBandTime.load(i, new QCheckBox(BandTable::bandName(i), fraBand));
        Twips::place(box, 60, top, 720, 285);
        Events::onCheckClick(box, [this, i] { chkBandTime_Click(i); });
        auto *start = txtStartTime.load(i, new QLineEdit(fraStart));
        Twips::place(start, 60, top, 1000, 285);
        auto *stop = txtStopTime.load(i, new QLineEdit(fraStop));
        Twips::place(stop, 60, top, 1000, 285);
    }
    // "Ask" and "Help" are elements of the main window's arrays and "Tell" belongs here; all three
    // get their places from SetupFreqRanges, because their top depends on the height of the band
    // column.
    f.cmdSettingsAsk.load(2, new QPushButton(QStringLiteral("Ask"), frame))->setToolTip(Form1::settingsAskTip());
    if (!f.cmdHelp.has(5))
        f.cmdHelp.load(5, new QPushButton(QStringLiteral("Help"), frame));
    Command4 = new QPushButton(QStringLiteral("Tell"), frame);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setToolTip(QStringLiteral("Press this to update your settings at the cluster."));
    Events::onButtonClick(Command4, [this] { Command4_Click(); });
}

// ---- missed spots

void BandRowPages::SetMissed() { program_.spots().SetMissed(); }

void BandRowPages::chkBy_Click(int)
{
    // While the profile code holds this lock, a change of the boxes neither moves frames nor
    // reaches the settings.
    if (program_.loginModule().profiles().ChkByLock)
        return;
    Settings &s = program_.core().settings;
    BandModePage &bm = filters_.bandMode();
    // The second box can carry different captions. Only under "My Filter" does its tick drive this
    // setting, and inverted: ticked means the filter is used. Under "Spotter Cty" the setting is
    // left alone.
    if (chkBy[1] && chkBy[1]->text() == QLatin1String("My Filter"))
        s.DontUseMyFilter = !chkBy[1]->isChecked();
    // The tick counts only while the box itself is shown, so hiding "Frequency" also takes the
    // band rows away.
    const bool byFrequency = chkBy[0] && shownOnPage(chkBy[0]) && chkBy[0]->isChecked();
    setShown(bm.fraFrequencies[0], byFrequency);
    fitMissedFrame();
    ShowFramesThatFit();
    const bool byCall = chkBy[2] && chkBy[2]->isChecked();
    setShown(lblCall[6], byCall);
    setShown(txtCall[0], byCall);
    // The frames above have to follow the boxes in any case, but ticks that come from the settings
    // during start-up or loadFilterBy are not written back.
    if (program_.core().FormLoading || loadingFilterBy_)
        return;
    std::array<bool, 3> ticked{};
    for (int i = 0; i < 3; ++i)
        ticked[size_t(i)] = chkBy[i] && chkBy[i]->isChecked();
    s.FilterBy = BandRows::filterBy(ticked);
    program_.core().DelayedWriteCfg();
}

void BandRowPages::cmdDefault_Click(int Index)
{
    const Settings &s = program_.core().settings;
    BandModePage &bm = filters_.bandMode();
    if (Index == 0) {
        // Signals are not blocked here, unlike in SetupFreqRanges, so the default count is passed
        // on to txtGetNr_Change like a typed one.
        if (txtGetNr[0])
            txtGetNr[0]->setText(s.TncMode ? QStringLiteral("20") : QStringLiteral("100"));
        for (int k = 0; k <= BandRows::EnabledBox; ++k)
            if (QCheckBox *box = missedBox(k))
                box->setChecked(true);
        // A band's edges show exactly when its box does.
        for (int i = 0; i < BandRows::Rows; ++i) {
            const bool shown = shownOnPage(missedBox(i));
            setShown(missedField(2 * i), shown);
            setShown(missedField(2 * i + 1), shown);
        }
        for (int i = 0; i < 2 * BandRows::Rows; ++i) {
            QLineEdit *edge = missedField(i);
            if (!edge)
                continue;
            // The outermost edges, field 0 and field 29, get the first colour and all others the
            // second.
            NodeFilters::paint(edge, colourOf(i == 0 || i == 29 ? s.ColourMissed1 : s.ColourMissed2));
            edge->setText(BandRows::missedDefault(i));
        }
        // setChecked gave no clicked signal, so the new ticks are handed over here. CheckBandBoxes
        // follows the texts and colours because it compares the texts and paints over the colours.
        SetMissed();
        CheckBandBoxes();
    } else if (Index == 2) {
        // Only the page changes here; the caption tells the user that the node still has its
        // former filter until "Tell Cluster" is pressed.
        bm.setStatus(QStringLiteral("Cluster needs updating - Press \"Tell Cluster\""), 255);
        if (bm.optRejectDXBM && !bm.optRejectDXBM->isChecked())
            bm.optRejectDXBM->setChecked(true);
        for (int k = BandModeNames::FirstBox; k <= BandModeNames::LastBox; ++k)
            if (QCheckBox *box = bm.chkBand[k])
                box->setChecked(false);
        // Fields 60 to 149 are the two range fields of each of the 45 band/mode boxes.
        for (int i = 60; i <= 149; ++i)
            NodeFilters::paint(bm.Text1[i], colourOf(s.ColourMissed1));
    }
}

void BandRowPages::CheckBandBoxes()
{
    std::array<BandRows::MissedRow, BandRows::Rows> rows;
    for (int i = 0; i < BandRows::Rows; ++i) {
        QCheckBox *box = missedBox(i);
        BandRows::MissedRow &r = rows[size_t(i)];
        if (box) {
            // The three check states become 1, 2 for partly checked and 0. A box that does not
            // exist leaves its row at the default values.
            r.value = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
            r.visible = shownOnPage(box);
        }
        if (QLineEdit *lo = missedField(2 * i))
            r.low = lo->text();
        if (QLineEdit *hi = missedField(2 * i + 1))
            r.high = hi->text();
    }
    const int colour = colourOf(program_.core().settings.ColourMissed2);
    // Paints only the fields that sharedEdges names; the others keep the colour they have.
    for (const int field : BandRows::sharedEdges(rows))
        NodeFilters::paint(missedField(field), colour);
}

// ---- band-time page

void BandRowPages::chkBandTime_Click(int)
{
    // The flag is worked out afresh from all rows, whichever box was clicked, since clearing one
    // tick may leave others. A ticked row whose band is hidden does not count.
    AnyBandTimeRow = false;
    for (int i = 0; i < BandRows::Rows; ++i)
        if (shownOnPage(chkBandTime[i]) && chkBandTime[i]->isChecked()) {
            AnyBandTimeRow = true;
            break;
        }
    ArrangeFreqFrames();
}

void BandRowPages::ArrangeFreqFrames()
{
    Form1 &f = program_.form1();
    BandModePage &bm = filters_.bandMode();
    QGroupBox *live = bm.fraFreq[3], *missed = bm.fraFreq[0], *time = f.fraBandTime[0];
    if (!live || !missed)
        return;
    // The running left edge starts 120 twips right of "Live Spots"; each shown frame pushes it on
    // for the next, so the order of these steps is the order on screen.
    int left = leftOf(live) + widthOf(live) + 120;
    if (time && shownOnPage(time)) {
        // The time filter stands where the rule for "Missed Spots" counts
        // it: right of "Live Spots".
        setLeft(time, left);
        // 3375 covers the last time column, which ends at 2160 + 1150 = 3310; 960 shows the band
        // boxes alone. The width is set before widthOf reads it for the next frame's place.
        setWidth(time, AnyBandTimeRow ? 3375 : 960);
        left += widthOf(time) + 80;
    }
    setLeft(missed, left);
    ShowFramesThatFit();
}

void BandRowPages::ShowFramesThatFit()
{
    Form1 &f = program_.form1();
    QGroupBox *missed = filters_.bandMode().fraFreq[0];
    if (!missed)
        return;
    // The node profiles narrow or widen the frame by the design's figures:
    // its members keep their places and their room.
    fitMissedFrame();
    // Every page shares the tab control's page area; pages out of view
    // take its size only when shown.
    const QSize area = f.pageArea();
    // Position and size are both in pixels of the page, and a frame that ends exactly on the edge
    // still fits.
    auto fits = [&area](const QWidget *w) {
        return w->x() + w->width() <= area.width() && w->y() + w->height() <= area.height();
    };
    // Uses the size that fitMissedFrame has just set; a frame that would be cut off is hidden as a
    // whole.
    setShown(missed, fits(missed));
    // Both keyword panels stand right of "Missed Spots"; the second under
    // the first, or in its place while the first is hidden.
    const int left = leftOf(missed) + widthOf(missed) + 100;
    QGroupBox *panel1 = f.fraBandTime[1], *panel2 = f.fraBandTime[2];
    if (panel1) {
        setLeft(panel1, left);
        // A keyword panel needs both: it must be wanted and have room. Keeping the wish apart from
        // the visibility lets it come back when the window grows.
        setShown(panel1, KeywordPanel1Wanted && fits(panel1));
    }
    if (panel2) {
        setLeft(panel2, left);
        // Panel 1 has to be settled first, because its visibility decides this top. A first panel
        // at 360 with a height of 2000 puts the second at 2480; otherwise it takes the top of
        // "Missed Spots".
        setTop(panel2, panel1 && !panel1->isHidden() ? topOf(panel1) + heightOf(panel1) + 120 : topOf(missed));
        setShown(panel2, KeywordPanel2Wanted && fits(panel2));
    }
}

void BandRowPages::Command4_Click()
{
    NodeLink &link = program_.nodeLink();
    AnyBandTimeRow = false;
    std::array<BandTimeFilter::Row, BandTimeFilter::Rows> rows;
    for (int i = 0; i < BandRows::Rows; ++i) {
        BandTimeFilter::Row &r = rows[size_t(i)];
        // No null tests are needed: this button is created after the rows in buildBandTimePage, so
        // a click finds them loaded.
        r.caption = chkBandTime[i]->text();
        r.visible = shownOnPage(chkBandTime[i]);
        r.ticked = chkBandTime[i]->isChecked();
        r.start = txtStartTime[i]->text();
        r.stop = txtStopTime[i]->text();
        if (r.visible && r.ticked)
            AnyBandTimeRow = true;
    }
    // The list needs at least two entries: the loop leaves out the last two, and the second to
    // last is sent on its own at the end.
    const QStringList commands = BandTimeFilter::tellCommands(rows);
    // The empty texts stand for the blank lines the doubled line end makes;
    // each command goes out once, with its own line end.
    for (int n = 0; n < commands.size() - 2; ++n)
        if (!commands[n].isEmpty())
            link.SendAsIs(commands[n] + (n == 0 ? QStringLiteral("\r\n") : QString()), 0);
    // Emptied before the last command goes out, because readBandTimeLine only ticks and fills rows
    // and never clears one; old entries would otherwise mix with the node's reports.
    clearBandTimeRows();
    link.SendAsIs(commands[commands.size() - 2] + QStringLiteral("\r\n"), 0);
}

void BandRowPages::clearBandTimeRows()
{
    for (int i = 0; i < BandRows::Rows; ++i) {
        if (chkBandTime[i])
            chkBandTime[i]->setChecked(false);
        if (txtStartTime[i])
            txtStartTime[i]->clear();
        if (txtStopTime[i])
            txtStopTime[i]->clear();
    }
}

bool BandRowPages::ReadBandTime(const QString &line)
{
    // True means the line is claimed. A failure while reading is logged and counts as not claimed.
    try {
        return readBandTimeLine(line);
    } catch (const std::exception &e) {
        // The line is left to the rest of the chain.
        program_.core().LogError(QStringLiteral("ReadBandTime"), 0, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

bool BandRowPages::readBandTimeLine(const QString &line)
{
    AnyBandTimeRow = false;
    NodeLink &link = program_.nodeLink();
    // Only the slot being queried matters here, not the current one, and lines from any other node
    // type are refused before they are parsed.
    if (link.slot(link.QuerySlot).NodeType != QLatin1String("QVZ"))
        return false;
    QString text = line;
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    const BandTimeFilter::Report r = BandTimeFilter::read(text);
    // A report that the filter is off is claimed, so no other reader handles it, but the boxes
    // stay as they are.
    if (r.kind == BandTimeFilter::Report::FilterOff)
        return true;
    if (r.kind != BandTimeFilter::Report::BandRow)
        return false;
    for (int i = 0; i < BandRows::Rows; ++i) {
        // The band is matched by the exact caption of the box, so changing a caption also changes
        // which reports are recognised. A band without a row ends in false below.
        if (!chkBandTime[i] || chkBandTime[i]->text() != r.band)
            continue;
        chkBandTime[i]->setChecked(true);
        txtStartTime[i]->setText(r.start);
        txtStopTime[i]->setText(r.stop);
        AnyBandTimeRow = true;
        return true;
    }
    return false;
}

// ---- the layout of every band row

void BandRowPages::SetupFreqRanges()
{
    // Guards against being entered again while the pass is running. The parts run inside step so
    // that a failing one still lets the code reach the end, where the flag is cleared.
    if (settingUp_)
        return;
    settingUp_ = true;
    const Settings &s = program_.core().settings;
    Form1 &f = program_.form1();
    BandModePage &bm = filters_.bandMode();
    const BandRows::Layout l = BandRows::layout(s.DxBandMask);

    // Goes first because later steps read the top of "Tell Cluster" from this page, both for the
    // buttons beside it and for the alarm editor.
    step([&] { bm.layoutRows(); }); // the band/mode grid, its buttons and frames
    AnyBandTimeRow = false;
    for (int i = 0; i < BandRows::Rows; ++i) {
        step([&] {
            const bool shown = l.shown(i);
            for (QWidget *w : {static_cast<QWidget *>(chkBandTime[i]), static_cast<QWidget *>(txtStartTime[i]),
                               static_cast<QWidget *>(txtStopTime[i]), static_cast<QWidget *>(missedBox(i)),
                               static_cast<QWidget *>(missedField(2 * i)),
                               static_cast<QWidget *>(missedField(2 * i + 1))}) {
                // One row of the layout drives six widgets in both panels, which keeps them level
                // with each other. Hidden ones keep their old place, since they are moved when
                // they are next shown.
                setShown(w, shown);
                if (shown)
                    setTop(w, l.top[size_t(i)]);
            }
            if (shown)
                AnyBandTimeRow = true;
        });
        step([&] {
            // Bit i is row i and bit 15 is "Enabled": a value of 32771 (32768 + 2 + 1) ticks the
            // first two bands and "Enabled". As setChecked does not emit clicked, SetMissed is not
            // run from here.
            if (QCheckBox *box = missedBox(i))
                box->setChecked((s.MissedOn >> i) & 1);
        });
    }
    step([&] {
        // TNC mode has a count of its own, so switching the mode changes the number shown without
        // losing the other one.
        const QString count = QString::number(s.TncMode ? s.GetNrTnc : s.GetNr);
        if (txtGetNr[0] && txtGetNr[0]->text() != count) {
            // The number comes from the settings: nothing to store back.
            const QSignalBlocker quiet(txtGetNr[0]);
            txtGetNr[0]->setText(count);
        }
    });
    step([&] {
        setHeight(bm.fraFrequencies[0], l.columnHeight);
        setHeight(bm.fraFreq[0], l.missedFrame);
        setHeight(f.fraBandTime[0], l.timeFrame);
        for (QWidget *w : {fraBand, fraStart, fraStop})
            setHeight(w, l.columnHeight);
        // Taken after the band column has its new height. With its top at 240 and a height of 3720
        // the buttons start at about 4020 and "Tell" at about 4340.
        const int buttons = topOf(fraBand) + heightOf(fraBand) + 60;
        if (QPushButton *ask = f.cmdSettingsAsk[2])
            Twips::place(ask, 60, buttons, 840, 300);
        if (Command4)
            Twips::place(Command4, 60, buttons + 320, 840, 300);
        if (QPushButton *help = f.cmdHelp[5])
            Twips::place(help, 960, buttons, 735, 300);
        if (cmdDefault[0] && bm.fraFrequencies[0])
            setTop(cmdDefault[0], topOf(bm.fraFrequencies[0]) + heightOf(bm.fraFrequencies[0]) + 100);
        if (bm.cmdtelldxbm2) {
            const int row = topOf(bm.cmdtelldxbm2);
            // "Help" and "Default" side by side, each as wide as its caption
            // needs, "Default" ending at its frame's right margin.
            QPushButton *help = f.cmdHelp[2];
            const double defaultWidth =
                cmdDefault[2] ? std::max(700.0, Twips::fromPixelsX(cmdDefault[2], CaptionFit::captionWidth(cmdDefault[2])))
                              : 0;
            const double helpWidth =
                help ? std::max(600.0, Twips::fromPixelsX(help, CaptionFit::captionWidth(help))) : 0;
            const QWidget *holder = cmdDefault[2] ? cmdDefault[2]->parentWidget() : nullptr;
            // At the minimum right edge of 6700 and with the smallest widths, "Default" stands at
            // 6000 and "Help" at 5370, 30 apart. A wider grid frame moves both to the right.
            const double right = holder ? std::max(6700.0, Twips::fromPixelsX(holder, holder->width()) - 60) : 6700;
            if (cmdDefault[2])
                Twips::place(cmdDefault[2], right - defaultWidth, row, defaultWidth, 375);
            if (help)
                Twips::place(help, right - defaultWidth - 30 - helpWidth, row, helpWidth, 375);
        }
    });
    step([&] {
        // The menu entry and the "Enabled" box show the same bit, so both are set from the setting
        // and not from each other.
        const bool on = (s.MissedOn >> 15) & 1;
        program_.core().setMenuTick(QStringLiteral("GetMissedOnes"), on);
        if (QCheckBox *enabled = missedBox(BandRows::EnabledBox))
            enabled->setChecked(on);
    });
    step([&] {
        if (frmAlarmSetup *editor = loadedAlarmEditor())
            layoutAlarmRows(*editor, l, topOf(bm.cmdtelldxbm2), first160Shown());
    });
    // Runs last, because the test for what fits on the page needs the heights and widths set by
    // the steps before.
    step([&] { ArrangeFreqFrames(); });
    settingUp_ = false;
}

bool BandRowPages::first160Shown()
{
    // Field 60 is the low edge of the first band/mode box; its own visibility is asked, so the tab
    // need not be in view.
    const QLineEdit *low = filters_.bandMode().Text1[60];
    return low && !low->isHidden();
}

void BandRowPages::setupAlarmEditor()
{
    // The main window is laid out first, since the editor copies its "Tell Cluster" row and the
    // visibility of its first "160" range.
    SetupFreqRanges();
    layoutAlarmRows(program_.alarms().alarmSetupWindow(), BandRows::layout(program_.core().settings.DxBandMask),
                    topOf(filters_.bandMode().cmdtelldxbm2), first160Shown());
}

void BandRowPages::loadFilterBy(int bits)
{
    // The boxes come from the settings: the frames follow, nothing is saved.
    loadingFilterBy_ = true;
    // Bit i belongs to box i, so a stored 5 ticks "Frequency" and "Call" and clears the middle
    // box.
    for (int i = 0; i < 3; ++i)
        if (chkBy[i])
            chkBy[i]->setChecked((bits >> i) & 1);
    // Called directly so that the frames follow even when no box changed its state; the handler
    // ignores the index.
    chkBy_Click(0);
    loadingFilterBy_ = false;
}

// ---- the band mask

void BandRowPages::DXBM_Click()
{
    // At most one dialog exists: a second menu click moves and shows the one already open, keeping
    // the ticks made so far.
    if (!dialog_) {
        dialog_ = new frmDXBM(program_, &program_.form1());
        dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
        // The pointer is cleared together with the dialog, so the next click builds a new one from
        // the stored mask. deleteLater is needed because the signal comes from the dialog itself,
        // which may still be inside its own button handler.
        QObject::connect(dialog_, &QDialog::finished, dialog_, [this] {
            dialog_->deleteLater();
            dialog_ = nullptr;
        });
    }
    // At the main window's own corner, over the DX page it changes.
    dialog_->move(program_.form1().pos());
    if (QTabWidget *tabs = program_.form1().SSTab1)
        tabs->setCurrentIndex(5);
    dialog_->show(); // modeless
}

bool BandRowPages::ApplyBandMask(int mask)
{
    Program &p = program_;
    try {
        Settings &s = p.core().settings;
        SpotDisplay &display = p.display();
        // Bits that stand for no band are dropped. The setting changes first because
        // SetupFreqRanges and the steps below work from the stored mask, and a later failure does
        // not put the former mask back.
        s.DxBandMask = mask & BandMask::AllBits;
        NodeFilters &filters = p.nodeFilters();
        // The boxes are dressed for the node of the current slot: "DXS" has its own defaults,
        // every other type goes through FreqsARC.
        if (p.nodeLink().slot(p.nodeLink().CurrentSlot).NodeType == QLatin1String("DXS"))
            filters.bandMode().SetBandModeDefaults();
        else
            filters.bandMode().FreqsARC();
        display.layout.FreqFieldWidth = 9;
        display.SetupBands(); // band buttons and counters, all counters cleared
        filters.SetupFilterBands();
        p.mainShell().SetBandsLoadedPositions();
        // When the settings cannot be written, the remaining repaint and resize steps are skipped,
        // and false keeps the dialog open.
        if (p.core().WriteCfg() != Core::CfgResult::Done) {
            p.core().LogError(QStringLiteral("frmDXBM - Click"), 75, QStringLiteral("Path/File access error"));
            return false;
        }
        filters.FreqDxbmColours();
        // The frequency field's width changed with the bands: the columns
        // and the header follow it, so DX lines and header stay in step.
        display.ArPcScreenSetup();
        p.mainShell().ResizeTabElements();
        // The band chosen before may now be rejected, so the selection returns to element 0. Both
        // values are set before the button is ticked, so a handler reacting to the tick already
        // finds them.
        display.SelectedBandButton = 0;
        display.CurrentBand = 0;
        if (QRadioButton *all = p.form1().optBand[0])
            all->setChecked(true);
        return true;
    } catch (const std::exception &e) {
        // An exception from any step above is logged and answered with false, which the dialog
        // treats like a failed write.
        p.core().LogError(QStringLiteral("frmDXBM - Click"), 0, QString::fromLocal8Bit(e.what()));
        return false;
    }
}
