// The missed-spot and band requests of the spot road: read from the main
// window's missed-spots frame, sent through the node link.
#include "program/core.h"
#include "program/program.h"
#include "filters/nodefilters.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include "spots/missedspots.h"
#include "spots/referencedata.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Gives null when the form has no child of that name and type, so callers test the pointer and
// several fall back to Settings.
template <typename T>
T *control(Program &p, const QString &name)
{
    return p.form1().findChild<T *>(name);
}
QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + u'(' + QString::number(i) + u')';
}
// A box "shown" is one its frame does not hide (the window itself may be
// hidden, as it is while tests run offscreen).
bool shown(const QWidget *w)
{
    return !w->isHidden();
}
// The spotter countries ticked on the node-side filter page (type 0 of the
// band chosen there), in continent and row order.
MissedSpots::SpotterCountrySelection spotterCountrySelection(Program &p)
{
    MissedSpots::SpotterCountrySelection sel;
    const NodeFilters &f = p.nodeFilters();
    const int band = f.CtyFilterBand;
    // A band outside the table leaves valid false, and spotterCountryClause then yields no text.
    if (band < 0 || band >= NodeFilters::Bands)
        return sel;
    sel.valid = true;
    sel.pass = f.CtyFilterPass[size_t(band)][0];
    const CountryTable &countries = p.referenceData().countries();
    for (int c = 0; c < CountryFilter::Continents; ++c)
        for (int r = 0; r <= countries.ContinentEntityCount(c); ++r)
            if (f.CtyFilterTable.ticked(band, 0, c, r))
                sel.prefixes << countries.ContinentPrefixes(c, r);
    return sel;
}
} // namespace

// Overlays the frame's controls on defaultRequest, so an edge whose box is missing keeps its
// default, while a missing tick box is answered from the saved Settings bits. NodeType stays empty
// here; GetEm fills it from the slot, because build picks the dialect by it.
MissedSpots::Request Spots::missedSpotRequest()
{
    Program &p = program_;
    const Settings &s = p.core().settings;
    MissedSpots::Request r = MissedSpots::defaultRequest();

    if (auto *nr = control<QLineEdit>(p, QStringLiteral("txtGetNr(0)")))
        r.n = nr->text();
    else
        r.n = QString::number(s.TncMode ? s.GetNrTnc : s.GetNr);

    // Row 3, for example, reads chkBand(3), Text1(6) and Text1(7), and falls back to the bit of
    // value 8 in MissedOn. Bit 15 belongs to GetMissedOnes and has no row, so the loop stops at
    // 14.
    for (int i = 0; i < 15; ++i) {
        MissedSpots::BandRow &row = r.rows[size_t(i)];
        if (auto *box = control<QAbstractButton>(p, indexed("chkBand", i))) {
            row.ticked = box->isChecked();
            row.shown = shown(box);
        } else {
            row.ticked = (s.MissedOn >> i) & 1;
        }
        if (auto *lo = control<QLineEdit>(p, indexed("Text1", 2 * i))) {
            row.low = lo->text();
            // frequencyClause compares the text with this tag to see whether the edge was moved;
            // without a tag the default edge serves.
            if (lo->property("Tag").isValid())
                row.lowTag = lo->property("Tag").toString();
        }
        if (auto *hi = control<QLineEdit>(p, indexed("Text1", 2 * i + 1))) {
            row.high = hi->text();
            if (hi->property("Tag").isValid())
                row.highTag = hi->property("Tag").toString();
        }
    }
    bool by[3];
    bool byShown0 = true;
    for (int k = 0; k < 3; ++k) {
        if (auto *box = control<QAbstractButton>(p, indexed("chkBy", k))) {
            by[k] = box->isChecked();
            if (k == 0)
                byShown0 = shown(box);
        } else {
            by[k] = (s.FilterBy >> k) & 1;
        }
    }
    // A hidden frequency box counts as off even when it is still checked; the other two go by
    // their tick alone.
    r.byFrequency = by[0] && byShown0;
    r.bySpotterCty = by[1];
    r.byCall = by[2];
    if (auto *call = control<QLineEdit>(p, QStringLiteral("txtCall(0)")))
        r.call = call->text();
    r.countries = spotterCountrySelection(p);
    return r;
}

// Builds the request from the controls and sends it to the slot on show. Nothing goes out when
// that slot is out of range or not connected, or while MailSending is set. QuerySlot is moved
// first, so it names the shown slot even after such an early return.
void Spots::GetEm()
{
    NodeLink &link = program_.nodeLink();
    link.QuerySlot = link.ShownSlot;
    const int q = link.QuerySlot;
    if (q < 0 || q >= int(link.Slots.size()) || !link.Slots[size_t(q)].SlotConnected)
        return;
    if (program_.nodeMessages().mailComposer.MailSending)
        return;
    listing.ShDxRequestTime = timeOfDaySeconds();
    MissedSpots::Request r = missedSpotRequest();
    r.NodeType = link.Slots[size_t(q)].NodeType;
    r.HistoryCommand = link.Slots[size_t(q)].HistoryCommand;
    // The slot's value has just replaced the default from defaultRequest, so an empty one has to
    // be filled in again.
    if (r.HistoryCommand.isEmpty())
        r.HistoryCommand = QStringLiteral("sh/dx");
    const MissedSpots::Command c = MissedSpots::build(r);
    switch (c.kind) {
    case MissedSpots::Command::Specific:
        link.SendSpecific(c.text);
        break;
    case MissedSpots::Command::AsIs:
        link.SendAsIs(c.text, q);
        break;
    // Here text holds only the overlong clause, which the user sees in the message; nothing goes
    // to the node.
    case MissedSpots::Command::TooLong:
        program_.prompter().ask(QStringLiteral("Cannot send - Too many items\r\n\r\n") + c.text,
                                MsgButtons::OK, MsgIcon::Critical,
                                QStringLiteral("Command TOO LONG"));
        break;
    }
}

