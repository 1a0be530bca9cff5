#include "utm.h"

#include "datum_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvane {
namespace {

double rad(double degrees) { return degrees * radiansPerDegree; }

struct ZoneCase {
  double lonDeg, latDeg;
  int zone;
  double centralMeridianDeg;
  double falseNorthing;
};

TEST(UtmZone, FollowsLongitudeAndHemisphere) {
  const ZoneCase cases[] = {
      {0, 0, 31, 3, 0},           // latitude 0 counts as north
      {180, 0, 61, 183, 0},       // the meridian of 180 degrees opens zone 61
      {-180, 0, 1, -177, 0},      //
      {51, 35, 39, 51, 0},        //
      {0, -0.0001, -31, 3, 1e7},  // just south of the equator
      {-100, 40, 14, -99, 0},     //
      {-74.0, -33, -18, -75, 1e7},
      {5.999999, 60, 31, 3, 0},  // zone edges: 6 degrees E opens zone 32
      {6.0, 60, 32, 9, 0},
      {-0.000001, 10, 30, -3, 0},
  };
  for (const ZoneCase& c : cases) {
    utm system(23, rad(c.lonDeg), rad(c.latDeg));
    SCOPED_TRACE(testing::Message() << c.lonDeg << ", " << c.latDeg);
    EXPECT_EQ(system.zone(), c.zone);
    EXPECT_NEAR(system.centralMeridian(), rad(c.centralMeridianDeg), 1e-15);
    EXPECT_EQ(system.falseNorthing, c.falseNorthing);
    EXPECT_EQ(system.falseEasting, 500000.0);
    EXPECT_FALSE(system.zoneMismatch(rad(c.lonDeg), rad(c.latDeg)));
  }
}

TEST(UtmZone, SetupZoneRebuildsTheSameObject) {
  utm system(13, 0.0, 0.0);
  system.setupZone(rad(-100), rad(-40));
  EXPECT_EQ(system.zone(), -14);
  EXPECT_EQ(system.falseNorthing, 1e7);
  EXPECT_EQ(system.datumIndex, 13);
}

TEST(UtmZone, MismatchOnZoneOrHemisphere) {
  utm south(23, rad(3), rad(-10));
  EXPECT_TRUE(south.zoneMismatch(rad(3), 0.0));  // the equator belongs to the north
  EXPECT_FALSE(south.zoneMismatch(rad(3), rad(-1e-9)));
  EXPECT_TRUE(south.zoneMismatch(rad(6.5), rad(-10)));
  EXPECT_TRUE(south.zoneMismatch(rad(-0.1), rad(-10)));
  utm north(23, rad(3), 0.0);
  EXPECT_FALSE(north.zoneMismatch(rad(0.0), rad(84)));
  EXPECT_TRUE(north.zoneMismatch(rad(3), -1e-12));
  EXPECT_TRUE(north.zoneMismatch(rad(179), rad(10)));
  // Wild longitudes are answered without overflow.
  EXPECT_TRUE(north.zoneMismatch(1e300, 0.0));
  EXPECT_TRUE(north.zoneMismatch(std::numeric_limits<double>::infinity(), 0.0));
}

TEST(UtmForward, OriginOnClarke1866AndCentralMeridian) {
  utm system(13, 0.0, 0.0);
  double x = 0, y = 1;
  ASSERT_TRUE(system.forward(0.0, 0.0, x, y));
  EXPECT_NEAR(x, 166017.80, 0.005);
  EXPECT_EQ(y, 0.0);

  utm zone39(23, rad(51), rad(35));
  ASSERT_TRUE(zone39.forward(rad(51), rad(35), x, y));
  EXPECT_NEAR(x, 500000.0, 1e-9);
  EXPECT_NEAR(y, 3873043.06, 0.01);  // 0.9996 times the meridian arc to 35 degrees
}

TEST(UtmForward, Zone61At180DegreesSharesTheMeridiansOfZone1) {
  utm zone61(23, pi, rad(20));
  utm zone1(23, -pi, rad(20));
  ASSERT_EQ(zone61.zone(), 61);
  ASSERT_EQ(zone1.zone(), 1);
  double x61 = 0, y61 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(zone61.forward(pi, rad(20), x61, y61));
  ASSERT_TRUE(zone1.forward(-pi, rad(20), x1, y1));
  EXPECT_NEAR(x61, x1, 1e-6);
  EXPECT_NEAR(y61, y1, 1e-6);
  EXPECT_NEAR(x61, 500000.0 - 313926.32, 0.01);  // 3 degrees west of 183 at 20 N
}

TEST(UtmForward, JustSouthOfTheEquatorUsesTheFalseNorthing) {
  utm system(13, 0.0, rad(-0.0001));
  ASSERT_EQ(system.zone(), -31);
  EXPECT_EQ(system.falseNorthing, 10000000.0);
  EXPECT_NE(system.parameterReport().find(L"   Zone:      -31\n"), std::wstring::npos);
  double x = 0, y = 0;
  ASSERT_TRUE(system.forward(0.0, rad(-0.0001), x, y));
  EXPECT_NEAR(y, 10000000.0 - 11.068, 0.001);  // 0.0001 degree of meridian
  EXPECT_LT(y, 10000000.0);
  EXPECT_NEAR(x, 166017.80, 0.01);
}

TEST(UtmForward, PoleMapsToTheCentralMeridian) {
  utm system(23, rad(10), rad(80));
  for (double lonDeg : {9.0, 5.0, 13.0, 100.0}) {
    double x = 0, y = 0;
    ASSERT_TRUE(system.forward(rad(lonDeg), pi / 2, x, y));
    EXPECT_NEAR(x, 500000.0, 1e-6) << lonDeg;
    EXPECT_NEAR(y, 9997964.943, 0.002) << lonDeg;  // 0.9996 times the quadrant
  }
}

TEST(UtmInverse, ReturnsTheForwardedPointInsideTheZone) {
  // Every datum, latitudes from 80 S to 84 N, the whole width of the zone.
  double worst = 0;
  for (int datum = 0; datum < 24; ++datum) {
    for (double latDeg = -80; latDeg <= 84; latDeg += 4) {
      utm system(datum, rad(33), rad(latDeg));
      for (double dlonDeg = -3; dlonDeg <= 3; dlonDeg += 0.75) {
        const double lon = rad(33 + dlonDeg), lat = rad(latDeg);
        double x = 0, y = 0, lon2 = 9, lat2 = 9;
        ASSERT_TRUE(system.forward(lon, lat, x, y));
        ASSERT_TRUE(system.inverse(x, y, lon2, lat2));
        worst = std::fmax(worst, std::fmax(std::abs(lon2 - lon), std::abs(lat2 - lat)));
        EXPECT_LT(std::abs(lat2 - lat), 1e-9) << datum << " " << latDeg << " " << dlonDeg;
        EXPECT_LT(std::abs(lon2 - lon), 1e-9) << datum << " " << latDeg << " " << dlonDeg;
      }
    }
  }
  RecordProperty("worst_round_trip_rad", testing::PrintToString(worst));
  EXPECT_EQ(utm(23, 0, 0).errorCode, trans::noError);
}

// The pole's own grid position, on the central meridian at k0 times the quarter
// meridian from the equator, gives the pole: its footpoint reaches the pole. So do
// northings up to 10 km past it on the meridian, among them 10002000 m, the quarter
// meridian unscaled, which surveyors take for the pole's northing. Farther past, or
// off the meridian, the place lies on the far side of the pole, where the series has
// no answer: refused.
TEST(UtmInverse, FootpointAtThePoleGivesThePoleOnlyNearThePolesOwnGridPosition) {
  for (int datum : {0, 13, 23}) {
    SCOPED_TRACE(datum);
    utm north(datum, rad(51), rad(35));  // zone 39, central meridian 51 E
    double poleX = 0, poleY = 0;
    ASSERT_TRUE(north.forward(north.centralMeridian(), pi / 2, poleX, poleY));
    EXPECT_EQ(poleX, 500000);
    EXPECT_GT(poleY, 9996000);  // k0 times the quarter meridian, 9997.9 km on WGS 84
    EXPECT_LT(poleY, 9999000);
    struct Case {
      double dx, dy;
      bool pole;
    } cases[] = {{0, 0, true},       {0, 0.5, true},      {0, 999, true},     {300, 900, true},
                 {0, 4100, true},    {-999, 9999, true},  {0, 10001, false},  {1001, 0, false},
                 {-1500, 10, false}, {20000, 5000, false}, {0, 50000, false}, {0, 1e7, false}};
    for (const Case& c : cases) {
      double lon = 0.25, lat = 0.5;
      const bool taken = north.inverse(poleX + c.dx, poleY + c.dy, lon, lat);
      EXPECT_EQ(taken && lat == pi / 2, c.pole) << c.dx << " " << c.dy;
      if (c.pole) {
        EXPECT_EQ(lon, north.centralMeridian());
      }
      if (!taken) {
        EXPECT_EQ(lat, 0.5);
      }
    }

    utm south(datum, rad(51), rad(-35));
    double lon = 0, lat = 0;
    ASSERT_TRUE(south.inverse(500000, 10000000 - poleY, lon, lat));
    EXPECT_EQ(lat, -pi / 2);
    EXPECT_EQ(lon, south.centralMeridian());
    EXPECT_EQ(south.errorCode, trans::noError);
    EXPECT_TRUE(south.inverse(500000, 10000000 - poleY - 2000, lon, lat));
    EXPECT_EQ(lat, -pi / 2);
    EXPECT_FALSE(south.inverse(500000, 10000000 - poleY - 10001, lon, lat));
  }
  // 10002000 m in a northern zone, and -2000 m in a southern one, are the poles on
  // every datum's ellipsoid (4.0 km past the grid pole on WGS 84, 5.2 km on Everest).
  for (int datum = 0; datum < datumCount; ++datum) {
    SCOPED_TRACE(datum);
    utm north(datum, rad(3), rad(45));
    utm south(datum, rad(3), rad(-45));
    if (datumEllipsoid(datum).semiMajorAxis == datumEllipsoid(datum).semiMinorAxis) continue;
    double lon = 0, lat = 0;
    ASSERT_TRUE(north.inverse(500000, 10002000, lon, lat));
    EXPECT_EQ(lat, pi / 2);
    EXPECT_EQ(lon, rad(3));
    ASSERT_TRUE(south.inverse(500000, -2000, lon, lat));
    EXPECT_EQ(lat, -pi / 2);
  }
  // A place in a southern zone whose northing runs 10000 km past the south pole.
  utm zone30(13, rad(-3), rad(-30));
  double lon = 0, lat = 0;
  EXPECT_FALSE(zone30.inverse(777748, 0, lon, lat));
}

TEST(UtmInverse, FailureLeavesTheOutputsAndRecordsTheError) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double y : {nan, inf}) {
    utm system(13, 0.0, 0.0);
    double lon = 0.25, lat = 0.5;
    EXPECT_FALSE(system.inverse(500000, y, lon, lat));
    EXPECT_EQ(lon, 0.25);
    EXPECT_EQ(lat, 0.5);
    EXPECT_EQ(system.errorCode, trans::latitudeNotConverged);
    EXPECT_EQ(system.errorText(), L"Latitude failed to converge");
    // Nothing resets the code: a later success keeps it.
    EXPECT_TRUE(system.inverse(500000, 0, lon, lat));
    EXPECT_EQ(system.errorText(), L"Latitude failed to converge");
  }
}

