// The dates of a series (series_dates.h): their defaults, rounding and decimals, and the
// values that make no series.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "model_choice.h"
#include "series_dates.h"

namespace norvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SeriesDates, FromToByStep) {
  struct Case {
    std::optional<double> from, to;
    double step;
    Catalogue catalogue;
    double first, last;
    std::size_t count;
    int decimals;
  };
  const Case cases[] = {
      // Defaults: the whole span, on the step, up to the last date served: 2030.0 itself in
      // current, igrf and hr (served up to and including it), before 2015 in builtin.
      {std::nullopt, std::nullopt, 1, Catalogue::builtin, 1600, 2014, 415, 1},
      {std::nullopt, std::nullopt, 1, Catalogue::current, 1600, 2030, 431, 1},
      {std::nullopt, std::nullopt, 0.1, Catalogue::igrf, 1600, 2030, 4301, 1},
      {std::nullopt, std::nullopt, 0.25, Catalogue::builtin, 1600, 2014.75, 1660, 2},
      {2025, std::nullopt, 0.5, Catalogue::hr, 2025, 2030, 11, 1},
      {std::nullopt, std::nullopt, 0.3, Catalogue::current, 1600, 2029.9, 1434, 1},  // 2030.2 is past the end
      {2029, 2030, 0.5, Catalogue::current, 2029, 2030, 3, 1},
      {2030, std::nullopt, 1, Catalogue::igrf, 2030, 2030, 1, 1},
      // TO is a date of the series only on the step.
      {1900, 1910, 2.5, Catalogue::builtin, 1900, 1910, 5, 1},
      {1900, 1911, 2.5, Catalogue::builtin, 1900, 1910, 5, 1},
      {1900, 1900, 7, Catalogue::builtin, 1900, 1900, 1, 1},
      {2014.99, 2014.99, 1, Catalogue::builtin, 2014.99, 2014.99, 1, 2},
      // Rounded to whole microyears: a twelfth of a year, the start of 3 July 2024.
      {2000, 2001, 1.0 / 12, Catalogue::current, 2000, 2000.999996, 13, 6},
      {2024.5027322404371, std::nullopt, 1, Catalogue::current, 2024.502732, 2029.502732, 6, 6},
      {1600.123, 1600.2, 0.001, Catalogue::builtin, 1600.123, 1600.2, 78, 3},
  };
  for (const Case& c : cases) {
    const SeriesDates dates = MakeSeriesDates(c.from, c.to, c.step, c.catalogue);
    SCOPED_TRACE(std::to_string(c.from.value_or(-1)) + " " + std::to_string(c.step));
    EXPECT_EQ(dates.first(), c.first);
    EXPECT_EQ(dates.last(), c.last);
    EXPECT_EQ(dates.count, c.count);
    EXPECT_EQ(dates.decimals, c.decimals);
  }
}

// Each date written with the series' decimals reads back as the very date: what a
// caller that writes the dates and reads them again (norvane-cli field) evaluates.
TEST(SeriesDates, EachDateWrittenWithItsDecimalsReadsBackExactly) {
  for (double step : {1.0, 0.1, 0.3, 1.0 / 12, 0.001, 7.77}) {
    const SeriesDates dates = MakeSeriesDates(step < 0.01 ? 1950.05 : 1600.05, std::nullopt, step, Catalogue::current);
    for (std::size_t i = 0; i < dates.count; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", dates.decimals, dates.date(i));
      double back = 0;
      std::from_chars(text, text + sizeof text, back);
      ASSERT_EQ(back, dates.date(i)) << text;
    }
  }
}

TEST(SeriesDates, ValuesThatMakeNoSeries) {
  using Value = SeriesDateError::Value;
  struct Case {
    std::optional<double> from, to;
    double step;
    Catalogue catalogue;
    Value value;
    const char* message;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0, Catalogue::current, Value::step,
       "the step must be a number of years, at least 0.000001"},
      {std::nullopt, std::nullopt, -1, Catalogue::current, Value::step, nullptr},
      {std::nullopt, std::nullopt, kNaN, Catalogue::current, Value::step, nullptr},
      {std::nullopt, std::nullopt, 4e-7, Catalogue::current, Value::step, nullptr},
      {1599.9, std::nullopt, 1, Catalogue::current, Value::from,
       "the date 1599.9 is outside the span of the models: the current models serve 1600 to 2030"},
      {std::nullopt, 2015, 1, Catalogue::builtin, Value::to,
       "the date 2015 is outside the span of the models: the builtin models serve 1600 to before 2015"},
      {std::nullopt, 2030.5, 1, Catalogue::hr, Value::to, nullptr},
      {std::nullopt, 2030.000001, 1, Catalogue::igrf, Value::to,
       "the date 2030.000001 is outside the span of the models: the igrf models serve 1600 to 2030"},
      // Outside the span as given, though rounded to microyears it would lie within.
      {std::nullopt, 2030.0000001, 1, Catalogue::current, Value::to,
       "the date 2030.0000001 is outside the span of the models: the current models serve 1600 to 2030"},
      {1599.9999999, std::nullopt, 1, Catalogue::hr, Value::from, nullptr},
      {kNaN, std::nullopt, 1, Catalogue::hr, Value::from, "the first date is not a date"},
      {2000, 1990, 1, Catalogue::current, Value::from, "the first date 2000 is after the last date 1990"},
      // 100000 dates at most.
      {1600, 1700, 0.001, Catalogue::current, Value::step,
       "the step 0.001 gives more than 100000 dates from 1600 to 1700"},
      {std::nullopt, std::nullopt, 0.004, Catalogue::current, Value::step, nullptr},
      // From 1600 to 2030 inclusive by 0.0043: 100001 dates.
      {std::nullopt, std::nullopt, 0.0043, Catalogue::current, Value::step,
       "the step 0.0043 gives more than 100000 dates from 1600 to 2030"},
  };
  for (const Case& c : cases) {
    try {
      MakeSeriesDates(c.from, c.to, c.step, c.catalogue);
      ADD_FAILURE() << "no error for " << c.from.value_or(-1) << ' ' << c.to.value_or(-1) << ' ' << c.step;
    } catch (const SeriesDateError& e) {
      EXPECT_EQ(e.value, c.value) << e.what();
      if (c.message) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
  // The bound itself: exactly 100000 dates are made.
  EXPECT_EQ(MakeSeriesDates(1600, 1699.999, 0.001, Catalogue::current).count, kMostSeriesDates);
  const SeriesDates bound = MakeSeriesDates(1600.0043, std::nullopt, 0.0043, Catalogue::current);
  EXPECT_EQ(bound.count, 100000u);
  EXPECT_EQ(bound.last(), 2030);
}

}  // namespace
}  // namespace norvane
