#include "display/display.h"
#include "platform/controlcolours.h"
#include "core/busyflag.h"
#include "display/dxpaneclicks.h"
#include "display/dxtablayout.h"
#include "display/sortedviews.h"
#include "program/core.h"
#include "program/program.h"
#include "alarms/alarms.h"
#include "localclients/localclients.h"
#include "messages/announcements.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/mousepointer.h"
#include "ui/twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace {
constexpr int kDxTab = 5;
constexpr int kBandRowPitch = 240; // twips between the band buttons

bool isSkimmerSpotter(QStringView spotter)
{
    return spotter.indexOf(u"-#") >= 3;
}

// Seconds with three decimals, as the time boxes show them.
QString elapsedText(const QElapsedTimer &t)
{
    return QString::number(double(t.nsecsElapsed()) / 1e9, 'f', 3);
}
}

SpotDisplay::SpotDisplay(Program &program)
    : options(program.core().settings), layout(program.spots().layout), program_(program)
{
    Form1 &f = program_.form1();
    pane_ = std::make_unique<DxPane>(f.RtbDx);
    mirrorResets_ = f.RtbDx->resets();
    buttonOfEntry_.fill(-1);
    QObject::connect(f.txtrtb2, &QLineEdit::textChanged, &countersTimer_,
                     [this](const QString &text) { mostLinesShown_ = text.toInt(); });
    countersTimer_.setSingleShot(true);
    countersTimer_.setInterval(0);
    QObject::connect(&countersTimer_, &QTimer::timeout, [this] {
        if (!pane_->pane()->flushScheduled())
            refreshCounters();
    });
    QObject::connect(f.RtbDx, &RichTextPane::linesWritten, &countersTimer_, [this] {
        if (countersPending_)
            refreshCounters();
    });
    layout.FreqFieldWidth = 0; // raised by the band row, taken by the layout
    Events::onOptionClick(f.optBand[0], [this] { optBand_Click(0); });
    for (int i = 0; i < 2; ++i)
        Events::onCheckClick(f.chkShSkm[i], [this, i] { chkShSkm_Click(i); });
    sortedViews_ = std::make_unique<SortedViews>(program_, *this);
    paneClicks_ = std::make_unique<DxPaneClicks>(program_, *this);
    tabLayout_ = std::make_unique<DxTabLayout>(program_, *this);
}

DisplaySpot SpotDisplay::currentSpot() const
{
    const Spots &road = program_.spots();
    const CurrentSpot &c = road.current;
    const NodeLink &link = program_.nodeLink();
    DisplaySpot s;
    s.SpotFreq = c.SpotFreq;
    s.Spotter = c.Spotter;
    s.SpotComment = c.SpotComment;
    s.DxLine = road.assembler.DxLine;
    s.DxLineAlt = road.assembler.DxLineAlt;
    s.SkimmerDupeMode = c.SkimmerDupeMode;
    const int slot = link.CurrentSlot;
    if (slot >= 0 && slot < int(link.Slots.size())) {
        s.ShDxListingActive = link.Slots[size_t(slot)].ShDxListingActive;
        s.ShDxListingDone = link.Slots[size_t(slot)].ShDxListingDone;
    }
    s.ShDxReplyActive = link.ShDxReplyActive;
    s.ReloadBusy = road.ReloadBusy;
    s.FedToLocalClients = c.FedToLocalClients;
    return s;
}

SpotDisplay::~SpotDisplay() = default;

bool SpotDisplay::dxTabShown() const
{
    return program_.form1().SSTab1->currentIndex() == kDxTab;
}

// ---- Column layout -------------------------------------------------------

void SpotDisplay::ArPcScreenSetup()
{
    Form1 &f = program_.form1();
    SortButtonChanges changes;
    const QString header = computeColumnLayout(columnSwitches(options), BandLayoutSaved, layout, changes);
    for (int i = 4; i <= 18; ++i)
        f.optSortBy[i]->setHidden(!changes.shown.test(i));
    if (!changes.caption10.isEmpty())
        f.optSortBy[10]->setText(changes.caption10);
    if (!changes.caption18.isEmpty())
        f.optSortBy[18]->setText(changes.caption18);
    ColumnHeader = header;
    OptDisplayPositions();
}

