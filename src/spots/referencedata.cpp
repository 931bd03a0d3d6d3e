/*
 * Loads the tables and keeps the state table's location and unit in step with the country table's.
 */
#include "spots/referencedata.h"
#include "program/core.h"
#include "program/program.h"

ReferenceData::ReferenceData(Program &program)
    : program_(program), countries_(program), states_(program), members_(program)
{
}

void ReferenceData::ReadWLCty(const OwnLocation &home)
{
    countries_.ReadWLCty(home);
    // A state table not loaded yet stays so; one already loaded for the same home is not read
    // again.
    if (stateLoadedFor_ && *stateLoadedFor_ != home)
        ReadState(home);
}

void ReferenceData::ReadState(const OwnLocation &home)
{
    states_.ReadState(home);
    stateLoadedFor_ = home;
}

void ReferenceData::ReadWLCty()
{
    ReadWLCty(ownLocationOf(program_.core().settings));
}

void ReferenceData::ReadState()
{
    ReadState(ownLocationOf(program_.core().settings));
}
