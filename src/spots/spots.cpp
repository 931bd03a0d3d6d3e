#include "spots/spots.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "platform/blocklines.h"
#include "platform/cp1252.h"
#include "spots/dxdeparser.h"
#include "spots/referenceadapter.h"
#include "spots/spotacceptance.h"
#include "spots/spotdates.h"
#include "spots/spottext.h"
#include <QFile>
#include <QFileInfo>

using SpotText::setText;

Spots::Spots(Program &program)
    : program_(program),
      references_(std::make_unique<ReferenceAdapter>(program)),
      filter_(std::make_unique<CountryFilterView>()),
      log_(program.folder().root())
{
    ResetDupeTable();
    connectProgram();
    QObject::connect(&lateListingTimer_, &VbTimer::Timer, [this] { lateListingQuiet(); });
}

Spots::~Spots() = default;

void Spots::setReferences(std::unique_ptr<SpotReferences> references)
{
    references_ = references ? std::move(references) : std::make_unique<ReferenceAdapter>(program_);
}

void Spots::setCountryFilter(std::unique_ptr<CountryFilterView> filter)
{
    filter_ = filter ? std::move(filter) : std::make_unique<CountryFilterView>();
}

void Spots::logError(const char *proc, int number, const QString &description,
                     const QString &extra)
{
    program_.core().LogError(QString::fromLatin1(proc), number, description, extra);
}

const Settings &Spots::settings() const
{
    return program_.core().settings;
}

TimeDate &Spots::timeDate()
{
    return program_.core().timeDate;
}

void Spots::setUsaRejectedAtNode(int slot, bool on)
{
    if (slot < 0)
        return;
    if (size_t(slot) >= usaRejected_.size())
        usaRejected_.resize(size_t(slot) + 1, 0);
    usaRejected_[size_t(slot)] = on ? 1 : 0;
}

bool Spots::UsaRejectedAtNode(int slot) const
{
    return slot >= 0 && size_t(slot) < usaRejected_.size() && usaRejected_[size_t(slot)];
}

// ---------------------------------------------------------------------------
// Classic lines

void Spots::dx(const QString &line, bool &handled, const SpotSlotContext &ctx)
{
    if (line.size() < 50 || line.at(0) != u'D' || !line.startsWith(u"DX de "))
        return;
    handled = true;
    if (ctx.Qv11Wanted && ctx.SlotLoggedIn) {
        // The node fell back to classic lines: ask once more for records, at
        // most once in any run of such lines less than 5 s apart.
        const qint64 now = program_.clock().nowUtc().toMSecsSinceEpoch();
        if (kavloRequestAt_ < 0 || now - kavloRequestAt_ >= 5000) {
            outlets_.SendAsIs(QStringLiteral("set/kavlo"), ctx.slot);
        }
        kavloRequestAt_ = now;
        return;
    }
    current.SpotterIp.truncate(0);
    outlets_.updateText2(line, 0, true);
    ParseDxDeLine(line, ctx);
}

bool Spots::ParseDxDeLine(QStringView line, const SpotSlotContext &ctx)
{
    // A node whose spot format is not known yet is prodded for its prompt
    // (the link does so once per connection); its classic spots are parsed
    // meanwhile, so none is lost and none waits for the answer.
    if (!ctx.Ar17Mode && !ctx.ClassicSpotNode && ctx.SlotConnected && !SpotText::isNodeType(ctx.NodeType, u"RBN")
        && !SpotText::isNodeType(ctx.NodeType, u"SKM"))
        outlets_.AskSpotFormat(ctx.slot);
    TimeDate &today = timeDate();
    today.MakeTodaysDate();
    if (!DxDeParser::parse(line, ctx.NodeType, today, current))
        return false;
    DisplayDx(ctx);
    current.ClearSpotFields();
    return true;
}

// ---------------------------------------------------------------------------
// Acceptance

