#include "field_elements.h"

#include <cmath>
#include <limits>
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

// Two doubles, one SSE2 register: the two arctangents of the elements side by side;
// a cast between the two types keeps the bits.
typedef double Pair __attribute__((vector_size(16)));
typedef long long PairBits __attribute__((vector_size(16)));

// Arctangent2(Y[k], X[k]) for both lanes k, bit for bit: the same operations in the same
// order, lane by lane, so that the two arctangents share their divisions and their
// series instead of waiting for each other. Lanes outside Arctangent2's fast domain go
// to Arctangent2 one by one.
Pair Arctangent2Pair(Pair y, Pair x) {
  const bool regular0 = x[0] > 0 && std::isfinite(x[0]) && std::isfinite(y[0]);
  const bool regular1 = x[1] > 0 && std::isfinite(x[1]) && std::isfinite(y[1]);
  if (!(regular0 && regular1)) return Pair{Arctangent2(y[0], x[0]), Arctangent2(y[1], x[1])};
  const PairBits sign = {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::min()};
  const PairBits yBits = (PairBits)y;
  const PairBits ayBits = yBits & ~sign;
  const Pair ay = (Pair)ayBits;
  const PairBits steep = ay > x;
  const Pair t = (steep ? x : ay) / (steep ? ay : x);
  const Pair scaled = t * 16.0 + 0.5;
  const int i0 = int(scaled[0]);
  const int i1 = int(scaled[1]);
  const Pair c = Pair{double(i0), double(i1)} / 16.0;
  const Pair u = (t - c) / (1.0 + t * c);
  const Pair z = u * u;
  const Pair series =
      u + u * z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11)))));
  const ArctangentTable& table = Arctangents();
  const Pair a = Pair{table.value[i0], table.value[i1]} + (series + Pair{table.beyond[i0], table.beyond[i1]});
  const Pair angle = steep ? (kHalfPi - a) + kHalfPiBeyond : a;  // not negative
  const PairBits angleBits = (PairBits)angle;
  const PairBits resultBits = (angleBits & ~sign) | (yBits & sign);  // copysign
  return (Pair)resultBits;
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
  if (e.horizontal < 1e-4) {
    e.inclination = Arctangent2(z, e.horizontal);
    e.declination = kUndefinedAngle;
    return e;
  }
  // The half-angle form loses accuracy when the field points nearly south, where H + X
  // vanishes; there the plain form is well conditioned. Near the magnetic poles H is only
  // a few thousand nT, so H + X < 200 nT reaches 10 to 25 degrees either side of south,
  // and every direction where H < 100 nT: the angle is computed there, not set to pi.
  if (e.horizontal + x < 200) {
    e.inclination = Arctangent2(z, e.horizontal);
    e.declination = std::atan2(y, x);
    return e;
  }
  const Pair angles = Arctangent2Pair(Pair{z, y}, Pair{e.horizontal, e.horizontal + x});
  e.inclination = angles[0];
  e.declination = 2 * angles[1];
  return e;
}

DeclinationAndTotal DeriveDeclinationAndTotal(double x, double y, double z) {
  // DeriveFieldElements' rules for these two, without the inclination's arctangent: the
  // scalar arctangent gives the bits of the pair's lane.
  const double horizontal = std::sqrt(x * x + y * y);
  const double total = std::sqrt(x * x + y * y + z * z);
  if (total < 1e-4 || horizontal < 1e-4) return {kUndefinedAngle, total};
  if (horizontal + x < 200) return {std::atan2(y, x), total};
  return {2 * Arctangent2(y, horizontal + x), total};
}

}  // namespace norvane
