// The QV11 and AR17 record handlers of the spot road.
#include "program/core.h"
#include "program/program.h"
#include "spots/ar17record.h"
#include "spots/qv11record.h"
#include "spots/spots.h"
#include "platform/vbruntime.h"

// Rereads the time zone bias into GmtOffsetHours when the spot's time and the program's UTC minute
// look an hour apart. Both must be up to date, so the callers parse the record and run
// MakeTodaysDate first.
void Spots::renewOffsetIfAnHourOff()
{
    TimeDate &td = program_.core().timeDate;
    if (!Qv11Record::clockLooksAnHourOff(current.SpotTimeText, td.UtcMinuteOfDay))
        return;
    if (program_.core().settings.GmtOffsetText != QLatin1String("Ok"))
        return;
    // A daylight-saving change the running program has not seen yet.
    td.GmtOffsetHours = float(Vb::Val(td.GetTimeZoneBias()));
    ++OffsetRenewals;
}

// Each record kind has its own count, but both share label 10, which therefore shows the kind that
// failed last: after three QV11 failures, a first AR17 failure turns it into "AR17 Errors = 1".
void Spots::recordError(bool qv11, const QString &line)
{
    const int count = qv11 ? ++Qv11ErrorCount : ++Ar17ErrorCount;
    outlets_.setTechLabel(10,
                           (qv11 ? QStringLiteral("QV11 Errors = ") : QStringLiteral("AR17 Errors = "))
                               + QString::number(count),
                           &line);
}

// True means the record was parsed and went through DisplayDx, even if it was rejected or dropped
// there. False covers both a line of another kind and a damaged record; only the latter is
// counted.
bool Spots::ParseQv11Spot(const QString &line, const SpotSlotContext &ctx)
{
    TimeDate &td = program_.core().timeDate;
    td.MakeTodaysDate();
    bool lastEmpty = false;
    const Qv11Record::Result r = Qv11Record::parse(line, ctx.NodeType, current, &lastEmpty);
    if (r == Qv11Record::Result::NotQv11)
        return false;
    if (r == Qv11Record::Result::Failed) {
        recordError(true, line);
        return false;
    }
    if (ctx.NodeType == u"QVZ" && lastEmpty)
        renewOffsetIfAnHourOff();

    const QString &GridFile = program_.core().settings.GridFile;
    if (ctx.NodeType == u"DXS" && GridRecorder::gridFilePresent(GridFile)) {
        const QDate local = program_.clock().nowLocal().date();
        // Grids the record does not carry are not looked at.
        if (current.SpotterGrid.size() >= 4) {
            // The test gets a copy, so the parsed grid stays whole unless it passes. It is then
            // cut, "JO22AB" to "JO22", and DisplayDx sees the short form too.
            gridProbe_ = current.SpotterGrid;
            if (Qv11Record::IsGridSquare(gridProbe_)) {
                current.SpotterGrid.truncate(4);
                grids.RecordGrid(current.SpotterGrid, current.Spotter, GridFile, local);
            }
        }
        if (current.DxGrid.size() >= 4) {
            gridProbe_ = current.DxGrid;
            if (Qv11Record::IsGridSquare(gridProbe_)) {
                current.DxGrid.truncate(4);
                grids.RecordGrid(current.DxGrid, current.DxCall, GridFile, local);
            }
        }
    }
    DisplayDx(ctx);
    // Emptied after use, so nothing of this spot is left in the shared record for the next one.
    current.ClearSpotFields();
    return true;
}

void Spots::ar17(const QString &line, bool &handled, const SpotSlotContext &ctx)
{
    if (!line.startsWith(QLatin1String("AR17^")))
        return;
    // Set before parsing, so a damaged AR17 line counts as handled too, though it is neither
    // echoed nor displayed.
    handled = true;
    if (!ParseAr17Spot(line, ctx))
        return;
    outlets_.updateText2(line, 0, true);
    DisplayDx(ctx);
    current.ClearSpotFields();
}

// Only fills current; unlike the QV11 parser it leaves display and clearing to its caller.
bool Spots::ParseAr17Spot(const QString &line, const SpotSlotContext &)
{
    const Ar17Record::Result r = Ar17Record::parse(line, current);
    if (r == Ar17Record::Result::NotAr17)
        return false;
    if (r == Ar17Record::Result::Failed) {
        recordError(false, line);
        return false;
    }
    // Must come before the offset check, which reads the time this call renews.
    program_.core().timeDate.MakeTodaysDate();
    renewOffsetIfAnHourOff();
    return true;
}
