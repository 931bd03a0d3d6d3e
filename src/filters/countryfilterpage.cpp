/*
 * Runs the country filter page between the boxes, CtyFilterTable and the node. CtyFilterBand,
 * CtyFilterType and CtyContinent select the part of the table on show, so each selection handler
 * sets its own index before it calls Populate. Ticks go back to the table through chkCty_Click.
 * "Tell Cluster" builds the prefix list from the table, sends what planTell returns and then asks
 * for the node's list; CompareCty ticks one named prefix in the current band and type, or logs it
 * as unknown and requests a resend.
 */
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "core/scheduler.h"
#include "filters/nodefilters.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodesettings.h"
#include "platform/vbtimer.h"
#include "spots/referencedata.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The country filter page: the per-band, per-type tables behind the boxes,
// the local edits and what telling and asking the node sends.

namespace {

const QString kChangeHint = QStringLiteral("To enable changes you MUST \"Tell Cluster\"");
const QString kChangeCaption =
    QStringLiteral("To enable changes you MUST \"Tell Cluster.  To cancel, press \"Ask Cluster\"");

// isHidden tells whether the box itself was hidden. isVisible would also be false for a shown box
// on a page that is not in view, and its tick would then be ignored.
bool shownBox(const QCheckBox *box) { return box && !box->isHidden(); }

}

// Options and boxes get two handlers. Qt does not emit clicked for setChecked, so the MouseUp
// handlers, which mark the page as changed or restore its caption, stay quiet while code sets the
// controls.
void NodeFilters::wireCountryPage()
{
    Form1 &f = program_.form1();
    for (int i : f.optCty.indexes()) {
        Events::onOptionClick(f.optCty[i], [this, i] { optCty_Click(i); });
        QObject::connect(f.optCty[i], &QAbstractButton::clicked, f.optCty[i], [this, i] { optCty_MouseUp(i); });
    }
    for (int i : f.optfilter.indexes()) {
        Events::onOptionClick(f.optfilter[i], [this, i] { optfilter_Click(i); });
        QObject::connect(f.optfilter[i], &QAbstractButton::clicked, f.optfilter[i],
                         [this, i] { optfilter_MouseUp(i); });
    }
    for (int i : f.optContinent.indexes())
        Events::onOptionClick(f.optContinent[i], [this, i] { optContinent_Click(i); });
    if (QRadioButton *all = f.optFilterBand[0])
        Events::onOptionClick(all, [this] { optFilterBand_Click(0); });
    for (int i : f.cmdCty.indexes())
        Events::onButtonClick(f.cmdCty[i], [this, i] { cmdCty_Click(i); });
    if (QCheckBox *box = f.chkCty[0]) {
        Events::onCheckClick(box, [this] { chkCty_Click(0); });
        QObject::connect(box, &QAbstractButton::clicked, box, [this] { chkCty_MouseUp(0); });
    }
}

void NodeFilters::Populate()
{
    Form1 &f = program_.form1();
    const CountryTable &ct = program_.referenceData().countries();
    QCheckBox *design = f.chkCty[0];
    if (!design)
        return;
    // 1. Boxes up to the longest continent list (at most the table's boxes).
    const int wanted = std::min(ct.ContinentEntityMax(), CountryFilter::Boxes - 1);
    // CtyBoxesLoaded is the highest index loaded, not a count, which is why the loops over the
    // boxes run up to and including it. Boxes are added once and reused, and the cap of 79 keeps
    // each index inside the table.
    while (CtyBoxesLoaded < wanted) {
        const int n = ++CtyBoxesLoaded;
        auto *box = f.chkCty.load(n, new QCheckBox(design->parentWidget()));
        box->resize(design->size());
        box->hide();
        Events::onCheckClick(box, [this, n] { chkCty_Click(n); });
        QObject::connect(box, &QAbstractButton::clicked, box, [this, n] { chkCty_MouseUp(n); });
    }
    // 2. All hidden and without caption, so that ticking them below writes
    // nothing back into the table.
    for (int i = 0; i <= CtyBoxesLoaded; ++i)
        if (QCheckBox *box = f.chkCty[i]) {
            box->hide();
            box->setText(QString());
        }
    // 3. The continent's entities.
    int n = 0;
    for (int i = 0; i <= CtyBoxesLoaded; ++i) {
        const QString &prefix = ct.ContinentPrefixes(CtyContinent, i);
        QCheckBox *box = f.chkCty[i];
        // The first empty prefix ends the continent, so n is the number of boxes filled and these
        // are boxes 0 to n - 1, which the layout loop relies on.
        if (prefix.isEmpty() || !box)
            break;
        box->setText(prefix);
        box->setChecked(CtyFilterTable.ticked(CtyFilterBand, CtyFilterType, CtyContinent, i));
        box->setToolTip(ct.ContinentEntityNames(CtyContinent, i));
        ++n;
    }
    // 4, 5. Columns of up to ten.
    const CountryFilter::BoxLayout layout = CountryFilter::layoutBoxes(n);
    for (int i = 0; i < n; ++i) {
        QCheckBox *box = f.chkCty[i];
        const auto &at = layout.places[size_t(i)];
        box->move(Twips::toPixelsX(box, at.left), Twips::toPixelsY(box, at.top));
        box->setProperty("Left", at.left);
        box->setProperty("Top", at.top);
        box->show();
    }
    // 6. Counts per continent.
    for (int c = 0; c < CountryFilter::Continents; ++c) {
        int count = 0;
        for (int i = 0; i <= CtyBoxesLoaded; ++i)
            if (CtyFilterTable.ticked(CtyFilterBand, CtyFilterType, c, i))
                ++count;
        if (QLabel *l = f.Label5[c])
            l->setText(count ? QString::number(count) : QString());
    }
    // 7.
    ColourCtyChecks();
}

