// The sky: the generator's sequence and the stars it places.
#include <gtest/gtest.h>

#include "star_sky.h"
#include "test_pictures.h"

namespace norvane {
namespace {

using test::OwnedBuffer;

TEST(StarRandom, ClassicSequence) {
  // The first numbers of the C library generator state * 214013 + 2531011, bits 16..30,
  // seeded with 1: the sequence every C programmer's rand() printed (41, 18467, ...).
  StarRandom random(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}) EXPECT_EQ(random.next(), expected);
  StarRandom zero(0);
  EXPECT_EQ(zero.next(), 38);
  EXPECT_EQ(zero.next(), 7719);
}

// The stars of SEED on a WIDTH x HEIGHT picture written out from the rule, each pixel of
// a star SIZE pixels square.
std::vector<std::pair<int, int>> ExpectedStarPixels(int seed, int width, int height, int size = 1) {
  std::vector<std::pair<int, int>> pixels;
  StarRandom random(seed);
  for (int star = 0; star < kStarCount; ++star) {
    const int x = int(random.next() / 32767.0 * width);
    const int y = int(random.next() / 32767.0 * height);
    const bool big = random.next() > 16383;
    std::vector<std::pair<int, int>> corners = {{x, y}};
    if (big) corners.insert(corners.end(), {{x + size, y}, {x - size, y}, {x, y + size}, {x, y - size}});
    for (auto [cx, cy] : corners)
      for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) {
          const int px = cx + dx, py = cy + dy;
          if (px >= 0 && py >= 0 && px < width && py < height) pixels.emplace_back(px, py);
        }
  }
  return pixels;
}

TEST(StarSky, SameSeedSameSkyAndEveryStarInside) {
  for (auto [width, height] : {std::pair{400, 330}, {5, 3}, {1, 1}, {2, 2}}) {
    for (int seed = 0; seed < 60; ++seed) {
      OwnedBuffer sky(width, height);
      DrawSky(sky.buffer, seed);
      ASSERT_TRUE(sky.guardsIntact()) << width << 'x' << height << " seed " << seed;
      std::vector<std::uint32_t> expected(std::size_t(width) * height, kBlack);
      for (auto [x, y] : ExpectedStarPixels(seed, width, height)) expected[std::size_t(y) * width + x] = kWhite;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(sky.at(x, y), expected[std::size_t(y) * width + x]) << x << ',' << y;
    }
  }
}

// A star on the edge of the picture keeps the pixels that lie inside it: in a picture of
// one row every big star shows its middle row, clipped at the ends.
TEST(StarSky, StarsOnTheEdgeAreClippedPixelByPixel) {
  int edgePixels = 0;
  for (int seed = 0; seed < 60; ++seed) {
    OwnedBuffer sky(3, 1);
    DrawSky(sky.buffer, seed);
    StarRandom random(seed);
    std::vector<bool> lit(3, false);
    for (int star = 0; star < kStarCount; ++star) {
      const int x = int(random.next() / 32767.0 * 3);
      const int y = int(random.next() / 32767.0 * 1);  // 1, below the row, for r2 = 32767
      const bool big = random.next() > 16383;
      if (y == 0 && x < 3) lit[x] = true;
      if (big && y == 0 && x + 1 < 3) lit[x + 1] = true;
      if (big && y == 0 && x - 1 >= 0) lit[x - 1] = true;
      if (big && y == 1 && x < 3) lit[x] = true;  // the pixel above the middle
    }
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(sky.at(x, 0) == kWhite, lit[x]) << seed << " " << x;
      edgePixels += x != 1 && lit[x];
    }
  }
  EXPECT_GT(edgePixels, 0);
}

TEST(StarSky, LargerPointsOnADenseScreen) {
  for (auto [width, height] : {std::pair{820, 660}, {7, 5}, {3, 3}}) {
    for (int seed : {0, 17, 59}) {
      OwnedBuffer sky(width, height);
      DrawSky(sky.buffer, seed, 2);
      ASSERT_TRUE(sky.guardsIntact()) << width << 'x' << height << " seed " << seed;
      std::vector<std::uint32_t> expected(std::size_t(width) * height, kBlack);
      for (auto [x, y] : ExpectedStarPixels(seed, width, height, 2)) expected[std::size_t(y) * width + x] = kWhite;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(sky.at(x, y), expected[std::size_t(y) * width + x]) << x << ',' << y;
    }
  }
}

TEST(StarSky, AHundredStars) {
  OwnedBuffer sky(400, 330);
  DrawSky(sky.buffer, 17);
  int white = 0;
  for (int y = 0; y < 330; ++y)
    for (int x = 0; x < 400; ++x) white += sky.at(x, y) == kWhite;
  EXPECT_GT(white, 100);  // a hundred stars, some of them five pixels
  EXPECT_LE(white, 500);
}

TEST(StarSky, NegativeSeedGivesBlackSky) {
  OwnedBuffer sky(50, 40);
  DrawSky(sky.buffer, -1);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(sky.at(x, y), kBlack);
}

}  // namespace
}  // namespace norvane
