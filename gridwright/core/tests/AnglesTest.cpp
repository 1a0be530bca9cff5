/*
 * Pins down how decimal degrees and degree-minute-second parts turn into each other, and how the
 * parts are written as text. One direction sums three texts or numbers, the other splits a value,
 * and the formatter builds on such a split with a special rule for tiny seconds. Signs run through
 * all of it: each part carries its own.
 */
#include "Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Errors.h"

namespace gridwright {
namespace {

TEST(DmsToDegrees, AddsTheThreePartsEachWithItsOwnSign) {
  EXPECT_EQ(DmsToDegrees("35", "40", "37.0000"), 35 + 40.0 / 60 + 37.0 / 3600);
  EXPECT_NEAR(DmsToDegrees("35", "40", "37.0000"), 35.676944444444444, 1e-14);
  EXPECT_NEAR(DmsToDegrees("51", "22", "49.0000"), 51.380277777777778, 1e-14);
  EXPECT_EQ(DmsToDegrees("-35", "-30", "0"), -35.5);
  // Parts are summed as they stand: -35 + 30/60 = -34.5. A negative angle therefore needs the
  // minus on its minutes and seconds too.
  EXPECT_EQ(DmsToDegrees("-35", "30", "0"), -34.5);
  // Parts are not limited to their usual ranges: 75 minutes add 1.25 degrees and -36 seconds take
  // off 0.01, giving 36.74.
  EXPECT_EQ(DmsToDegrees("35.5", "75", "-36"), 35.5 + 1.25 - 0.01);
  EXPECT_EQ(DmsToDegrees(TDmsAngle{10, 30, 36}), 10.51);
}

TEST(DmsToDegrees, ReadsDegreesMinutesSecondsInThatOrder) {
  try {
    DmsToDegrees("35", "x", "y");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
  }
  try {
    DmsToDegrees("", "x", "y");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
  // Each text fits a double by itself; only the sum 1.79e308 + 1e308/60, about 1.807e308, passes
  // the largest double.
  EXPECT_THROW(DmsToDegrees("1.79e308", "1e308", "0"), EOverflow);
}

TEST(DegreesToDms, TruncatesTowardZeroForEitherSign) {
  TDmsAngle a = DegreesToDms(35.5);
  EXPECT_EQ(a.Deg, 35);
  EXPECT_EQ(a.Min, 30);
  EXPECT_EQ(a.Sec, 0);
  a = DegreesToDms(-35.51);
  EXPECT_EQ(a.Deg, -35);
  EXPECT_EQ(a.Min, -30);
  EXPECT_NEAR(a.Sec, -36, 1e-9);
  EXPECT_NEAR(DmsToDegrees(a), -35.51, 1e-14);
  // No carry into the minutes: just below a whole minute stays below it.
  a = DegreesToDms(35 + 41.0 / 60 - 1e-15);
  EXPECT_EQ(a.Min, 40);
  EXPECT_GT(a.Sec, 59.99);
  EXPECT_THROW(DegreesToDms(std::numeric_limits<double>::infinity()), EInvalidOp);
}

TEST(FormatDms, WritesEachPartAndTheSecondsRuleOfTheGridWindows) {
  TDmsTexts t = FormatDms(35.5, true);
  EXPECT_EQ(t.Deg, "35");
  EXPECT_EQ(t.Min, "30");
  EXPECT_EQ(t.Sec, "0.00010");
  EXPECT_EQ(FormatDms(35.5, false).Sec, "0");
  t = FormatDms(-35.51, true);
  EXPECT_EQ(t.Deg, "-35");
  EXPECT_EQ(t.Min, "-30");
  EXPECT_NEAR(std::stod(t.Sec), -36, 1e-9);
  t = FormatDms(-35.5, true);
  EXPECT_EQ(t.Deg, "-35");
  EXPECT_EQ(t.Min, "-30");
  EXPECT_EQ(t.Sec, "0.00010");  // exactly zero seconds count as non-negative
}

TEST(FormatSecondsRule, ComparesTheMagnitudeAndKeepsTheSign) {
  // The cases bracket the switch on both sides of zero: a magnitude of 0.000109 still gives the
  // fixed text, 0.00011 is written as itself.
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "0.00010"},        {-0.0, "0.00010"},         {0.0001, "0.00010"},  {0.000105, "0.00010"},
      {0.00011, "0.00011"},  {0.5, "0.5"},              {37.25, "37.25"},     {-0.00005, "-0.00010"},
      {-0.000109, "-0.00010"}, {-0.00011, "-0.00011"},  {-36, "-36"},         {1e-20, "0.00010"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSecondsRule(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace gridwright
