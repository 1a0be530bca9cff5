#include "graticule.h"

#include <cmath>

namespace norvane {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

struct Centre {
  const PixelBuffer& buffer;
  int cx, cy, radius;
  double sinLatitude0, cosLatitude0;

  void plot(int latitudeDeg, int offsetDeg) const {
    const double g = latitudeDeg * kRadiansPerDegree;
    const double k = offsetDeg * kRadiansPerDegree;
    const float east = static_cast<float>(radius * std::cos(g) * std::sin(k));
    const float toward = static_cast<float>(radius * std::cos(g) * std::cos(k));
    const float north = static_cast<float>(radius * std::sin(g));
    const double up = north * cosLatitude0 - toward * sinLatitude0;
    const double depth = north * sinLatitude0 + toward * cosLatitude0;
    if (static_cast<int>(depth) > 0)
      buffer.set(cx + static_cast<int>(east), cy - static_cast<int>(up), kRed);
  }
};

}  // namespace

void DrawGraticule(const PixelBuffer& buffer, int cx, int cy, int radius, double longitude0, double latitude0) {
  const Centre centre{buffer, cx, cy, radius, std::sin(latitude0), std::cos(latitude0)};
  for (int g = -80; g <= 80; g += 20)
    for (int k = 0; k < 360; ++k) centre.plot(g, k);
  const int wholeDegrees = static_cast<int>(longitude0 * kDegreesPerRadian);
  for (int k = -(wholeDegrees % 20); k <= 360; k += 20)
    for (int g = -90; g <= 90; ++g) centre.plot(g, k);
}

void DrawCentreDot(const PixelBuffer& buffer, int cx, int cy) {
  for (int dy = -3; dy < 3; ++dy)
    for (int dx = -3; dx < 3; ++dx) {
      const double px = dx + 0.5, py = dy + 0.5;
      if (px * px + py * py <= 9.0) buffer.set(cx + dx, cy + dy, kRed);
    }
}

}  // namespace norvane
