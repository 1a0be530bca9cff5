// The choice of model by date (model_choice.h): the catalogue names, the span of
// dates, the bounding of a date, and the model built for a date and at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "magnet1.h"
#include "magnet2.h"
#include "model_choice.h"

namespace norvane {
namespace {

constexpr double kDeg = 0.017453292519943295;

TEST(ParseCatalogue, TheFourNamesExactly) {
  struct Case {
    const char* text;
    std::optional<Catalogue> catalogue;
  };
  const Case cases[] = {
      {"builtin", Catalogue::builtin}, {"current", Catalogue::current}, {"igrf", Catalogue::igrf},
      {"hr", Catalogue::hr},           {"", std::nullopt},              {"Builtin", std::nullopt},
      {"builtin ", std::nullopt},      {"curr", std::nullopt},          {"built-in", std::nullopt},
      {"IGRF", std::nullopt},          {"hr2025", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCatalogue(c.text), c.catalogue) << c.text;
  for (Catalogue catalogue : {Catalogue::builtin, Catalogue::current, Catalogue::igrf, Catalogue::hr}) {
    EXPECT_EQ(ParseCatalogue(CatalogueName(catalogue)), catalogue);
    // The stored numbers of the dialog's setting: 0 and 1 keep their first meanings.
    EXPECT_EQ(CatalogueOfNumber(CatalogueNumber(catalogue)), catalogue);
  }
  EXPECT_EQ(CatalogueNumber(Catalogue::builtin), 0);
  EXPECT_EQ(CatalogueNumber(Catalogue::current), 1);
  EXPECT_EQ(CatalogueNumber(Catalogue::igrf), 2);
  EXPECT_EQ(CatalogueNumber(Catalogue::hr), 3);
  for (long long other : {-1LL, 4LL, 1LL << 40}) EXPECT_FALSE(CatalogueOfNumber(other).has_value()) << other;
  EXPECT_EQ(kDefaultCatalogue, Catalogue::current);
  EXPECT_STREQ(CatalogueTitle(Catalogue::hr), "WMM High Resolution 2025-2030");
}

TEST(ModelDates, TheBuiltInModelsServe1600To2015) {
  const ModelDateRange builtin = ModelDates(Catalogue::builtin);
  EXPECT_EQ(builtin.first, 1600.0f);
  EXPECT_EQ(builtin.end, 2015.0f);
  EXPECT_EQ(builtin.lastInput, 2014.99f);
  EXPECT_EQ(ModelDates().end, builtin.end);  // the built-in catalogue by default
  // The current catalogue starts where the built-in one does and reaches at least as far.
  const ModelDateRange current = ModelDates(Catalogue::current);
  EXPECT_EQ(current.first, 1600.0f);
  EXPECT_GE(current.end, builtin.end);
  // The latest input is just before an end that is not served, the end itself otherwise.
  EXPECT_LT(builtin.lastInput, builtin.end);
  EXPECT_GT(builtin.lastInput, builtin.end - 0.02f);
  EXPECT_TRUE(current.endServed);
  EXPECT_EQ(current.lastInput, current.end);
}

TEST(BoundModelDate, DatesOutsideTheSpanAreBroughtToItsEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float date, bounded;
  };
  const Case cases[] = {
      {1600.0f, 1600.0f},    {1599.99f, 1600.0f},     {-inf, 1600.0f},       {1600.01f, 1600.01f},
      {1875.5f, 1875.5f},    {2000.0f, 2000.0f},      {2014.99f, 2014.99f},  {2014.995f, 2014.995f},
      {2015.0f, 2014.99f},   {2100.0f, 2014.99f},     {inf, 2014.99f},
  };
  for (const Case& c : cases) EXPECT_EQ(BoundModelDate(c.date, Catalogue::builtin), c.bounded) << c.date;
  EXPECT_TRUE(std::isnan(BoundModelDate(nan)));
}

// The model built for a date is the kind the date calls for, loaded and evaluated as
// a model of that kind built directly.
TEST(MakeModelForDate, Magnet1Before2000AndMagnet2From2000) {
  struct Case {
    float date;
    bool extrapolated;
    const wchar_t* label;
    const wchar_t* message;
  };
  const Case cases[] = {
      {1600.0f, false, L"BGS1600", L""},
      {1899.9f, false, L"BGS1850", L""},
      {1947.5f, false, L"DGRF45", L""},
      {1999.99f, false, L"DGRF95", L""},
      {2000.0f, true, L"WMM2000", L""},
      {2012.5f, true, L"WMM2010", L""},
      {2014.99f, true, L"WMM2010", L""},
      {1599.0f, false, L"", kDateRangeMessage},          // no set before 1600
      {2015.0f, true, L"WMM2010", kDateRangeMessage},  // the newest set refuses the date
  };
  const double lon = 10 * kDeg, lat = 45 * kDeg, height = 2.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date);
    std::wstring message;
    const std::unique_ptr<magnet1> model = MakeModelForDate(c.date, lon, lat, height, &message);
    ASSERT_TRUE(model);
    EXPECT_EQ(dynamic_cast<magnet2*>(model.get()) != nullptr, c.extrapolated);
    EXPECT_EQ(model->modelName, c.label);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(model->message, &message);
    std::wstring directMessage;
    const std::unique_ptr<magnet1> direct =
        c.extrapolated ? std::make_unique<magnet2>(c.date, lon, lat, height, &directMessage)
                       : std::make_unique<magnet1>(c.date, lon, lat, height, &directMessage);
    EXPECT_EQ(model->x, direct->x);
    EXPECT_EQ(model->y, direct->y);
    EXPECT_EQ(model->z, direct->z);
    EXPECT_EQ(model->declination, direct->declination);
  }
  // The first extrapolated date is the boundary the choice uses.
  EXPECT_EQ(kFirstExtrapolatedDate, 2000.0f);
}

// At start-up the dialog always builds magnet2 and hands the point over in single
// precision.
TEST(MakeStartupModel, AlwaysMagnet2WithThePointInSinglePrecision) {
  struct Case {
    float date;
    const wchar_t* label;
    const wchar_t* message;
  };
  const Case cases[] = {
      {2010.0f, L"WMM2010", L""},
      {2003.0f, L"WMM2000", L""},
      {1990.0f, L"WMM2000", kDateRangeMessage},  // magnet2 whatever the date
      {2020.0f, L"WMM2010", kDateRangeMessage},
  };
  const double lon = 0.1234567890123, lat = -0.6543210987654, height = 0.123456789;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date);
    std::wstring message;
    const std::unique_ptr<magnet1> model = MakeStartupModel(c.date, lon, lat, height, &message);
    ASSERT_TRUE(dynamic_cast<magnet2*>(model.get()));
    EXPECT_EQ(model->modelName, c.label);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(model->longitude, double(float(lon)));
    EXPECT_EQ(model->latitude, double(float(lat)));
    EXPECT_EQ(model->elevation, double(float(height)));
    EXPECT_NE(model->longitude, lon);
  }
}

}  // namespace
}  // namespace norvane
