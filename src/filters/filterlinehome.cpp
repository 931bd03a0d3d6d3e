#include "filters/filterlinehome.h"
// ---- band/mode filter, keyword filter and filter errors
#include "program/program.h"
#include "filters/bandmodepage.h"
#include "filters/filtererrors.h"
#include "filters/keywordfilter.h"
#include "filters/nodefilters.h"
#include "filters/bandrowpages.h"
// ---- end band/mode filter, keyword filter and filter errors

namespace FilterLines {

// ---- country, state and needs filter reports
bool DOS(Program &program, const QString &line) { return program.nodeFilters().DOS(line); }
// ---- end of country, state and needs filter reports

// ---- band-time filter
bool BandTimeFilterReply(Program &program, const QString &line)
{
    return program.nodeFilters().bandRows().ReadBandTime(line);
}
// ---- end band-time filter

// ---- band/mode filter, keyword filter and filter errors
bool FilterErrorReply(Program &program, const QString &line)
{
    return program.nodeFilters().filterErrors().FilterErrorReply(line);
}
bool BandModeFilterReply(Program &program, const QString &line)
{
    return program.nodeFilters().bandMode().ReadDxBM(line);
}
bool ReadKeywordFilter(Program &program, const QString &line)
{
    return program.nodeFilters().keywords().ReadKeywordFilter(line);
}
// ---- end band/mode filter, keyword filter and filter errors

}
