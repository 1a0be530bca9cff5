#include "degrees_minutes.h"

#include <cmath>

#include "edit_text.h"
#include "geo.h"

namespace norvane {

namespace {

// The text "%6.3f" makes of minutes of 59.9995 and more: a whole degree of minutes.
constexpr const char* kFullDegreeOfMinutes = "60.000";

}  // namespace

double AngleDegrees(double radians) {
  const double degrees = radians * degreesPerRadian;
  const double whole = std::round(degrees);
  return std::fabs(degrees - whole) < kWholeDegreeSlack ? whole : degrees;
}

DegreesMinutes SplitDegreesMinutes(double radians) {
  const double degrees = AngleDegrees(radians);
  DegreesMinutes split;
  split.negative = degrees < 0;
  const double magnitude = std::fabs(degrees);
  split.wholeDegrees = std::trunc(magnitude);
  split.fraction = magnitude - split.wholeDegrees;  // exact in binary
  // Whether the minutes reach 60 is decided on the printed text, so that the carry
  // happens exactly when printf's rounding would show 60.000.
  split.minutesText = CFormat("%6.3f", split.fraction * 60.0);
  if (split.minutesText == kFullDegreeOfMinutes) {
    split.wholeDegrees += 1.0;
    split.fraction = 0.0;
    split.minutesText = CFormat("%6.3f", 0.0);
  }
  // The dialog's angles lie within +-180 degrees; anything beyond an int (not finite,
  // say) shows 0 rather than overflow the conversion.
  const int whole = split.wholeDegrees < 1e9 ? static_cast<int>(split.wholeDegrees) : 0;
  split.degreesText = CFormat("%4d", split.negative ? -whole : whole);
  return split;
}

}  // namespace norvane
