// The graticule and the centre dot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graticule.h"
#include "test_pictures.h"

namespace norvane {
namespace {

using test::OwnedBuffer;
constexpr double kDeg = std::numbers::pi / 180;

TEST(CentreDot, SixBySixWithoutCorners) {
  OwnedBuffer b(20, 20, kBlack);
  DrawCentreDot(b.buffer, 10, 10);
  int red = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inBox = x >= 7 && x <= 12 && y >= 7 && y <= 12;
      const bool corner = (x == 7 || x == 12) && (y == 7 || y == 12);
      EXPECT_EQ(b.at(x, y) == kRed, inBox && !corner) << x << ',' << y;
      red += b.at(x, y) == kRed;
    }
  EXPECT_EQ(red, 32);
  OwnedBuffer corner(4, 4, kBlack);
  DrawCentreDot(corner.buffer, 0, 0);  // clipped at the edges
  EXPECT_TRUE(corner.guardsIntact(kBlack));
  EXPECT_EQ(corner.at(0, 0), kRed);
  EXPECT_EQ(corner.at(2, 2), kBlack);  // (2.5^2 + 2.5^2 > 9)
}

TEST(CentreDot, GrowsWithThePixelRatio) {
  OwnedBuffer b(40, 40, kBlack);
  DrawCentreDot(b.buffer, 20, 20, 2.0);  // radius 6 about the corner (20, 20)
  EXPECT_TRUE(b.guardsIntact(kBlack));
  int red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double px = x - 20 + 0.5, py = y - 20 + 0.5;
      EXPECT_EQ(b.at(x, y) == kRed, px * px + py * py <= 36.0) << x << ',' << y;
      red += b.at(x, y) == kRed;
    }
  EXPECT_GT(red, 100);  // about pi 6^2, four times the dot of ratio 1
  EXPECT_EQ(b.at(14, 19), kRed);
  EXPECT_EQ(b.at(13, 19), kBlack);
  EXPECT_EQ(b.at(25, 20), kRed);
  EXPECT_EQ(b.at(26, 20), kBlack);
}

TEST(Graticule, PointsGrowWithThePointSize) {
  const int R = 300, cx = 400, cy = 320;
  OwnedBuffer one(800, 640, kBlack), two(800, 640, kBlack);
  DrawGraticule(one.buffer, cx, cy, R, 0.3, 0.4);
  DrawGraticule(two.buffer, cx, cy, R, 0.3, 0.4, 2);
  EXPECT_TRUE(two.guardsIntact(kBlack));
  int redOne = 0, redTwo = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 800; ++x) {
      redTwo += two.at(x, y) == kRed;
      if (one.at(x, y) != kRed) continue;
      ++redOne;
      // Each point of size 1 is the top-left corner of a 2 x 2 one.
      for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        if (x + dx < 800 && y + dy < 640) {
          ASSERT_EQ(two.at(x + dx, y + dy), kRed) << x << ',' << y;
        }
    }
  EXPECT_GT(redTwo, 2 * redOne);
  EXPECT_LE(redTwo, 4 * redOne);
}

TEST(Graticule, EquatorAndMeridianThroughTheCentre) {
  // Centred on 0 N 0 E: the equator is the row through the centre, the meridian of 0 deg
  // the column through it.
  const int R = 150, cx = 200, cy = 160;
  OwnedBuffer b(400, 320, kBlack);
  DrawGraticule(b.buffer, cx, cy, R, 0.0, 0.0);
  EXPECT_TRUE(b.guardsIntact(kBlack));
  for (int k = -89; k <= 89; ++k) {
    const int x = cx + int(float(R * std::cos(0.0) * std::sin(k * kDeg)));
    EXPECT_EQ(b.at(x, cy), kRed) << k;
  }
  for (int g = -89; g <= 89; ++g) EXPECT_EQ(b.at(cx, cy - int(float(R * std::sin(g * kDeg)))), kRed) << g;
  // The parallel of 10 N is not drawn, that of 20 N is.
  for (int k : {5, 30, -50}) {
    const int x10 = cx + int(float(R * std::cos(10 * kDeg) * std::sin(k * kDeg)));
    const int x20 = cx + int(float(R * std::cos(20 * kDeg) * std::sin(k * kDeg)));
    EXPECT_EQ(b.at(x10, cy - int(float(R * std::sin(10 * kDeg)))), kBlack) << k;
    EXPECT_EQ(b.at(x20, cy - int(float(R * std::sin(20 * kDeg)))), kRed) << k;
  }
  // The far side is not drawn: nothing beyond the rim.
  EXPECT_EQ(b.at(cx + R + 1, cy), kBlack);
}

TEST(Graticule, MeridiansFollowTheWholeDegreesOfTheCentre) {
  // Centred on 25.7 E: t = 25, the meridians at offsets -5, 15, ...: 20 E lies 5.7 deg west
  // of the centre on the equator, at x = R sin(-5 deg) (the offset is whole degrees).
  const int R = 150, cx = 200, cy = 160;
  OwnedBuffer b(400, 320, kBlack);
  DrawGraticule(b.buffer, cx, cy, R, 25.7 * kDeg, 0.0);
  for (int g : {-50, -30, 30, 50}) {
    const int x = cx + int(float(R * std::cos(g * kDeg) * std::sin(-5 * kDeg)));
    const int y = cy - int(float(R * std::sin(g * kDeg)));
    EXPECT_EQ(b.at(x, y), kRed) << g;
    EXPECT_EQ(b.at(cx, y), kBlack) << g;
  }
}

TEST(Graticule, ClippedOnATinyBuffer) {
  OwnedBuffer b(3, 2, kBlack);
  DrawGraticule(b.buffer, 1, 1, 900, 1.0, 0.5);
  EXPECT_TRUE(b.guardsIntact(kBlack));
}

}  // namespace
}  // namespace norvane
