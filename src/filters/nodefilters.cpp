#include "filters/nodefilters.h"
#include "filters/bandrowpages.h"
#include "program/core.h"
#include "program/program.h"
#include "display/bandtable.h"
#include "display/display.h"
#include "filters/countryfilterview.h"
#include "filters/filterreports.h"
#include "nodelink/nodelink.h"
#include "spots/spots.h"
#include "platform/vbruntime.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/framefit.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QAbstractButton>
#include <QGroupBox>
#include <QStyle>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <QSignalBlocker>
#include <QTabWidget>
// ---- band/mode filter, keyword filter and filter errors
#include "filters/bandmodepage.h"
#include "filters/filtererrors.h"
#include "filters/keywordfilter.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/nodeprofiles.h"
// ---- end band/mode filter, keyword filter and filter errors

NodeFilters::NodeFilters(Program &program)
    : program_(program), reports_(std::make_unique<FilterReports>(program, *this))
{
    // ---- band/mode filter, keyword filter and filter errors
    bandMode_ = std::make_unique<BandModePage>(program);
    keywords_ = std::make_unique<KeywordPanels>(program);
    filterErrors_ = std::make_unique<FilterErrors>(program);
    // ---- end band/mode filter, keyword filter and filter errors
    // ---- country and state filter pages
    wireCountryPage();
    wireStatePage();
    // ---- band rows, missed spots, band-time filter and the band mask
    bandRows_ = std::make_unique<BandRowPages>(program, *this);
    // ---- end band rows, missed spots, band-time filter and the band mask
    program_.spots().setCountryFilter(std::make_unique<NodeCountryFilterView>(*this));
}

NodeFilters::~NodeFilters()
{
    // The spot road outlives this module.
    program_.spots().setCountryFilter(nullptr);
}

// ---- band rows, missed spots, band-time filter and the band mask
void NodeFilters::CheckBandBoxes()
{
    if (bandRows_)
        bandRows_->CheckBandBoxes();
}

void NodeFilters::SetupFreqRanges()
{
    if (bandRows_)
        bandRows_->SetupFreqRanges();
    else if (bandMode_)
        bandMode_->layoutRows();
}
// ---- end band rows, missed spots, band-time filter and the band mask

// ---- country and state filters: shared helpers

void NodeFilters::paint(QWidget *control, int colour)
{
    if (!control)
        return;
    MainShell::setBackColour(control, colour);
    control->setProperty("BackColor", colour);
}

int NodeFilters::painted(const QWidget *control)
{
    if (!control)
        return -1;
    const QVariant v = control->property("BackColor");
    return v.isValid() ? v.toInt() : ButtonFace;
}

void NodeFilters::setFrameCaption(QWidget *frame, const QString &caption, int colour, int pointSize)
{
    auto *box = qobject_cast<QGroupBox *>(frame);
    if (!box)
        return;
    box->setTitle(caption);
    // The hint is the caption's alone: the boxes in the frame keep their
    // colour and their font.
    MainShell::setForeColour(box, colour);
    box->setProperty("ForeColor", colour);
    QFont font = box->font();
    if (font.pointSize() == pointSize)
        return;
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Every part of the font, so none is taken from the frame's.
        QFont own = child->font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        child->setFont(own);
    }
    font.setPointSize(pointSize);
    box->setFont(font);
}

QString NodeFilters::queryNodeType() const
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.QuerySlot;
    return s >= 0 && size_t(s) < nl.Slots.size() ? nl.slot(s).NodeType : QString();
}

QString NodeFilters::currentNodeType() const
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    return s >= 0 && size_t(s) < nl.Slots.size() ? nl.slot(s).NodeType : QString();
}

bool NodeFilters::shownSlotConnected() const
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.ShownSlot;
    return s > 0 && size_t(s) < nl.Slots.size() && nl.slot(s).SlotConnected;
}

int NodeFilters::colourSetting(bool pass) const
{
    const Settings &s = program_.core().settings;
    return Vb::Fix32(Vb::Val(pass ? s.ColourBandPass : s.ColourBandReject));
}

void NodeFilters::setValue(QAbstractButton *button, bool on)
{
    if (button)
        button->setChecked(on);
}

