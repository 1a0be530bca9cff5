#include "variation_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace norvane::cli {

namespace {

constexpr double kTenthsPerDegree = 36000.0;  // of an arcsecond

// The writers below put a text in place from its end: each writes just before END and
// returns where the text begins.

// The decimal digits of VALUE.
char* DigitsBefore(char* end, std::uint64_t value) {
  do {
    *--end = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// The text of DmsText(TENTHS).
char* DmsBefore(char* end, std::int64_t tenths) {
  const bool negative = tenths < 0;
  const std::uint64_t a = negative ? 0 - std::uint64_t(tenths) : std::uint64_t(tenths);
  const std::uint64_t degrees = a / 36000, minutes = a / 600 % 60, seconds = a % 600;
  char* p = end;
  if (seconds % 10 != 0) {
    *--p = char('0' + seconds % 10);
    *--p = '.';
  }
  p = DigitsBefore(p, seconds / 10);
  if (negative && seconds != 0) *--p = '-';
  *--p = ' ';
  p = DigitsBefore(p, minutes);
  if (negative && minutes != 0) *--p = '-';
  *--p = ' ';
  p = DigitsBefore(p, degrees);
  if (negative) *--p = '-';
  return p;
}

// The text of DegreesMinutesText(DEGREES).
char* DegreesMinutesBefore(char* end, double degrees) {
  const std::int64_t tenths = std::llround(std::fabs(degrees) * 600.0);  // of a minute
  const bool negative = degrees < 0 && tenths != 0;
  const std::uint64_t whole = std::uint64_t(tenths / 600), rest = std::uint64_t(tenths % 600);
  char* p = end;
  *--p = 'm';
  *--p = char('0' + rest % 10);
  *--p = '.';
  p = DigitsBefore(p, rest / 10);
  if (negative && rest != 0) *--p = '-';
  *--p = ' ';
  *--p = 'd';
  p = DigitsBefore(p, whole);
  if (negative) *--p = '-';
  return p;
}

// The text FIRST..LAST right-aligned to end in column END of a field of
// kVariationColumn characters at OUT (from the field's first column when it is longer);
// returns the end of the field.
char* PutField(char* out, int end, const char* first, const char* last) {
  const int size = int(last - first);
  const int lead = std::max(0, end - size);
  const int trail = std::max(0, kVariationColumn - lead - size);
  std::memset(out, ' ', std::size_t(lead));
  std::memcpy(out + lead, first, std::size_t(size));
  std::memset(out + lead + size, ' ', std::size_t(trail));
  return out + lead + size + trail;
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

char* WriteVariationLine(char* out, std::int64_t latitude, std::int64_t longitude, double declination,
                         double inclination) {
  char text[32];
  char* const end = text + sizeof text;
  out = PutField(out, 12, DmsBefore(end, latitude), end);
  out = PutField(out, 12, DmsBefore(end, longitude), end);
  out = PutField(out, 14, DegreesMinutesBefore(end, declination), end);
  out = PutField(out, 14, DegreesMinutesBefore(end, inclination), end);
  *out++ = '\n';
  return out;
}

std::string VariationRow(std::int64_t latitude, std::int64_t longitude, double declination,
                         double inclination) {
  char line[kVariationLine];
  const char* const end = WriteVariationLine(line, latitude, longitude, declination, inclination);
  return std::string(line, std::size_t(end - 1 - line));
}

}  // namespace norvane::cli
