// The split of an angle into the whole degrees and minutes the dialog's edits show.
#include "degrees_minutes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geo.h"

namespace norvane {
namespace {

TEST(SplitDegreesMinutes, CarriesMinutesThatPrintAs60) {
  struct Case {
    double degrees;
    bool negative;
    double wholeDegrees;
    const char* degreesText;
    const char* minutesText;
  } cases[] = {
      {45.0, false, 45, "  45", " 0.000"},
      {-30.0, true, 30, " -30", " 0.000"},  // -29.999999999999996 after radians: whole
      {12.5, false, 12, "  12", "30.000"},
      {-0.25, true, 0, "   0", "15.000"},   // no sign below one degree
      {44.99999999, false, 45, "  45", " 0.000"},
      {-44.99999999, true, 45, " -45", " 0.000"},
      {-0.99999999, true, 1, "  -1", " 0.000"},
      {0.99999999, false, 1, "   1", " 0.000"},
      {179.99999999, false, 180, " 180", " 0.000"},
      {-179.99999999, true, 180, "-180", " 0.000"},
      {7 + 59.9994 / 60, false, 7, "   7", "59.999"},
  };
  for (const Case& c : cases) {
    const DegreesMinutes split = SplitDegreesMinutes(c.degrees * radiansPerDegree);
    EXPECT_EQ(split.negative, c.negative) << c.degrees;
    EXPECT_EQ(split.wholeDegrees, c.wholeDegrees) << c.degrees;
    EXPECT_EQ(split.degreesText, c.degreesText) << c.degrees;
    EXPECT_EQ(split.minutesText, c.minutesText) << c.degrees;
    EXPECT_GE(split.fraction, 0.0) << c.degrees;
    EXPECT_LT(split.fraction, 1.0) << c.degrees;
    // Shown degrees and fraction give the angle back to within the 0.0005' the texts
    // leave out.
    const double magnitude = split.wholeDegrees + split.fraction;
    EXPECT_NEAR(split.negative ? -magnitude : magnitude, c.degrees, 0.0005 / 60) << c.degrees;
  }
}

TEST(SplitDegreesMinutes, NoNumberShowsZeroDegrees) {
  const DegreesMinutes split = SplitDegreesMinutes(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(split.degreesText, "   0");
}

}  // namespace
}  // namespace norvane
