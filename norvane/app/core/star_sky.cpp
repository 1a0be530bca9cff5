#include "star_sky.h"

namespace norvane {

void DrawSky(const PixelBuffer& buffer, int seed) {
  buffer.fill(kBlack);
  if (seed < 0) return;
  StarRandom random(static_cast<std::uint32_t>(seed));
  for (int star = 0; star < kStarCount; ++star) {
    const int x = static_cast<int>(random.next() / 32767.0 * buffer.width);
    const int y = static_cast<int>(random.next() / 32767.0 * buffer.height);
    const bool big = random.next() > 16383;
    // Each pixel is clipped on its own, as a drawing surface clips: a star on the
    // edge keeps the pixels that lie inside.
    buffer.set(x, y, kWhite);
    if (big) {
      buffer.set(x + 1, y, kWhite);
      buffer.set(x - 1, y, kWhite);
      buffer.set(x, y + 1, kWhite);
      buffer.set(x, y - 1, kWhite);
    }
  }
}

}  // namespace norvane