Spots::Verdict Spots::DisplayDx(const SpotSlotContext &ctx)
{
    using namespace SpotAcceptance;
    CurrentSpot &s = current;
    s.SpotIsDupe = false;
    if (s.SpotFreq == 0)
        return Verdict::Dropped;
    if (RejectCounty(s, UsaRejectedAtNode(ctx.slot)))
        return Verdict::Dropped;
    if (LocalRejectSpot(s, ctx.NodeType, ctx.Qv11Seen, ctx.ClassicSpotNode, *filter_)) {
        ++CtyFilterErrorCount;
        outlets_.setTechLabel(5,
                               QStringLiteral("Cluster Filter Errors (DxCty) = ")
                                   + QString::number(CtyFilterErrorCount),
                               &s.DxCountry);
        return Verdict::Rejected;
    }
    if (s.DxCall.size() < 2 || s.Spotter.size() < 3)
        return Verdict::Dropped;
    // A spot the daily log could not carry intact is node garbage.
    if (HasUnloggableText(s))
        return Verdict::Dropped;
    toolTip_.truncate(0);
    const Settings &o = settings();
    if (RejectDX(s, o, rejects, &toolTip_)) {
        ++RejectedCount;
        outlets_.setTechLabel(2, QStringLiteral("Dx Spots Rejected = ") + QString::number(RejectedCount),
                               toolTip_.isEmpty() ? nullptr : &toolTip_);
        outlets_.setLineHandled();
        return Verdict::Rejected;
    }
    if (!SpotText::isNodeType(ctx.NodeType, u"SKM") && !SpotText::isNodeType(ctx.NodeType, u"TPZ")
        && s.SpotComment.size() >= 3)
        TidyComment(s.SpotComment);

    QChar mark = u' ';
    if (o.ShowLotw || o.ShowEqsl) {
        references_->FindLotw(s.DxCall, &s.SpotLotwUser, &s.SpotEqslUser);
        if (!s.SpotLotwUser && !s.SpotEqslUser && o.RejectNotQslMode == 1) {
            s.LotwMark.truncate(0);
            return Verdict::Dropped;
        }
        mark = LotwMarkOf(s.SpotLotwUser, s.SpotEqslUser);
    }
    setText(s.LotwMark, QStringView(&mark, 1));

    // Only a real date names a log file; a record without one (or with a
    // node's text that is no date) is dated from the clock.
    QDate day;
    int dayNumber = 0;
    if (!spotDay(&day, &dayNumber)) {
        TimeDate &today = timeDate();
        today.MakeTodaysDate();
        setText(s.SpotDate, SpotDates::dateNearMidnight(today, s.SpotTimeNumber, 2341, 20));
        if (!spotDay(&day, &dayNumber))
            return Verdict::Dropped;
    }

    if (!stampMinute(dayNumber))
        return Verdict::Dropped;
    if (isDupeStamped()) {
        s.SpotIsDupe = true;
        if (!ctx.ShDxReplyActive)
            return Verdict::Duplicate;
    } else {
        RecordDxSpot();
        if (o.SaveSpotsToLog) {
            int error = 0;
            if (!log_.Append(s, day, &error)) {
                logError("DisplayDx", error, QStringLiteral("Path/File access error"),
                         log_.logFilePath(day));
                return Verdict::Dropped;
            }
        }
        s.SpotIsDupe = false;
    }
    const bool dupe = s.SpotIsDupe;
    assembler.DisplayDxPart2(s, o, layout, *references_, outlets_, ctx.ShDxReplyActive);
    return dupe ? Verdict::ShownDuplicate : Verdict::Shown;
}

// ---------------------------------------------------------------------------
// Duplicates

bool Spots::spotDay(QDate *day, int *dayNumber)
{
    // A flood brings the same date spot after spot: the last one's answer
    // is kept.
    if (!lastSpotDay_.isValid() || !SpotText::sameText(current.SpotDate, lastSpotDate_)) {
        QDate d;
        if (!SpotDates::parseSpotDate(current.SpotDate, &d))
            return false;
        setText(lastSpotDate_, current.SpotDate);
        lastSpotDay_ = d;
        lastSpotDayNumber_ = ::dayNumber(d);
    }
    if (day)
        *day = lastSpotDay_;
    if (dayNumber)
        *dayNumber = lastSpotDayNumber_;
    return true;
}

bool Spots::stampMinute(int dayNumber)
{
    int minutes = 0;
    if (!SpotDates::hhmmMinutes(current.SpotTimeText, &minutes))
        return false;
    // The program's time of the last spot (which the sorted views and the
    // reload read) follows each spot's; a shorter time text is padded by
    // the conversion too. Most spots share the minute of the one before.
    TimeDate &td = timeDate();
    if (current.SpotTimeText.size() != 4 || td.HhmmMinutes != minutes)
        td.ParseHhmm(current.SpotTimeText);
    current.SpotMinuteStamp = dayNumber * 1440 + minutes;
    return true;
}

bool Spots::computeMinuteStamp()
{
    // Only a real date and a time of day make a stamp.
    int day = 0;
    return spotDay(nullptr, &day) && stampMinute(day);
}

bool Spots::IsDupeSpot()
{
    return computeMinuteStamp() && isDupeStamped();
}

bool Spots::isDupeStamped()
{
    if (current.Spotter.isEmpty() || current.Spotter.back() != u'#') {
        current.SkimmerDupeMode = 0;
        return ring.IsDupe(current);
    }
    current.SkimmerDupeMode = 1;
    TimeDate &today = timeDate();
    today.MakeTodaysDate();
    const Settings &o = settings();
    return skimmer.SkimmerDupeCheck(current, today.UtcMinuteStamp, o.LoginCallBase0,
                                    o.ShowSkimmerDupes);
}

void Spots::RecordDxSpot()
{
    if (current.SkimmerDupeMode == 1)
        skimmer.StoreSkimmerSpot(current);
    else
        ring.Record(current);
}

void Spots::ResetDupeTable()
{
    skimmer.ResetDupeTable();
}

void Spots::UpdateSkimmerDupeDisplay()
{
    skimmer.SkimmerDupeSeen = false;
    outlets_.setTechLabel(4, skimmer.SkimmerDupeCaption(), nullptr);
}

