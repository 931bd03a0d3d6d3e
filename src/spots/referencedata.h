#pragma once
#include "spots/bearing.h"
#include "spots/countrytable.h"
#include "spots/lotwlist.h"
#include "spots/statetable.h"
#include <optional>

class Program;

// The reference tables that annotate every spot: countries, states and the
// LoTW/eQSL member lists. The loaders take the settings they depend on as
// arguments; the tables keep what each load computed from them.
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

    CountryTable &countries() { return countries_; }
    const CountryTable &countries() const { return countries_; }
    StateTable &states() { return states_; }
    const StateTable &states() const { return states_; }
    LotwList &members() { return members_; }
    const LotwList &members() const { return members_; }

private:
    CountryTable countries_;
    StateTable states_;
    LotwList members_;
    std::optional<OwnLocation> stateLoadedFor_;
};
