// The current catalogue beside the built-in one: its dates, how a date is brought into
// them, and the model each gives for a date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annual_change.h"
#include "field_sampler.h"
#include "model_catalogue.h"
#include "model_choice.h"

namespace norvane {
namespace {

// WMM2025, WMMHR2025 and IGRF-14 are defined up to and including 2030.0; the built-in
// models end before 2015.0.
TEST(Catalogues, TheCurrentModelsServe1600To2030) {
  const ModelDateRange current = ModelDates(Catalogue::current);
  EXPECT_EQ(current.first, 1600.0f);
  EXPECT_EQ(current.end, 2030.0f);
  EXPECT_TRUE(current.endServed);
  EXPECT_EQ(current.lastInput, 2030.0f);
  EXPECT_EQ(ModelDates(Catalogue::builtin).end, 2015.0f);
  EXPECT_FALSE(ModelDates(Catalogue::builtin).endServed);
  struct Case {
    Catalogue catalogue;
    double date;
    bool served;
  };
  const Case cases[] = {
      {Catalogue::current, 2030.0, true},       {Catalogue::current, 2030.0000001, false},
      {Catalogue::current, 1600.0, true},       {Catalogue::current, 1599.9999999, false},
      {Catalogue::igrf, 2030.0, true},          {Catalogue::hr, 2030.0, true},
      {Catalogue::builtin, 2015.0, false},      {Catalogue::builtin, 2014.99, true},
      // Held in single precision: 2014.9999999 is 2015.0f there.
      {Catalogue::builtin, 2014.9999999, false}, {Catalogue::current, 2014.9999999, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ModelsServeDate(c.date, c.catalogue), c.served) << CatalogueName(c.catalogue) << " " << c.date;
  EXPECT_FALSE(ModelsServeDate(std::numeric_limits<double>::quiet_NaN(), Catalogue::current));
}

TEST(Catalogues, BoundDateByCatalogue) {
  // The built-in catalogue holds the date in single precision, the others in double.
  struct Case {
    Catalogue catalogue;
    double date, bounded;
  };
  const Case cases[] = {
      {Catalogue::builtin, 2014.99, 2014.99f},  {Catalogue::builtin, 2015.0, 2014.99f},
      {Catalogue::builtin, 2026.96, 2014.99f},  {Catalogue::builtin, 1600.0, 1600.0},
      {Catalogue::builtin, 1500.0, 1600.0},     {Catalogue::builtin, 2014.9999999, 2014.99f},
      {Catalogue::builtin, 2012.3, 2012.3f},    {Catalogue::current, 2026.96, 2026.96},
      {Catalogue::current, 2014.99, 2014.99},   {Catalogue::current, 2029.99, 2029.99},
      {Catalogue::current, 2030.0, 2030.0},     {Catalogue::current, 2030.0000001, 2030.0},
      {Catalogue::current, 2100.0, 2030.0},     {Catalogue::current, 1000.0, 1600.0},
      {Catalogue::current, 2029.9999999, 2029.9999999}, {Catalogue::igrf, 2012.3, 2012.3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoundModelDate(c.date, c.catalogue), c.bounded) << CatalogueName(c.catalogue) << " " << c.date;
  EXPECT_TRUE(std::isnan(BoundModelDate(std::numeric_limits<double>::quiet_NaN(), Catalogue::current)));
}

// The current catalogue: IGRF-14 from 1900 and the historical models before, then the
// World Magnetic Models 2015 to 2030.0; the built-in catalogue keeps its own rows.
TEST(Catalogues, ModelForDate) {
  struct Case {
    float date;
    const wchar_t* builtin;
    bool builtinRefuses;
    const wchar_t* current;
    bool currentRefuses;
  };
  const Case cases[] = {
      {1650.0f, L"BGS1650", false, L"BGS1650", false},     {1899.99f, L"BGS1850", false, L"BGS1850", false},
      {1900.0f, L"IGRF00", false, L"IGRF1900", false},     {1999.99f, L"DGRF95", false, L"DGRF1995", false},
      {2000.0f, L"WMM2000", false, L"DGRF2000", false},    {2012.5f, L"WMM2010", false, L"DGRF2010", false},
      {2014.99f, L"WMM2010", false, L"DGRF2010", false},   {2015.0f, L"WMM2010", true, L"WMM2015v2", false},
      {2019.99f, L"WMM2010", true, L"WMM2015v2", false},   {2020.0f, L"WMM2010", true, L"WMM2020", false},
      {2024.999f, L"WMM2010", true, L"WMM2020", false},    {2025.0f, L"WMM2010", true, L"WMM2025", false},
      {2029.99f, L"WMM2010", true, L"WMM2025", false},     {2030.0f, L"WMM2010", true, L"WMM2025", false},
      {2030.01f, L"WMM2010", true, L"WMM2025", true},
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
      {Catalogue::igrf, 2029.99f, L"IGRF2025", 13, false},  {Catalogue::igrf, 2030.0f, L"IGRF2025", 13, false},
      {Catalogue::igrf, 2030.01f, L"IGRF2025", 13, true},
      {Catalogue::hr, 1990.0f, L"DGRF1990", 10, false},     {Catalogue::hr, 2012.5f, L"DGRF2010", 13, false},
      {Catalogue::hr, 2024.99f, L"WMM2020", 12, false},     {Catalogue::hr, 2025.0f, L"WMMHR2025", 133, false},
      {Catalogue::hr, 2029.99f, L"WMMHR2025", 133, false},  {Catalogue::hr, 2030.0f, L"WMMHR2025", 133, false},
      {Catalogue::hr, 2030.01f, L"WMMHR2025", 133, true},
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
  EXPECT_EQ(FirstExtrapolatedDate(Catalogue::hr), 2015.0f);
  EXPECT_EQ(FirstExtrapolatedDate(Catalogue::current), 2015.0f);
  EXPECT_EQ(FirstExtrapolatedDate(Catalogue::builtin), 2000.0f);
  for (Catalogue catalogue : {Catalogue::igrf, Catalogue::hr}) {
    EXPECT_EQ(ModelDates(catalogue).first, 1600.0f);
    EXPECT_EQ(ModelDates(catalogue).end, 2030.0f);
    EXPECT_EQ(ModelDates(catalogue).lastInput, 2030.0f);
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

// Before 2015 the current models are IGRF-14 (its DGRF sets and their interpolation)
// and before 1900 the historical models: at every date from 1600 to 2014.99 the current
// and the igrf catalogues give the same model and the same field, bit for bit. The hr
// catalogue keeps the current rows before 2025. The built-in models keep their own.
TEST(Catalogues, CurrentBefore2015IsIgrf14) {
  std::vector<double> dates = {1600.0, 1899.99, 1900.0, 1904.999999, 1905.0, 1944.5,  1994.99,
                               1995.0, 1999.999, 2000.0, 2009.25,    2010.0, 2014.99, 2014.9999999};
  for (double date = 1900.0; date < 2015.0; date += 0.37) dates.push_back(date);
  const struct {
    double longitude, latitude, elevation;  // radians, km
  } places[] = {{0.3, -0.5, 0.0}, {-1.9, 1.2, 300.0}, {2.8, -1.5, -1.0}, {-3.1, 0.0, 600.0}};
  for (double date : dates) {
    for (const auto& p : places) {
      std::wstring currentMessage, igrfMessage, hrMessage;
      const auto current = MakeModelForDate(date, p.longitude, p.latitude, p.elevation, &currentMessage,
                                            Catalogue::current);
      const auto igrf = MakeModelForDate(date, p.longitude, p.latitude, p.elevation, &igrfMessage, Catalogue::igrf);
      const auto hr = MakeModelForDate(date, p.longitude, p.latitude, p.elevation, &hrMessage, Catalogue::hr);
      ASSERT_TRUE(currentMessage.empty() && igrfMessage.empty() && hrMessage.empty()) << date;
      EXPECT_EQ(current->modelName, igrf->modelName) << date;
      EXPECT_EQ(hr->modelName, igrf->modelName) << date;
      for (const magnet1* other : {igrf.get(), hr.get()}) {
        EXPECT_EQ(current->x, other->x) << date;
        EXPECT_EQ(current->y, other->y) << date;
        EXPECT_EQ(current->z, other->z) << date;
        EXPECT_EQ(current->declination, other->declination) << date;
      }
    }
  }
  std::wstring message;
  EXPECT_EQ(MakeModelForDate(2014.99, 0.3, -0.5, 0.0, &message, Catalogue::current)->modelName, L"DGRF2010");
  EXPECT_EQ(MakeModelForDate(2014.99, 0.3, -0.5, 0.0, &message, Catalogue::builtin)->modelName, L"WMM2010");
  EXPECT_EQ(MakeModelForDate(2015.0, 0.3, -0.5, 0.0, &message, Catalogue::current)->modelName, L"WMM2015v2");
  EXPECT_TRUE(message.empty());
}

// The catalogues other than builtin take the date in double precision: 30 minutes apart
// the field has moved by its annual change over those 30 minutes, in the model, its
// annual change and the field skins' sampler alike. The built-in models hold the date in
// single precision, whose steps near 2012 are 2^-13 year (64 minutes): 2012.25 and 30
// minutes later are the same date there.
TEST(Catalogues, DatesThirtyMinutesApartGiveDifferentFields) {
  const double thirtyMinutes = 30.0 / (60 * 24 * 365);
  struct Case {
    Catalogue catalogue;
    double date;
  } cases[] = {
      {Catalogue::current, 2026.3}, {Catalogue::current, 2017.3}, {Catalogue::current, 1987.3},
      {Catalogue::current, 1750.3}, {Catalogue::igrf, 2012.3},    {Catalogue::igrf, 2027.3},
      {Catalogue::hr, 2027.3},      {Catalogue::current, 2029.9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << CatalogueName(c.catalogue) << " " << c.date);
    std::wstring message;
    const auto early = MakeModelForDate(c.date, 0.9, 0.6, 0.0, &message, c.catalogue);
    const auto late = MakeModelForDate(c.date + thirtyMinutes, 0.9, 0.6, 0.0, &message, c.catalogue);
    ASSERT_TRUE(message.empty());
    ASSERT_EQ(early->modelName, late->modelName);
    EXPECT_EQ(late->date - early->date, (c.date + thirtyMinutes) - c.date);
    EXPECT_NE(early->x, late->x);
    EXPECT_NE(early->y, late->y);
    EXPECT_NE(early->z, late->z);
    // The field moves by its annual change over the 30 minutes (the components' change
    // is linear in the date; the historical models have no annual change of their own).
    if (const std::optional<AnnualChange> change = AnnualChangeOf(*early)) {
      EXPECT_NEAR(late->x - early->x, change->x * thirtyMinutes, 1e-6 * std::abs(change->x * thirtyMinutes) + 1e-9);
      EXPECT_NEAR(late->z - early->z, change->z * thirtyMinutes, 1e-6 * std::abs(change->z * thirtyMinutes) + 1e-9);
    }
    double earlyD = 0, earlyF = 0, lateD = 0, lateF = 0;
    ASSERT_TRUE(FieldSampler(*early).sample(0.9, 0.6, 0.0, earlyD, earlyF));
    ASSERT_TRUE(FieldSampler(*late).sample(0.9, 0.6, 0.0, lateD, lateF));
    EXPECT_NE(earlyF, lateF);
  }
  std::wstring message;
  const auto early = MakeModelForDate(2012.25, 0.9, 0.6, 0.0, &message, Catalogue::builtin);
  const auto late = MakeModelForDate(2012.25 + thirtyMinutes, 0.9, 0.6, 0.0, &message, Catalogue::builtin);
  ASSERT_TRUE(message.empty());
  EXPECT_EQ(early->x, late->x);
  EXPECT_EQ(early->z, late->z);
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
  // The built-in catalogue's start-up model is always extrapolated, and refuses a date
  // before 2000; a later catalogue gets the model of an earlier date.
  model = MakeStartupModel(1990.0f, 0.9, 0.6, 0.0, &message, Catalogue::builtin);
  EXPECT_EQ(model->modelName, L"WMM2000");
  EXPECT_EQ(message, kDateRangeMessage);
  message.clear();
  model = MakeStartupModel(1990.0f, 0.9, 0.6, 0.0, &message, Catalogue::current);
  EXPECT_EQ(model->modelName, L"DGRF1990");
  EXPECT_TRUE(message.empty());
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
