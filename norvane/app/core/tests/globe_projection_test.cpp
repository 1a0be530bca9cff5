// The inverse orthographic projection and the picture's column and row rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "globe_projection.h"

namespace norvane {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// Expected values computed with Python's math module (double precision, the same
// formulas written out by hand) for R = 150.
TEST(GlobeProjection, PointsUnderViewPixels) {
  const struct {
    double lon0, lat0;
    int i, j;
    double lonDeg, latDeg;
    int col720, row360, col1440, row720;
  } cases[] = {
      {0, 0, 0, 0, 0.0, 0.0, 360, 180, 720, 360},
      {0, 0, 149, 0, 83.38037220471612, 0.0, 526, 180, 1053, 360},
      {-kPi / 2, kPi / 4, 0, 0, -90.0, 45.0, 180, 90, 360, 180},
      {-kPi / 2, kPi / 4, -100, 50, -160.5287793655093, 45.0, 38, 90, 77, 180},
      {179.5 * kDeg, 0, 20, 0, -172.83774433923392, 0.0, 14, 180, 28, 360},  // across the antimeridian
      {0, 60 * kDeg, 0, 149, -180.0, 36.61962779528388, 0, 106, 0, 213},     // over the pole
  };
  for (const auto& c : cases) {
    GeographicPoint p = viewToGeographic(150, c.lon0, c.lat0, c.i, c.j);
    p.longitude = WrapGlobeLongitude(p.longitude);
    EXPECT_NEAR(p.longitude / kDeg, c.lonDeg, 1e-9) << c.i << ' ' << c.j;
    EXPECT_NEAR(p.latitude / kDeg, c.latDeg, 1e-9) << c.i << ' ' << c.j;
    EXPECT_EQ(PictureColumn(p.longitude, 720), c.col720) << c.i << ' ' << c.j;
    EXPECT_EQ(PictureRow(p.latitude, 360), c.row360) << c.i << ' ' << c.j;
    EXPECT_EQ(PictureColumn(p.longitude, 1440), c.col1440) << c.i << ' ' << c.j;
    EXPECT_EQ(PictureRow(p.latitude, 720), c.row720) << c.i << ' ' << c.j;
    // The loop's form gives the same numbers.
    GeographicPoint q = GlobeProjection(150, c.lon0, c.lat0)(c.i, c.j);
    q.longitude = WrapGlobeLongitude(q.longitude);
    EXPECT_EQ(q.longitude, p.longitude);
    EXPECT_EQ(q.latitude, p.latitude);
  }
}

TEST(GlobeProjection, ColumnAndRowRulesAtTheEdges) {
  const struct {
    double lon;
    int width, col;
  } columns[] = {{-kPi, 720, 0}, {kPi, 720, 0}, {0, 720, 360}, {-kPi + 1e-12, 720, 0}, {kPi - 1e-12, 720, 719},
                 {0, 1440, 720}, {kPi / 2, 7, 5}};
  for (const auto& c : columns) EXPECT_EQ(PictureColumn(c.lon, c.width), c.col) << c.lon << ' ' << c.width;
  const struct {
    double lat;
    int height, row;
  } rows[] = {{kPi / 2, 360, 0}, {-kPi / 2, 360, 0}, {-kPi / 2 + 1e-12, 360, 359}, {0, 360, 180},
              {kPi / 2 - 1e-12, 360, 0}, {0, 5, 2}};
  for (const auto& r : rows) EXPECT_EQ(PictureRow(r.lat, r.height), r.row) << r.lat << ' ' << r.height;
}

TEST(GlobeProjection, EveryPixelOfTheGlobeGivesAFinitePoint) {
  // The sine of the latitude can round beyond 1 on the line of sight through a pole;
  // it is held at 1 so that no pixel yields a NaN.
  for (double lat0 : {kPi / 2, -kPi / 2, 89.999 * kDeg, 45 * kDeg, 0.0})
    for (int radius : {1, 2, 7, 150, 151}) {
      const GlobeProjection project(radius, 0.3, lat0);
      for (int i = -radius; i < radius; ++i)
        for (int j = -radius; j < radius; ++j) {
          if (radius * radius - i * i - j * j <= 0) continue;
          const GeographicPoint p = project(i, j);
          ASSERT_TRUE(std::isfinite(p.longitude) && std::isfinite(p.latitude)) << radius << ' ' << i << ' ' << j;
          ASSERT_LE(std::abs(p.latitude), kPi / 2);
        }
    }
}

TEST(GlobeProjection, SinglePrecisionSquareRootStaysCloseToDouble) {
  const GeographicPoint d = viewToGeographic(150, 0.2, 0.7, 37, -81);
  const GeographicPoint s = viewToGeographicSingle(150, 0.2, 0.7, 37, -81);
  EXPECT_NEAR(s.longitude, d.longitude, 1e-6);
  EXPECT_NEAR(s.latitude, d.latitude, 1e-6);
}

TEST(GlobeProjection, WrapGlobeLongitude) {
  EXPECT_DOUBLE_EQ(WrapGlobeLongitude(3 * kPi / 2), -kPi / 2);
  EXPECT_DOUBLE_EQ(WrapGlobeLongitude(-3 * kPi / 2), kPi / 2);
  EXPECT_EQ(WrapGlobeLongitude(kPi), kPi);
  EXPECT_EQ(WrapGlobeLongitude(-kPi), -kPi);
  EXPECT_EQ(WrapGlobeLongitude(1.0), 1.0);
}

}  // namespace
}  // namespace norvane
