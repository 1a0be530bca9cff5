#include "Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Errors.h"

namespace gridwright {
namespace {

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, AcceptsTheGrammar) {
  const ParseCase cases[] = {
      {" 12.5 ", 12.5}, {"+3", 3},       {"1e3", 1000},   {"2.5E-2", 0.025}, {"-7", -7},
      {"37.0000", 37},  {"5.", 5},       {".5", 0.5},     {"-.25", -0.25},   {".", 0},
      {"1e", 1},        {"1E+", 1},      {"2e-", 2},      {"   0   ", 0},    {"007", 7},
      {"1e-400", 1e-300 * 1e-100}, {"0e99999999999", 0},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(ParseNumber, RefusesOtherTextWithTheWholeTextInTheMessage) {
  const char* refused[] = {"",    " ",   "1,5", "12a",  "- 3", "+",    "-",   "e5",  "1e5.5", "1 e3",
                           "1.2.3", "0x10", "nan", "inf", "--1", "+-1", "\t1", "1\t", "abc", "1e++3"};
  for (const char* text : refused) {
    try {
      ParseNumber(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

TEST(ParseNumber, ReadsThroughExtendedPrecision) {
  // Beyond the extended range: refused like bad text.
  EXPECT_THROW(ParseNumber("1e5000"), EConvertError);
  EXPECT_THROW(ParseNumber("-1e99999999999999999999"), EConvertError);
  // Within the extended range but beyond a double's: storing it overflows.
  EXPECT_THROW(ParseNumber("1e400"), EOverflow);
  EXPECT_THROW(ParseNumber("-2e308"), EOverflow);
  EXPECT_EQ(ParseNumber("1.7976931348623157e308"), DBL_MAX);
  // Digits beyond a double's precision still round correctly (0.1 and 298.26 as
  // the compiler reads them).
  EXPECT_EQ(ParseNumber("0.1000000000000000000000000001"), 0.1);
  EXPECT_EQ(ParseNumber("298.26"), 298.26);
  EXPECT_EQ(ParseNumber("-0"), 0.0);
  EXPECT_TRUE(std::signbit(ParseNumber("-0")));
}

// Switches the process to a locale whose decimal separator is a comma, as a Qt
// program does with the user's settings; compiles one with localedef when the
// machine has none installed. Restores the previous locale when it goes.
class CommaLocale {
 public:
  CommaLocale() {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    saved_ = previous ? previous : "C";
    if (Switch()) return;
    char dir[] = "/tmp/gridwright-locale-XXXXXX";
    if (!mkdtemp(dir)) return;
    dir_ = dir;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + dir_ + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", dir_.c_str(), 1);
    Switch();
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, saved_.c_str());
    if (!dir_.empty()) {
      unsetenv("LOCPATH");
      std::filesystem::remove_all(dir_);
    }
  }
  bool Active() const { return active_; }

 private:
  bool Switch() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') return active_ = true;
    }
    return false;
  }
  std::string saved_;
  std::string dir_;
  bool active_ = false;
};

TEST(ParseNumber, IgnoresTheProcessLocale) {
  CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
  EXPECT_EQ(ParseNumber("12.5"), 12.5);
  EXPECT_EQ(ParseNumber("2.5E-2"), 0.025);
  EXPECT_THROW(ParseNumber("12,5"), EConvertError);
  EXPECT_EQ(FormatNumber(0.5), "0.5");
  EXPECT_EQ(FormatNumber(-2.5e-7), "-2.5E-7");
}

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatNumber, WritesFifteenSignificantDigitsInTheGeneralFormat) {
  const FormatCase cases[] = {
      {534412.8519821853, "534412.851982185"},
      {0.9996145926938026, "0.999614592693803"},
      {39, "39"},
      {0.9996, "0.9996"},
      {0, "0"},
      {-0.0, "0"},
      {1e15, "1E15"},
      {999999999999999, "999999999999999"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.5, "1E15"},  // rounds up across the switch
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.00009, "9E-5"},
      {0.000099999999999999991, "0.0001"},  // below 1e-4, rounds to it
      {1.5e20, "1.5E20"},
      {-1.5e20, "-1.5E20"},
      {1e100, "1E100"},
      {123456789012345678.0, "1.23456789012346E17"},
      {100, "100"},
      {1e14, "100000000000000"},
      {-35, "-35"},
      {12345.678, "12345.678"},
      {-0.5, "-0.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-2.0 / 3, "-0.666666666666667"},
      {DBL_MAX, "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {DBL_MIN, "2.2250738585072E-308"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
}

TEST(FormatNumber, RoundsTheExactBinaryValueWithHalvesAwayFromZero) {
  // 2^-22 = 2.384185791015625E-7 exactly: a true half at the 16th digit.
  const double tie = std::ldexp(1.0, -22);
  EXPECT_EQ(FormatNumber(tie), "2.38418579101563E-7");
  EXPECT_EQ(FormatNumber(-tie), "-2.38418579101563E-7");
  // Just below the half it rounds down, which only the exact expansion tells.
  EXPECT_EQ(FormatNumber(std::nextafter(tie, 0.0)), "2.38418579101562E-7");
  // 0.5 + 2^-50 = 0.500000000000000888...: the 16th digit is 8.
  EXPECT_EQ(FormatNumber(0.5 + std::ldexp(1.0, -50)), "0.500000000000001");
  // Whole numbers with sixteen digits are exact; a final 5 is a true half, which
  // rounding to even would send the other way.
  EXPECT_EQ(FormatNumber(1000000000000005.0), "1.00000000000001E15");
  EXPECT_EQ(FormatNumber(2000000000000025.0), "2.00000000000003E15");
  EXPECT_EQ(FormatNumber(-2000000000000025.0), "-2.00000000000003E15");
  // A carry through all fifteen digits.
  EXPECT_EQ(FormatNumber(9.999999999999996), "10");
  EXPECT_EQ(FormatNumber(-99999.99999999999), "-100000");
}

// FormatNumber's rule applied to the exact decimal expansion of VALUE: 15 significant
// digits, halves away from zero, in the general format.
std::string ExactFormat(double value) {
  if (value == 0) return "0";
  char exact[800];
  const auto end = std::to_chars(exact, exact + sizeof exact, std::fabs(value), std::chars_format::scientific, 770).ptr;
  const std::string text(exact, end);
  std::string digits = text.substr(0, 1) + text.substr(2, 14);
  int exponent = std::stoi(text.substr(text.find('e') + 1));
  if (text[16] >= '5') {
    int k = 14;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  const int e = exponent + 1;
  const int count = static_cast<int>(digits.size());
  if (e >= -3 && e <= 15) {
    if (e <= 0) return out + "0." + std::string(-e, '0') + digits;
    if (count <= e) return out + digits + std::string(e - count, '0');
    return out + digits.substr(0, e) + "." + digits.substr(e);
  }
  out += digits.substr(0, 1);
  if (count > 1) out += "." + digits.substr(1);
  return out + "E" + std::to_string(e - 1);
}

TEST(FormatNumber, AgreesWithTheExactExpansionOnRandomAndAwkwardValues) {
  std::mt19937_64 random(20240521);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) {
    // Every bit pattern of a finite double, and numbers as results come out: metres,
    // degrees, scale factors.
    double bits = std::bit_cast<double>(random());
    if (std::isfinite(bits)) values.push_back(bits);
    values.push_back(std::uniform_real_distribution<double>(-2e7, 2e7)(random));
    values.push_back(std::uniform_real_distribution<double>(0.9, 1.1)(random));
  }
  // Decimals with 15 to 17 digits and their neighbours, where the half is close.
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t mantissa = random() % 100000000000000000ULL;
    const double v = static_cast<double>(mantissa) * std::pow(10.0, static_cast<int>(random() % 40) - 20);
    for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) values.push_back(w);
  }
  // Powers of two, whose neighbours below lie closer than those above.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  int wrong = 0;
  for (double v : values) {
    if (FormatNumber(v) != ExactFormat(v) && ++wrong < 10) ADD_FAILURE() << std::hexfloat << v;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FormatNumber, WritesNonFiniteValuesWithoutFailing) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(FormatNumber, ReadsBackWithinFifteenDigits) {
  for (double v : {534412.8519821853, 3948184.643187269, -42679.94, 1e-7, 6378137.0, 0.003352779454167505}) {
    const double back = ParseNumber(FormatNumber(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
  }
}

}  // namespace
}  // namespace gridwright
