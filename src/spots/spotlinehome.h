#pragma once
#include <QString>

class Program;
struct SpotSlotContext;

// Spot lines, records and listings.
// Entry points the node link's line chain calls. Each hands its line to the
// spot road with what the link knows of the line's slot.
namespace SpotLines {
bool dx(Program &program, const QString &line);
bool ar17(Program &program, const QString &line);
bool ShDxReplyLine(Program &program, const QString &line);
// A live "QV11^" spot record, and one that belongs to a requested listing.
void ParseQv11Spot(Program &program, const QString &line);
void QV11_SpotsOthers(Program &program, const QString &line);
// The slot's history is awaited or still coming: its records are listing ones.
bool belongsToListing(Program &program, int slot);
// What the link knows of the current slot; false when there is none.
bool context(Program &program, SpotSlotContext &ctx);
}
