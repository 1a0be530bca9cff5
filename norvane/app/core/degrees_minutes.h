// An angle of the dialog as whole degrees and minutes: the split behind the degree and
// minute edits of the longitude and the latitude (the texts they show, and the part a
// typed degree or minute text keeps).
#pragma once

#include <string>

namespace norvane {

// An angle in radians as degrees, for splitting into whole degrees and minutes: a value
// within kWholeDegreeSlack of a whole degree is that whole degree, since the round trip
// through radians misses whole degrees by an ulp or two (30 degrees comes back as
// 29.999999999999996).
inline constexpr double kWholeDegreeSlack = 1e-9;
double AngleDegrees(double radians);

// The angle as the two edits show it.
struct DegreesMinutes {
  bool negative = false;      // the angle lies below 0 (west or south)
  double wholeDegrees = 0.0;  // of the magnitude, as shown: 0, 1, 2, ...
  double fraction = 0.0;      // the magnitude beyond wholeDegrees in degrees, 0 <= fraction < 1
  std::string degreesText;    // "%4d" of the signed whole degrees
  std::string minutesText;    // "%6.3f" of fraction * 60
};

// Splits RADIANS (through AngleDegrees) into the whole degrees of its magnitude and the
// minutes beyond them, printed to a thousandth of a minute. Minutes that would print
// as 60.000 (those within 0.0005' below the next whole degree) are shown as the next
// whole degree and 0.000, so that the two texts never read a degree short: the
// fraction is then 0, dropping the less than 0.0005' that the texts cannot show. The
// sign goes with the degrees: an angle between -1 and 0 degrees shows "   0" (its
// side is in the read-out) unless its minutes carry it to "  -1".
DegreesMinutes SplitDegreesMinutes(double radians);

}  // namespace norvane