// Points past the range of the inverse series. The first two are the reports of a
// hostile-input run: the series gave latitude -60.12, longitude -118.64 for a place at
// 89.82 N, 78.57 W (GeographicLib's exact inverse), and a latitude of -2.86e8 degrees.
TEST(UtmInverse, ADivergedSeriesIsRefusedAndLeavesTheOutputs) {
  struct Case {
    int datum;
    double x, y;
    bool accepted;
  };
  const Case cases[] = {
      {23, 480000, 9995000, false},   // near the pole off the central meridian
      {13, 1000000, 9990000, false},  // the zone's edge near the pole
      {23, 0, 9000000, false},        // 81 N, 25 degrees west of the central meridian
      {23, 500000, 9990000, true},    // on the central meridian near the pole
      {23, 500000, 10002000, true},   // 4 km past the pole's own northing: the pole
      {23, 500000, 10012000, false},  // 14 km past it: beyond the pole
      {23, 500000, 9997964.9, true},  // the pole's own northing: the pole
      {23, 0, 0, true},               // the equator 4.5 degrees west of the meridian
      {13, 1000000, 5000000, true},   // 45 N, 6.3 degrees east of the meridian
      {13, 166021.443, 9329005.183, true},  // 84 N at the zone edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.datum << ": " << c.x << " " << c.y);
    utm system(c.datum, rad(3), rad(45));  // zone 31
    double lon = 0.25, lat = 0.5;
    EXPECT_EQ(system.inverse(c.x, c.y, lon, lat), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(system.errorCode, trans::noError);
      EXPECT_LE(std::abs(lat), pi / 2);
    } else {
      EXPECT_EQ(lon, 0.25);
      EXPECT_EQ(lat, 0.5);
      EXPECT_EQ(system.errorCode, trans::latitudeNotConverged);
      EXPECT_EQ(system.errorText(), L"Latitude failed to converge");
    }
  }
}

