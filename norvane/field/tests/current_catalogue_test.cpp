// The current catalogue beside the built-in one: its dates, how a date is brought into
// them, and the model each gives for a date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model_catalogue.h"
#include "model_choice.h"

namespace norvane {
namespace {

TEST(Catalogues, TheCurrentModelsServe1600To2030) {
  const ModelDateRange current = ModelDates(Catalogue::current);
  EXPECT_EQ(current.first, 1600.0f);
  EXPECT_EQ(current.end, 2030.0f);
  EXPECT_EQ(current.lastInput, 2029.99f);
  EXPECT_EQ(ModelDates(Catalogue::builtin).end, 2015.0f);
}

TEST(Catalogues, BoundDateByCatalogue) {
  struct Case {
    Catalogue catalogue;
    float date, bounded;
  };
  const Case cases[] = {
      {Catalogue::builtin, 2014.99f, 2014.99f}, {Catalogue::builtin, 2015.0f, 2014.99f},
      {Catalogue::builtin, 2026.96f, 2014.99f}, {Catalogue::builtin, 1600.0f, 1600.0f},
      {Catalogue::builtin, 1500.0f, 1600.0f},   {Catalogue::current, 2026.96f, 2026.96f},
      {Catalogue::current, 2014.99f, 2014.99f}, {Catalogue::current, 2029.99f, 2029.99f},
      {Catalogue::current, 2030.0f, 2029.99f},  {Catalogue::current, 2100.0f, 2029.99f},
      {Catalogue::current, 1000.0f, 1600.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(BoundModelDate(c.date, c.catalogue), c.bounded) << c.date;
  EXPECT_TRUE(std::isnan(BoundModelDate(std::numeric_limits<float>::quiet_NaN(), Catalogue::current)));
}

// The later rows serve 2015 to 2030 in the current catalogue only; every other date loads
// the same row from both catalogues.
TEST(Catalogues, ModelForDate) {
  struct Case {
    float date;
    const wchar_t* builtin;
    bool builtinRefuses;
    const wchar_t* current;
    bool currentRefuses;
  };
  const Case cases[] = {
      {1650.0f, L"BGS1650", false, L"BGS1650", false},     {1999.99f, L"DGRF95", false, L"DGRF95", false},
      {2000.0f, L"WMM2000", false, L"WMM2000", false},     {2012.5f, L"WMM2010", false, L"WMM2010", false},
      {2014.99f, L"WMM2010", false, L"WMM2010", false},    {2015.0f, L"WMM2010", true, L"WMM2015v2", false},
      {2019.99f, L"WMM2010", true, L"WMM2015v2", false},   {2020.0f, L"WMM2010", true, L"WMM2020", false},
      {2024.999f, L"WMM2010", true, L"WMM2020", false},    {2025.0f, L"WMM2010", true, L"WMM2025", false},
      {2029.99f, L"WMM2010", true, L"WMM2025", false},     {2030.0f, L"WMM2010", true, L"WMM2025", true},
  };
  for (const Case& c : cases) {
    for (Catalogue catalogue : {Catalogue::builtin, Catalogue::current}) {
      const bool isCurrent = catalogue == Catalogue::current;
      SCOPED_TRACE(testing::Message() << c.date << (isCurrent ? " current" : " builtin"));
      std::wstring message;
      const auto model = MakeModelForDate(c.date, 0.3, -0.5, 0.0, &message, catalogue);
      EXPECT_EQ(model->modelName, isCurrent ? c.current : c.builtin);
      EXPECT_EQ(message.empty(), !(isCurrent ? c.currentRefuses : c.builtinRefuses));
      if (message.empty()) {
        EXPECT_GT(model->total, 20000.0);
      }
    }
  }
}

// The later rows move every coefficient, to degree 12, with the secular variation.
TEST(Catalogues, LaterRowsMoveAllTwelveDegrees) {
  std::wstring message;
  const auto model = MakeModelForDate(2027.5f, 0.3, -0.5, 0.0, &message, Catalogue::current);
  ASSERT_TRUE(message.empty());
  EXPECT_EQ(model->degree, 12);
  EXPECT_EQ(model->svDegree, 12);
  for (int i = 0; i < 168; ++i)
    // To rounding: the processors with fused multiply-adds take g + t g' in one step.
    EXPECT_DOUBLE_EQ(model->coefficients[i], model->mainCoefficients[i] + 2.5 * model->secondCoefficients[i]) << i;
  // h(12,12) of WMM2025 and its secular variation: the last published row is
  // "12 12 -0.7 0.2 -0.1 -0.1".
  EXPECT_EQ(model->mainCoefficients[167], 0.2);
  EXPECT_EQ(model->secondCoefficients[167], -0.1);
}

TEST(Catalogues, StartupModelIsExtrapolatedFromEitherCatalogue) {
  std::wstring message;
  auto model = MakeStartupModel(2026.96f, 0.9, 0.6, 0.0, &message, Catalogue::current);
  EXPECT_EQ(model->modelName, L"WMM2025");
  EXPECT_TRUE(message.empty());
  EXPECT_NE(model->declination, kUndefinedAngle);
  model = MakeStartupModel(2014.99f, 0.9, 0.6, 0.0, &message, Catalogue::builtin);
  EXPECT_EQ(model->modelName, L"WMM2010");
  EXPECT_TRUE(message.empty());
  model = MakeStartupModel(1990.0f, 0.9, 0.6, 0.0, &message, Catalogue::current);
  EXPECT_EQ(model->modelName, L"WMM2000");
  EXPECT_EQ(message, kDateRangeMessage);
}

}  // namespace
}  // namespace norvane
