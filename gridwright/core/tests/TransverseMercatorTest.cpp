#include "TransverseMercator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Angles.h"
#include "Errors.h"
#include "Numbers.h"
#include "Zones.h"

namespace gridwright {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kUtmK0 = 0.9996;

class TransverseMercatorTest : public ::testing::Test {
 protected:
  TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  // The default point of the UTM and TM windows.
  double lat = DmsToDegrees("35", "40", "37.0000");
  double lon = DmsToDegrees("51", "22", "49.0000");
};

TEST_F(TransverseMercatorTest, UtmDefaultPoint) {
  const TTmGrid g = TmForward(wgs84, kUtmK0, 51, 500000, lat, lon);
  EXPECT_EQ(FormatNumber(g.X), "534412.851982185");
  EXPECT_EQ(FormatNumber(g.Y), "3948184.64318727");
  EXPECT_EQ(FormatNumber(g.K), "0.999614592693803");
  EXPECT_NEAR(g.X, 534412.8519821853, 2e-10);
  EXPECT_NEAR(g.Y, 3948184.643187269, 1e-9);
  EXPECT_NEAR(g.K, 0.9996145926938026, 1e-16);
  // "Other Ellipsoid" with its default texts is the same ellipsoid.
  const TTmGrid other = TmForward(*LookupEllipsoid("Other Ellipsoid", "6378137", "298.26"), kUtmK0, 51, 500000, lat, lon);
  EXPECT_EQ(other.X, g.X);
  EXPECT_EQ(other.Y, g.Y);
  EXPECT_EQ(other.K, g.K);
}

TEST_F(TransverseMercatorTest, TmDefaultPointHasNoFalseEasting) {
  const TTmGrid g = TmForward(wgs84, kUtmK0, DmsToDegrees("51", "00", "00"), 0, lat, lon);
  EXPECT_EQ(FormatNumber(g.X), "34412.8519821852");
  EXPECT_EQ(FormatNumber(g.Y), "3948184.64318727");
  EXPECT_EQ(FormatNumber(g.K), "0.999614592693803");
}

TEST_F(TransverseMercatorTest, InverseOfTheDefaultsReturnsTheSeconds) {
  const TGeodetic p = TmInverse(wgs84, kUtmK0, ZoneCentralMeridian(39), 500000, ParseNumber("534412.851982185"),
                                ParseNumber("3948184.64318727"));
  const TDmsTexts la = FormatDms(p.Lat, true);
  const TDmsTexts lo = FormatDms(p.Lon, true);
  EXPECT_EQ(la.Deg, "35");
  EXPECT_EQ(la.Min, "40");
  EXPECT_NEAR(ParseNumber(la.Sec), 37, 1e-6);
  EXPECT_EQ(lo.Deg, "51");
  EXPECT_EQ(lo.Min, "22");
  EXPECT_NEAR(ParseNumber(lo.Sec), 49, 1e-6);
  const TGeodetic t = TmInverse(wgs84, kUtmK0, 51, 0, ParseNumber("34412.8519821852"), ParseNumber("3948184.64318727"));
  EXPECT_NEAR((t.Lat - lat) * 3600, 0, 1e-6);
  EXPECT_NEAR((t.Lon - lon) * 3600, 0, 1e-6);
}

TEST_F(TransverseMercatorTest, CentralMeridianGivesTheFalseEastingAndK0Exactly) {
  for (double phi : {-80.0, -35.5, 0.0, 12.25, 35.676944, 89.0}) {
    for (double fe : {0.0, 500000.0}) {
      const TTmGrid g = TmForward(wgs84, 0.9996, -75, fe, phi, -75);
      EXPECT_EQ(g.X, fe) << phi;
      EXPECT_EQ(g.K, 0.9996) << phi;
    }
  }
}

TEST_F(TransverseMercatorTest, SouthernPointMirrorsTheNorthing) {
  const TTmGrid north = TmForward(wgs84, kUtmK0, 51, 500000, lat, lon);
  const TTmGrid south = TmForward(wgs84, kUtmK0, 51, 500000, DmsToDegrees("-35", "-40", "-37.0000"), lon);
  EXPECT_EQ(south.X, north.X);
  EXPECT_EQ(south.K, north.K);
  EXPECT_EQ(south.Y, -north.Y);
}

TEST_F(TransverseMercatorTest, PointsSymmetricAboutTheCentralMeridian) {
  const TTmGrid west = TmForward(wgs84, kUtmK0, -75, 0, 40, -75.5);
  const TTmGrid east = TmForward(wgs84, kUtmK0, -75, 0, 40, -74.5);
  EXPECT_NEAR(west.X, -42679.94, 0.005);
  EXPECT_NEAR(east.X, 42679.94, 0.005);
  EXPECT_EQ(west.X, -east.X);
  EXPECT_NEAR(west.Y, 4427877.14, 0.005);
  EXPECT_EQ(west.Y, east.Y);
  EXPECT_EQ(west.K, east.K);
  const TTmGrid w = TmForward(wgs84, kUtmK0, 51, 500000, lat, 51 - 2.5);
  const TTmGrid e = TmForward(wgs84, kUtmK0, 51, 500000, lat, 51 + 2.5);
  EXPECT_NEAR((w.X - 500000) + (e.X - 500000), 0, 1e-9);
  EXPECT_EQ(w.Y, e.Y);
  EXPECT_EQ(w.K, e.K);
}

TEST_F(TransverseMercatorTest, ForwardThenInverseWithinAMicroArcSecond) {
  for (const char* name : {"WGS 84", "Clarke 1880", "Everest 1830"}) {
    const TEllipsoid ell = *LookupEllipsoid(name);
    for (double phi = -80; phi <= 80; phi += 10) {
      for (double dlon : {-3.0, -1.75, 0.0, 0.5, 3.0}) {
        const TTmGrid g = TmForward(ell, kUtmK0, 51, 500000, phi + 0.123, 51 + dlon);
        const TGeodetic p = TmInverse(ell, kUtmK0, 51, 500000, g.X, g.Y);
        EXPECT_NEAR((p.Lat - (phi + 0.123)) * 3600, 0, 1e-6) << name << " " << phi << " " << dlon;
        EXPECT_NEAR((p.Lon - (51 + dlon)) * 3600, 0, 1e-6) << name << " " << phi << " " << dlon;
      }
    }
  }
}

TEST_F(TransverseMercatorTest, InverseAtTheOriginIsTheEquatorOnTheCentralMeridian) {
  const TGeodetic p = TmInverse(wgs84, kUtmK0, -75, 0, 0, 0);
  EXPECT_EQ(p.Lat, 0);
  EXPECT_EQ(p.Lon, -75);
  const TGeodetic q = TmInverse(wgs84, kUtmK0, 51, 500000, 500000, 0);
  EXPECT_EQ(q.Lat, 0);
  EXPECT_EQ(q.Lon, 51);
}

TEST_F(TransverseMercatorTest, FarFromTheCentralMeridianTheSeriesStillAnswers) {
  // The UTM window after a reset: latitude and longitude 0 against central meridian 51.
  const TTmGrid g = TmForward(wgs84, kUtmK0, 51, 500000, 0, 0);
  EXPECT_NEAR(g.X, -6114889.66, 0.005);
  EXPECT_EQ(FormatNumber(g.Y), "0");
}

TEST(MeridianArc, IsOddAndItsSlopeIsTheMeridianRadius) {
  const TEllipsoid e = *LookupEllipsoid("WGS 84");
  EXPECT_EQ(MeridianArc(e, 0), 0);
  const double e2 = 2 * e.f - e.f * e.f;
  for (double deg : {5.0, 35.0, 60.0, 85.0}) {
    const double phi = deg * kPi / 180;
    EXPECT_EQ(MeridianArc(e, -phi), -MeridianArc(e, phi));
    const double h = 1e-5;
    const double slope = (MeridianArc(e, phi + h) - MeridianArc(e, phi - h)) / (2 * h);
    const double rho = e.a * (1 - e2) / std::pow(1 - e2 * std::sin(phi) * std::sin(phi), 1.5);
    EXPECT_NEAR(slope, rho, 0.01) << deg;  // the e^8 series is good to about 1e-9
  }
  // The quarter meridian of this ellipsoid (a = 6378137 m, 1/f = 298.26) as
  // GeographicLib's Ellipsoid::QuarterMeridian gives it (Karney's series for the
  // rectifying latitude, exact to the rounding of doubles; TransverseMercatorCheckTest
  // compares the two), and a sphere's arc, a * phi.
  EXPECT_NEAR(MeridianArc(e, kPi / 2), 10001965.8855, 0.002);
  EXPECT_NEAR(MeridianArc(TEllipsoid{"", 1000, 0}, 1.0), 1000, 1e-9);
}

TEST_F(TransverseMercatorTest, FaultsStopWithTheirMessages) {
  // A zero axis: the forward conversion collapses onto the false easting...
  const TEllipsoid zeroAxis{"", 0, wgs84.f};
  const TTmGrid g = TmForward(zeroAxis, kUtmK0, 51, 500000, lat, lon);
  EXPECT_EQ(g.X, 500000);
  EXPECT_EQ(g.Y, 0);
  // ...and the inverse fails at the starting footpoint.
  EXPECT_THROW(TmInverse(zeroAxis, kUtmK0, 51, 500000, 534412, 3948184), EZeroDivide);
  EXPECT_THROW(TmInverse(zeroAxis, kUtmK0, 51, 500000, 534412, 0), EInvalidOp);

  // A zero scale factor: everything zero forward, a division by zero back.
  const TTmGrid z = TmForward(wgs84, 0, 51, 0, lat, lon);
  EXPECT_EQ(z.X, 0);
  EXPECT_EQ(z.Y, 0);
  EXPECT_EQ(z.K, 0);
  EXPECT_THROW(TmInverse(wgs84, 0, 51, 0, 34412, 3948184), EZeroDivide);
  EXPECT_THROW(TmInverse(wgs84, 0, 51, 0, 0, 3948184), EInvalidOp);

  // Inverse flattening 1 gives e^2 = 1; below 0.5 gives e^2 < 0.
  const TEllipsoid flat1 = *LookupEllipsoid("Other Ellipsoid", "6378137", "1");
  EXPECT_THROW(TmForward(flat1, kUtmK0, 51, 500000, lat, lon), EZeroDivide);
  EXPECT_THROW(TmInverse(flat1, kUtmK0, 51, 500000, 534412, 3948184), EZeroDivide);
  const TEllipsoid negativeE2 = *LookupEllipsoid("Other Ellipsoid", "6378137", "0.4");
  EXPECT_THROW(TmForward(negativeE2, kUtmK0, 51, 500000, lat, lon), EInvalidOp);

  try {
    TmForward(wgs84, kUtmK0, 51, 500000, 1e300, 1e300);
    FAIL();
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

TEST_F(TransverseMercatorTest, FootpointThatNeverSettlesIsRefused) {
  // So far beyond the Earth that Newton's step never falls below 1e-12 rad in doubles.
  try {
    TmInverse(wgs84, kUtmK0, 51, 500000, 500000, 1e15);
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "Northing is out of range of the projection");
  }
  EXPECT_THROW(TmInverse(wgs84, kUtmK0, 51, 500000, 500000, -1e18), ERangeError);
  // Ordinary northings settle in a few steps, up to the pole.
  EXPECT_NEAR(TmInverse(wgs84, kUtmK0, 51, 500000, 500000, 9997965.09917361).Lat, 90, 1e-9);
}

TEST_F(TransverseMercatorTest, InverseRefusesAPlaceBeyondTheDomainOfTheSeries) {
  // Past a pole the footpoint is past it too and the latitude is no latitude; far from
  // the central meridian near the pole the series diverge and land far from X, Y.
  const double refused[][2] = {
      {500000, 12000000},  // 107.9 deg
      {500000, 10008000},  // 10.03 km past the pole's own northing
      {500000, -10008000},
      {500000, 2e7},       // 180 deg
      {480000, 9995000},   // 4384.9 deg
      {480000, 10002000},  // -393 deg
      {501500, 9998000},   // past the pole, 1.5 km off the central meridian
      {1000000, 9990000},
      {-3000000, 9000000},
  };
  for (const auto& r : refused) {
    try {
      const TGeodetic p = TmInverse(wgs84, kUtmK0, 51, 500000, r[0], r[1]);
      ADD_FAILURE() << r[0] << " " << r[1] << " gave " << p.Lat << " " << p.Lon;
    } catch (const ERangeError& e) {
      EXPECT_STREQ(e.what(), "Northing is out of range of the projection");
    }
  }
  // Within the domain the inverse answers, up to the pole and far across a zone.
  const double kept[][2] = {{500000, 9997965.09917361}, {500000, -9997965.09917361}, {480000, 9900000},
                            {1500000, 5000000},         {-500000, 1000000},            {834412, 3948184}};
  for (const auto& k : kept) {
    const TGeodetic p = TmInverse(wgs84, kUtmK0, 51, 500000, k[0], k[1]);
    EXPECT_LE(std::fabs(p.Lat), 90 + 1e-9) << k[0] << " " << k[1];  // the pole itself, rounded
    const TTmGrid back = TmForward(wgs84, kUtmK0, 51, 500000, p.Lat, p.Lon);
    EXPECT_NEAR(back.X, k[0], 1) << k[1];
    EXPECT_NEAR(back.Y, k[1], 1) << k[0];
  }
}

// A footpoint at or past a pole gives the pole on the central meridian near the pole's
// own grid position: within 1 km of the meridian and up to 10 km past its northing,
// which takes in 10002000 m, the quarter meridian unscaled (4.0 km past on WGS 84,
// 5.2 km on Everest 1830), in either hemisphere and with any false easting and k0.
TEST_F(TransverseMercatorTest, NorthingsJustPastThePoleGiveThePole) {
  struct Case {
    double k0, lon0, fe, x, y, lat;
  } cases[] = {
      {kUtmK0, 51, 500000, 500000, 10002000, 90},    {kUtmK0, 51, 500000, 500000, -10002000, -90},
      {kUtmK0, -3, 0, 0, 10002000, 90},              {kUtmK0, 51, 500000, 500999, 10007000, 90},
      {kUtmK0, 51, 500000, 499001, 9997966, 90},     {1.0, 10, 0, 0, 10005000, 90},
      {0.9999, 10, 200000, 200000, -10004000, -90},
  };
  for (const Case& c : cases) {
    const TGeodetic p = TmInverse(wgs84, c.k0, c.lon0, c.fe, c.x, c.y);
    EXPECT_EQ(p.Lat, c.lat) << c.x << " " << c.y;
    EXPECT_EQ(p.Lon, c.lon0) << c.x << " " << c.y;
  }
  const TEllipsoid everest = *LookupEllipsoid("Everest 1830");
  EXPECT_EQ(TmInverse(everest, kUtmK0, 51, 500000, 500000, 10002000).Lat, 90);
}

}  // namespace
}  // namespace gridwright
