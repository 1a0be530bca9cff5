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
