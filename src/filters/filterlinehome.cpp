#include "filters/filterlinehome.h"
#include "core/program.h"
#include "filters/nodefilters.h"

namespace FilterLines {

// ---- country, state and needs filter reports
bool DOS(Program &program, const QString &line) { return program.nodeFilters().DOS(line); }
// ---- end of country, state and needs filter reports

bool FilterErrorReply(Program &, const QString &) { return false; }
bool BandModeFilterReply(Program &, const QString &) { return false; }
bool BandTimeFilterReply(Program &, const QString &) { return false; }
bool ReadKeywordFilter(Program &, const QString &) { return false; }

}
