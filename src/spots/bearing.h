#pragma once
#include <QString>

// The operator's own station as the bearing computation needs it, taken from
// the settings at the moment a table is loaded or a spot is laid out.
struct OwnLocation
{
    double HomeLatitude = 0;  // degrees, north positive
    double HomeLongitude = 0; // degrees, WEST positive (an eastern location is negative)
    bool ArKm = false;        // distances in kilometres when set, statute miles otherwise

    // Both coordinates 0 means no location has been entered.
    bool isSet() const { return HomeLatitude != 0 || HomeLongitude != 0; }
    bool operator==(const OwnLocation &) const = default;
};

struct Settings;
// The own station as the settings hold it now ("My Location" read into
// HomeLatitude/HomeLongitude, and the distance unit ArKm).
OwnLocation ownLocationOf(const Settings &settings);

// The fixed-width texts a spot line shows: bearing right-aligned in 3
// characters, distance right-aligned in 5; both empty without an own location.
struct BearingTexts
{
    QString BearingText;
    QString DistanceText;
};

// The same result as numbers, for callers and tests that need the figures.
struct BearingFigures
{
    bool valid = false; // false while the own location is not set
    int degrees = 0;    // 0..359
    int distance = 0;   // whole km or miles by ArKm
};

// Great-circle bearing and distance from the own location to a point
// (degrees; longitude west positive). Never fails: cosines that rounding
// pushes past +-1 are held at the limit.
BearingFigures BearingNumbers(const OwnLocation &home, double lat, double lon);
BearingTexts Bearing(const OwnLocation &home, double lat, double lon);

// The right-aligned texts for given figures.
QString bearingTextOf(int degrees);
QString distanceTextOf(int distance);
