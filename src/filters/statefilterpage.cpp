/*
 * Builds the page's area buttons and boxes, shows one list of the model in them, and tells that
 * list to the node or asks the node for it. StateFilterBand and StateFilterKind select the list,
 * and ShowStateChecks copies it into the boxes. A tick by the user stays on the page until
 * TellState reads the boxes and sends the commands; AskState then requests the node's own list.
 * For node types other than QVZ, telling also depends on the country filter, which KorVePass
 * examines first.
 */
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "filters/nodefilters.h"
#include "nodelink/nodelink.h"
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
#include <QTabWidget>
#include <QTimer>

// The state and province filter page: the boxes are an editing copy of the
// model, which changes only by the node's reports, a Corvane question or
// the Corvane profile.

namespace {

int twipsLeft(const QWidget *w)
{
    // The stored property holds the exact twips given at placing. A value converted back from
    // pixels can be rounded, and cmdArea_Click needs exact equality.
    const QVariant v = w->property("Left");
    return v.isValid() ? v.toInt() : int(Twips::fromPixelsX(w, w->x()));
}
int twipsTop(const QWidget *w)
{
    const QVariant v = w->property("Top");
    return v.isValid() ? v.toInt() : int(Twips::fromPixelsY(w, w->y()));
}

}

void NodeFilters::wireStatePage()
{
    Form1 &f = program_.form1();
    for (int i : f.optStateFilter.indexes()) {
        Events::onOptionClick(f.optStateFilter[i], [this, i] { optStateFilter_Click(i); });
        // The press is wired apart from the click because it comes from the user: setChecked emits
        // no pressed signal, so selecting a kind by code leaves the frame caption alone.
        QObject::connect(f.optStateFilter[i], &QAbstractButton::pressed, f.optStateFilter[i],
                         [this, i] { optStateFilter_MouseDown(i); });
    }
    for (int i : f.optPassReject.indexes())
        Events::onOptionClick(f.optPassReject[i], [this, i] { optPassReject_Click(i); });
    if (QRadioButton *all = f.optFilterBandState[0])
        Events::onOptionClick(all, [this] { optFilterBandState_Click(0); });
    if (QPushButton *clear = f.Command2[1])
        Events::onButtonClick(clear, [this] { Command2_Click(1); });
    for (int i : {0, 1})
        if (QPushButton *b = f.cmdTell[i])
            Events::onButtonClick(b, [this, i] { cmdTell_Click(i); });
    if (QPushButton *ask = f.cmdAsk[1])
        Events::onButtonClick(ask, [this] { cmdAsk_Click(1); });
}

void NodeFilters::SetupCallAreas()
{
    Form1 &f = program_.form1();
    QCheckBox *box0 = f.chkState[0];
    QPushButton *area0 = f.cmdArea[0];
    // Button 1 exists once the page has been built, so a second call adds nothing. Without both
    // templates there are no positions to work from.
    if (!box0 || !area0 || f.cmdArea.has(1))
        return;
    const int L0 = twipsLeft(box0), T0 = twipsTop(box0), A0 = twipsLeft(area0);
    const auto &areas = StateFilter::CallAreaTable();
    for (int i = 1; i <= int(areas.size()); ++i) {
        auto *b = f.cmdArea.load(i, new QPushButton(QString::fromLatin1(areas[size_t(i - 1)].name),
                                                    area0->parentWidget()));
        const int left = StateFilter::areaLeft(i, A0);
        Twips::place(b, left, twipsTop(area0), Twips::fromPixelsX(area0, area0->width()),
                     Twips::fromPixelsY(area0, area0->height()));
        // twipsLeft reads this property back when the button is clicked, so it must be the same
        // number the placing used.
        b->setProperty("Left", left);
        b->show();
        Events::onButtonClick(b, [this, i] { cmdArea_Click(i); });
    }
    const std::vector<StateFilter::Place> places = StateFilter::boxPlaces(L0, T0);
    for (int k = 1; k <= StateFilter::LastBox; ++k) {
        auto *box = f.chkState.load(k, new QCheckBox(StateFilter::boxCode(k), box0->parentWidget()));
        const auto &at = places[size_t(k)];
        Twips::place(box, at.left, at.top, Twips::fromPixelsX(box0, box0->width()),
                     Twips::fromPixelsY(box0, box0->height()));
        box->setProperty("Left", at.left);
        box->setProperty("Top", at.top);
        box->show();
        Events::onCheckClick(box, [this, k] { chkState_Click(k); });
        // Only a press marks the page as changed. Filling the boxes from the model goes through
        // setChecked and must not ask the user to tell the cluster.
        QObject::connect(box, &QAbstractButton::pressed, box, [this, k] { chkState_MouseDown(k); });
    }
}

