#include "spots/bearing.h"
#include "core/settings.h"
#include <algorithm>
#include <cmath>

namespace {
// The program has always computed with this value and these radii; keeping
// them keeps its figures (and the published examples) unchanged.
constexpr double p = 3.141592;
constexpr double k = p / 180;
constexpr double RadiusKm = 6372.8;
constexpr double RadiusMiles = 3959.871;

int sgn(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Arc cosine written as the arc tangent of sine over cosine, with the
// quadrant fixed by the sign of the cosine. The argument is held inside
// [-1, 1]: rounding can take it just past the limit, where the square root
// would have no value.
double arcCosine(double c)
{
    c = std::clamp(c, -1.0, 1.0);
    if (c == 0)
        return p / 2;
    return std::atan(std::sqrt(1 - c * c) / c) + (1 - sgn(c)) * p / 2;
}
}

BearingFigures BearingNumbers(const OwnLocation &home, double lat, double lon)
{
    BearingFigures out;
    if (!home.isSet())
        return out;

    double a1 = home.HomeLatitude;
    if (a1 == 0 && lat == 0)
        a1 = 0.00001;
    // East longitudes in radians, 0..2p.
    const double L1 = -(home.HomeLongitude - (sgn(home.HomeLongitude - 0.0001) + 1) * 180) * k;
    const double L2 = -(lon - (sgn(lon - 0.0001) + 1) * 180) * k;
    const double B1 = a1 * k;
    const double B2 = lat * k;

    // The small offset keeps the same point (and the same meridian) defined.
    double D = L1 - L2 + 0.0001;
    D = D + (1 - sgn(D)) * p;

    const double C = std::sin(B1) * std::sin(B2) + std::cos(B2) * std::cos(B1) * std::cos(D);
    const double A = arcCosine(C);

    double X = (std::sin(B2) - std::sin(B1) * std::clamp(C, -1.0, 1.0)) / std::sin(A) / std::cos(B1);
    if (!std::isfinite(X))
        X = 1; // no central angle or own station at a pole: no direction to speak of
    double T = X >= -0.9999999 ? arcCosine(X) : p;

    T = sgn(D - p) * T * sgn(p - A);
    if (T < 0)
        T += 2 * p; // a bearing of exactly 0 stays north

    int degrees = int(std::floor(T / k + 0.5));
    if (degrees >= 360)
        degrees = 0;
    out.valid = true;
    out.degrees = degrees;
    out.distance = int(std::floor(A * (home.ArKm ? RadiusKm : RadiusMiles) + 0.5));
    return out;
}

QString bearingTextOf(int degrees)
{
    return QString::number(degrees).rightJustified(3, QLatin1Char(' '));
}

QString distanceTextOf(int distance)
{
    return QString::number(distance).rightJustified(5, QLatin1Char(' '));
}

BearingTexts Bearing(const OwnLocation &home, double lat, double lon)
{
    const BearingFigures f = BearingNumbers(home, lat, lon);
    if (!f.valid)
        return {};
    return {bearingTextOf(f.degrees), distanceTextOf(f.distance)};
}

OwnLocation ownLocationOf(const Settings &settings)
{
    return OwnLocation{settings.HomeLatitude, settings.HomeLongitude, settings.ArKm};
}
