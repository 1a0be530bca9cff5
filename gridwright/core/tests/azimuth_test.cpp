#include "Azimuth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Angles.h"
#include "Errors.h"
#include "Numbers.h"

namespace gridwright {
namespace {

constexpr double kArcSecond = 1.0 / 3600;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

class AzimuthTest : public ::testing::Test {
 protected:
  TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  // The Azimuth window's default points and declination.
  double latI = DmsToDegrees("35", "40", "37.0000");
  double lonI = DmsToDegrees("51", "22", "49.0000");
  double latJ = DmsToDegrees("21", "24", "59.042525");
  double lonJ = DmsToDegrees("39", "50", "01.347236");
  double eij = DmsToDegrees("3", "42", "0.000000");
};

TEST_F(AzimuthTest, QiblaOfTheDefaultPoint) {
  const TAzimuthResult r = ComputeAzimuth(wgs84, latI, lonI, latJ, lonJ, eij);
  // The geodesic azimuth from Tehran to the Kaaba on this ellipsoid: 218 30 39.737.
  EXPECT_NEAR(r.Aij, 218 + 30.0 / 60 + 39.737 / 3600, 0.001 * kArcSecond);
  const TDmsTexts aij = FormatDms(r.Aij, false);
  EXPECT_EQ(aij.Deg, "218");
  EXPECT_EQ(aij.Min, "30");
  EXPECT_EQ(aij.Sec.substr(0, 6), "39.736");
  // 3 42 less relative to magnetic north.
  EXPECT_NEAR(r.AijMagnetic, r.Aij - 3.7, 1e-12);
  const TDmsTexts magnetic = FormatDms(r.AijMagnetic, false);
  EXPECT_EQ(magnetic.Deg, "214");
  EXPECT_EQ(magnetic.Min, "48");
  // The meridians converge by 5.575 degrees between the two points.
  EXPECT_NEAR(r.Gamma, -0.0973068, 1e-7);
  // The reverse direction is the azimuth of the same geodesic seen from the Kaaba.
  const TAzimuthResult back = ComputeAzimuth(wgs84, latJ, lonJ, latI, lonI, 0);
  EXPECT_NEAR(r.Aji, back.Aij, 1e-9);
  EXPECT_NEAR(back.Aji, r.Aij, 1e-9);
  // The convergence is the turn of the geodesic's azimuth, to about an arc-second.
  const double turn = (r.Aji - 180) - r.Aij;  // both sides brought near each other
  EXPECT_NEAR(std::remainder(turn, 360) * kDeg, r.Gamma, 1e-5);
}

TEST_F(AzimuthTest, OtherEllipsoidWithDefaultTextsEqualsWgs84) {
  const TEllipsoid other = *LookupEllipsoid("Other Ellipsoid", "6378137", "298.26");
  const TAzimuthResult a = ComputeAzimuth(wgs84, latI, lonI, latJ, lonJ, eij);
  const TAzimuthResult b = ComputeAzimuth(other, latI, lonI, latJ, lonJ, eij);
  EXPECT_EQ(a.Aij, b.Aij);
  EXPECT_EQ(a.AijMagnetic, b.AijMagnetic);
  EXPECT_EQ(a.Gamma, b.Gamma);
  EXPECT_EQ(a.Aji, b.Aji);
}

// On a sphere the azimuths have a closed form: tan A = sin dl cos p2 /
// (cos p1 sin p2 - sin p1 cos p2 cos dl).
TEST_F(AzimuthTest, SphereAgreesWithTheClosedForm) {
  const TEllipsoid sphere{"sphere", 6371000, 0};
  const auto closed = [](double p1, double l1, double p2, double l2) {
    p1 *= kDeg, p2 *= kDeg;
    const double dl = (l2 - l1) * kDeg;
    const double a = std::atan2(std::sin(dl) * std::cos(p2),
                                std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    return std::fmod(a / kDeg + 360, 360);
  };
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
  for (int i = 0; i < 500; ++i) {
    const double p1 = lat(rng), l1 = lon(rng), p2 = lat(rng), l2 = lon(rng);
    const TAzimuthResult r = ComputeAzimuth(sphere, p1, l1, p2, l2, 0);
    const double aij = closed(p1, l1, p2, l2);
    const double aji = closed(p2, l2, p1, l1);
    EXPECT_NEAR(std::remainder(r.Aij - aij, 360), 0, 1e-9) << p1 << " " << l1 << " " << p2 << " " << l2;
    EXPECT_NEAR(std::remainder(r.Aji - aji, 360), 0, 1e-9) << p1 << " " << l1 << " " << p2 << " " << l2;
  }
}

TEST_F(AzimuthTest, QuadrantsAroundAPoint) {
  struct Case {
    double latJ, lonJ;
    double lo, hi;  // Aij lies in [lo, hi)
  };
  const Case cases[] = {
      {36, 52, 0, 90}, {34, 52, 90, 180}, {34, 50, 180, 270}, {36, 50, 270, 360}};
  for (const Case& c : cases) {
    const TAzimuthResult r = ComputeAzimuth(wgs84, 35, 51, c.latJ, c.lonJ, 0);
    EXPECT_GE(r.Aij, c.lo);
    EXPECT_LT(r.Aij, c.hi);
    EXPECT_GE(r.Aji, 0);
    EXPECT_LT(r.Aji, 360);
  }
  // Mirror images: east and west of the meridian, the azimuths add up to 360.
  const double east = ComputeAzimuth(wgs84, 35, 51, 34, 52, 0).Aij;
  const double west = ComputeAzimuth(wgs84, 35, 51, 34, 50, 0).Aij;
  EXPECT_NEAR(east + west, 360, 1e-9);
}

TEST_F(AzimuthTest, DueNorthAndDueSouthAreExact) {
  for (double lon : {lonI, -71.5, 0.0, 180.0}) {
    const TAzimuthResult north = ComputeAzimuth(wgs84, latI, lon, latI + 1.25, lon, 0);
    const TDmsTexts n = FormatDms(north.Aij, false);
    EXPECT_EQ(n.Deg + " " + n.Min + " " + n.Sec, "0 0 0") << lon;
    EXPECT_EQ(north.Aji, 180);
    const TAzimuthResult south = ComputeAzimuth(wgs84, latI, lon, -10, lon, 0);
    const TDmsTexts s = FormatDms(south.Aij, false);
    EXPECT_EQ(s.Deg + " " + s.Min + " " + s.Sec, "180 0 0") << lon;
    EXPECT_EQ(south.Aji, 0);
    EXPECT_EQ(north.Gamma, 0);
  }
  // A longitude written one turn further names the same meridian.
  EXPECT_EQ(ComputeAzimuth(wgs84, 10, 20, 11, 380, 0).Aij, 0);
}

TEST_F(AzimuthTest, IdenticalPointsHaveNoAzimuth) {
  const auto identical = [&](double la1, double lo1, double la2, double lo2) {
    try {
      ComputeAzimuth(wgs84, la1, lo1, la2, lo2, 0);
    } catch (const EInvalidOp& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(identical(latI, lonI, latI, lonI), "Invalid floating point operation");
  EXPECT_EQ(identical(10, 20, 10, 380), "Invalid floating point operation");
  EXPECT_EQ(identical(90, 20, 90, -100), "Invalid floating point operation");  // one pole
}

// The geodesic takes the short way across the 180 degree meridian.
TEST_F(AzimuthTest, AcrossTheAntimeridian) {
  const TAzimuthResult across = ComputeAzimuth(wgs84, -17, 179.5, -16, -179.5, 0);
  const TAzimuthResult unrolled = ComputeAzimuth(wgs84, -17, 179.5, -16, 180.5, 0);
  EXPECT_GT(across.Aij, 0);
  EXPECT_LT(across.Aij, 90);  // north-east, not the long way west
  EXPECT_NEAR(across.Aij, unrolled.Aij, 1e-12);
  EXPECT_NEAR(across.Aji, unrolled.Aji, 1e-12);
  EXPECT_NEAR(across.Gamma, unrolled.Gamma, 1e-15);
  EXPECT_LT(std::fabs(across.Gamma), 0.01);  // one degree of longitude, not 359
  const TAzimuthResult westward = ComputeAzimuth(wgs84, 40, -179.9, 40, 179.9, 0);
  EXPECT_GT(westward.Aij, 180);
  EXPECT_LT(westward.Aij, 360);
}

TEST_F(AzimuthTest, MagneticAzimuthIsNotWrapped) {
  // Nearly due north with an east declination of 5 degrees.
  const TAzimuthResult r = ComputeAzimuth(wgs84, 35, 51, 36, 51.001, 5);
  EXPECT_GT(r.Aij, 0);
  EXPECT_LT(r.Aij, 0.1);
  EXPECT_EQ(r.AijMagnetic, r.Aij - 5);
  const TDmsTexts m = FormatDms(r.AijMagnetic, false);
  EXPECT_EQ(m.Deg, "-4");
  EXPECT_EQ(m.Min, "-57");
  EXPECT_EQ(m.Sec.substr(0, 1), "-");
}

TEST_F(AzimuthTest, RefusedEllipsoidsAndPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TEllipsoid refused[] = {
      {"a = 0", 0, wgs84.f},
      {"a < 0", -6378137, wgs84.f},
      {"no polar axis", 6378137, 1},
      {"flattening beyond 1", 6378137, 1 / 0.4},
      {"far too flat", 6378137, 0.995},
      {"a is NaN", nan, wgs84.f},
      {"f is NaN", 6378137, nan},
      {"a is infinite", inf, wgs84.f},
  };
  for (const TEllipsoid& e : refused)
    EXPECT_THROW(ComputeAzimuth(e, latI, lonI, latJ, lonJ, eij), EInvalidOp) << e.Name;
  // A sphere and a prolate ellipsoid are fine.
  EXPECT_NO_THROW(ComputeAzimuth({"sphere", 6371000, 0}, latI, lonI, latJ, lonJ, eij));
  EXPECT_NO_THROW(ComputeAzimuth({"prolate", 6371000, -0.05}, latI, lonI, latJ, lonJ, eij));

  EXPECT_THROW(ComputeAzimuth(wgs84, 90.5, 0, 10, 10, 0), EInvalidOp);
  EXPECT_THROW(ComputeAzimuth(wgs84, 10, 0, -95, 10, 0), EInvalidOp);
  EXPECT_THROW(ComputeAzimuth(wgs84, 10, inf, 20, 10, 0), EInvalidOp);
  EXPECT_THROW(ComputeAzimuth(wgs84, 10, 0, nan, 10, 0), EInvalidOp);
}

// Any pair of distinct points gives azimuths in [0, 360) and finite results, on the
// catalogue's ellipsoids and on strongly flattened ones.
TEST_F(AzimuthTest, ResultsStayInRange) {
  std::mt19937_64 rng(20240531);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-720, 720), flat(-0.5, 0.9);
  for (int i = 0; i < 3000; ++i) {
    const TEllipsoid e =
        i % 3 == 0 ? TEllipsoid{"random", 6378137, flat(rng)} : *LookupEllipsoid(EllipsoidItems()[i % 10]);
    double la1 = lat(rng), lo1 = lon(rng), la2 = lat(rng), lo2 = lon(rng);
    if (i % 7 == 0) la2 = la1;                   // a common parallel
    if (i % 11 == 0) lo2 = lo1 + 1e-13;          // nearly a common meridian
    if (i % 13 == 0) la2 = -la1, lo2 = lo1 + 180;  // antipodes
    const TAzimuthResult r = ComputeAzimuth(e, la1, lo1, la2, lo2, 1.5);
    EXPECT_GE(r.Aij, 0);
    EXPECT_LT(r.Aij, 360);
    EXPECT_GE(r.Aji, 0);
    EXPECT_LT(r.Aji, 360);
    EXPECT_TRUE(std::isfinite(r.Gamma));
    EXPECT_EQ(r.AijMagnetic, r.Aij - 1.5);
  }
}

}  // namespace
}  // namespace gridwright