// Recounts the shown continent from its boxes instead of the table. Label and continent button are
// first reset and then set again at each ticked box, so with nothing ticked they stay empty and
// grey, and with three ticked the label ends at "3".
void NodeFilters::ColourCtyChecks()
{
    Form1 &f = program_.form1();
    QLabel *count = f.Label5[CtyContinent];
    if (count)
        count->clear();
    paint(f.optContinent[CtyContinent], ButtonFace);
    int ticked = 0;
    for (int i = 0; i <= CtyBoxesLoaded; ++i) {
        QCheckBox *box = f.chkCty[i];
        if (!shownBox(box))
            continue;
        if (box->isChecked()) {
            ++ticked;
            paint(box, CtyFilterColour);
            if (count)
                count->setText(QString::number(ticked));
            paint(f.optContinent[CtyContinent], CtyFilterColour);
        } else {
            paint(box, ButtonFace);
        }
    }
    paint(f.optfilter[CtyFilterType], CtyFilterColour);
}

// Judges each continent by its Label5 text, so the counts must be up to date before this is
// called; Populate writes them.
void NodeFilters::ColourContinents()
{
    Form1 &f = program_.form1();
    for (int i = 0; i < CountryFilter::Continents; ++i) {
        QLabel *l = f.Label5[i];
        paint(f.optContinent[i], l && !l->text().isEmpty() ? CtyFilterColour : ButtonFace);
    }
}

// The index is not used: the state of all shown boxes is stored again. Hidden boxes are passed
// over, since they do not stand for an entity of the current continent, and a greyed box counts as
// unticked.
void NodeFilters::chkCty_Click(int)
{
    Form1 &f = program_.form1();
    for (int i = 0; i <= CtyBoxesLoaded; ++i) {
        QCheckBox *box = f.chkCty[i];
        if (shownBox(box))
            CtyFilterTable.set(CtyFilterBand, CtyFilterType, CtyContinent, i,
                               box->checkState() == Qt::Checked ? 1 : 0);
    }
}

void NodeFilters::chkCty_MouseUp(int)
{
    MarkContinentChanged();
    ColourCtyChecks();
}

void NodeFilters::MarkContinentChanged()
{
    setFrameCaption(program_.form1().fraContinent, kChangeHint, Red, 12);
    // The caption is kept per type as well, so that optfilter_Click brings the reminder back when
    // the user leaves this type and returns.
    if (CtyFilterType >= 0 && CtyFilterType < FilterTypes)
        CtyFilterCaption[size_t(CtyFilterType)] = kChangeCaption;
}

// Gives a reference that can be read or assigned. An index outside the table gets the spare flag,
// reset to false on each such call, so a write there is lost and a read means reject.
static bool &passFlag(std::array<std::array<bool, NodeFilters::FilterTypes>, NodeFilters::Bands> &t, int band,
                      int type)
{
    static bool spare = false;
    if (band < 0 || band >= NodeFilters::Bands || type < 0 || type >= NodeFilters::FilterTypes) {
        spare = false;
        return spare;
    }
    return t[size_t(band)][size_t(type)];
}

