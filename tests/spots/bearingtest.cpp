/*
 * Checks the bearing and distance figures, their fixed-width texts and the conversion of grid
 * squares to coordinates. Hand-picked points pin exact values, and thousands of random pairs are
 * compared with a separate great-circle calculation. Longitudes given to the tested functions are
 * positive to the west, the reverse of the reference function, so signs are flipped wherever the
 * two meet.
 */
#include "spots/bearing.h"
#include "spots/gridsquare.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {
// One pair of points with its expected figures. A km or miles of -1 means that the distance is not
// checked in that unit.
struct Case
{
    const char *what;
    OwnLocation home;
    double lat, lon;
    int degrees;
    int km;
    int miles;
};

// Independent great-circle reference: haversine distance and the initial
// bearing by atan2, longitudes east positive.
void reference(double lat1, double lonE1, double lat2, double lonE2, double radius, double &bearing,
               double &distance)
{
    // Degrees to radians; dividing by it turns the bearing back into degrees.
    const double r = M_PI / 180;
    const double p1 = lat1 * r, p2 = lat2 * r, dl = (lonE2 - lonE1) * r;
    const double h = std::sin((p2 - p1) / 2) * std::sin((p2 - p1) / 2)
                     + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding can lift the root just above 1, where asin has no value, hence the cap.
    distance = 2 * radius * std::asin(std::min(1.0, std::sqrt(h)));
    bearing = std::atan2(std::sin(dl) * std::cos(p2),
                         std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl))
              / r;
    // atan2 gives -180 to 180, so due west arrives as -90 and becomes 270.
    if (bearing < 0)
        bearing += 360;
}
}

TEST(Bearing, KnownPoints)
{
    // The first two rows are mirror images, yet differ by 2 km: 5 degrees at 1N is about 556.05
    // km, and the longitude offset of 0.0001 rad moves it by about 0.64 km, down to 555 eastward
    // and up to 557 westward.
    const Case cases[] = {
        {"1N 0E to 1N 5E", {1, 0}, 1, -5, 90, 555, 345},
        {"1N 0E to 1N 5W", {1, 0}, 1, 5, 270, 557, -1},
        {"45N 0E to 45N 5E", {45, 0}, 45, -5, 88, -1, -1},
        {"45N 0E to 45N 5W", {45, 0}, 45, 5, 272, -1, -1},
        {"due south", {50, 5}, 40, 5, 180, 1112, -1},
        {"due north", {50, 5}, 60, 5, 0, 1112, -1},
        {"the same point", {50, 5}, 50, 5, 270, 0, 0},
        {"nearly antipodal", {40, 75}, -40, -105, 90, 20020, 12440},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OwnLocation km = c.home;
        km.ArKm = true;
        OwnLocation mi = c.home;
        mi.ArKm = false;
        const BearingFigures f = BearingNumbers(km, c.lat, c.lon);
        ASSERT_TRUE(f.valid);
        EXPECT_EQ(f.degrees, c.degrees);
        if (c.km >= 0)
            EXPECT_EQ(f.distance, c.km);
        if (c.miles >= 0)
            EXPECT_EQ(BearingNumbers(mi, c.lat, c.lon).distance, c.miles);
    }
}

TEST(Bearing, TextsAreRightAlignedAndEmptyWithoutLocation)
{
    // Bearings fill three places and distances five, so columns line up. Ten degrees of latitude
    // make 1112 km.
    const BearingTexts north = Bearing({50, 5, true}, 60, 5);
    EXPECT_EQ(north.BearingText, QStringLiteral("  0"));
    EXPECT_EQ(north.DistanceText, QStringLiteral(" 1112"));
    const BearingTexts same = Bearing({50, 5, true}, 50, 5);
    EXPECT_EQ(same.BearingText, QStringLiteral("270"));
    EXPECT_EQ(same.DistanceText, QStringLiteral("    0"));
    EXPECT_EQ(Bearing({40, 75, true}, -40, -105).DistanceText, QStringLiteral("20020"));
    EXPECT_EQ(bearingTextOf(5), QStringLiteral("  5"));
    EXPECT_EQ(bearingTextOf(45), QStringLiteral(" 45"));
    EXPECT_EQ(distanceTextOf(12), QStringLiteral("   12"));

    // A home of 0, 0 counts as no location at all, even with the unit set.
    const BearingTexts none = Bearing(OwnLocation{0, 0, true}, 10, 10);
    EXPECT_TRUE(none.BearingText.isEmpty());
    EXPECT_TRUE(none.DistanceText.isEmpty());
    EXPECT_FALSE(BearingNumbers(OwnLocation{}, 10, 10).valid);
}