void NodeFilters::SetupFilterBands()
{
    Form1 &f = program_.form1();
    for (auto *arrays : {&f.optFilterBand, &f.optFilterBandState})
        for (int n : arrays->indexes())
            if (n > 0)
                arrays->unload(n);
    for (auto *marks : {&f.lblFilterCty, &f.lblFilterState})
        for (int n : marks->indexes())
            if (n > 0)
                marks->unload(n);
    // The band row's captions without its "Alarm" entry.
    const BandTable::BandRow row =
        BandTable::bandRow(program_.core().settings.DxBandMask, program_.display().layout.FreqFieldWidth);
    QStringList bands;
    for (int k = 0; k < row.captions.size(); ++k)
        if (row.entries.value(k) != BandTable::AlarmEntry)
            bands << row.captions.at(k);
    // Band positions must fit both tables.
    while (bands.size() > StateFilter::Bands - 1)
        bands.removeLast();
    filterBandsLoaded_ = int(bands.size());
    const struct
    {
        ControlArray<QRadioButton> *options;
        ControlArray<QLabel> *marks;
        bool country;
    } pages[] = {{&f.optFilterBand, &f.lblFilterCty, true}, {&f.optFilterBandState, &f.lblFilterState, false}};
    for (const auto &page : pages) {
        QRadioButton *first = (*page.options)[0];
        QLabel *mark0 = (*page.marks)[0];
        if (!first || !mark0)
            continue;
        // One column below "All", a gap of 200 twips and then a row each
        // 190 twips, or one row's height where the font is taller.
        const int gap = Twips::toPixelsY(first, 200);
        const int pitch = std::max(Twips::toPixelsY(first, 190), first->height());
        int bottom = first->geometry().bottom();
        for (int n = 1; n <= filterBandsLoaded_; ++n) {
            auto *o = page.options->load(n, new QRadioButton(bands.at(n - 1), first->parentWidget()));
            const int dx = 0, dy = gap + pitch * n;
            o->setGeometry(first->geometry().translated(dx, dy));
            bottom = o->geometry().bottom();
            o->show();
            auto *m = page.marks->load(n, new QLabel(mark0->text(), mark0->parentWidget()));
            m->setGeometry(mark0->geometry().translated(dx, dy));
            m->hide();
            if (page.country)
                Events::onOptionClick(o, [this, n] { optFilterBand_Click(n); });
            else
                Events::onOptionClick(o, [this, n] { optFilterBandState_Click(n); });
        }
        // The frame as tall as its rows and as wide as a row with its
        // "Defined" mark: wider, it ran past the page's edge.
        if (QWidget *frame = first->parentWidget()) {
            const int right = std::max(first->geometry().right(), mark0->geometry().right());
            frame->resize(right + 1 + Twips::toPixelsX(frame, 120), bottom + 1 + Twips::toPixelsY(frame, 120));
            // The frame around it holds it as well.
            if (frame->parentWidget() != f.tabPage(page.country ? 1 : 2))
                FrameFit::growToHold(frame->parentWidget());
        }
    }
    // A band position names another band once the bands change: both pages
    // go back to "All" rather than show one band's list under another's name.
    for (auto *options : {&f.optFilterBand, &f.optFilterBandState})
        if (QRadioButton *all = (*options)[0]; all && !all->isChecked())
            all->setChecked(true);
    if (CtyFilterBand != 0)
        optFilterBand_Click(0);
    if (StateFilterBand != 0)
        optFilterBandState_Click(0);
}

void NodeFilters::pageAreaChanged()
{
    Form1 &f = program_.form1();
    // Room is left for the bar of a page that scrolls down on a short window.
    const int width = f.pageArea().width() - f.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QWidget *frame : {static_cast<QWidget *>(f.fraContinent), static_cast<QWidget *>(f.fraCtyType)})
        if (frame) {
            frame->resize(std::max(1, width - frame->x() - Twips::toPixelsX(frame, 120)), frame->height());
            FrameFit::growToHold(frame);
        }
    if (bandRows_)
        bandRows_->ShowFramesThatFit();
}

void NodeFilters::tabChanged(int previous, int current)
{
    Form1 &f = program_.form1();
    if (previous == 1 && current == 2) {
        int kind = CtyFilterType;
        if (kind == 3) {
            const QString t = queryNodeType();
            kind = t == u"QVZ" || t == u"DXS" ? 3 : 0;
        }
        if (kind >= 0 && kind <= 3) {
            StateFilterKind = kind;
            setValue(f.optStateFilter[kind], true);
        }
    } else if (previous == 2 && current == 1) {
        setValue(f.optfilter[LastCtyTypeTold], true);
        Populate();
    }
    // Whatever page was left, the state page starts again from "All".
    if (QRadioButton *all = f.optFilterBandState[0])
        all->setChecked(true);
    ShowStateChecks();
}

bool NodeFilters::DOS(const QString &line) { return reports_->DOS(line); }

void NodeFilters::ShowFilterTypes(const QString &nodeType)
{
    Form1 &f = program_.form1();
    // Country types 0..6 and state kinds 0..3 per node program.
    const bool qvz = nodeType == u"QVZ", dxs = nodeType == u"DXS";
    for (int t = 0; t < FilterTypes; ++t)
        if (QRadioButton *o = f.optfilter[t])
            o->setVisible(qvz ? t <= 3 : dxs ? (t == 0 || t == 1 || t == 3) : true);
    for (int k = 0; k < StateKinds; ++k)
        if (QRadioButton *o = f.optStateFilter[k])
            o->setVisible(qvz ? true : dxs ? k != 2 : k != 3);
}

// ---- band/mode filter, keyword filter and filter errors
void NodeFilters::FreqDxbmColours() { bandMode_->FreqDxbmColours(); }

void NodeFilters::profileApplied(const QString &nodeType)
{
    // The profiles themselves set the band/mode names and ranges.
    ShowFilterTypes(nodeType);
    // Only Corvane nodes keep a keyword filter; the second panel stays as
    // it was for the programs that do not say. Either shows only where it
    // fits the page.
    bandRows_->KeywordPanel1Wanted = nodeType == u"QVZ";
    if (nodeType == u"QVZ")
        bandRows_->KeywordPanel2Wanted = true;
    else if (nodeType == u"ARC" || nodeType == u"DXS" || nodeType == u"TPZ")
        bandRows_->KeywordPanel2Wanted = false;
    bandRows_->ShowFramesThatFit();
}
// ---- end band/mode filter, keyword filter and filter errors
