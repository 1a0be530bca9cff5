// The pixels the globe view is drawn into: 32-bit words 0xFFRRGGBB, rows STRIDE words
// apart. The buffer does not own its memory, so it can lie over an off-screen image's
// bits (a QImage of Format_RGB32 has exactly this layout) without a copy.
#pragma once

#include <cstdint>

namespace norvane {

// A colour as the view stores it: 0xFFRRGGBB.
inline constexpr std::uint32_t Rgb(int red, int green, int blue) {
  return 0xFF000000u | (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) |
         std::uint32_t(blue & 0xFF);
}

inline constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
inline constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
inline constexpr std::uint32_t kRed = Rgb(255, 0, 0);

struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // words from one row to the next (at least width)

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  std::uint32_t at(int x, int y) const { return row(y)[x]; }
  // Sets one pixel; a point outside the buffer is clipped, as a drawing surface does.
  void set(int x, int y, std::uint32_t colour) const {
    if (contains(x, y)) row(y)[x] = colour;
  }
  void fill(std::uint32_t colour) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) row(y)[x] = colour;
  }
};

}  // namespace norvane
