// The grid convergence of the dialog and norvane-cli (grid_convergence.h) against
// GeographicLib's exact Transverse Mercator meridian convergence.
#include "grid_convergence.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "datum_tables.h"
#include "utm.h"

namespace norvane {
namespace {

double rad(double degrees) { return degrees * radiansPerDegree; }

// Within a zone the chord over 0.125 degrees of longitude turns with the parallel's
// image to 1e-4 degree: the grid convergence is the meridian convergence gamma of the
// exact projection (GeographicLib's TransverseMercator, Karney 2011) to that tolerance.
TEST(GridConvergence, TheMeridianConvergenceOfTheExactProjection) {
  struct Case {
    int datum;
    double latDeg, lonDeg;  // zone 31, central meridian 3 E
  };
  const Case cases[] = {
      {23, 0, 3},      {23, 0, 0.1},     {23, 10, 5.9},   {23, 45, 0.2},   {23, 45, 5.8},
      {23, 84, 0.5},   {23, -35, 1},     {23, -80, 5.5},  {13, 35, 4},     {13, 60, 0.01},
      {0, 75, 5.99},   {17, 52, 2},      {10, -0.0001, 3 - 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.datum << ": " << c.latDeg << " " << c.lonDeg);
    const EllipsoidEntry& e = datumEllipsoid(c.datum);
    const GeographicLib::TransverseMercator exact(
        e.semiMajorAxis, (e.semiMajorAxis - e.semiMinorAxis) / e.semiMajorAxis, 0.9996);
    double x = 0, y = 0, gamma = 0, k = 0;
    exact.Forward(3, c.latDeg, c.lonDeg, x, y, gamma, k);
    const utm projection(c.datum, rad(c.lonDeg), rad(c.latDeg));
    ASSERT_EQ(std::abs(projection.zone()), 31);
    const double convergence = GridConvergence(projection, rad(c.lonDeg), rad(c.latDeg));
    EXPECT_NEAR(convergence, gamma, 1e-4);
    // Positive where the parallel rises eastward: east of the central meridian in the north.
    if (c.lonDeg != 3 && c.latDeg != 0) {
      EXPECT_EQ(convergence > 0, (c.lonDeg > 3) == (c.latDeg > 0));
    }
  }
}

TEST(GridConvergence, ZeroOnTheCentralMeridianAndOnTheEquator) {
  const utm north(23, rad(3), rad(40));
  EXPECT_NEAR(GridConvergence(north, rad(3), rad(40)), 0.0, 1e-12);
  const utm equator(23, rad(5), 0.0);
  EXPECT_NEAR(GridConvergence(equator, rad(5), 0.0), 0.0, 1e-12);
  // Mirror images about the central meridian have opposite convergences.
  EXPECT_NEAR(GridConvergence(north, rad(1), rad(40)), -GridConvergence(north, rad(5), rad(40)), 1e-9);
}

}  // namespace
}  // namespace norvane