// Replaces whatever is ticked on the page with the model's list for the current band and kind, so
// ticks that were not yet told are lost. StateFilterBand and StateFilterKind must be set before
// the call.
void NodeFilters::ShowStateChecks()
{
    Form1 &f = program_.form1();
    for (int i = 0; i < StateKinds; ++i)
        paint(f.optStateFilter[i], ButtonFace);
    const bool pass = StateFilterTable.passes(StateFilterBand, StateFilterKind);
    setValue(f.optPassReject[pass ? 0 : 1], true);
    paint(f.optStateFilter[StateFilterKind], colourSetting(pass));
    // The band's mark is hidden first and comes back as soon as one ticked box is found, so an
    // empty list leaves it hidden.
    QLabel *mark = f.lblFilterState[StateFilterBand];
    if (mark)
        mark->hide();
    for (int i = 1; i <= StateFilter::LastBox; ++i) {
        QCheckBox *box = f.chkState[i];
        if (!box)
            continue;
        const bool ticked = StateFilterTable.at(StateFilterBand, StateFilterKind, i) == -1;
        box->setChecked(ticked);
        if (ticked && mark)
            mark->show();
    }
}

void NodeFilters::chkState_Click(int Index)
{
    // StateFilterColour is the pass or reject colour last set by optPassReject_Click; an unticked
    // box returns to the plain button colour.
    if (QCheckBox *box = program_.form1().chkState[Index])
        paint(box, box->isChecked() ? StateFilterColour : ButtonFace);
}

void NodeFilters::chkState_MouseDown(int) { MarkStatesChanged(); }

void NodeFilters::MarkStatesChanged()
{
    setFrameCaption(program_.form1().fraStatesProvinces, QStringLiteral("To enable changes you MUST \"Tell Cluster\""),
                    Red, 12);
}

void NodeFilters::optStateFilter_MouseDown(int Index)
{
    // Puts the kind's own caption back in place of the notice that MarkStatesChanged left, since
    // choosing a kind reloads the boxes and drops the pending edits.
    if (Index >= 0 && Index < StateKinds)
        setFrameCaption(program_.form1().fraStatesProvinces, StateFilterCaption[size_t(Index)], 0, 8);
}

void NodeFilters::optStateFilter_Click(int Index)
{
    Form1 &f = program_.form1();
    if (Index < 0 || Index >= StateKinds)
        return;
    StateFilterKind = Index;
    for (int b : f.lblFilterState.indexes())
        f.lblFilterState[b]->hide();
    // Kinds 1 and 2 have no bands, so both the band choice and the button that resets a single
    // band go away.
    if (Index == 1 || Index == 2) {
        if (f.fraFilterBandsState)
            f.fraFilterBandsState->hide();
        if (f.cmdTell[0])
            f.cmdTell[0]->hide();
    } else if (queryNodeType() == u"QVZ") {
        if (f.fraFilterBandsState)
            f.fraFilterBandsState->show();
        // The button resets one band, so it stays hidden while "All" is selected.
        if (f.cmdTell[0])
            f.cmdTell[0]->setVisible(!(f.optFilterBandState[0] && f.optFilterBandState[0]->isChecked()));
    }
    ShowStateChecks();
    // This must follow ShowStateChecks, which sets the current band's mark from the boxes; here
    // StateFilterDefined decides the mark of each loaded band for the chosen kind.
    for (int b = 0; b <= filterBandsLoaded_ && b < StateFilter::Bands; ++b)
        if (QLabel *mark = f.lblFilterState[b])
            mark->setVisible(StateFilterDefined[size_t(b)][size_t(Index)]);
}