void SpotDisplay::OptDisplayPositions()
{
    constexpr double kLockDesignWidth = 600;
    Form1 &f = program_.form1();
    const int cw = CharacterWidth;
    QLabel *header = f.lblDX[1];
    auto place = [](QWidget *w, double left, double width) {
        Twips::place(w, left, Twips::fromPixelsY(w, w->y()), width,
                     Twips::fromPixelsY(w, w->height()));
    };
    // The header's columns count from the column buttons' row, so that a
    // button stands over its column's word.
    QWidget *row = f.optSortBy[0]->parentWidget();
    const double rowLeft = row && row->parentWidget() == header->parentWidget() ? Twips::fromPixelsX(row, row->x()) : 0;
    place(header, rowLeft + cw / 2.0, Twips::fromPixelsX(header, header->width()));
    std::array<QString, SortButtons::Count - 1> captions;
    for (int i = 0; i < SortButtons::Count - 1; ++i)
        captions[i] = f.optSortBy[i]->text();
    const auto places = columnButtonPlaces(layout, columnSwitches(options), cw, captions);
    // A button is as wide as its mark and caption need: the column's width
    // alone cut the caption ("Spotte", "Fre").
    auto fitted = [](QRadioButton *b, double width) {
        return std::max(width, Twips::fromPixelsX(b, b->sizeHint().width()));
    };
    for (int i = 0; i < SortButtons::Count - 1; ++i) {
        QRadioButton *b = f.optSortBy[i];
        b->setFont(f.RtbDx->font());
        place(b, places[i].left, fitted(b, places[i].width));
    }
    // A button widened past a narrow column (a bearing's three characters)
    // would cover the next: each shown button starts where the one before
    // it ends, left to right.
    std::vector<QRadioButton *> shown;
    for (int i = 0; i < SortButtons::Count - 1; ++i)
        if (!f.optSortBy[i]->isHidden())
            shown.push_back(f.optSortBy[i]);
    std::sort(shown.begin(), shown.end(), [](const QRadioButton *a, const QRadioButton *b) { return a->x() < b->x(); });
    for (size_t k = 1; k < shown.size(); ++k) {
        const int end = shown[k - 1]->geometry().right() + 1;
        if (shown[k]->x() < end)
            shown[k]->move(end, shown[k]->y());
    }
    QRadioButton *lock = f.optSortBy[SortButtons::Lock];
    // The lock takes the width its caption of the moment needs (" Locked "
    // is wider than its design place), growing leftwards from the pane's
    // right edge.
    const double lockWidth = fitted(lock, kLockDesignWidth);
    place(lock, Twips::fromPixelsX(f.RtbDx, f.RtbDx->width()) - lockWidth, lockWidth);

    // One name per column: the header leaves out the words of the columns
    // whose buttons above it name them.
    if (ColumnHeader.isNull())
        return;
    std::vector<CaptionSpan> spans;
    for (int i = 0; i < SortButtons::Count - 1; ++i) {
        const QRadioButton *b = f.optSortBy[i];
        if (b->isHidden() || b->text().trimmed().isEmpty())
            continue;
        const double left = Twips::fromPixelsX(b, b->x()), right = left + Twips::fromPixelsX(b, b->width());
        // From the header's first character, which stands half a column in.
        spans.push_back({left - cw / 2.0, right - cw / 2.0});
    }
    header->setText(headerUnderButtons(ColumnHeader, spans, cw));
}

// ---- Band row ------------------------------------------------------------

