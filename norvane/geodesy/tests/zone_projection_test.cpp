// The projection of a zone picked by number (zone_projection.h).
#include "zone_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane {
namespace {

double rad(double degrees) { return degrees * radiansPerDegree; }

TEST(ZoneWestEdge, SixDegreesAZoneFromTheMeridianOf180WestPlusATenThousandthRadian) {
  struct Case {
    int zone;
    double edgeDeg;  // the zone's western meridian
  };
  const Case cases[] = {
      {1, -180}, {-1, -180}, {2, -174}, {30, -6}, {31, 0}, {-31, 0}, {32, 6}, {60, 174}, {61, 180},
  };
  for (const Case& c : cases) {
    // The zone rule of the dialog: (|z| - 31) * 0.10471975511965978 + 0.0001.
    EXPECT_EQ(ZoneWestEdge(c.zone), (std::abs(c.zone) - 31) * 0.10471975511965978 + 0.0001) << c.zone;
    EXPECT_NEAR(ZoneWestEdge(c.zone), rad(c.edgeDeg) + 0.0001, 1e-15) << c.zone;
  }
}

TEST(MakeZoneProjection, TheZoneOfTheNumberOnTheSideOfTheLatitude) {
  struct Case {
    int datum, zone;
    double latitude;  // radians
    int expectedZone;
    double centralMeridianDeg, falseNorthing;
  };
  const Case cases[] = {
      {23, 1, 0.5, 1, -177, 0},       {23, 31, 0.0, 31, 3, 0},       // latitude 0 counts as north
      {23, 31, -0.5, -31, 3, 1e7},    {23, -31, 0.5, 31, 3, 0},      // the sign of ZONE chooses nothing
      {13, 39, 0.6, 39, 51, 0},       {13, -18, -0.6, -18, -75, 1e7},
      {0, 60, 0.1, 60, 177, 0},       {0, 61, 0.1, 61, 183, 0},      // 61: the meridians of zone 1, 360 degrees on
      {17, 30, -1e-9, -30, -3, 1e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.datum << " " << c.zone << " " << c.latitude);
    const auto projection = MakeZoneProjection(c.datum, c.zone, c.latitude);
    ASSERT_TRUE(projection);
    EXPECT_EQ(projection->zone(), c.expectedZone);
    EXPECT_EQ(projection->datumIndex, c.datum);
    EXPECT_NEAR(projection->centralMeridian(), rad(c.centralMeridianDeg), 1e-15);
    EXPECT_EQ(projection->falseNorthing, c.falseNorthing);
    // The same object as one built at the zone's west edge.
    const utm atEdge(c.datum, ZoneWestEdge(c.zone), c.latitude);
    EXPECT_EQ(projection->zone(), atEdge.zone());
    EXPECT_EQ(projection->lon0, atEdge.lon0);
  }
}

}  // namespace
}  // namespace norvane
