#pragma once
#include <QString>
#include <QStringView>

// What the spot road asks of the reference tables (countries, states, grid
// squares, bearing, LoTW/eQSL lists). This default answers "not found" for
// everything; the real tables are connected by deriving from it.
class SpotReferences
{
public:
    virtual ~SpotReferences() = default;

    // Whether the call is in the LoTW and in the eQSL list.
    virtual void FindLotw(QStringView /*call*/, bool *lotw, bool *eqsl)
    {
        *lotw = false;
        *eqsl = false;
    }
    // The DX country's name, or an empty text.
    virtual QString DxCountryName(QStringView prefix)
    {
        Q_UNUSED(prefix);
        return {};
    }
    // Bearing (3 characters) and distance (5) from the own location to a
    // position (degrees, longitude west positive); false when unknown.
    virtual bool Bearing(double latitude, double longitude, QString *bearing, QString *distance)
    {
        Q_UNUSED(latitude);
        Q_UNUSED(longitude);
        Q_UNUSED(bearing);
        Q_UNUSED(distance);
        return false;
    }
    virtual bool FindHeadingGrid(QStringView grid, QString *bearing, QString *distance)
    {
        Q_UNUSED(grid);
        Q_UNUSED(bearing);
        Q_UNUSED(distance);
        return false;
    }
    virtual bool FindHeadingState(QStringView state, QString *bearing, QString *distance)
    {
        Q_UNUSED(state);
        Q_UNUSED(bearing);
        Q_UNUSED(distance);
        return false;
    }
    virtual bool FindHeading(QStringView prefix, QString *bearing, QString *distance)
    {
        Q_UNUSED(prefix);
        Q_UNUSED(bearing);
        Q_UNUSED(distance);
        return false;
    }
};

// What the acceptance asks of the node-side filter editor: the "Correct
// Filtering Errors" menu item and the DXCTY pass list of the band chosen on
// the country-filter page. The default holds the menu item's state itself and
// has no pass list.
class CountryFilterView
{
public:
    virtual ~CountryFilterView() = default;

    virtual bool correctErrorsChecked() const { return checked_; }
    virtual bool correctErrorsEnabled() const { return enabled_; }
    virtual void setCorrectErrorsEnabled(bool on) { enabled_ = on; }
    void setCorrectErrorsChecked(bool on) { checked_ = on; }

    // True when the DXCTY filter (type 3) of CtyFilterBand is a pass list.
    virtual bool dxCtyFilterIsPassList() const { return false; }
    // True when the prefix (exact comparison) is ticked in that list.
    virtual bool dxCtyFilterHolds(QStringView prefix) const
    {
        Q_UNUSED(prefix);
        return false;
    }

private:
    bool checked_ = false;
    bool enabled_ = true;
};
