#include "field_elements.h"

#include <cmath>
#include <numbers>

#include "magnet1.h"

namespace norvane {

FieldElements DeriveFieldElements(double x, double y, double z) {
  FieldElements e;
  e.horizontal = std::sqrt(x * x + y * y);
  e.total = std::sqrt(x * x + y * y + z * z);
  if (e.total < 1e-4) {
    e.declination = e.inclination = kUndefinedAngle;
    return e;
  }
  e.inclination = std::atan2(z, e.horizontal);
  if (e.horizontal < 1e-4) {
    e.declination = kUndefinedAngle;
    return e;
  }
  // The half-angle form loses accuracy when the field points nearly south (200 nT).
  if (e.horizontal + x < 200) {
    e.declination = std::numbers::pi;
    return e;
  }
  e.declination = 2 * std::atan2(y, e.horizontal + x);
  return e;
}

}  // namespace norvane
