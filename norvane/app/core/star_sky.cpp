#include "star_sky.h"

#include <algorithm>

namespace norvane {

void DrawSky(const PixelBuffer& buffer, int seed, int pointSize) {
  buffer.fill(kBlack);
  if (seed < 0) return;
  const int s = std::max(pointSize, 1);
  auto point = [&](int x, int y) {
    for (int dy = 0; dy < s; ++dy)
      for (int dx = 0; dx < s; ++dx) buffer.set(x + dx, y + dy, kWhite);
  };
  StarRandom random(static_cast<std::uint32_t>(seed));
  for (int star = 0; star < kStarCount; ++star) {
    const int x = static_cast<int>(random.next() / 32767.0 * buffer.width);
    const int y = static_cast<int>(random.next() / 32767.0 * buffer.height);
    const bool big = random.next() > 16383;
    // Each pixel is clipped on its own, as a drawing surface clips: a star on the
    // edge keeps the pixels that lie inside.
    point(x, y);
    if (big) {
      point(x + s, y);
      point(x - s, y);
      point(x, y + s);
      point(x, y - s);
    }
  }
}

}  // namespace norvane