// ---------------------------------------------------------------------------
// Daily log

void Spots::ReloadSpots()
{
    const auto monitor = [this](const QString &text) {
        outlets_.updateText2(text, 0, false);
    };
    const auto finish = [this]() {
        ReloadBusy = false;
        outlets_.setReloadBusy(false);
        outlets_.UnlockDxDisplay(false);
        outlets_.setBusyPointer(false);
    };

    TimeDate &today = timeDate();
    today.MakeTodaysDate();
    ReloadBusy = true;
    outlets_.setReloadBusy(true);
    monitor(QStringLiteral("\r\nReloading Dx Spots From Log File"));
    const QDate day = today.TodayDate();
    const QString DateText = today.TodayDateText;
    const QString FileName = log_.logFilePath(day);
    log_.flush(); // the records of this pass are read back too
    ReloadThreshold = today.TodayMinuteBase + today.HhmmMinutes;
    program_.display().ShowBandTotals();
    outlets_.setDxPaneHidden(true);
    monitor(QStringLiteral("   ") + FileName);

    QFile file(FileName);
    const bool found = QFileInfo(FileName).isFile();
    if (!found)
        monitor(QStringLiteral("      File not found"));
    // Read a block at a time, and only the records there were when the
    // reload began: spots logged while it lets events run are on show.
    if (found && file.open(QIODevice::ReadOnly) && file.size() > 0) {
        outlets_.setBusyPointer(true);
        // The county test of a replayed spot follows the nodes now connected:
        // any of them rejecting "K" at the node.
        bool usaRejected = false;
        for (char flag : usaRejected_)
            usaRejected = usaRejected || flag;
        const SpotSlotContext none;
        int shown = 0, lineNumber = 0;
        BlockLines lines(file, BlockLines::Ends::CrLf, file.size());
        QByteArrayView bytes;
        QString piece;
        // A last record without its line end is still being written.
        while (lines.next(bytes) && lines.ended()) {
            ++lineNumber;
            Cp1252::decodeInto(piece, bytes.data(), bytes.size());
            if (piece.size() > 5) {
                if (!SpotLog::parseRecord(piece, current)) {
                    // A damaged record is skipped whole rather than mixed
                    // with the fields of the record before it.
                    logError("ReloadSpots", 13, QStringLiteral("Type mismatch"),
                             FileName + QStringLiteral(" line ") + QString::number(lineNumber));
                } else {
                    setText(current.SpotDate, DateText);
                    if (IsDupeSpot()) {
                        current.SpotIsDupe = true;
                    } else {
                        RecordDxSpot();
                        current.SpotIsDupe = false;
                        if (current.SpotMinuteStamp > ReloadThreshold
                            && !SpotAcceptance::RejectCounty(current, usaRejected)) {
                            assembler.DisplayDxPart2(current, settings(), layout, *references_,
                                                     outlets_, none.ShDxReplyActive);
                            ++shown;
                            outlets_.setReloadCount(shown);
                            if (shown % 100 == 0)
                                outlets_.letEventsRun();
                        }
                    }
                }
            }
            if (ReloadStop) {
                ReloadStop = false;
                monitor(QStringLiteral("Reload Aborted\r\n"));
                finish();
                return;
            }
        }
        ReloadStop = false;
    }
    monitor(QStringLiteral("Reload Complete\r\n"));
    finish();
}

void Spots::DeleteLogFiles()
{
    const Settings &o = settings();
    if (!o.DeleteDxLogs)
        return;
    TimeDate &today = timeDate();
    today.MakeTodaysDate();
    if (log_.DeleteLogFiles(today.TodayDate(), o.KeepSpotsDays) < 0)
        logError("DeleteSpotFiles", 5, QStringLiteral("Invalid procedure call or argument"));
}

// ---------------------------------------------------------------------------
// Reject lists

void Spots::ReadReject()
{
    QString last;
    if (!rejects.ReadReject(program_.folder().path(QStringLiteral("reject.dat")), &last))
        logError("ReadReject", 75, QStringLiteral("Path/File access error"), last);
}

void Spots::WriteReject()
{
    int error = 0;
    if (!rejects.WriteReject(program_.folder().path(QStringLiteral("reject.dat")), &error))
        logError("WriteReject", error, QStringLiteral("Path/File access error"));
}

RejectLists::AddResult Spots::RejectAdd(int RejectListIndex, const QString &text,
                                        bool existingSelected)
{
    if (text.trimmed().isEmpty())
        return RejectLists::Empty;
    const RejectLists::AddResult r =
        existingSelected ? RejectLists::AlreadyListed : rejects.AddEntry(RejectListIndex, text);
    if (r == RejectLists::Added || existingSelected) {
        outlets_.DelayedWriteCfg();
        WriteReject();
        ReadReject();
    }
    return r;
}

bool Spots::RejectDelete(int RejectListIndex, int position)
{
    if (!rejects.DeleteEntry(RejectListIndex, position))
        return false;
    outlets_.DelayedWriteCfg();
    WriteReject();
    ReadReject();
    return true;
}
