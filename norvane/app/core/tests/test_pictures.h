// Pictures and buffers for the view's tests. The synthetic picture's colour encodes its
// own column and row (column in the upper 12 bits, row in the lower 12), so a pixel of
// the globe says which picture pixel it was sampled from.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"
#include "pixel_buffer.h"

namespace norvane::test {

inline std::uint32_t EncodedColour(int col, int row) { return (std::uint32_t(col) << 12) | std::uint32_t(row); }
inline int EncodedColumn(std::uint32_t colour) { return int((colour >> 12) & 0xFFF); }
inline int EncodedRow(std::uint32_t colour) { return int(colour & 0xFFF); }

struct OwnedPicture {
  std::vector<std::uint32_t> pixels;
  Picture picture;
};

inline OwnedPicture EncodedPicture(int width, int height) {
  OwnedPicture p;
  p.pixels.resize(std::size_t(width) * height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) p.pixels[std::size_t(row) * width + col] = 0xFF000000u | EncodedColour(col, row);
  p.picture = {p.pixels.data(), width, height, width};
  return p;
}

inline OwnedPicture PlainPicture(int width, int height, std::uint32_t colour) {
  OwnedPicture p;
  p.pixels.assign(std::size_t(width) * height, colour);
  p.picture = {p.pixels.data(), width, height, width};
  return p;
}

// A buffer of WIDTH x HEIGHT with GUARD spare words at the end of every row and a spare
// row below, all holding FILL: drawing must leave the spare words alone.
struct OwnedBuffer {
  static constexpr int kGuard = 3;
  std::vector<std::uint32_t> words;
  PixelBuffer buffer;
  OwnedBuffer(int width, int height, std::uint32_t fill = 0xFF123456u)
      : words(std::size_t(width + kGuard) * (height + 1), fill) {
    buffer = {words.data(), width, height, width + kGuard};
  }
  // Whether every word outside the WIDTH x HEIGHT pixels still holds FILL.
  bool guardsIntact(std::uint32_t fill = 0xFF123456u) const {
    for (int y = 0; y <= buffer.height; ++y)
      for (int x = 0; x < buffer.stride; ++x)
        if ((y == buffer.height || x >= buffer.width) && words[std::size_t(y) * buffer.stride + x] != fill) return false;
    return true;
  }
  std::uint32_t at(int x, int y) const { return buffer.at(x, y); }
};

}  // namespace norvane::test
