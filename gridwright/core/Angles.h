// Angles as three texts (degrees, minutes, seconds, each with its own sign).
#pragma once

#include <string>

namespace gridwright {

// One angle as typed or shown: Deg + Min/60 + Sec/3600 degrees. None of the three
// parts is limited in range or to whole values.
struct TDmsAngle {
  double Deg = 0;
  double Min = 0;
  double Sec = 0;
};

// The three texts of an angle as the windows show them.
struct TDmsTexts {
  std::string Deg;
  std::string Min;
  std::string Sec;
};

// Degrees of an angle: Deg + Min/60 + Sec/3600.
double DmsToDegrees(const TDmsAngle& angle);

// Reads the degree, minute and second texts in that order with ParseNumber and
// returns the angle in degrees.
double DmsToDegrees(const std::string& deg, const std::string& min, const std::string& sec);

// Splits DEGREES into whole degrees and minutes (truncated toward zero) and seconds;
// for a negative angle all three parts are zero or negative.
TDmsAngle DegreesToDms(double degrees);

// The seconds text of the UTM and TM windows' inverse conversions: seconds whose
// magnitude is below 0.00011 are written "0.00010" ("-0.00010" when negative),
// others with FormatNumber.
std::string FormatSecondsRule(double seconds);

// DegreesToDms with each part written by FormatNumber; with SECONDSRULE the seconds
// follow FormatSecondsRule.
TDmsTexts FormatDms(double degrees, bool secondsRule);

}  // namespace gridwright
