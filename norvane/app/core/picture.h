// A world picture to sample: W x H pixels in the plate carree layout (column 0 at
// 180 deg W, the top row at 90 deg N), each a 32-bit word 0x..RRGGBB of which only the
// 24 colour bits are read. The picture does not own its pixels: it lies over an
// image's bits or over a vector a test builds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace norvane {

struct Picture {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // words from one row to the next (at least width)

  bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
  // The 24-bit colour at (COL, ROW); 0 <= COL < width, 0 <= ROW < height.
  std::uint32_t colour(int col, int row) const {
    return pixels[static_cast<std::ptrdiff_t>(row) * stride + col] & 0x00FFFFFFu;
  }
};

}  // namespace norvane
