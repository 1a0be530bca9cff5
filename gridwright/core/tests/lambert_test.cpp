#include "Lambert.h"

#include <gtest/gtest.h>

#include <GeographicLib/LambertConformalConic.hpp>

#include <cmath>
#include <string>

#include "Angles.h"
#include "Errors.h"
#include "Numbers.h"

namespace gridwright {
namespace {

// The message of the error that F raises, or "" when it raises none.
template <typename F>
std::string MessageOf(F f) {
  try {
    f();
  } catch (const ECalcError& e) {
    return e.what();
  }
  return "";
}

class LambertTest : public ::testing::Test {
 protected:
  TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  // The cone of the Lambert window: origin 24 N 54 E, standard parallels 30 and 36.
  TLambertParams cone = MakeLambertParams(wgs84, DmsToDegrees("24", "00", "00"),
                                          DmsToDegrees("54", "00", "00"),
                                          DmsToDegrees("30", "00", "00"),
                                          DmsToDegrees("36", "00", "00"));
  double lat = DmsToDegrees("35", "40", "37.0000");
  double lon = DmsToDegrees("51", "22", "49.0000");
};

TEST_F(LambertTest, DefaultPointForwardAndInverse) {
  const TLambertGrid g = LambertForward(cone, lat, lon);
  EXPECT_EQ(FormatNumber(g.X), "-237072.200769969");
  EXPECT_EQ(FormatNumber(g.Y), "1299725.29346395");

  // The inverse of the texts as the window shows them returns the typed point.
  const TGeodetic p =
      LambertInverse(cone, ParseNumber("-237072.200769969"), ParseNumber("1299725.29346395"));
  const TDmsAngle la = DegreesToDms(p.Lat);
  const TDmsAngle lo = DegreesToDms(p.Lon);
  EXPECT_EQ(FormatNumber(la.Deg), "35");
  EXPECT_EQ(FormatNumber(la.Min), "40");
  EXPECT_NEAR(la.Sec, 37, 1e-9);
  EXPECT_EQ(FormatNumber(lo.Deg), "51");
  EXPECT_EQ(FormatNumber(lo.Min), "22");
  EXPECT_NEAR(lo.Sec, 49, 1e-9);
}

TEST_F(LambertTest, OriginAndAnotherKnownPoint) {
  const TLambertGrid origin = LambertForward(cone, cone.Lat0, cone.Lon0);
  EXPECT_EQ(origin.X, 0);
  EXPECT_EQ(origin.Y, 0);
  const TGeodetic back = LambertInverse(cone, 0, 0);
  EXPECT_NEAR(back.Lat, 24, 1e-12);
  EXPECT_NEAR(back.Lon, 54, 1e-12);

  const TLambertGrid g = LambertForward(cone, 36, 57);
  EXPECT_NEAR(g.X, 270454.366, 1e-3);
  EXPECT_NEAR(g.Y, 1336470.114, 1e-3);
  const TGeodetic p = LambertInverse(cone, g.X, g.Y);
  EXPECT_NEAR(p.Lat, 36, 1e-9 / 3600);
  EXPECT_NEAR(p.Lon, 57, 1e-9 / 3600);
}

// The forward conversion agrees with GeographicLib's Lambert projection (whose northing
// counts from the latitude of tangency, so both are taken relative to the origin).
TEST_F(LambertTest, ForwardAgreesWithGeographicLib) {
  struct Case {
    double a, invF, lat0, lon0, lat1, lat2;
  };
  const Case cases[] = {
      {6378137, 298.26, 24, 54, 30, 36},
      {6378388, 297, 45, -10, 40, 55},
      {6377397.2, 299.15, 10, 100, 5, 20},
      {6378137, 298.26, 60, 0, 70, 50},  // parallels in either order
  };
  for (const Case& c : cases) {
    const TEllipsoid e{"test", c.a, 1 / c.invF};
    const TLambertParams p = MakeLambertParams(e, c.lat0, c.lon0, c.lat1, c.lat2);
    const GeographicLib::LambertConformalConic reference(c.a, 1 / c.invF, c.lat1, c.lat2, 1);
    double x0 = 0, y0 = 0;
    reference.Forward(c.lon0, c.lat0, c.lon0, x0, y0);
    for (double pointLat = -20; pointLat <= 80; pointLat += 7.3) {
      for (double dlon = -25; dlon <= 25; dlon += 6.1) {
        double x = 0, y = 0;
        reference.Forward(c.lon0, pointLat, c.lon0 + dlon, x, y);
        const TLambertGrid g = LambertForward(p, pointLat, c.lon0 + dlon);
        EXPECT_NEAR(g.X, x - x0, 1e-6) << c.lat1 << " " << c.lat2 << " at " << pointLat << " " << dlon;
        EXPECT_NEAR(g.Y, y - y0, 1e-6) << c.lat1 << " " << c.lat2 << " at " << pointLat << " " << dlon;
      }
    }
  }
}

// Forward then inverse returns the point to 1e-9 arc-seconds in latitude and longitude,
// on cones north of the equator, across it, and on an ellipsoid typed in.
TEST_F(LambertTest, RoundTripIsExact) {
  const TEllipsoid clarke = *LookupEllipsoid("Clarke 1880");
  const TEllipsoid other = *LookupEllipsoid("Other Ellipsoid", "6378000", "150");
  // A cone close to a cylinder (parallels 1 and 3, n = 0.035) has radii near 2e8 m,
  // where one unit in the last place of Y is 3e-8 m, 1e-9"; it gets three of them.
  const struct {
    TLambertParams p;
    double tolArcSec;
  } cones[] = {
      {cone, 1e-9},
      {MakeLambertParams(clarke, 40, 10, 35, 45), 1e-9},
      {MakeLambertParams(other, 0, -70, -10, 30), 1e-9},
      {MakeLambertParams(wgs84, 5, 20, 1, 3), 3e-9},
  };
  for (const auto& [p, tolArcSec] : cones) {
    const double kTol = tolArcSec / 3600;
    const double lon0 = p.Lon0;
    for (double pointLat = -60; pointLat <= 89.9; pointLat += 2.9) {
      for (double dlon = -40; dlon <= 40; dlon += 7.7) {
        const TLambertGrid g = LambertForward(p, pointLat, lon0 + dlon);
        const TGeodetic back = LambertInverse(p, g.X, g.Y);
        EXPECT_NEAR(back.Lat, pointLat, kTol) << p.Lat1 << " " << pointLat << " " << dlon;
        EXPECT_NEAR(back.Lon, lon0 + dlon, kTol) << pointLat << " " << dlon;
      }
    }
  }
}

TEST_F(LambertTest, PoleOfTheConeIsItsApex) {
  const TLambertGrid g = LambertForward(cone, 90, 10);
  const TLambertGrid origin = LambertForward(cone, 0, cone.Lon0);
  EXPECT_EQ(g.X, 0);
  EXPECT_GT(g.Y, origin.Y);
  // And back: the apex is the pole, whatever its longitude.
  EXPECT_EQ(LambertInverse(cone, 0, g.Y * (1 - 1e-16)).Lat, 90);
}

TEST_F(LambertTest, Failures) {
  // Equal standard parallels: 0/0 in the cone constant, in both directions.
  const TLambertParams equal = MakeLambertParams(wgs84, 24, 54, 33, 33);
  EXPECT_THROW(LambertForward(equal, lat, lon), EInvalidOp);
  EXPECT_THROW(LambertInverse(equal, 1000, 1000), EInvalidOp);
  EXPECT_EQ(MessageOf([&] { LambertForward(equal, 0, 0); }), "Invalid floating point operation");

  // rho0 - Y = 0: a division by zero when X != 0, 0/0 when X = 0 too.
  const TLambertGrid apex = LambertForward(cone, 90, 0);
  EXPECT_EQ(MessageOf([&] { LambertInverse(cone, 5000, apex.Y); }),
            "Floating point division by zero");
  EXPECT_THROW(LambertInverse(cone, 0, apex.Y), EInvalidOp);

  // The pole opposite the apex lies at infinity: an overflow, however close to the pole
  // a point before it is.
  for (const TLambertParams& northern : {cone, MakeLambertParams(wgs84, 0, 0, 1, 3)}) {
    EXPECT_EQ(MessageOf([&] { LambertForward(northern, -90, 54); }), "Floating point overflow");
    EXPECT_EQ(MessageOf([&] { LambertForward(northern, -90, -120); }), "Floating point overflow");
    EXPECT_EQ(MessageOf([&] { LambertForward(northern, -89.999999, 54); }), "");
  }

  // A cone with n < 0 converts forward but not back.
  const TLambertParams south = MakeLambertParams(wgs84, -30, 25, -25, -35);
  const TLambertGrid g = LambertForward(south, -28, 27);
  EXPECT_TRUE(std::isfinite(g.X) && std::isfinite(g.Y));
  EXPECT_THROW(LambertInverse(south, g.X, g.Y), EInvalidOp);
  EXPECT_EQ(MessageOf([&] { LambertForward(south, 90, 25); }), "Floating point division by zero");

  // t = exp(ln(rho / (a F)) / n) beyond the range of a double: an overflow, as the
  // closed inverse has it, not a latitude of -90. A flat cone (n = 0.26) reaches it
  // with an X of 1e100 m; with n = 0.035 an X of 1e20 m does.
  const TLambertParams flat = MakeLambertParams(wgs84, 0, 0, 10, 20);
  EXPECT_EQ(MessageOf([&] { LambertInverse(flat, 1e100, 0); }), "Floating point overflow");
  const TLambertParams flatter = MakeLambertParams(wgs84, 0, 0, 1, 3);
  EXPECT_EQ(MessageOf([&] { LambertInverse(flatter, 1e20, 0); }), "Floating point overflow");
  EXPECT_EQ(MessageOf([&] { LambertInverse(flatter, -1e20, 0); }), "Floating point overflow");
  // Just inside the range the point is taken to the far pole without an error.
  EXPECT_EQ(MessageOf([&] { LambertInverse(flat, 1e80, 0); }), "");
  EXPECT_EQ(MessageOf([&] { LambertInverse(flatter, 1e19, 0); }), "");
  // The other way t underflows to 0, which is no fault: the pole of the cone.
  EXPECT_NEAR(LambertInverse(flatter, 0, LambertForward(flatter, 89.999, 0).Y).Lat,
              89.999, 1e-9);

  // An Other ellipsoid with 1/f = 0 fails when its flattening is made.
  EXPECT_THROW(LookupEllipsoid("Other Ellipsoid", "6378137", "0"), EZeroDivide);
  // 1/f below 0.5 gives e^2 < 0.
  const TLambertParams imaginary =
      MakeLambertParams(*LookupEllipsoid("Other Ellipsoid", "6378137", "0.4"), 24, 54, 30, 36);
  EXPECT_THROW(LambertForward(imaginary, 0.5 / kRadiansPerDegree, 0.9 / kRadiansPerDegree), EInvalidOp);
}

}  // namespace
}  // namespace gridwright