void NodeFilters::optFilterBandState_Click(int Index)
{
    Form1 &f = program_.form1();
    QPushButton *toDefault = f.cmdTell[0];
    if (queryNodeType() == u"QVZ") {
        if (toDefault)
            toDefault->show();
        const bool noBands = (f.optStateFilter[1] && f.optStateFilter[1]->isChecked())
                             || (f.optStateFilter[2] && f.optStateFilter[2]->isChecked());
        // Announcement and weather origins have no bands: "All" first.
        if (noBands && Index != 0) {
            setValue(f.optFilterBandState[0], true);
            if (toDefault)
                toDefault->hide();
        }
    }
    if (QRadioButton *o = f.optFilterBandState[Index])
        CtyFilterBandName = o->text();
    // "All" is no single band, so there is nothing for the button to reset, whatever the node
    // type.
    if (Index == 0 && toDefault)
        toDefault->hide();
    // The clamp keeps the band inside the table; an index outside it would read as 0 everywhere
    // and ignore writes.
    StateFilterBand = std::clamp(Index, 0, StateFilter::Bands - 1);
    ShowStateChecks();
}

// Recolours the ticked boxes and the chosen kind. The mode in the model stays as it was: TellState
// takes pass or reject from the radio button itself.
void NodeFilters::optPassReject_Click(int Index)
{
    Form1 &f = program_.form1();
    StateFilterColour = colourSetting(Index == 0);
    for (int i = 1; i <= StateFilter::LastBox; ++i)
        if (QCheckBox *box = f.chkState[i]; box && box->isChecked())
            paint(box, StateFilterColour);
    for (int k = 0; k < StateKinds; ++k)
        paint(f.optStateFilter[k], k == StateFilterKind ? StateFilterColour : ButtonFace);
}

void NodeFilters::cmdArea_Click(int Index)
{
    Form1 &f = program_.form1();
    QPushButton *area = f.cmdArea[Index];
    if (!area)
        return;
    const bool ve = area->text() == u"VE";
    for (int i = 1; i <= StateFilter::LastBox; ++i) {
        QCheckBox *box = f.chkState[i];
        if (!box)
            continue;
        // Provinces are picked by number because they stand in two columns, and comparing lefts
        // would find at most one of them. A US area matches the boxes standing in its button's
        // column. Boxes are only ticked here, so several areas can be added one after another.
        if (ve ? i >= StateFilter::FirstProvinceBox : twipsLeft(box) == twipsLeft(area))
            box->setChecked(true);
    }
    MarkStatesChanged();
}

// Empties the page only. The model and the node keep their list until the user tells the cluster.
void NodeFilters::Command2_Click(int)
{
    MarkStatesChanged();
    ClearChecks();
}

// Ticks the box with this code and records it in the model under the current band and kind, so
// those two must already name the list the code belongs to. A code that no box carries changes
// nothing.
void NodeFilters::SetChk(const QString &code)
{
    Form1 &f = program_.form1();
    for (int i = 1; i <= StateFilter::LastBox; ++i) {
        QCheckBox *box = f.chkState[i];
        if (box && box->text() == code) {
            box->setChecked(true);
            StateFilterTable.set(StateFilterBand, StateFilterKind, i, -1);
            return;
        }
    }
}

// Unticks boxes from..to, both ends included, and paints them plain directly instead of relying on
// the click handler. The model is not touched.
static void untick(Program &program, int from, int to)
{
    Form1 &f = program.form1();
    for (int i = from; i <= to; ++i)
        if (QCheckBox *box = f.chkState[i]) {
            box->setChecked(false);
            NodeFilters::paint(box, NodeFilters::ButtonFace);
        }
}

void NodeFilters::ClearChecksW() { untick(program_, 1, StateFilter::FirstProvinceBox - 1); }
void NodeFilters::ClearChecksVE() { untick(program_, StateFilter::FirstProvinceBox, StateFilter::LastBox); }
void NodeFilters::ClearChecks()
{
    ClearChecksW();
    ClearChecksVE();
}

void NodeFilters::ResetStateFilter()
{
    // Filling with 1 sets each list to reject with no box ticked. Other node types keep their
    // model.
    if (queryNodeType() == u"QVZ")
        StateFilterTable.fill(1);
}

