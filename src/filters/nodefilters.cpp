#include "filters/nodefilters.h"

NodeFilters::NodeFilters(Program &program) : program_(program) {}

void NodeFilters::Populate() {}
void NodeFilters::FreqDxbmColours() {}
void NodeFilters::CheckBandBoxes() {}
void NodeFilters::SetupCallAreas() {}