TEST(AdjustLongitude, BringsAnglesIntoMinusPiToPi) {
  EXPECT_DOUBLE_EQ(utm::adjustLongitude(3 * pi / 2), -pi / 2);
  EXPECT_DOUBLE_EQ(utm::adjustLongitude(-3 * pi / 2), pi / 2);
  EXPECT_EQ(utm::adjustLongitude(5 * pi), pi);  // two whole turns removed
  EXPECT_EQ(utm::adjustLongitude(pi), pi);
  EXPECT_EQ(utm::adjustLongitude(-pi), -pi);
  EXPECT_EQ(utm::adjustLongitude(0.5), 0.5);
  EXPECT_NEAR(utm::adjustLongitude(-7 * pi / 2), pi / 2, 1e-14);
  EXPECT_NEAR(utm::adjustLongitude(100 * 2 * pi + 1.0), 1.0, 1e-12);
  for (double big : {1e6, -3.3e9, 1e12, 4.4e15, -1e20, 5e28}) {
    const double v = utm::adjustLongitude(big);
    EXPECT_LE(std::abs(v), pi) << big;
  }
  EXPECT_NEAR(utm::adjustLongitude(1e6), std::remainder(1e6, 2 * pi), 1e-9);
  EXPECT_TRUE(std::isnan(utm::adjustLongitude(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isinf(utm::adjustLongitude(std::numeric_limits<double>::infinity())));
}

TEST(UtmConvergence, ZeroOnTheCentralMeridianAndSignedByQuadrant) {
  utm north(23, rad(3), rad(45));
  EXPECT_EQ(north.convergence(rad(3), rad(45)), 0.0);
  EXPECT_GT(north.convergence(rad(5), rad(45)), 0.0);
  EXPECT_LT(north.convergence(rad(1), rad(45)), 0.0);
  // About (lon - lon0) sin(lat) near the central meridian.
  EXPECT_NEAR(north.convergence(rad(5), rad(45)), rad(2) * std::sin(rad(45)), 1e-4);
  utm south(23, rad(3), rad(-45));
  EXPECT_LT(south.convergence(rad(5), rad(-45)), 0.0);
  EXPECT_GT(south.convergence(rad(1), rad(-45)), 0.0);
}

}  // namespace
}  // namespace norvane