// Works out, per kind, whether states (KPass) and provinces (VePass) may be told. QVZ allows both
// without looking further. For other nodes the country list of the same number must be on pass and
// have K or VE ticked: with only K ticked and passing in list 3, KPass[3] is true and VePass[3]
// stays false.
void NodeFilters::KorVePass()
{
    const bool qvz = queryNodeType() == u"QVZ";
    const CountryTable &ct = program_.referenceData().countries();
    const int band = std::clamp(StateFilterBand, 0, Bands - 1);
    for (int t = 0; t <= 3; ++t) {
        KPass[size_t(t)] = qvz;
        VePass[size_t(t)] = qvz;
        if (qvz)
            continue;
        const bool pass = CtyFilterPass[size_t(band)][size_t(t)];
        for (int box = 0; box <= CtyBoxesLoaded; ++box) {
            if (!CtyFilterTable.ticked(band, t, 0, box))
                continue;
            const QString &p = ct.ContinentPrefixes(0, box);
            if (p == u"K" && pass)
                KPass[size_t(t)] = true;
            if (p == u"VE" && pass)
                VePass[size_t(t)] = true;
        }
    }
}

void NodeFilters::showStateRefusal(bool provinces)
{
    // Reached from a node's filter report: the notice waits until that line
    // has been handled, so its modal loop never runs inside the dispatcher.
    if (program_.nodeLink().handlingLine()) {
        // While one notice waits, further refusals are dropped, so states and provinces refused
        // during the same line give one notice, worded for the first.
        if (stateRefusalQueued_)
            return;
        stateRefusalQueued_ = true;
        QTimer::singleShot(0, &program_, [this, provinces] {
            // The flag is cleared before the notice opens, because its modal loop may handle new
            // lines that need to queue a notice of their own.
            stateRefusalQueued_ = false;
            showStateRefusal(provinces);
        });
        return;
    }
    const QString what = provinces ? QStringLiteral("PROVINCE") : QStringLiteral("STATE");
    const QString country = provinces ? QStringLiteral("VE") : QStringLiteral("K");
    const QString items = provinces ? QStringLiteral("provinces") : QStringLiteral("states");
    const QString br = QStringLiteral("\r\n\r\n\r\n");
    const QString text = br + QString(14, u' ') + QStringLiteral("Cannot set the ") + what + QStringLiteral(" filter.")
                         + br + QString(5, u' ') + QStringLiteral("You must first set the country of \"") + country
                         + QStringLiteral("\" to pass.") + br + QString(18, u' ')
                         + QStringLiteral("Then \"Tell Cluster\"") + br + QString(7, u' ')
                         + QStringLiteral("Then you will be allowed to set ") + items + QLatin1Char('.');
    FrmMsg &w = program_.frmMsg();
    program_.core().MsgIsNotice = true;
    w.setWindowTitle(QStringLiteral("ERROR"));
    w.txtError->setPlainText(text);
    program_.runModal(w);
}

// Sends the list on the page to the node. The order matters: permissions first, then the boxes,
// then any refusals, and the commands last. A refused half is removed while the other half still
// goes out.
void NodeFilters::TellState()
{
    Form1 &f = program_.form1();
    NodeLink &nl = program_.nodeLink();
    // 1.
    const QString bandName = CtyFilterBandName;
    const int kind = StateFilterKind;
    // Refreshes KPass and VePass, which would otherwise reflect the country filter as it stood at
    // an earlier call.
    KorVePass();
    // 2, 4. Both lists are read from the boxes before any notice: the
    // notice's switch to the Country tab reloads the boxes from the model,
    // which would put the node's old provinces in place of the user's.
    auto ticked = [&f](int from, int to) {
        QString list;
        for (int i = from; i <= to; ++i)
            if (QCheckBox *box = f.chkState[i]; box && box->isChecked())
                list += box->text() + QLatin1Char(',');
        return list;
    };
    QString us = ticked(1, StateFilter::FirstProvinceBox - 1);
    QString ve = ticked(StateFilter::FirstProvinceBox, StateFilter::LastBox);
    const bool pass = f.optPassReject[0] && f.optPassReject[0]->isChecked();
    const size_t k = size_t(std::clamp(kind, 0, 3));
    // 3.
    if (!us.isEmpty() && !KPass[k]) {
        // The refused boxes are unticked before the tab changes, and the list is emptied only
        // after the notice, so the commands below never contain a refused code.
        ClearChecksW();
        f.SSTab1->setCurrentIndex(1);
        showStateRefusal(false);
        us.clear();
    }
    // 4.
    if (!ve.isEmpty() && !VePass[k]) {
        ClearChecksVE();
        f.SSTab1->setCurrentIndex(1);
        showStateRefusal(true);
        ve.clear();
    }
    // 5.
    CtyFilterBandName = bandName;
    StateFilterKind = kind;
    QString list = us + ve;
    // Each code brought its own comma: "CT,MA," and "ON," join to "CT,MA,ON,", and the last comma
    // goes. Chopping an empty list is harmless.
    list.chop(1);
    // 6 to 9.
    const QStringList commands = StateFilter::tellCommands(queryNodeType(), kind, bandName, pass, list);
    bool sent = false;
    // The result of the last command decides whether the caption is cleared. With no commands, as
    // for DXS and kind 2, it stays false.
    for (const QString &c : commands)
        sent = nl.SendAsIs(c, nl.QuerySlot);
    if (sent && f.fraStatesProvinces)
        f.fraStatesProvinces->setTitle(QString());
}

