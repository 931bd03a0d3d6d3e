#include "spots/referencedata.h"

ReferenceData::ReferenceData(Program &program)
    : countries_(program), states_(program), members_(program)
{
}

void ReferenceData::ReadWLCty(const OwnLocation &home)
{
    countries_.ReadWLCty(home);
    if (stateLoadedFor_ && *stateLoadedFor_ != home)
        ReadState(home);
}

void ReferenceData::ReadState(const OwnLocation &home)
{
    states_.ReadState(home);
    stateLoadedFor_ = home;
}
