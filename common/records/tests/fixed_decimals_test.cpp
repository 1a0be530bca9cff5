#include "records/fixed_decimals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace records {
namespace {

// printf's "%.Nf" of glibc, without the minus sign of a text that is all zeros: the
// reference the writer follows.
std::string Printf(double value, int decimals) {
  char expected[400];
  std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
  std::string text = expected;
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

TEST(NumberWriter, DefaultDecimalsUnlessPrecisionGivenAndNoNegativeZero) {
  NumberWriter standard(std::nullopt);
  EXPECT_EQ(standard(1.23456789, 6), "1.234568");
  EXPECT_EQ(standard(-0.0000001, 3), "0.000");
  NumberWriter fixed(2);
  EXPECT_EQ(fixed(1.23456789, 6), "1.23");
}

TEST(NumberWriter, WritesTheTextOfPrintf) {
  // Correctly rounded, ties of exact binary values to even.
  const double values[] = {0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1e-7, 123456.789, -6.133613470,
                           54755.65, 1e22, 1.7976931348623157e308, 5e-324, -1e-300, 2.675};
  for (double v : values) {
    for (int decimals : {0, 1, 3, 6, 17}) EXPECT_EQ(NumberWriter(decimals)(v, 6), Printf(v, decimals)) << v << " " << decimals;
  }
  // Random values of every size from 1e-20 to 1e20 (both sides of the exact integer
  // path's limit of 1e15), exact binary ties and values next to them.
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> magnitude(-20, 20);
  std::uniform_int_distribution<int> precision(0, 17);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  for (int i = 0; i < 200000; ++i) {
    double v = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
    if (i % 5 == 0) v = std::round(v * 1024) / 1024;  // exact binary fractions: ties
    if (i % 7 == 0) v = std::nextafter(v, 0.0);
    if (i % 11 == 0) v = std::bit_cast<double>(anyBits(random));  // any double at all
    if (!std::isfinite(v)) continue;
    const int decimals = precision(random);
    ASSERT_EQ(NumberWriter(decimals)(v, 6), Printf(v, decimals)) << std::hexfloat << v << " " << decimals;
  }
  EXPECT_EQ(NumberWriter(std::nullopt)(std::numeric_limits<double>::quiet_NaN(), 3), "nan");
  EXPECT_EQ(NumberWriter(std::nullopt)(-std::numeric_limits<double>::infinity(), 3), "-inf");
  std::string line = "x";
  NumberWriter(std::nullopt).Append(line, -0.0004, 3);
  EXPECT_EQ(line, "x0.000");
}

}  // namespace
}  // namespace records
