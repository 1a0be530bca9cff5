#include "Zones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Errors.h"
#include "Numbers.h"

namespace gridwright {
namespace {

TEST(CentralMeridianFor, UsesTheIranTableWithItsClosedLastRow) {
  const double cases[][2] = {
      {41.99, 41.99}, {42, 45}, {47.999999, 45}, {48, 51}, {51.38, 51}, {53.999, 51}, {54, 57},
      {59.99, 57},    {60, 63}, {66, 63},        {66.000001, 66.000001}, {-45, -45}, {10, 10}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CentralMeridianFor(c[0]), c[1]) << c[0];
}

TEST(ZoneOf, TruncatesTowardZeroWithoutWrapping) {
  const double cases[][2] = {
      {45, 38}, {51, 39}, {57, 40}, {63, 41}, {3, 31},  {0, 31},  {-0.5, 30}, {-3, 30},
      {-75, 18}, {-177, 1}, {183, 61}, {-183, 0}, {41.99, 37}, {-6, 29}, {6, 32},  {9, 32},
  };
  for (const auto& c : cases) EXPECT_EQ(ZoneOf(c[0]), c[1]) << c[0];
}

TEST(ZoneCentralMeridian, IsTheStandardMeridianAndInvertsZoneOf) {
  const double cases[][2] = {{39, 51}, {31, 3}, {30, -3}, {18, -75}, {37, 39}, {1, -177}, {60, 177}, {39.5, 54}};
  for (const auto& c : cases) EXPECT_EQ(ZoneCentralMeridian(c[0]), c[1]) << c[0];
  for (int k = 0; k <= 29; ++k) {
    const double east = 6 * k + 3;
    EXPECT_EQ(ZoneCentralMeridian(ZoneOf(east)), east);
    EXPECT_EQ(ZoneCentralMeridian(ZoneOf(-east)), -east);
  }
  EXPECT_THROW(ZoneCentralMeridian(1e308), EOverflow);
}

// The chain the UTM window runs when an angle field gains the focus.
double StandardMeridian(double lon) { return ZoneCentralMeridian(ZoneOf(CentralMeridianFor(lon))); }

TEST(ZoneChain, PutsEveryLongitudeInTheSixDegreeZoneThatHoldsIt) {
  for (double lon = -180; lon < 180; lon += 0.125) {
    const double lon0 = StandardMeridian(lon);
    if (lon >= 42 && lon <= 66) {
      EXPECT_LE(std::fabs(lon - lon0), 3) << lon;  // the Iran rows are zones too
    } else if (lon >= 0) {
      EXPECT_TRUE(lon >= lon0 - 3 && lon < lon0 + 3) << lon;
    } else {
      EXPECT_TRUE(lon > lon0 - 3 && lon <= lon0 + 3) << lon;  // -6, -12, ... belong to the zone west
    }
  }
  EXPECT_EQ(StandardMeridian(66), 63);
  EXPECT_EQ(StandardMeridian(41.99), 39);
  EXPECT_EQ(StandardMeridian(-6), -9);
  EXPECT_EQ(StandardMeridian(10), 9);
  EXPECT_EQ(StandardMeridian(45), 45);
}

// The zone rule gives the numbers the UTM window reads back from its fields: the zone
// and the meridian written with 15 significant digits and read again.
TEST(UtmZoneOfLongitude, GivesTheNumbersTheWindowReadsBackFromItsFields) {
  const double longitudes[] = {51.38, -75, 10, 66, 41.99, -6, 0, 179.9, -180, 1e15, -7.3e16, 1.234567891234e20, 1e300};
  for (double lon : longitudes) {
    const double zoneText = ParseNumber(FormatNumber(ZoneOf(CentralMeridianFor(lon))));
    const double lon0Text = ParseNumber(FormatNumber(ZoneCentralMeridian(zoneText)));
    const TUtmZone z = UtmZoneOfLongitude(lon);
    EXPECT_EQ(z.Zone, zoneText) << lon;
    EXPECT_EQ(z.CentralMeridian, lon0Text) << lon;
    EXPECT_EQ(UtmZoneShown(lon), zoneText) << lon;
  }
  EXPECT_EQ(UtmZoneOfLongitude(51.38).Zone, 39);
  EXPECT_EQ(UtmZoneOfLongitude(51.38).CentralMeridian, 51);
  // 1e20/6 is no whole number of 15 digits: the field holds it rounded.
  EXPECT_NE(UtmZoneOfLongitude(1.234567891234e20).Zone, ZoneOf(1.234567891234e20));
}

TEST(AsShownInField, KeepsWholeNumbersAndRoundsTheRestTo15Digits) {
  EXPECT_EQ(AsShownInField(39), 39);
  EXPECT_EQ(AsShownInField(-999999999999999), -999999999999999);
  EXPECT_EQ(AsShownInField(1234567890123456), 1234567890123460);
  EXPECT_EQ(AsShownInField(0.1 + 0.2), 0.3);
}

}  // namespace
}  // namespace gridwright
