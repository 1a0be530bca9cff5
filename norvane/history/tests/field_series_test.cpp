// The field over a series of dates (field_series.h) against a model made for each date,
// as norvane-cli field and the dialog make them: the same bits at every date.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "annual_change.h"
#include "field_series.h"
#include "magnet1.h"
#include "model_choice.h"

namespace norvane {
namespace {

constexpr double kDeg = 0.017453292519943295;

// Equal bits, NaN equal to NaN.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

double Degrees(double radians) { return radians == kUndefinedAngle ? NAN : radians * 57.29577951308232; }

struct PlaceCase {
  double latDeg, lonDeg, heightKm;
};

// Places of every kind: Tehran, Sydney high above, the north pole (where the
// declination is undefined), near the south magnetic pole, the equator.
constexpr PlaceCase kPlaces[] = {
    {35.6892, 51.389, 0}, {-33.87, 151.21, 250}, {90, 0, 0}, {-64.0, 136.0, -1}, {0, -120, 600},
};

TEST(FieldSeries, EachPointIsTheFieldOfAModelMadeForItsDate) {
  for (Catalogue catalogue : {Catalogue::builtin, Catalogue::current, Catalogue::igrf, Catalogue::hr}) {
    const SeriesDates dates = MakeSeriesDates(std::nullopt, std::nullopt, 0.7, catalogue);
    for (const PlaceCase& p : kPlaces) {
      SCOPED_TRACE(std::string(CatalogueName(catalogue)) + " " + std::to_string(p.latDeg) + " " +
                   std::to_string(p.lonDeg));
      const SeriesPlace place{p.latDeg * kDeg, p.lonDeg * kDeg, p.heightKm};
      const FieldSeries series = ComputeFieldSeries(place, catalogue, dates, true);
      ASSERT_EQ(series.points.size(), dates.count);
      for (std::size_t i = 0; i < dates.count; ++i) {
        const SeriesPoint& point = series.points[i];
        ASSERT_EQ(point.date, dates.date(i));
        std::wstring message;
        const auto model = MakeModelForDate(point.date, place.longitude, place.latitude, place.elevationKm,
                                            &message, catalogue);
        ASSERT_TRUE(message.empty());
        const double expected[7] = {Degrees(model->declination), Degrees(model->inclination), model->horizontal,
                                    model->x, model->y, model->z, model->total};
        for (int e = 0; e < 7; ++e) ASSERT_TRUE(Same(point.values[e], expected[e])) << point.date << " " << e;
        const auto change = AnnualChangeOf(*model);
        if (!change) {
          for (double rate : point.rates) ASSERT_TRUE(std::isnan(rate)) << point.date;
        } else {
          const double angle = model->declination == kUndefinedAngle ? NAN : change->declination * 57.29577951308232;
          ASSERT_TRUE(Same(point.rates[0], angle)) << point.date;
          ASSERT_TRUE(Same(point.rates[6], change->total)) << point.date;
        }
        ASSERT_EQ(series.segments.at(point.segment).label,
                  std::string(model->modelName.begin(), model->modelName.end()))
            << point.date;
      }
    }
  }
}

TEST(FieldSeries, WithoutRatesAndTheirAbsence) {
  const SeriesDates dates = MakeSeriesDates(1840, 1910, 10, Catalogue::builtin);
  const SeriesPlace london{51.5 * kDeg, -0.1 * kDeg, 0};
  const FieldSeries with = ComputeFieldSeries(london, Catalogue::builtin, dates, true);
  const FieldSeries without = ComputeFieldSeries(london, Catalogue::builtin, dates, false);
  for (std::size_t i = 0; i < dates.count; ++i) {
    for (double rate : without.points[i].rates) EXPECT_TRUE(std::isnan(rate));
    EXPECT_EQ(with.points[i].values, without.points[i].values);
    // The historical models, fitted fifty years apart, carry no secular variation; the
    // IGRF sets move from one epoch to the next.
    const bool historical = with.points[i].date < 1900;
    EXPECT_EQ(std::isnan(with.points[i].rate(FieldElement::declination)), historical) << with.points[i].date;
  }
  // The segments the dates fall in, whole: BGS1800 (1840), BGS1850, IGRF00, IGRF05, IGRF10.
  ASSERT_EQ(with.segments.size(), 5u);
  EXPECT_EQ(with.segments.front().label, "BGS1800");
  EXPECT_EQ(with.segments.front().from, 1800);
  EXPECT_EQ(with.segments.back().label, "IGRF10");
}

// The segments of a series are exactly those its dates fall in, as the models hold the
// dates: the end of the span (2030.0) in the last segment of the catalogues that serve
// it, a built-in date a microyear short of an epoch in the epoch's segment.
TEST(FieldSeries, TheSegmentsAreThoseTheDatesFallIn) {
  struct Case {
    Catalogue catalogue;
    double from, to, step;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {Catalogue::igrf, 2030, 2030, 1, {"IGRF2025"}},
      {Catalogue::hr, 2030, 2030, 1, {"WMMHR2025"}},
      {Catalogue::current, 2029.5, 2030, 0.5, {"WMM2025"}},
      {Catalogue::current, 2024.9, 2030, 5.1, {"WMM2020", "WMM2025"}},
      {Catalogue::current, 2014.9, 2015.1, 0.2, {"DGRF2010", "WMM2015v2"}},
      {Catalogue::current, 1899.999999, 1900, 0.000001, {"BGS1850", "IGRF1900"}},
      {Catalogue::builtin, 1649.999999, 1649.999999, 1, {"BGS1650"}},
      {Catalogue::builtin, 2014.9, 2014.99, 0.09, {"WMM2010"}},
  };
  for (const Case& c : cases) {
    const SeriesDates dates = MakeSeriesDates(c.from, c.to, c.step, c.catalogue);
    const FieldSeries series = ComputeFieldSeries({0.5, 0.5, 0}, c.catalogue, dates, false);
    std::vector<std::string> labels;
    for (const ModelSegment& segment : series.segments) labels.push_back(segment.label);
    EXPECT_EQ(labels, c.labels) << CatalogueName(c.catalogue) << ' ' << c.from;
    for (const SeriesPoint& point : series.points) {
      std::wstring message;
      const auto model = MakeModelForDate(point.date, 0.5, 0.5, 0, &message, c.catalogue);
      EXPECT_EQ(series.segments.at(point.segment).row, model->catalogueRow) << point.date;
    }
  }
}

TEST(FieldSeries, AHeightTheModelsRefuseIsAnError) {
  const SeriesDates dates = MakeSeriesDates(2000, 2001, 1, Catalogue::current);
  for (double height : {600.5, -1.5, double(NAN)}) {
    try {
      ComputeFieldSeries({0.5, 0.5, height}, Catalogue::current, dates, false);
      ADD_FAILURE() << height;
    } catch (const SeriesError& e) {
      EXPECT_STREQ(e.what(), "Elevation out of range, try again.");
    }
  }
}

TEST(FieldSeries, NearestPoint) {
  const SeriesDates dates = MakeSeriesDates(2000, 2010, 2, Catalogue::current);
  const FieldSeries series = ComputeFieldSeries({0.5, 0.5, 0}, Catalogue::current, dates, false);
  EXPECT_EQ(NearestPoint(series, 1000), 0u);
  EXPECT_EQ(NearestPoint(series, 2000.9), 0u);
  EXPECT_EQ(NearestPoint(series, 2001), 0u);  // the earlier of two as near
  EXPECT_EQ(NearestPoint(series, 2001.1), 1u);
  EXPECT_EQ(NearestPoint(series, 2010), 5u);
  EXPECT_EQ(NearestPoint(series, 3000), 5u);
}

}  // namespace
}  // namespace norvane
