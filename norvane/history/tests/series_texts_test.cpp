// The texts of the history chart (series_texts.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field_series.h"
#include "series_texts.h"

namespace norvane {
namespace {

// Degrees to radians (pi/180): the places below are written in degrees, but SeriesPlace holds
// radians.
constexpr double kDeg = 0.017453292519943295;

TEST(SeriesTexts, ValuesAndChanges) {
  using E = FieldElement;
  struct Case {
    E element;
    double value;
    const char* text;
  };
  // The sign is judged after rounding: -12.8 becomes 12.80° W, but -0.004 rounds to 0.00° and gets
  // neither letter nor minus. Angles have two decimals, intensities one.
  const Case values[] = {
      {E::declination, 3.5249, "3.52° E"},   {E::declination, -12.8, "12.80° W"},
      {E::declination, -0.004, "0.00°"},     {E::declination, NAN, "undefined"},
      {E::inclination, -64.394, "-64.39°"},  {E::inclination, -0.001, "0.00°"},
      {E::total, 48215.26, "48215.3 nT"},    {E::z, -0.04, "0.0 nT"},
  };
  for (const Case& c : values) EXPECT_EQ(ValueText(c.element, c.value), c.text) << c.value;
  // A change keeps an explicit sign, and one that rounds to zero takes the plus: -0.004 gives
  // +0.00°/yr. NaN reads "none" here, not "undefined" as for a value.
  const Case rates[] = {
      {E::declination, 0.0612, "+0.06°/yr"}, {E::inclination, -0.004, "+0.00°/yr"},
      {E::horizontal, -25.34, "-25.3 nT/yr"}, {E::total, NAN, "none"},
  };
  for (const Case& c : rates) EXPECT_EQ(RateText(c.element, c.value), c.text) << c.value;
}

TEST(SeriesTexts, NamesAndKeys) {
  for (FieldElement element : kFieldElements) EXPECT_EQ(ElementOfKey(ElementKey(element)), element);
  // Lookup is by exact key, so the capitalised name that opens the axis title finds nothing.
  EXPECT_FALSE(ElementOfKey("Declination").has_value());
  EXPECT_FALSE(ElementOfKey("").has_value());
  EXPECT_EQ(AxisTitle(FieldElement::declination), "Declination (°, east positive)");
  EXPECT_EQ(AxisTitle(FieldElement::total), "Total intensity (nT)");
}

TEST(SeriesTexts, TitlesAndThePointText) {
  const SeriesPlace tehran{35.6892 * kDeg, 51.389 * kDeg, 0};
  EXPECT_EQ(HistoryWindowTitle(tehran, Catalogue::current),
            "Declination over Time — 35.68920° N, 51.38900° E — World Magnetic Model to 2030");
  // A height of 0 is left out of the text, as for tehran above; 1.2 is written with two decimals.
  const SeriesPlace high{-33.87 * kDeg, -151.21 * kDeg, 1.2};
  EXPECT_EQ(SeriesPlaceText(high), "33.87000° S, 151.21000° W, 1.20 km");

  // Equal first and last dates make a series of one date, hence index 0 below.
  const SeriesDates dates = MakeSeriesDates(1923.4, 1923.4, 1, Catalogue::builtin);
  const FieldSeries series = ComputeFieldSeries(tehran, Catalogue::builtin, dates, true);
  EXPECT_EQ(ChartTitle(series, FieldElement::inclination),
            "Inclination at 35.68920° N, 51.38900° E — Built-in Models 1600-2015");
  const std::string text = PointText(series, 0, FieldElement::declination);
  // Only the fixed start (19 characters) and end (14) are compared, since the figures between them
  // come from the model's computation.
  EXPECT_EQ(text.substr(0, 19), "1923.4: declination");
  EXPECT_NE(text.find(", annual change "), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 14), ", model IGRF20") << text;
}

}  // namespace
}  // namespace norvane
