/*
 * Turns a grid square into the coordinates of its centre, and FindHeadingGrid passes these to
 * Bearing for the two texts.
 */
#include "spots/gridsquare.h"

namespace {
int fieldLetter(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return (u >= u'A' && u <= u'R') ? int(u - u'A') : -1;
}
int squareDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') ? int(u - u'0') : -1;
}
}

bool GridSquareCentre(QStringView grid, double &lat, double &lon)
{
    // Longer locators are accepted, but only their first four characters count.
    if (grid.size() < 4)
        return false;
    const int c1 = fieldLetter(grid[0]);
    const int c2 = fieldLetter(grid[1]);
    const int d3 = squareDigit(grid[2]);
    const int d4 = squareDigit(grid[3]);
    if (c1 < 0 || c2 < 0 || d3 < 0 || d4 < 0)
        return false;
    // For JO22, x is 9 * 20 + 4 + 1 = 185 and y is 140 + 2 + 0.5 = 142.5, giving lon -5 (5 east)
    // and lat 52.5.
    const double x = c1 * 20 + 2 * d3 + 1;  // degrees east of 180 W, centre of a 2-degree square
    const double y = c2 * 10 + d4 + 0.5;    // degrees north of the south pole
    lon = 180 - x;                          // west positive
    lat = y - 90;
    return true;
}

bool FindHeadingGrid(const OwnLocation &home, QStringView DxGrid, QString &SpotBearing,
                     QString &SpotDistance)
{
    double lat = 0;
    double lon = 0;
    if (!GridSquareCentre(DxGrid, lat, lon))
        return false;
    BearingTexts t = Bearing(home, lat, lon);
    SpotBearing = std::move(t.BearingText);
    SpotDistance = std::move(t.DistanceText);
    return true;
}