void SpotDisplay::SetupBands()
{
    Form1 &f = program_.form1();
    for (int n : f.optBand.indexes()) {
        if (n == 0)
            continue;
        f.optBand.unload(n);
        f.lblBand.unload(n);
        f.lblBandTotal.unload(n);
    }
    const BandTable::BandRow row = BandTable::bandRow(options.DxBandMask, layout.FreqFieldWidth);
    QWidget *buttons = f.optBand[0]->parentWidget();
    QWidget *counts = f.lblBand[0]->parentWidget();
    QWidget *totals = f.lblBandTotal[0]->parentWidget();
    for (int k = 0; k < row.captions.size(); ++k) {
        const int n = k + 1;
        const int entry = row.entries[k];
        auto *b = f.optBand.load(n, new QRadioButton(row.captions[k], buttons));
        b->setFont(f.optBand[0]->font());
        if (entry == BandTable::AlarmEntry) {
            QFont alarm(QStringLiteral("Tahoma"));
            alarm.setPointSize(9);
            alarm.setBold(true);
            b->setFont(alarm);
        }
        ControlColours::setFore(b, options.BlackFont ? QColor(Qt::black)
                                                     : RichTextPane::fromVbColour(options.BandColour[entry]));
        Twips::place(b, 0, double(kBandRowPitch) * n, 800, kBandRowPitch);
        Events::onOptionClick(b, [this, n] { optBand_Click(n); });
        auto *c = f.lblBand.load(n, new QLabel(counts));
        c->setToolTip(f.lblBand[0]->toolTip());
        Twips::place(c, 60, double(kBandRowPitch) * n, 480, kBandRowPitch);
        c->hide();
        auto *t = f.lblBandTotal.load(n, new QLabel(totals));
        t->setToolTip(f.lblBandTotal[0]->toolTip());
        Twips::place(t, 60, double(kBandRowPitch) * n, 480, kBandRowPitch);
    }
    buttonOfEntry_.fill(-1);
    for (int k = 0; k < row.entries.size(); ++k)
        buttonOfEntry_[size_t(row.entries[k])] = k + 1;
    BandsLoaded = row.BandsLoaded;
    layout.FreqFieldWidth = row.BandLayoutSaved;
    BandLayoutSaved = row.BandLayoutSaved;
    BandSpotCount.fill(0);
    BandSpotTotal.fill(0);
}

long SpotDisplay::GetBand(QStringView line, double &freq, QString &band) const
{
    return ::GetBand(line, freq, band, options.ClassicDisplay, layout);
}

void SpotDisplay::SelectBand(int Index)
{
    if (SelectBandBusy)
        return;
    Form1 &f = program_.form1();
    QRadioButton *chosen = f.optBand[Index];
    if (!chosen)
        return;
    const BusyFlag selecting{SelectBandBusy};
    MousePointer::Busy busy;

    SortWindowMinutes = 60;
    if (!SortedView && f.lblBand[Index])
        f.lblBand[Index]->hide();
    f.cmdScroll[0]->hide();
    f.cmdOpenSendFrm[3]->setText(QStringLiteral("Clear Band"));
    SelectedBandButton = Index;

    for (int i = 0; i <= BandsLoaded; ++i)
        ControlColours::clearBack(f.optBand[i]);
    ControlColours::setBack(chosen, ControlColours::back(f.RtbDx));

    const QString caption = chosen->text();
    f.cmdGetSpots->setText(QStringLiteral("Get ") + caption);
    f.cmdGetSpots->show();
    const int entry = BandTable::entryForCaption(caption);
    if (entry == BandTable::AlarmEntry) {
        QFont alarm(QStringLiteral("Tahoma"));
        alarm.setPointSize(9);
        alarm.setBold(true);
        chosen->setFont(alarm);
        f.cmdGetSpots->hide();
        CurrentBand = BandTable::AlarmEntry;
    } else if (entry == BandTable::AllEntry) {
        CurrentBand = 0;
        f.cmdOpenSendFrm[3]->show();
        f.cmdOpenSendFrm[3]->setText(QStringLiteral("Clear ALL"));
    } else if (entry > 0) {
        CurrentBand = entry;
    }

    if (SortedView) {
        sortedViews_->SortBy(DxSortMode);
    } else {
        UpdateDxSpots();
        ClearStars();
        UnlockDxDisplay(true);
    }
}

void SpotDisplay::optBand_Click(int Index)
{
    LastBandButton = Index;
    UnlockDxDisplay(true);
    SelectBand(LastBandButton);
    Form1 &f = program_.form1();
    if (!f.RtbDx->isHidden())
        f.RtbDx->setFocus();
}

