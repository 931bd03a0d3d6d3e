#pragma once
#include "spots/spotreferences.h"

class NodeFilters;

// What the spot acceptance reads of the country filter: the DX Country
// (type 3) list of the band chosen on the country page, as the node holds it
// after its last report, and the "Correct Filtering Errors" menu item as the
// user ticked it and the node profiles or the spots greyed it.
class NodeCountryFilterView : public CountryFilterView
{
public:
    explicit NodeCountryFilterView(const NodeFilters &filters) : filters_(filters) {}
    bool correctErrorsChecked() const override;
    bool correctErrorsEnabled() const override;
    void setCorrectErrorsEnabled(bool on) override;
    bool dxCtyFilterIsPassList() const override;
    bool dxCtyFilterHolds(QStringView prefix) const override;

private:
    const NodeFilters &filters_;
};