// Option 0 is pass, option 1 reject. The colour has to be set before the two paint calls, which
// both use it.
void NodeFilters::optCty_Click(int Index)
{
    passFlag(CtyFilterPass, CtyFilterBand, CtyFilterType) = Index == 0;
    CtyFilterColour = colourSetting(Index == 0);
    ColourCtyChecks();
    ColourContinents();
}

void NodeFilters::optCty_MouseUp(int) { MarkContinentChanged(); }

void NodeFilters::optfilter_Click(int Index)
{
    Form1 &f = program_.form1();
    if (Index < 0 || Index >= FilterTypes)
        return;
    // 1.
    CtyFilterType = Index;
    if (f.fraContinent)
        f.fraContinent->setTitle(CtyFilterCaption[size_t(Index)]);
    // The needs types, 4 to 6, leave StateFilterKind at the last type that was not one of them.
    if (Index <= 3)
        StateFilterKind = Index;
    // 2. Corvane keeps announcement and weather origins for all bands only.
    if (queryNodeType() == u"QVZ") {
        if (Index == 1 || Index == 2) {
            setValue(f.optFilterBand[0], true);
            setValue(f.optFilterBandState[0], true);
            if (f.fraFilterBands)
                f.fraFilterBands->hide();
        } else if (f.fraFilterBands) {
            f.fraFilterBands->show();
        }
    }
    // 3.
    for (int i = 0; i < FilterTypes; ++i)
        paint(f.optfilter[i], ButtonFace);
    // 4.
    const bool pass = passFlag(CtyFilterPass, CtyFilterBand, Index);
    setValue(f.optCty[pass ? 0 : 1], true);
    CtyFilterColour = colourSetting(pass);
    // 5. The needs lists have no mode.
    if (f.fraPR)
        f.fraPR->setHidden(Index >= 4);
    if (f.fraCtyType) {
        MainShell::setForeColour(f.fraCtyType, 0);
        f.fraCtyType->setProperty("ForeColor", 0);
    }
    // 6.
    Populate();
    ColourCtyChecks();
    ColourContinents();
    // 7.
    for (int b = 0; b <= filterBandsLoaded_; ++b)
        if (QLabel *mark = f.lblFilterCty[b])
            mark->setVisible(b < Bands && CtyFilterDefined[size_t(b)][size_t(Index)]);
}

void NodeFilters::optfilter_MouseUp(int Index)
{
    if (Index >= 0 && Index < FilterTypes)
        setFrameCaption(program_.form1().fraContinent, CtyFilterCaption[size_t(Index)], 0, 8);
}

void NodeFilters::optFilterBand_Click(int Index)
{
    Form1 &f = program_.form1();
    // 1. Announcement and weather origins have no bands on Corvane: "All"
    // is chosen first (a band report of another type still goes on).
    if (Index != 0 && queryNodeType() == u"QVZ"
        && ((f.optfilter[1] && f.optfilter[1]->isChecked()) || (f.optfilter[2] && f.optfilter[2]->isChecked())))
        setValue(f.optFilterBand[0], true);
    // 2.
    if (QRadioButton *o = f.optFilterBand[Index])
        CtyFilterBandName = o->text();
    CtyFilterBand = Index;
    // 3.
    Populate();
    // 4.
    const bool pass = passFlag(CtyFilterPass, CtyFilterBand, CtyFilterType);
    setValue(f.optCty[pass ? 0 : 1], true);
    CtyFilterColour = colourSetting(pass);
    // 5.
    ColourCtyChecks();
    ColourContinents();
}

void NodeFilters::optContinent_Click(int Index)
{
    if (Index < 0 || Index >= CountryFilter::Continents)
        return;
    // Only the view moves here: the ticks of the continent being left are already in the table,
    // stored by chkCty_Click.
    CtyContinent = Index;
    Populate();
}

