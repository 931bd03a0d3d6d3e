#include "filters/filterlinehome.h"

namespace FilterLines {

bool DOS(Program &, const QString &) { return false; }
bool FilterErrorReply(Program &, const QString &) { return false; }
bool BandModeFilterReply(Program &, const QString &) { return false; }
bool BandTimeFilterReply(Program &, const QString &) { return false; }
bool ReadKeywordFilter(Program &, const QString &) { return false; }

}