void SpotDisplay::UnlockDxDisplay(bool Force)
{
    Form1 &f = program_.form1();
    if (!Force && (DxPaneLocked || !f.RtbDxLocked->isHidden()))
        return;
    DxPaneLocked = false;
    f.RtbDxLocked->hide();
    f.RtbDx->show();
    QRadioButton *lock = f.optSortBy[SortButtons::Lock];
    lock->setText(QStringLiteral("Lock"));
    ControlColours::setFore(lock, Qt::black);
    ControlColours::setBack(lock, Qt::white);
    OptDisplayPositions();
}

// ---- Intake --------------------------------------------------------------

void SpotDisplay::UpdateText5(const QString &line)
{
    UpdateText5(line, currentSpot());
}

bool SpotDisplay::showsText(int entry, int mode) const
{
    return entry == CurrentBand && mode == SkimmerShowMode;
}

void SpotDisplay::beginMirror()
{
    paneMirrorsText_ = SortClickShift != 4;
    mirrorResets_ = pane_->pane()->resets();
    unmirroredAt_ = -1;
}

void SpotDisplay::noteUnmirroredLine(bool inPane)
{
    if (!mirrorHolds() || unmirroredAt_ >= 0) {
        paneMirrorsText_ = false;
        return;
    }
    unmirroredAt_ = pane_->pane()->lineCount() - 1;
    unmirroredInPane_ = inPane;
}

bool SpotDisplay::mirrorHolds() const
{
    return paneMirrorsText_ && pane_->pane()->resets() == mirrorResets_;
}

void SpotDisplay::trimAndRebuild(int entry, int units, bool &rebuild)
{
    const int lines = BandPaneText.trim(entry, units, SkimmerShowMode);
    if (lines == 0 || entry != CurrentBand)
        return;
    // The pane shows this text: it loses the same lines.
    if (!mirrorHolds() || SortedView) {
        rebuild = true;
        return;
    }
    int paneLines = lines;
    if (unmirroredAt_ >= 0) {
        // A line only one side holds goes with the cut when it lies within
        // it (the pane's own one also when it follows the cut's last line,
        // as a redraw from the text drops it wherever it is); further on,
        // the redraw is what shows it right.
        if (unmirroredInPane_ ? unmirroredAt_ > lines : unmirroredAt_ >= lines) {
            rebuild = true;
            return;
        }
        paneLines += unmirroredInPane_ ? 1 : -1;
        unmirroredAt_ = -1;
    }
    pane_->dropLeadingLines(paneLines);
}

