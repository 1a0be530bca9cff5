#include <gtest/gtest.h>

#include <cmath>

#include "utm.h"

namespace norvane {
namespace {

double rad(double degrees) { return degrees * radiansPerDegree; }
double arcSeconds(double radians) { return radians * degreesPerRadian * 3600.0; }

// The changes made by shifting a point from FROM to TO: longitude and latitude
// in arc seconds, height in metres.
struct Change {
  double lonSec, latSec, heightM;
};

Change shift(int from, int to, double latDeg, double lonDeg, double heightKm = 0.0) {
  utm target(to, rad(lonDeg), rad(latDeg));
  double lon = rad(lonDeg), lat = rad(latDeg), height = heightKm;
  target.datumShift(from, lon, lat, height);
  return {arcSeconds(lon - rad(lonDeg)), arcSeconds(lat - rad(latDeg)), (height - heightKm) * 1000.0};
}

TEST(DatumShift, SameDatumLeavesThePoint) {
  for (int datum : {0, 13, 17, 23}) {
    utm system(datum, rad(-100), rad(40));
    double lon = rad(-100), lat = rad(40), height = 1.25;
    system.datumShift(datum, lon, lat, height);
    EXPECT_EQ(lon, rad(-100));
    EXPECT_EQ(lat, rad(40));
    EXPECT_NEAR(height, 1.25, 1e-15);
  }
}

struct ShiftCase {
  int from, to;
  double latDeg, lonDeg;
  Change expected;
};

TEST(DatumShift, KnownChangesAndTheirReverse) {
  const ShiftCase cases[] = {
      {13, 23, 40, -100, {-1.503, 0.034, -35.216}},  // North American 1927 to WGS 1984
      {23, 13, 40, -100, {1.503, -0.034, 35.216}},
      {17, 23, 52, -1, {-5.475, 1.433, 46.553}},  // Ordnance Survey 1936 to WGS 1984
      {23, 17, 52, -1, {5.475, -1.434, -46.561}},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    const Change got = shift(c.from, c.to, c.latDeg, c.lonDeg);
    EXPECT_NEAR(got.lonSec, c.expected.lonSec, 0.0006);
    EXPECT_NEAR(got.latSec, c.expected.latSec, 0.0006);
    EXPECT_NEAR(got.heightM, c.expected.heightM, 0.0006);
  }
  // The shifted height is written in kilometres.
  utm wgs84(23, rad(-100), rad(40));
  double lon = rad(-100), lat = rad(40), height = 0.0;
  wgs84.datumShift(13, lon, lat, height);
  EXPECT_NEAR(height, -0.035216, 5e-7);
}

TEST(DatumShift, NorthAmerican1983AndWgs1984DifferFarBelowAMillimetre) {
  for (double latDeg : {-89.0, -45.0, 0.0, 30.0, 60.0, 89.0}) {
    for (auto [from, to] : {std::pair{14, 23}, std::pair{23, 14}}) {
      const Change c = shift(from, to, latDeg, 120.0, 2.0);
      const double metresPerSecond = 30.87;
      EXPECT_LT(std::abs(c.latSec) * metresPerSecond, 1e-3) << latDeg;
      EXPECT_LT(std::abs(c.lonSec) * metresPerSecond * std::cos(rad(latDeg)), 1e-3) << latDeg;
      EXPECT_LT(std::abs(c.heightM), 1e-3) << latDeg;
    }
  }
}

TEST(DatumShift, AtAPoleOnlyLatitudeAndHeightChange) {
  for (double poleDeg : {90.0, -90.0}) {
    for (double lonDeg : {-90.0, 0.0, 45.0, 180.0}) {
      SCOPED_TRACE(testing::Message() << poleDeg << ", " << lonDeg);
      const Change c = shift(13, 23, poleDeg, lonDeg);
      EXPECT_EQ(c.lonSec, 0.0);
      // On the polar axis the height takes the z shift and the change of the
      // semi-minor axis: Clarke 1866 b = 6356583.8 m, WGS 84 b = 6356752.314245 m.
      const double db = 6356583.8 - 6356752.314245;
      EXPECT_NEAR(c.heightM, (poleDeg > 0 ? 176.0 : -176.0) + db, 0.01);
      // The latitude moves by the component of the x, y shift along the meridian
      // (radius of curvature a^2/b at the pole).
      const double along = std::cos(rad(lonDeg)) * 8.0 - std::sin(rad(lonDeg)) * 160.0;
      const double metres = rad(c.latSec / 3600.0) * 6378206.4 * 6378206.4 / 6356583.8;
      EXPECT_NEAR(metres, poleDeg > 0 ? along : -along, 0.01);
    }
  }
}

TEST(DatumShift, SourceIndexOutsideTheTableIsWgs1984) {
  for (int outside : {24, -1}) {
    utm nad27(13, rad(-100), rad(40));
    double lon1 = rad(-100), lat1 = rad(40), h1 = 0.1;
    double lon2 = lon1, lat2 = lat1, h2 = h1;
    nad27.datumShift(outside, lon1, lat1, h1);
    nad27.datumShift(23, lon2, lat2, h2);
    EXPECT_EQ(lon1, lon2);
    EXPECT_EQ(lat1, lat2);
    EXPECT_EQ(h1, h2);
  }
}

}  // namespace
}  // namespace norvane