TEST(Bearing, AgreesWithAnIndependentReference)
{
    // The fixed seed repeats the same points on each run, so a failure can be reproduced.
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> latD(-80, 80), lonD(-180, 180);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const double hl = latD(rng), hw = lonD(rng), pl = latD(rng), pw = lonD(rng);
        double refBearing = 0, refKm = 0;
        // The random longitudes are west positive; the minus signs turn them into the east
        // positive ones that the reference expects.
        reference(hl, -hw, pl, -pw, 6372.8, refBearing, refKm);
        if (refKm < 50 || refKm > 19900)
            continue; // the bearing of a point next door or at the antipode is not well defined
        const BearingFigures f = BearingNumbers({hl, hw, true}, pl, pw);
        ASSERT_TRUE(f.valid);
        // The program's pi of 3.141592 and its offset of 0.0001 rad in
        // longitude move the figures by less than a kilometre and a degree.
        EXPECT_NEAR(f.distance, refKm, 1.6) << hl << " " << hw << " " << pl << " " << pw;
        double diff = std::fabs(f.degrees - refBearing);
        // Takes the shorter way round the circle: 0 against 359.8 differs by 0.2, not 359.8.
        diff = std::min(diff, 360 - diff);
        EXPECT_LE(diff, 1.0) << hl << " " << hw << " " << pl << " " << pw;
        ++checked;
    }
    // Guards against the distance filter skipping so many pairs that the test proves little.
    EXPECT_GT(checked, 15000);
}

TEST(Bearing, CosinesRoundedPastOneStayDefined)
{
    // Near the poles the cosine of the bearing rounds to just over 1, where
    // the square root has no value; the figures must still come out.
    const struct
    {
        OwnLocation home;
        double lat, lon;
    } cases[] = {
        {{-90, 168.31, true}, -89.999, 168.309},
        {{-90, 135.64, true}, -89.99, 135.64001},
        {{90, 44, true}, 90.00001, 43.999},
        {{-90, 66.9, true}, -90, 66.9},
    };
    for (const auto &c : cases) {
        const BearingFigures f = BearingNumbers(c.home, c.lat, c.lon);
        ASSERT_TRUE(f.valid);
        // From a pole the direction is nearly arbitrary, so only the range is checked. The points
        // lie at most about 1.1 km from home, which is 0.01 degree of latitude.
        EXPECT_GE(f.degrees, 0);
        EXPECT_LT(f.degrees, 360);
        EXPECT_GE(f.distance, 0);
        EXPECT_LT(f.distance, 5);
    }
}

TEST(GridSquare, CentreAndHeading)
{
    double lat = 0, lon = 0;
    // J is the tenth letter: 9 * 20 - 180 = 0, plus 2 * 2 for the digit and 1 to the centre gives
    // 5 east, so -5 here. For the latitude, O gives 14 * 10 - 90 = 50, plus 2 and 0.5.
    ASSERT_TRUE(GridSquareCentre(u"JO22", lat, lon));
    EXPECT_DOUBLE_EQ(lat, 52.5);
    EXPECT_DOUBLE_EQ(lon, -5);
    ASSERT_TRUE(GridSquareCentre(u"jo22", lat, lon));
    EXPECT_DOUBLE_EQ(lat, 52.5);
    ASSERT_TRUE(GridSquareCentre(u"AA00", lat, lon));
    EXPECT_DOUBLE_EQ(lat, -89.5);
    EXPECT_DOUBLE_EQ(lon, 179);
    // A letter in a digit's place, a digit in a letter's place, letters beyond the field range and
    // a text that is too short all fail and leave the latitude alone.
    for (const char16_t *bad : {u"JO2X", u"JOX2", u"ZZ22", u"J", u"1O22"}) {
        lat = lon = 7;
        EXPECT_FALSE(GridSquareCentre(bad, lat, lon));
        EXPECT_EQ(lat, 7);
    }

    const OwnLocation home{50, 5, true};
    QString b = QStringLiteral("old"), d = QStringLiteral("old");
    EXPECT_FALSE(FindHeadingGrid(home, QStringLiteral("JO2X"), b, d));
    EXPECT_EQ(b, QStringLiteral("old"));
    EXPECT_TRUE(FindHeadingGrid(home, QStringLiteral("JO22"), b, d));
    const BearingTexts want = Bearing(home, 52.5, -5);
    EXPECT_EQ(b, want.BearingText);
    EXPECT_EQ(d, want.DistanceText);
    // A good square succeeds even without an own location; the texts are then emptied rather than
    // left as they were.
    EXPECT_TRUE(FindHeadingGrid(OwnLocation{}, QStringLiteral("JO22"), b, d));
    EXPECT_EQ(b, QString());
}