// Requests the current kind's list. The answer arrives later as a node report, so nothing is shown
// on return.
void NodeFilters::AskState()
{
    Form1 &f = program_.form1();
    const QString nodeType = queryNodeType();
    // The checked button wins over StateFilterKind, which serves only when no button is checked.
    int kind = StateFilterKind;
    for (int i = 0; i < StateKinds; ++i)
        if (f.optStateFilter[i] && f.optStateFilter[i]->isChecked())
            kind = i;
    // 1. Bands missing from the node's report show empty.
    if (nodeType == u"QVZ")
        StateFilterTable.fillKind(kind, 1);
    // 2.
    for (int b : f.lblFilterState.indexes())
        f.lblFilterState[b]->hide();
    // 3, 4.
    const QString word = StateFilter::askWord(nodeType, kind);
    // An empty word means the node type has no such question, and nothing is sent.
    if (!word.isEmpty())
        program_.nodeLink().SendAskNode(QStringLiteral("sh/filter ") + word);
}

void NodeFilters::cmdTell_Click(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    NodeLink &nl = program_.nodeLink();
    Form1 &f = program_.form1();
    // Commands go to QuerySlot, so it is pointed at the slot on screen before anything is checked
    // or sent.
    nl.QuerySlot = nl.ShownSlot;
    if (!shownSlotConnected())
        return;
    const QString nodeType = queryNodeType();
    // Button 0 switches off the filter of the selected band only. Kinds 1 and 2 have no bands and
    // go on to TellState like button 1.
    if (Index == 0 && nodeType == u"QVZ" && (StateFilterKind == 0 || StateFilterKind == 3)) {
        nl.SendAskNode(QStringLiteral("SET/FILTER/") + CtyFilterBandName
                       + (StateFilterKind == 0 ? QStringLiteral(" DOS/OFF") : QStringLiteral(" DXSTATE/OFF")));
        AskState();
        return;
    }
    if (f.fraStatesProvinces)
        f.fraStatesProvinces->setTitle(QString());
    TellState();
    // The model follows the node's reports, so asking right after telling brings the page in line
    // with what the node accepted.
    if (nodeType == u"QVZ" || nodeType == u"DXS")
        AskState();
}

void NodeFilters::cmdAsk_Click(int Index)
{
    Form1 &f = program_.form1();
    // The labels are reset before the connection check, so they show N/A even when no question
    // goes out.
    for (int label : {14, 19})
        if (QLabel *l = f.lblTech[label])
            l->setText(QStringLiteral("N/A"));
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    if (Index != 1 || !shownSlotConnected())
        return;
    AskState();
    // The old ticks are removed so that the page does not pass them off as the node's answer while
    // the report is awaited.
    ClearChecksW();
    ClearChecksVE();
    if (f.fraStatesProvinces)
        f.fraStatesProvinces->setTitle(QString());
    // Without this, pressing the kind's button would bring back the caption of the previous
    // answer.
    StateFilterCaption[size_t(std::clamp(StateFilterKind, 0, 3))].clear();
}
