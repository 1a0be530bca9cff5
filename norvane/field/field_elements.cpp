#include "field_elements.h"

#include <cmath>
#include <numbers>

#include "magnet1.h"

namespace norvane {

namespace {

// atan(i / 16) for i = 0..16 as a double and the part beyond it (from the extended
// precision atan), so that the table adds no rounding of its own.
struct ArctangentTable {
  double value[17];
  double beyond[17];
  ArctangentTable() {
    for (int i = 0; i <= 16; ++i) {
      const long double exact = std::atan(static_cast<long double>(i) / 16);
      value[i] = static_cast<double>(exact);
      beyond[i] = static_cast<double>(exact - value[i]);
    }
  }
};

// pi/2 as a double and the part beyond it.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kHalfPiBeyond = 6.123233995736766e-17;

const ArctangentTable& Arctangents() {
  static const ArctangentTable table;
  return table;
}

// atan2(Y, X), within two units in the last place of the library's atan2 (which takes
// several times as long here). Finite Y and X > 0 only: anything else goes to std::atan2.
// With t = min(|Y|, X) / max(|Y|, X) in [0, 1] and c = i / 16 the nearest sixteenth,
// atan t = atan c + atan u with u = (t - c) / (1 + t c), |u| <= 1/32, where the series
// u - u^3/3 + ... + u^11/11 is exact to 1e-19; t - c is exact (Sterbenz).
double Arctangent2(double y, double x) {
  if (!(x > 0) || !std::isfinite(x) || !std::isfinite(y)) return std::atan2(y, x);
  const double ay = std::fabs(y);
  const bool steep = ay > x;  // atan2 = pi/2 - atan(x / |y|)
  const double t = (steep ? x : ay) / (steep ? ay : x);
  const int i = int(t * 16.0 + 0.5);
  const double c = i / 16.0;
  const double u = (t - c) / (1.0 + t * c);
  const double z = u * u;
  const double series =
      u + u * z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11)))));
  const ArctangentTable& table = Arctangents();
  const double a = table.value[i] + (series + table.beyond[i]);
  return std::copysign(steep ? (kHalfPi - a) + kHalfPiBeyond : a, y);
}

}  // namespace

FieldElements DeriveFieldElements(double x, double y, double z) {
  FieldElements e;
  e.horizontal = std::sqrt(x * x + y * y);
  e.total = std::sqrt(x * x + y * y + z * z);
  if (e.total < 1e-4) {
    e.declination = e.inclination = kUndefinedAngle;
    return e;
  }
  e.inclination = Arctangent2(z, e.horizontal);
  if (e.horizontal < 1e-4) {
    e.declination = kUndefinedAngle;
    return e;
  }
  // The half-angle form loses accuracy when the field points nearly south, where H + X
  // vanishes; there the plain form is well conditioned. Near the magnetic poles H is only
  // a few thousand nT, so H + X < 200 nT reaches 10 to 25 degrees either side of south,
  // and every direction where H < 100 nT: the angle is computed there, not set to pi.
  if (e.horizontal + x < 200) {
    e.declination = std::atan2(y, x);
    return e;
  }
  e.declination = 2 * Arctangent2(y, e.horizontal + x);
  return e;
}

}  // namespace norvane
