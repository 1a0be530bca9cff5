/*
 * Sets red points over a globe already drawn. DrawGraticule walks the parallels and meridians in
 * whole degrees and leaves projection and the near-side test to Centre::plot, while DrawCentreDot
 * fills a small disc.
 */
#include "graticule.h"

#include <algorithm>
#include <cmath>

namespace norvane {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Holds the buffer by reference, so it must not outlive it.
struct Centre {
  const PixelBuffer& buffer;
  int cx, cy, radius;
  double sinLatitude0, cosLatitude0;
  int pointSize;

  void plot(int latitudeDeg, int offsetDeg) const {
    const double g = latitudeDeg * kRadiansPerDegree;
    const double k = offsetDeg * kRadiansPerDegree;
    const float east = static_cast<float>(radius * std::cos(g) * std::sin(k));
    const float toward = static_cast<float>(radius * std::cos(g) * std::cos(k));
    const float north = static_cast<float>(radius * std::sin(g));
    const double up = north * cosLatitude0 - toward * sinLatitude0;
    const double depth = north * sinLatitude0 + toward * cosLatitude0;
    // Truncation also drops points less than one pixel in front of the limb's plane.
    if (static_cast<int>(depth) <= 0) return;
    // Both casts cut toward zero: offsets 10.7 and -10.7 become 10 and -10.
    const int x = cx + static_cast<int>(east), y = cy - static_cast<int>(up);
    for (int dy = 0; dy < pointSize; ++dy)
      for (int dx = 0; dx < pointSize; ++dx) buffer.set(x + dx, y + dy, kRed);
  }
};

}  // namespace

void DrawGraticule(const PixelBuffer& buffer, int cx, int cy, int radius, double longitude0, double latitude0,
                   int pointSize) {
  const Centre centre{buffer, cx, cy, radius, std::sin(latitude0), std::cos(latitude0), std::max(pointSize, 1)};
  for (int g = -80; g <= 80; g += 20)
    for (int k = 0; k < 360; ++k) centre.plot(g, k);
  const int wholeDegrees = static_cast<int>(longitude0 * kDegreesPerRadian);
  // At longitude 47 k starts at -7, the meridian of 40 degrees; at -47 the remainder is -7 and k
  // starts at 7, that of -40.
  for (int k = -(wholeDegrees % 20); k <= 360; k += 20)
    for (int g = -90; g <= 90; ++g) centre.plot(g, k);
}

void DrawCentreDot(const PixelBuffer& buffer, int cx, int cy, double ratio) {
  const double radius = 3.0 * std::max(ratio, 1.0);
  const int box = static_cast<int>(std::ceil(radius));
  for (int dy = -box; dy < box; ++dy)
    for (int dx = -box; dx < box; ++dx) {
      // Pixel centres lie at half steps: (2.5, 1.5) gives 8.5, within 9, but the corner (2.5, 2.5)
      // gives 12.5.
      const double px = dx + 0.5, py = dy + 0.5;
      if (px * px + py * py <= radius * radius) buffer.set(cx + dx, cy + dy, kRed);
    }
}

}  // namespace norvane
