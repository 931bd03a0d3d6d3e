#pragma once
#include "spots/bearing.h"
#include "spots/spotreferences.h"
#include <QString>

class Program;

// The spot road's view of the loaded reference tables: the country and state
// tables, grid squares, the bearing from the user's position and the LoTW and
// eQSL member lists. The user's position, distance unit and list switches are
// read from the settings at every call, so a change there takes effect on the
// next spot.
class ReferenceAdapter : public SpotReferences
{
public:
    explicit ReferenceAdapter(Program &program);

    void FindLotw(QStringView call, bool *lotw, bool *eqsl) override;
    QString DxCountryName(QStringView prefix) override;
    bool Bearing(double latitude, double longitude, QString *bearing, QString *distance) override;
    bool FindHeadingGrid(QStringView grid, QString *bearing, QString *distance) override;
    bool FindHeadingState(QStringView state, QString *bearing, QString *distance) override;
    bool FindHeading(QStringView prefix, QString *bearing, QString *distance) override;

    // The own station as the settings hold it now.
    OwnLocation home() const;

private:
    Program &program_;
    QString prefix_; // FindHeading upper-cases a copy of the spot's prefix
};