void SpotDisplay::UpdateText5(const QString &line, const DisplaySpot &spot)
{
    Form1 &f = program_.form1();
    const bool skimmer = isSkimmerSpotter(spot.Spotter);
    if (skimmer && !SkimmerSeen)
        ShowSkimmerCheck();
    if (options.CommOptions[19]) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == u' ')
            --end;
        KeptPaneLine = line.left(end);
    }
    QElapsedTimer started;
    started.start();

    if (spot.SkimmerDupeMode == 0 && !options.BobToDx
        && program_.nodeMessages().announcements().BoBtoAnn(line))
        return;

    const BandTable::IntakeBand band = BandTable::intakeBand(spot.SpotFreq);
    SpotBand = band.entry;
    if (SpotBand == 0)
        return;
    // Most spots come on the band of the one before: the text is kept.
    if (SpotBandText != band.name)
        SpotBandText = band.name.toString();
    const int mode = skimmer ? 1 : 2;
    bool rebuild = false;

    AlarmFlag = program_.alarms().MatchAlarm();
    if (AlarmFlag) {
        if (!spot.ShDxListingActive && f.SelectedAlert->isChecked()) {
            f.SSTab1->setCurrentIndex(kDxTab);
            if (QRadioButton *alarm = f.optBand[BandsLoaded])
                alarm->setChecked(true);
        }
        const int own = SpotBand;
        SpotBand = BandTable::AlarmEntry;
        Increment(BandTable::AlarmEntry);
        // The alarm text grows with the traffic like every band text.
        trimAndRebuild(BandTable::AlarmEntry, options.SpotMemory[1], rebuild);
        BandPaneText.append({{BandTable::AlarmEntry, 0}, {BandTable::AlarmEntry, mode}}, line);
        SpotBand = own;
    }

    if (!Increment(SpotBand))
        return;
    if (AlarmFlag && !spot.ReloadBusy)
        program_.alarms().WaveQue(QStringLiteral("Alert"));
    if (!options.ClassicDisplay && options.ArComments
        && spot.SpotComment.size() > layout.DxCommentWidth) {
        layout.DxCommentWidth = int(spot.SpotComment.size());
        program_.mainShell().ResizeTabElements();
    }
    // The listing flag is read here later than the spot road read it when
    // the line came in; should it have changed in between, the spot would
    // otherwise reach the local clients from both places.
    if (!spot.ShDxReplyActive && !spot.FedToLocalClients) {
        LocalClients &local = program_.localClients();
        if (options.VQLogEnabled)
            local.setTxtVQLog(spot.DxLine.toString() + QLatin1String("\r\n"));
        if (options.CommOptions[1]) {
            local.SendLocalDxSpot(options.CommOptions[12]   ? spot.DxLine.toString()
                                  : options.CommOptions[19] ? KeptPaneLine
                                                            : spot.DxLineAlt.toString());
        }
    }

    if (!dxTabShown() && (SpotBand == CurrentBand || CurrentBand == 0)) {
        if (NewSpotCount != 0) {
            ++NewSpotCount;
        } else if (DxSortMode != 15) {
            noteUnmirroredLine(true);
            pane_->addMarker(Stars(layout.DxLineWidth));
            NewSpotCount = 1;
        }
        tabCountChanged_ = true; // "DX = n" with the counters
        countersChanged(-1);
    }

    trimAndRebuild(0, options.SpotMemory[0], rebuild);
    trimAndRebuild(SpotBand, options.SpotMemory[1], rebuild);
    if (rebuild)
        UpdateDxSpots();
    const bool mirrored = paneMirrorsText_;

    BandPaneText.append({{0, 0}, {0, mode}, {SpotBand, 0}, {SpotBand, mode}}, line);
    // Whether the shown text got the line; the pane must get it as well to
    // stay its mirror.
    const bool shownFiled = (CurrentBand == 0 || CurrentBand == SpotBand
                             || (CurrentBand == BandTable::AlarmEntry && AlarmFlag))
                            && (SkimmerShowMode == 0 || SkimmerShowMode == mode);
    if (shownFiled)
        paneMirrorsText_ = false; // until the pane has the line too

    if (CurrentBand == BandTable::AlarmEntry) {
        if (!AlarmFlag)
            return;
    } else {
        if (CurrentBand != 0 && CurrentBand != SpotBand)
            return;
        if (spot.ShDxListingDone)
            program_.alarms().WaveQue(QStringLiteral("DxAlert"));
    }

    if (f.cmdScroll[0]->isChecked()) {
        if (options.SoundOptions[0])
            QApplication::beep();
        paneClicks().startScrollPause();
    }
    if (SortedView) {
        sortedViews_->sort(line);
        return;
    }
    // Nearly every spot takes under half a millisecond, which shows as
    // " 0.000": that text is not formatted again per spot.
    static const QString underHalfMs = QStringLiteral(" 0.000");
    const QString time = started.nsecsElapsed() < 500000 ? underHalfMs
                                                         : QLatin1Char(' ') + elapsedText(started);
    // Written with the counters: in a flood the box is set once a pass,
    // with the last spot's time, instead of once a spot.
    if (time != lastTime_) {
        lastTime_ = time;
        timeChanged_ = true;
        countersChanged(-1);
    }
    if ((SkimmerShowMode == 1 && !skimmer) || (SkimmerShowMode == 2 && skimmer))
        return;
    // The pane and its click data each keep what they need of the line (the
    // road's line buffer is written again for the next spot).
    pane_->addSpot(line, options.BandColour[SpotBand], SortClickShift == 4);
    paneMirrorsText_ = mirrored && shownFiled && SortClickShift != 4;
    LookUpCalls(line);
}

