// The round ticks of the chart's axes (chart_ticks.h).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart_ticks.h"

namespace norvane {
namespace {

// Expands the ticks through at(), so the tests check the positions a caller would get, not the
// stored multiple and step.
std::vector<double> Values(const AxisTicks& ticks) {
  std::vector<double> values;
  for (int i = 0; i < ticks.count; ++i) values.push_back(ticks.at(i));
  return values;
}

TEST(TicksWithin, TheFinestRoundStepThatFits) {
  struct Case {
    double lo, hi;
    int most;
    std::vector<double> ticks;
    int decimals;
  };
  // The limit decides the step: for 1600 to 2030 a step of 20 would need 22 ticks, so a limit of
  // 10 gives 50 with 9 ticks, and a limit of 5 gives 100.
  const Case cases[] = {
      // The dates of the catalogues.
      {1600, 2030, 10, {1600, 1650, 1700, 1750, 1800, 1850, 1900, 1950, 2000}, 0},
      {1600, 2030, 5, {1600, 1700, 1800, 1900, 2000}, 0},
      {1600, 2015, 25, {1600, 1620, 1640, 1660, 1680, 1700, 1720, 1740, 1760, 1780, 1800, 1820, 1840, 1860,
                        1880, 1900, 1920, 1940, 1960, 1980, 2000}, 0},
      {2025, 2029.9, 6, {2025, 2026, 2027, 2028, 2029}, 0},
      {2025, 2029.9, 4, {2026, 2028}, 0},
      // Ticks at the very ends are kept; steps below 1 need decimals.
      {0, 1, 6, {0, 0.2, 0.4, 0.6, 0.8, 1.0}, 1},
      {-0.3, 0.3, 7, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}, 1},
      {2.01, 2.04, 4, {2.01, 2.02, 2.03, 2.04}, 2},
      {0.5, 0.6, 2, {0.5, 0.6}, 1},
      {0.51, 0.59, 2, {0.55}, 2},
  };
  for (const Case& c : cases) {
    const AxisTicks ticks = TicksWithin(c.lo, c.hi, c.most);
    const std::vector<double> values = Values(ticks);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(values.size(), c.ticks.size()) << c.lo << ' ' << c.hi << ' ' << c.most;
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.ticks[i], 1e-12) << c.lo;
    EXPECT_EQ(ticks.decimals, c.decimals) << c.lo << ' ' << c.hi;
  }
  // A span that is not finite and one that runs backwards both give no ticks.
  EXPECT_EQ(TicksWithin(0, NAN, 5).count, 0);
  EXPECT_EQ(TicksWithin(5, 4, 5).count, 0);
}

TEST(RoundAxis, WidenedToTheRoundTicksAroundTheValues) {
  struct Case {
    double lo, hi;
    int most;
    double axisLo, axisHi, step;
  };
  // Here the ticks must enclose the values. For -3.2 to 17.9 a step of 5 runs from -5 to 20 in 6
  // ticks, which fits a limit of 8 but not 4, so the latter goes to 10.
  const Case cases[] = {
      {-3.2, 17.9, 8, -5, 20, 5},            // declination
      {-3.2, 17.9, 4, -10, 20, 10},
      {48123.4, 59876.5, 8, 48000, 60000, 2000},  // total intensity
      {62.1, 62.4, 6, 62.1, 62.4, 0.1},
      {0, 10, 6, 0, 10, 2},
      {-87.9, 89.2, 11, -100, 100, 20},
      {-87.9, 89.2, 10, -100, 100, 50},
      {5, 5, 5, 4.5, 5.5, 0.5},              // one value: a unit around it
      {50000, 50000, 5, 49600, 50400, 200},  // ... or a hundredth of its size
  };
  for (const Case& c : cases) {
    const AxisRange axis = RoundAxis(c.lo, c.hi, c.most);
    EXPECT_NEAR(axis.lo, c.axisLo, 1e-9) << c.lo << ' ' << c.hi << ' ' << c.most;
    EXPECT_NEAR(axis.hi, c.axisHi, 1e-9) << c.lo << ' ' << c.hi << ' ' << c.most;
    EXPECT_NEAR(axis.ticks.step, c.step, 1e-12) << c.lo << ' ' << c.hi;
    // A limit below 3 is raised to 3, as RoundAxis allows at least that many.
    EXPECT_LE(axis.ticks.count, std::max(3, c.most));
    // Compared without a tolerance: even a rounding error must not leave a value outside its axis.
    EXPECT_LE(axis.lo, c.lo);
    EXPECT_GE(axis.hi, c.hi);
    // The last tick has to fall on the upper end, which ties the count to the range.
    EXPECT_NEAR(axis.ticks.at(axis.ticks.count - 1), axis.hi, 1e-9);
  }
  // Over many spans: never more ticks than asked, and the values inside the axis.
  for (double lo = -1000; lo < 1000; lo += 37.3)
    for (double span : {1e-6, 0.013, 1.0, 7.7, 123.0, 4567.0})
      for (int most : {3, 5, 8, 13}) {
        // Steps of 37.3 give starts that are mostly not round, on both sides of zero, and the
        // spans run from a millionth to thousands. Each limit is at least 3, so the count is held
        // to it directly.
        const AxisRange axis = RoundAxis(lo, lo + span, most);
        ASSERT_LE(axis.ticks.count, most) << lo << ' ' << span << ' ' << most;
        ASSERT_LE(axis.lo, lo);
        ASSERT_GE(axis.hi, lo + span);
      }
  // Values that are not finite fall back to the axis 0 to 1.
  const AxisRange none = RoundAxis(NAN, NAN, 5);
  EXPECT_EQ(none.lo, 0);
  EXPECT_EQ(none.hi, 1);
}

}  // namespace
}  // namespace norvane
