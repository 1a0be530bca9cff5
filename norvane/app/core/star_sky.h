// The black sky with white stars around the globe.
#pragma once

#include <cstdint>

#include "pixel_buffer.h"

namespace norvane {

// The classic linear congruential generator of the C library: numbers 0..32767, the same
// sequence for the same seed on every machine.
class StarRandom {
 public:
  explicit StarRandom(std::uint32_t seed) : state_(seed) {}
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_;
};

inline constexpr int kStarCount = 100;

// Fills BUFFER with black and, unless SEED is negative, draws the 100 stars of SEED
// (the seconds 0..59 of the local time in the dialog): for each, x = trunc(r1 / 32767.0 *
// width), y = trunc(r2 / 32767.0 * height) is set white and, when the third number r3 is
// above 16383, its four neighbours too. Pixels outside the buffer (x = width for
// r1 = 32767, or a neighbour beyond an edge) are clipped one by one: a star on the edge
// shows the pixels it has inside. On a screen of POINT_SIZE device pixels to the view's
// pixel, each of a star's pixels is that many pixels square (from there down and to the
// right) and its neighbours lie that far away.
void DrawSky(const PixelBuffer& buffer, int seed, int pointSize = 1);

}  // namespace norvane