void SpotDisplay::countersChanged(int index)
{
    static_assert(BandTable::EntryCount <= 32);
    if (index >= 0)
        changedCounters_ |= 1u << index;
    if (countersPending_)
        return;
    countersPending_ = true;
    // A quiet window shows its counts at the next pass, a flood's at most
    // once in the pane's interval.
    const qint64 since = lastCounters_.isValid() ? lastCounters_.elapsed() : RichTextPane::kFlushIntervalMs;
    countersTimer_.start(int(std::max<qint64>(0, RichTextPane::kFlushIntervalMs - since)));
}

void SpotDisplay::refreshCounters()
{
    countersPending_ = false;
    countersTimer_.stop();
    lastCounters_.start();
    Form1 &f = program_.form1();
    if (tabCountChanged_ && NewSpotCount != 0)
        f.SSTab1->setTabText(kDxTab, QStringLiteral("DX = ") + QString::number(NewSpotCount));
    tabCountChanged_ = false;
    if (std::exchange(timeChanged_, false))
        f.txtTime->setText(lastTime_);
    if (linesPeak_ > mostLinesShown_)
        f.txtrtb2->setText(QString::number(linesPeak_));
    linesPeak_ = 0;
    for (int i = 0; changedCounters_ != 0; ++i, changedCounters_ >>= 1) {
        if (!(changedCounters_ & 1u))
            continue;
        if (QLabel *count = f.lblBand[i])
            count->setText(QString::number(BandSpotCount[size_t(i)]));
        if (QLabel *total = f.lblBandTotal[i])
            total->setText(QString::number(BandSpotTotal[size_t(i)]));
    }
}

int SpotDisplay::bandButton(int entry) const
{
    if (entry < 0 || entry >= BandTable::EntryCount)
        return -1;
    const int n = buttonOfEntry_[size_t(entry)];
    return n >= 0 && n <= BandsLoaded && program_.form1().optBand[n] ? n : -1;
}

bool SpotDisplay::Increment(int entry)
{
    Form1 &f = program_.form1();
    const int i = bandButton(entry);
    if (i < 0)
        return false;
    const bool alarm = entry == BandTable::AlarmEntry;
    ++BandSpotCount[i];
    ++BandSpotTotal[i];
    if (!alarm) {
        ++BandSpotCount[0];
        ++BandSpotTotal[0];
    }
    countersChanged(i);
    if (!alarm)
        countersChanged(0);

    // The label's own flag first: in a flood every label is shown, and the
    // button is only looked up for a hidden one.
    QLabel *count = f.lblBand[i];
    if (i != 0 && count->isHidden() && !f.optBand[i]->isChecked()) {
        BandSpotCount[i] = 1;
        count->setText(QStringLiteral("1"));
        count->show();
        if (!SortedView) {
            if (showsText(SpotBand, SkimmerShowMode))
                noteUnmirroredLine(false);
            BandPaneText.append(SpotBand, SkimmerShowMode, Stars(layout.DxLineWidth));
        }
    }
    QLabel *all = f.lblBand[0];
    if (all->isHidden()) {
        if (!f.optBand[0]->isChecked() && !alarm) {
            BandSpotCount[0] = 1;
            all->setText(QStringLiteral("1"));
            all->show();
            if (!SortedView) {
                if (showsText(0, SkimmerShowMode))
                    noteUnmirroredLine(false);
                BandPaneText.append(0, SkimmerShowMode, Stars(layout.DxLineWidth));
            }
        }
    }
    return true;
}

bool SpotDisplay::ClearStars()
{
    const bool removed = BandPaneText.ClearStars(CurrentBand, SkimmerShowMode);
    if (removed)
        paneMirrorsText_ = false; // the pane still shows the marker
    return removed;
}

void SpotDisplay::ShowSkimmerCheck()
{
    Form1 &f = program_.form1();
    if (dxTabShown()) {
        f.chkShSkm[0]->show();
        f.chkShSkm[1]->show();
    }
    SkimmerSeen = true;
}

