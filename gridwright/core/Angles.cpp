#include "Angles.h"

#include <cmath>

#include "FloatingPoint.h"
#include "Numbers.h"

namespace gridwright {

double DmsToDegrees(const TDmsAngle& angle) {
  FpuReset();
  const double degrees = angle.Deg + angle.Min / 60 + angle.Sec / 3600;
  FpuCheck(degrees);
  return degrees;
}

double DmsToDegrees(const std::string& deg, const std::string& min, const std::string& sec) {
  TDmsAngle angle;
  angle.Deg = ParseNumber(deg);
  angle.Min = ParseNumber(min);
  angle.Sec = ParseNumber(sec);
  return DmsToDegrees(angle);
}

TDmsAngle DegreesToDms(double degrees) {
  FpuReset();
  TDmsAngle angle;
  angle.Deg = std::trunc(degrees);
  const double minutes = (degrees - angle.Deg) * 60;
  FpuCheck(minutes);
  angle.Min = std::trunc(minutes);
  angle.Sec = (minutes - angle.Min) * 60;
  FpuCheck(angle.Sec);
  return angle;
}

std::string FormatSecondsRule(double seconds) {
  // Seconds this small are shown as a fixed text, with the sign of the seconds
  // themselves; whole minutes of a negative angle have zero seconds and show "0.00010".
  if (std::fabs(seconds) < 0.00011) return seconds < 0 ? "-0.00010" : "0.00010";
  return FormatNumber(seconds);
}

TDmsTexts FormatDms(double degrees, bool secondsRule) {
  const TDmsAngle angle = DegreesToDms(degrees);
  TDmsTexts texts;
  texts.Deg = FormatNumber(angle.Deg);
  texts.Min = FormatNumber(angle.Min);
  texts.Sec = secondsRule ? FormatSecondsRule(angle.Sec) : FormatNumber(angle.Sec);
  return texts;
}

}  // namespace gridwright
