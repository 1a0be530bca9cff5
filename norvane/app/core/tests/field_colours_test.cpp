// The ramp and the band indices of the field skins.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "field_colours.h"
#include "magnet1.h"

namespace norvane {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(FieldColours, RampEnds) {
  EXPECT_EQ(kFieldRamp[0], 0xEC08B8u);   // 236, 8, 184 magenta
  EXPECT_EQ(kFieldRamp[31], 0x34E81Cu);  // 52, 232, 28 green
  EXPECT_EQ(kFieldRamp[61], 0xFC180Cu);  // 252, 24, 12 red
  EXPECT_EQ(kFieldRamp[15], 0x1834ECu);
  EXPECT_EQ(kFieldRamp[46], 0xEC880Cu);
}

TEST(FieldColours, DeclinationBands) {
  const struct {
    double degrees;
    int band;
  } cases[] = {{0.0, 31},     {0.5, 31},      {0.9374, 31},  {0.9376, 32}, {-0.0001, 30}, {-0.9374, 30},
               {-0.9376, 29}, {28.1249, 60},  {28.1251, 61}, {45.0, 61},   {180.0, 61},   {-28.1249, 1},
               {-28.1251, 0}, {-180.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(DeclinationBand(c.degrees * kDeg), c.band) << c.degrees;
  EXPECT_EQ(DeclinationBand(kUndefinedAngle), 61);
  EXPECT_EQ(DeclinationBand(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(FieldColours, IntensityBands) {
  const struct {
    double nT;
    int band;
  } cases[] = {{0, 0}, {30000, 0}, {30483, 0}, {30484, 1}, {45000, 31}, {59515, 60}, {59517, 61}, {70000, 61}};
  for (const auto& c : cases) EXPECT_EQ(IntensityBand(c.nT), c.band) << c.nT;
}

TEST(FieldColours, ExclusiveOrWithThePicture) {
  // On black the ramp colour itself, on white its complement (255 - R, 255 - G, 255 - B).
  EXPECT_EQ(FieldPixel(0x000000, 31), 0xFF34E81Cu);
  EXPECT_EQ(FieldPixel(0xFFFFFF, 31), 0xFF000000u | (255 - 52) << 16 | (255 - 232) << 8 | (255 - 28));
  EXPECT_EQ(FieldPixel(0xFF00FFFF, 0), 0xFF000000u | (0xEC08B8u ^ 0xFFFFu));  // the alpha byte is not read
}

}  // namespace
}  // namespace norvane