void SpotDisplay::chkShSkm_Click(int)
{
    if (skimmerBoxesBusy_)
        return;
    Form1 &f = program_.form1();
    QCheckBox *skm = f.chkShSkm[0];
    QCheckBox *dx = f.chkShSkm[1];
    if (!skm->isChecked() && !dx->isChecked()) {
        skimmerBoxesBusy_ = true;
        skm->setChecked(true);
        dx->setChecked(true);
        skimmerBoxesBusy_ = false;
    }
    SkimmerShowMode = skm->isChecked() && dx->isChecked() ? 0 : skm->isChecked() ? 1 : 2;
    SelectBand(LastBandButton);
}

void SpotDisplay::LookUpCalls(QStringView line)
{
    pane_->LookUpCalls(line, options.ClassicDisplay, layout);
    // The box keeps the most lines the pane has held. It is written with
    // the counters: a pane filling up raises its number once a pass, not
    // once a line.
    const int count = pane_->DxPaneLineCount();
    if (count > linesPeak_) {
        linesPeak_ = count;
        if (count > mostLinesShown_)
            countersChanged(-1);
    }
}

void SpotDisplay::showTime(const QString &text)
{
    timeChanged_ = false;
    QLineEdit *box = program_.form1().txtTime;
    if (box->text() != text)
        box->setText(text);
}

// ---- Time-order view -----------------------------------------------------

void SpotDisplay::UpdateDxSpots()
{
    paneMirrorsText_ = false;
    if (sortedViews_->sort(QString()))
        return;
    Form1 &f = program_.form1();
    RichTextPane *rtb = f.RtbDx;
    rtb->hide();
    if (program_.spots().ReloadBusy)
        return;
    QElapsedTimer started;
    started.start();
    const int entry = CurrentBand;
    const QString &stored = BandPaneText.text(entry, SkimmerShowMode);
    QStringView work = stored;
    if (work.size() > 10)
        work = work.mid(2);
    pane_->resetLines();
    rtb->clear();

    auto eachLine = [&](auto fn) {
        qsizetype from = 0;
        while (from < work.size()) {
            qsizetype lf = work.indexOf(u'\n', from);
            qsizetype end = lf < 0 ? work.size() : lf;
            qsizetype stop = end > from && work[end - 1] == u'\r' ? end - 1 : end;
            fn(work.mid(from, stop - from));
            from = end + 1;
        }
    };

    if (entry != BandTable::AllEntry && entry != BandTable::AlarmEntry) {
        eachLine([&](QStringView l) { LookUpCalls(l); });
        rtb->setPlain(stored, options.BandColour[entry]);
    } else {
        if (work.isEmpty()) {
            // The cleared pane is the empty text's mirror: the first lines
            // the text loses later are dropped from the pane as well, not
            // drawn again from the text.
            beginMirror();
            return;
        }
        QTextCursor c(rtb->document());
        c.beginEditBlock();
        const bool newestFirst = SortClickShift == 4;
        eachLine([&](QStringView l) {
            LookUpCalls(l);
            double freq = 0;
            QString band;
            const long code = GetBand(l, freq, band);
            QTextCharFormat fmt;
            fmt.setForeground(RichTextPane::fromVbColour(
                options.BandColour[std::clamp<long>(code, 0, BandTable::EntryCount - 1)]));
            if (newestFirst) {
                c.movePosition(QTextCursor::Start);
                c.insertText(l.toString(), fmt);
                c.insertBlock(QTextBlockFormat(), fmt);
            } else {
                c.insertBlock(QTextBlockFormat(), fmt);
                c.insertText(l.toString(), fmt);
            }
        });
        c.endEditBlock();
    }
    beginMirror();
    f.txtRtbdx->setText(QString::number(pane_->DxPaneLineCount()));
    UnlockDxDisplay(false);
    QTextCursor end(rtb->document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::StartOfBlock);
    rtb->setTextCursor(end);
    showTime(elapsedText(started));
}
