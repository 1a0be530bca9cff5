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

// IGRF-14: the historical rows before 1900, the 5-yearly sets interpolated from 1900 to
// 2025 (magnet1), the 2025 set extrapolated to 2030 (magnet2); degree 10 to 1995, 13 from
// the 1995 set on (it moves toward the degree-13 set of 2000). WMMHR2025 serves 2025 to
// 2030 in the hr catalogue, the current rows before.
TEST(Catalogues, IgrfAndHighResolutionRows) {
  struct Case {
    Catalogue catalogue;
    float date;
    const wchar_t* label;
    int degree;
    bool refused;
  };
  const Case cases[] = {
      {Catalogue::igrf, 1600.0f, L"BGS1600", 10, false},    {Catalogue::igrf, 1899.99f, L"BGS1850", 10, false},
      {Catalogue::igrf, 1900.0f, L"IGRF1900", 10, false},   {Catalogue::igrf, 1944.99f, L"IGRF1940", 10, false},
      {Catalogue::igrf, 1945.0f, L"DGRF1945", 10, false},   {Catalogue::igrf, 1994.99f, L"DGRF1990", 10, false},
      {Catalogue::igrf, 1995.0f, L"DGRF1995", 13, false},   {Catalogue::igrf, 2000.0f, L"DGRF2000", 13, false},
      {Catalogue::igrf, 2024.99f, L"DGRF2020", 13, false},  {Catalogue::igrf, 2025.0f, L"IGRF2025", 13, false},
      {Catalogue::igrf, 2029.99f, L"IGRF2025", 13, false},  {Catalogue::igrf, 2030.0f, L"IGRF2025", 13, true},
      {Catalogue::hr, 1990.0f, L"DGRF90", 10, false},       {Catalogue::hr, 2012.5f, L"WMM2010", 12, false},
      {Catalogue::hr, 2024.99f, L"WMM2020", 12, false},     {Catalogue::hr, 2025.0f, L"WMMHR2025", 133, false},
      {Catalogue::hr, 2029.99f, L"WMMHR2025", 133, false},  {Catalogue::hr, 2030.0f, L"WMMHR2025", 133, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CatalogueName(c.catalogue) << " " << c.date);
    std::wstring message;
    const auto model = MakeModelForDate(c.date, 0.3, -0.5, 0.0, &message, c.catalogue);
    EXPECT_EQ(model->modelName, c.label);
    EXPECT_EQ(message.empty(), !c.refused);
    if (!c.refused) {
      EXPECT_EQ(model->degree, c.degree);
      EXPECT_GT(model->total, 20000.0);
    }
  }
  EXPECT_EQ(FirstExtrapolatedDate(Catalogue::igrf), 2025.0f);
  EXPECT_EQ(FirstExtrapolatedDate(Catalogue::hr), 2000.0f);
  for (Catalogue catalogue : {Catalogue::igrf, Catalogue::hr}) {
    EXPECT_EQ(ModelDates(catalogue).first, 1600.0f);
    EXPECT_EQ(ModelDates(catalogue).end, 2030.0f);
    EXPECT_EQ(ModelDates(catalogue).lastInput, 2029.99f);
  }
}

// The high-resolution model moves degrees 1 to 15 with its secular variation and keeps
// the rest at their epoch values; its first 168 coefficients are also in the arrays.
TEST(Catalogues, HighResolutionMovesFifteenDegrees) {
  std::wstring message;
  const auto model = MakeModelForDate(2027.5f, 0.3, -0.5, 0.0, &message, Catalogue::hr);
  ASSERT_TRUE(message.empty());
  EXPECT_EQ(model->mainDegree, 133);
  EXPECT_EQ(model->svDegree, 15);
  const CatalogueEntry& row = *model->catalogueRow;
  ASSERT_EQ(row.mainSet.size(), 17955u);
  ASSERT_EQ(row.secondSet.size(), 255u);
  // g(1,0) and its secular variation: "1 0 -29351.7976 0.0000 11.9581 0.0000".
  EXPECT_EQ(row.mainSet[0], -29351.7976);
  EXPECT_EQ(row.secondSet[0], 11.9581);
  for (int i = 0; i < 168; ++i) {
    EXPECT_EQ(model->mainCoefficients[i], row.mainSet[i]);
    EXPECT_EQ(model->coefficients[i], row.mainSet[i] + 2.5 * row.secondSet[i]) << i;
  }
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
  message.clear();
  model = MakeStartupModel(2026.96f, 0.9, 0.6, 0.0, &message, Catalogue::hr);
  EXPECT_EQ(model->modelName, L"WMMHR2025");
  EXPECT_TRUE(message.empty());
  // IGRF-14's extrapolated set serves only 2025 to 2030; an earlier start gets the model
  // of its date.
  model = MakeStartupModel(2026.96f, 0.9, 0.6, 0.0, &message, Catalogue::igrf);
  EXPECT_EQ(model->modelName, L"IGRF2025");
  model = MakeStartupModel(2011.27f, 0.9, 0.6, 0.0, &message, Catalogue::igrf);
  EXPECT_EQ(model->modelName, L"DGRF2010");
  EXPECT_TRUE(message.empty());
}

}  // namespace
}  // namespace norvane
