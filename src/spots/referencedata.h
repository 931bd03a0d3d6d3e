#pragma once
#include "spots/bearing.h"
#include "spots/countrytable.h"
#include "spots/lotwlist.h"
#include "spots/statetable.h"
#include <optional>

class Program;

// The reference tables that annotate every spot: countries, states and the
// LoTW/eQSL member lists. The tables keep the bearings each load computed
// from the own location and distance unit of that moment.
class ReferenceData
{
public:
    explicit ReferenceData(Program &program);

    // Loads the country table. The state table follows whenever its own
    // location or distance unit differs from this one, so a change of the
    // unit (the display-format window's Apply reloads the country table)
    // never leaves the two tables in different units.
    void ReadWLCty(const OwnLocation &home);
    void ReadState(const OwnLocation &home);
    // The same from the own location and unit the settings hold now.
    void ReadWLCty();
    void ReadState();

    CountryTable &countries() { return countries_; }
    const CountryTable &countries() const { return countries_; }
    StateTable &states() { return states_; }
    const StateTable &states() const { return states_; }
    LotwList &members() { return members_; }
    const LotwList &members() const { return members_; }

private:
    Program &program_;
    CountryTable countries_;
    StateTable states_;
    LotwList members_;
    std::optional<OwnLocation> stateLoadedFor_;
};