void Spots::cmdMissed_Click(int Index)
{
    NodeLink &link = program_.nodeLink();
    if (Index == 0) {
        const int q = link.QuerySlot;
        if (q >= 0 && q < int(link.Slots.size()))
            link.Slots[size_t(q)].ShDxListingDone = false;
        GetEm();
        missedFrame.show(0, QString());
        missedFrame.show(1, QString());
    } else if (Index == 1) {
        // The node answers an empty line with its prompt; the time to that
        // prompt is the node's command time, taken off the answering time of
        // the next listing.
        const int slot = link.CurrentSlot;
        executeStartedAt_ = timeOfDaySeconds();
        latencySlot_ = slot;
        if (!link.SendAsIs(QString(), slot))
            latencySlot_ = -1; // nothing went out: no prompt to wait for
    }
}

// The band in the button's caption chooses the command. ALL asks for the call in txtLotw[0], or
// without a call runs the whole GetEm request. A single band goes through bandSuffix, so "Get 80"
// on a DXS slot with no HistoryCommand sends "sh/dx/20 on 80m".
void Spots::cmdGetSpots_Click()
{
    outlets_.UnlockDxDisplay(false);
    NodeLink &link = program_.nodeLink();
    const int cur = link.CurrentSlot;
    if (cur < 0 || cur >= int(link.Slots.size()) || !link.Slots[size_t(cur)].SlotConnected)
        return;
    link.QuerySlot = link.ShownSlot;
    const int q = link.QuerySlot;
    const QPushButton *button = program_.form1().cmdGetSpots;
    const QString band = MissedSpots::bandOfCaption(button ? button->text() : QString());
    QString call;
    if (const QLineEdit *box = program_.form1().txtLotw[0])
        call = box->text();
    if (band == u"ALL") {
        if (!call.isEmpty())
            link.SendSpecific(QStringLiteral("sh/DX/99 ") + call);
        else
            GetEm();
    } else if (q >= 0 && q < int(link.Slots.size())) {
        const NodeSlot &ns = link.Slots[size_t(q)];
        const QString history = ns.HistoryCommand.isEmpty() ? QStringLiteral("sh/dx") : ns.HistoryCommand;
        link.SendSpecific(history + MissedSpots::bandSuffix(band, ns.NodeType, call));
    }
    link.ShDxReplyActive = true;
    if (q >= 0 && q < int(link.Slots.size()))
        link.Slots[size_t(q)].ShDxListingDone = false;
    listing.ShDxRequestTime = timeOfDaySeconds();
}

void Spots::GetMissedOnes_Click()
{
    Core &core = program_.core();
    const bool on = !core.menuTick(QStringLiteral("GetMissedOnes"));
    if (auto *box = control<QAbstractButton>(program_, QStringLiteral("chkBand(15)")))
        box->setChecked(on);
    // Box and menu tick must both be set before SetMissed, which rebuilds bit 15 from the box, or
    // from the menu tick when there is no box.
    core.setMenuTick(QStringLiteral("GetMissedOnes"), on);
    core.GetMissedOnes = on;
    SetMissed();
}

// Packs the ticks into MissedOn, rows 0 to 14 in their own bits and GetMissedOnes in bit 15: boxes
// 0, 3 and 15 ticked give 1 + 8 + 32768 = 32777. A row without a box keeps its saved bit.
void Spots::SetMissed()
{
    Core &core = program_.core();
    Settings &s = core.settings;
    int mask = 0;
    bool anyBox = false;
    for (int k = 0; k <= 15; ++k) {
        if (auto *box = control<QAbstractButton>(program_, indexed("chkBand", k))) {
            anyBox = true;
            if (box->isChecked())
                mask |= 1 << k;
        } else if (k == 15 ? core.menuTick(QStringLiteral("GetMissedOnes")) : ((s.MissedOn >> k) & 1)) {
            mask |= 1 << k;
        }
    }
    Q_UNUSED(anyBox);
    s.MissedOn = mask;
    core.setMenuTick(QStringLiteral("GetMissedOnes"), (mask >> 15) & 1);
    core.DelayedWriteCfg();
}

// Stores the normalised number in the setting for the current mode, the same pair
// missedSpotRequest falls back to, and returns its text: "250" is kept as 100.
QString Spots::txtGetNr_Change(const QString &text)
{
    const QString t = MissedSpots::normaliseGetNr(text);
    Settings &s = program_.core().settings;
    const int value = Vb::CLng(Vb::Val(t));
    if (s.TncMode)
        s.GetNrTnc = value;
    else
        s.GetNr = value;
    // setText moves the cursor to the end and drops the undo history, so the box is rewritten only
    // when the rule changed the text.
    if (auto *box = control<QLineEdit>(program_, QStringLiteral("txtGetNr(0)")))
        if (box->text() != t)
            box->setText(t);
    program_.core().DelayedWriteCfg();
    return t;
}