void NodeFilters::ClearChecksCty()
{
    Form1 &f = program_.form1();
    for (int i = 0; i <= CtyBoxesLoaded; ++i)
        if (QCheckBox *box = f.chkCty[i]) {
            box->setChecked(false);
            paint(box, ButtonFace);
        }
    // Comes after the boxes are unticked, as unticking a shown box stores 0 through chkCty_Click.
    // It covers all six continents, not just the one on show, and has to be done before the layout
    // below reads the table again.
    CtyFilterTable.fillList(CtyFilterBand, CtyFilterType, -1);
    // Choosing the type lays the page out again, also when it is chosen already.
    QRadioButton *type = f.optfilter[CtyFilterType];
    if (type && type->isChecked())
        optfilter_Click(CtyFilterType);
    else
        setValue(type, true);
}

void NodeFilters::cmdCty_Click(int Index)
{
    if (Index < 0 || Index > 4)
        return;
    NodeLink &nl = program_.nodeLink();
    Form1 &f = program_.form1();
    // Fixes the slot before anything is sent, so that the commands go to the node whose window is
    // in view.
    nl.QuerySlot = nl.ShownSlot;
    const bool dxs = queryNodeType() == u"DXS";
    // Ask and tell end alike: the report refills the page; DX Spider's
    // listing comes in reject mode.
    auto awaitReport = [&] {
        if (f.fraContinent)
            f.fraContinent->setTitle(QString());
        // Must come before the pass flag is reset: choosing "All" moves CtyFilterBand to 0, and
        // for DXS it is that band's flag which has to become false.
        if (Index == 0)
            setValue(f.optFilterBand[0], true);
        if (dxs) {
            CtyFilterCaption[size_t(CtyFilterType)].clear();
            if (Index == 0)
                setValue(f.optCty[1], true);
            passFlag(CtyFilterPass, CtyFilterBand, CtyFilterType) = false;
        }
    };
    switch (Index) {
    case 0: // "Ask Cluster"
        if (!shownSlotConnected())
            return;
        ClearChecksCty();
        AskCtyFilter();
        awaitReport();
        break;
    case 1: // "Tell Cluster"
        if (!shownSlotConnected())
            return;
        // The order matters: TellCty builds its list from the table, and on a QVZ node
        // AskCtyFilter empties that list to make room for the report.
        TellCty();
        AskCtyFilter();
        awaitReport();
        break;
    case 2: // "Set"
    case 3: // "Clear"
        for (int i = 0; i <= CtyBoxesLoaded; ++i) {
            QCheckBox *box = f.chkCty[i];
            if (!shownBox(box))
                continue;
            // Works on the boxes on show, so other continents keep their ticks. For "Clear" the
            // table follows through chkCty_Click when a box loses its tick.
            box->setChecked(Index == 2);
            if (Index == 2)
                CtyFilterTable.set(CtyFilterBand, CtyFilterType, CtyContinent, i, 1);
        }
        ColourCtyChecks();
        MarkContinentChanged();
        break;
    case 4: // "Set Band to Default"
        if (queryNodeType() != u"QVZ")
            return;
        passFlag(CtyFilterPass, CtyFilterBand, CtyFilterType) = false;
        for (int i = 0; i < CountryFilter::Boxes; ++i)
            CtyFilterTable.set(CtyFilterBand, CtyFilterType, CtyContinent, i, 0);
        if (CtyFilterType == 0 || CtyFilterType == 3) {
            const QString word = CtyFilterType == 0 ? QStringLiteral(" DOC/OFF") : QStringLiteral(" DXCTY/OFF");
            // With type 0 on band "20" this sends "SET/FILTER/20 DOC/OFF". AskCtyFilter then
            // empties the whole list of this band and type and asks the node for its current one.
            nl.SendAsIs(QStringLiteral("SET/FILTER/") + CtyFilterBandName + word, nl.QuerySlot);
            AskCtyFilter();
        }
        break;
    }
}

