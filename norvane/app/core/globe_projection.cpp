/*
 * Finds the geographic point under a view pixel and the picture pixel that shows it. The
 * projections differ in the precision of v and in how often the centre's sines are taken, and all
 * end in Inverse. A caller keeps to offsets inside the disc, wraps the longitude, then asks for
 * column and row.
 */
#include "globe_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvane {

namespace {

constexpr double kPi = std::numbers::pi;

// V is the point's height above the view plane, toward the viewer. At the centre i = j = 0 and v =
// R, so the arctangent is pi/2 and the result is the centre itself.
GeographicPoint Inverse(int radius, double longitude0, double sinLatitude0, double cosLatitude0, int i,
                        int j, double v) {
  // Beyond 1 asin would give NaN, which PictureRow would then cast to int.
  const double sinLatitude = std::clamp((j * cosLatitude0 + v * sinLatitude0) / radius, -1.0, 1.0);
  return {std::atan2(v * cosLatitude0 - j * sinLatitude0, -i) + longitude0 - kPi / 2,
          std::asin(sinLatitude)};
}

// Exact in int while RADIUS is at most 46340. Outside the disc it is negative and its root NaN.
// For R = 100, i = 30, j = 40 it is 7500.
int SquaredRest(int radius, int i, int j) { return radius * radius - i * i - j * j; }

}  // namespace

GeographicPoint viewToGeographic(int radius, double longitude0, double latitude0, int i, int j) {
  const double v = std::sqrt(static_cast<double>(SquaredRest(radius, i, j)));
  return Inverse(radius, longitude0, std::sin(latitude0), std::cos(latitude0), i, j, v);
}

GeographicPoint viewToGeographicSingle(int radius, double longitude0, double latitude0, int i, int j) {
  // The float root is widened again for Inverse, so results can differ from viewToGeographic in
  // the last digits.
  const float v = std::sqrt(static_cast<float>(SquaredRest(radius, i, j)));
  return Inverse(radius, longitude0, std::sin(latitude0), std::cos(latitude0), i, j, v);
}

GlobeProjection::GlobeProjection(int radius, double longitude0, double latitude0)
    : radius_(radius),
      longitude0_(longitude0),
      sinLatitude0_(std::sin(latitude0)),
      cosLatitude0_(std::cos(latitude0)),
      sinLongitude0_(std::sin(longitude0)),
      cosLongitude0_(std::cos(longitude0)) {}

GeographicPoint GlobeProjection::operator()(int i, int j) const {
  const double v = std::sqrt(static_cast<double>(SquaredRest(radius_, i, j)));
  return Inverse(radius_, longitude0_, sinLatitude0_, cosLatitude0_, i, j, v);
}

void GlobeProjection::project(int i, int j, GeographicPoint& point, PointTrigonometry& trig) const {
  const double v = std::sqrt(static_cast<double>(SquaredRest(radius_, i, j)));
  point = Inverse(radius_, longitude0_, sinLatitude0_, cosLatitude0_, i, j, v);
  // Inverse's arguments of the arctangent: the point's direction about the axis.
  const double east = v * cosLatitude0_ - j * sinLatitude0_;
  const double west = -i;
  const double axisDistance = std::sqrt(west * west + east * east);
  trig.latitude = point.latitude;
  trig.sinLatitude = std::clamp((j * cosLatitude0_ + v * sinLatitude0_) / radius_, -1.0, 1.0);
  trig.cosLatitude = axisDistance / radius_;
  double cosine = 1.0, sine = 0.0;  // of the arctangent's angle; at the pole its value 0
  if (axisDistance > 0) {
    cosine = west / axisDistance;
    sine = east / axisDistance;
  }
  // Turned by lambda0 - pi/2.
  trig.cosLongitude = sine * cosLongitude0_ + cosine * sinLongitude0_;
  // With a the arctangent's angle, these are sin(a + lambda0) and -cos(a + lambda0). At the
  // globe's centre a = pi/2, which leaves lambda0's own cosine and sine.
  trig.sinLongitude = sine * sinLongitude0_ - cosine * cosLongitude0_;
}

// One turn at most is taken off or added, which is enough for longitudes within -3pi..3pi.
double WrapGlobeLongitude(double longitude) {
  if (longitude > kPi) longitude -= 2 * kPi;
  if (longitude < -kPi) longitude += 2 * kPi;
  return longitude;
}

int PictureColumn(double longitude, int width) {
  // For WIDTH 360, longitude 0 gives column 180; pi gives 360, which the loop brings to 0, the
  // column of -pi. WIDTH must be positive or the loops cannot end.
  int col = static_cast<int>((longitude - kPi) * width / (2 * kPi) + width);
  while (col < 0) col += width;
  while (col >= width) col -= width;
  return col;
}

int PictureRow(double latitude, int height) {
  // Rows run down from the north: for HEIGHT 180 the equator gives 270, brought to 90, and the
  // north pole 180, brought to 0.
  int row = static_cast<int>(height - (latitude - kPi / 2) * height / kPi);
  while (row < 0) row += height;
  while (row >= height) row -= height;
  return row;
}

}  // namespace norvane
