#include "variation_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace norvane::cli {

namespace {

constexpr double kTenthsPerDegree = 36000.0;  // of an arcsecond

// TEXT right-aligned to end in column END of a field of kVariationColumn characters, or
// from the first column when it is longer (DmsText gives at most 14 characters).
std::string Field(const std::string& text, int end) {
  const int size = int(text.size());
  const int lead = std::max(0, end - size);
  const int trail = std::max(0, kVariationColumn - lead - size);
  return std::string(lead, ' ') + text + std::string(trail, ' ');
}

}  // namespace

std::vector<std::int64_t> GridAxis(double first, double last, double stepMinutes) {
  // Counting steps, not adding them, keeps every node on the grid; the small allowance
  // takes LAST when the division lands just below a whole number (36 - 30 at 7.5').
  const double steps = std::floor((last - first) * 60.0 / stepMinutes * (1 + 1e-12) + 1e-9);
  std::vector<std::int64_t> nodes;
  nodes.reserve(std::size_t(steps) + 1);
  for (std::int64_t k = 0; k <= std::int64_t(steps); ++k)
    nodes.push_back(std::llround(first * kTenthsPerDegree + double(k) * stepMinutes * 600.0));
  return nodes;
}

double NodeDegrees(std::int64_t tenths) { return double(tenths) / kTenthsPerDegree; }

std::string DmsText(std::int64_t tenths) {
  const bool negative = tenths < 0;
  const std::int64_t a = negative ? -tenths : tenths;
  const long long degrees = a / 36000, minutes = a / 600 % 60, seconds = a % 600;
  // Degrees keep the sign even when zero, so that "-0 -7 -30" is negative; a reader adds
  // the parts each with its own sign.
  const char* minus = negative ? "-" : "";
  char text[64];
  int n = std::snprintf(text, sizeof text, "%s%lld %s%lld %s%lld", minus, degrees, minutes ? minus : "", minutes,
                        seconds ? minus : "", seconds / 10);
  if (seconds % 10 != 0) std::snprintf(text + n, sizeof text - n, ".%lld", seconds % 10);
  return text;
}

std::string DegreesMinutesText(double degrees) {
  const std::int64_t tenths = std::llround(std::fabs(degrees) * 600.0);  // of a minute
  const bool negative = degrees < 0 && tenths != 0;
  const std::int64_t whole = tenths / 600, rest = tenths % 600;
  char text[48];
  std::snprintf(text, sizeof text, "%s%lldd %s%lld.%lldm", negative ? "-" : "", (long long)whole,
                negative && rest != 0 ? "-" : "", (long long)(rest / 10), (long long)(rest % 10));
  return text;
}

std::string VariationRow(std::int64_t latitude, std::int64_t longitude, double declination,
                         double inclination) {
  return Field(DmsText(latitude), 12) + Field(DmsText(longitude), 12) +
         Field(DegreesMinutesText(declination), 14) + Field(DegreesMinutesText(inclination), 14);
}

}  // namespace norvane::cli