void NodeFilters::TellCty()
{
    Form1 &f = program_.form1();
    NodeLink &nl = program_.nodeLink();
    // 1.
    if (f.fraCtyType) {
        MainShell::setForeColour(f.fraCtyType, Red);
        f.fraCtyType->setProperty("ForeColor", Red);
    }
    // 2.
    const QString nodeType = queryNodeType();
    const int type = CtyFilterType;
    if (nodeType != u"DXS" && type >= 0 && type <= 2)
        LastCtyTypeTold = type;
    KorVePass();
    // 3.
    const CountryTable &ct = program_.referenceData().countries();
    // ContinentEntityCount serves as the last valid row, hence the <=. The empty string returned
    // beyond it makes prefixList go on to the next continent.
    const QString list = CountryFilter::prefixList(CtyFilterTable, CtyFilterBand, type, [&ct](int c, int i) {
        return i <= ct.ContinentEntityCount(c) ? ct.ContinentPrefixes(c, i) : QString();
    });
    const CountryFilter::Tell plan = CountryFilter::planTell(
        nodeType, type, CtyFilterBandName, passFlag(CtyFilterPass, CtyFilterBand, type), list);
    // 4 to 6.
    for (const auto &c : plan.commands) {
        if (c.route == CountryFilter::Tell::Route::AsIs)
            nl.SendAsIs(c.text, nl.QuerySlot);
        else
            nl.SendSpecific(c.text);
    }
    // Types 5 and 6 use entry 4 and a negative type entry 0. ByPass is planned only for types 0 to
    // 2, where the entry is the type itself.
    const size_t t = size_t(std::clamp(type, 0, 4));
    if (plan.clear == CountryFilter::Tell::Clear::All) {
        ClearChecksW();
        ClearChecksVE();
    } else if (plan.clear == CountryFilter::Tell::Clear::ByPass) {
        if (!KPass[t])
            ClearChecksW();
        if (!VePass[t])
            ClearChecksVE();
    }
    if (plan.tellState)
        TellState();
}

// Only a QVZ node has its band marks hidden and its list emptied here, before the question is
// sent, so that the report fills an empty list. For other node types the ticks stay as they are.
void NodeFilters::AskCtyFilter()
{
    Form1 &f = program_.form1();
    const QString nodeType = queryNodeType();
    if (nodeType == u"DXS") {
        program_.nodeSettings().setBox(1, true);
    } else if (nodeType == u"QVZ") {
        for (int b = 0; b <= filterBandsLoaded_; ++b)
            if (QLabel *mark = f.lblFilterCty[b])
                mark->hide();
        ClearChecksCty();
    }
    const QString word = CountryFilter::askWord(nodeType, CtyFilterType);
    // A type the node program cannot filter is not asked for.
    if (!word.isEmpty())
        program_.nodeLink().SendAskNode(QStringLiteral("sh/filter ") + word);
}

void NodeFilters::ResetCtyFilter()
{
    // Wipes all bands and types at once, unlike ClearChecksCty, and does not repaint the page.
    if (queryNodeType() == u"QVZ")
        CtyFilterTable.fill(-1);
}

void NodeFilters::CompareCty(const QString &prefix)
{
    if (prefix.isEmpty())
        return;
    const CountryTable &ct = program_.referenceData().countries();
    for (int c = 0; c < CountryFilter::Continents; ++c) {
        // Looks as far as the longer of the continent's own list and the loaded boxes, but never
        // past index 79, the last one the table can store.
        const int last = std::min(std::max(ct.ContinentEntityCount(c), CtyBoxesLoaded), CountryFilter::Boxes - 1);
        for (int i = 0; i <= last; ++i) {
            const QString &p = ct.ContinentPrefixes(c, i);
            // Case is ignored, so "ve" finds "VE". The search stops at the first match, so a
            // prefix listed under two continents is ticked only in the first.
            if (!p.isEmpty() && p.compare(prefix, Qt::CaseInsensitive) == 0) {
                CtyFilterTable.set(CtyFilterBand, CtyFilterType, c, i, 1);
                return;
            }
        }
    }
    // Not in the country table: it is left out and the list told again.
    FilterCheckLog += QStringLiteral("Invalid Country \" ") + prefix.left(64)
                      + QStringLiteral(" \" - It will be removed\r\n");
    // Only the newest lines are kept: a node can report without end.
    QStringList lines = FilterCheckLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.size() > FilterCheckLogLines) {
        lines = lines.mid(lines.size() - FilterCheckLogLines);
        // The closing line break is put back so that the next message starts on a line of its own.
        FilterCheckLog = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    Core &core = program_.core();
    FrmMsg &w = program_.frmMsg();
    w.setWindowTitle(QStringLiteral("ERROR"));
    w.txtError->setPlainText(QStringLiteral("\r\n") + FilterCheckLog);
    core.MsgIsNotice = true;
    w.show();
    VbTimer &element10 = core.scheduler().TimeCounter(10);
    // Switching a VB timer off and on starts its interval anew, so several unknown prefixes in a
    // row keep putting the tick off until the last one has been logged.
    element10.setEnabled(false);
    element10.setEnabled(true);
    CtyFilterResend = true;
}
