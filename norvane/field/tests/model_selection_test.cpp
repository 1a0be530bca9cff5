// The choice of coefficient set by date and the coefficients prepared for the date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "magnet1.h"
#include "magnet2.h"
#include "model_catalogue.h"

namespace norvane {
namespace {

std::unique_ptr<magnet1> Build(bool interpolated, float date, std::wstring& message, double elevation = 0.0) {
  if (interpolated) return std::make_unique<magnet1>(date, 0.4, 0.6, elevation, &message);
  return std::make_unique<magnet2>(date, 0.4, 0.6, elevation, &message);
}

TEST(ModelChoice, LabelEpochAndRangeByDate) {
  struct Case {
    bool interpolated;
    float date;
    const wchar_t* label;
    float epoch;
    bool dateRefused;
  };
  const Case cases[] = {
      {false, 2010.0f, L"WMM2010", 2010.0f, false}, {false, 2014.99f, L"WMM2010", 2010.0f, false},
      {false, 2009.999f, L"WMM2005", 2005.0f, false}, {false, 2005.0f, L"WMM2005", 2005.0f, false},
      {false, 2004.5f, L"WMM2000", 2000.0f, false}, {false, 2000.0f, L"WMM2000", 2000.0f, false},
      // magnet2 loads the newest set after 2015 and the oldest before 2000, and refuses the date.
      {false, 2015.0f, L"WMM2010", 2010.0f, true}, {false, 2100.0f, L"WMM2010", 2010.0f, true},
      {false, 1999.5f, L"WMM2000", 2000.0f, true}, {false, 1650.0f, L"WMM2000", 2000.0f, true},
      {true, 1999.5f, L"DGRF95", 1995.0f, false}, {true, 1995.0f, L"DGRF95", 1995.0f, false},
      {true, 1947.5f, L"DGRF45", 1945.0f, false}, {true, 1944.99f, L"IGRF40", 1940.0f, false},
      {true, 1900.0f, L"IGRF00", 1900.0f, false}, {true, 1899.9f, L"BGS1850", 1850.0f, false},
      {true, 1875.0f, L"BGS1850", 1850.0f, false}, {true, 1700.0f, L"BGS1700", 1700.0f, false},
      {true, 1649.999f, L"BGS1600", 1600.0f, false}, {true, 1600.0f, L"BGS1600", 1600.0f, false},
      // magnet1 has no set before 1600 or from 2000 on.
      {true, 1599.9f, L"", 0.0f, true}, {true, 2000.0f, L"", 0.0f, true}, {true, -3.0f, L"", 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.interpolated ? "magnet1 " : "magnet2 ") << c.date);
    std::wstring message;
    auto model = Build(c.interpolated, c.date, message);
    EXPECT_EQ(model->modelName, c.label);
    EXPECT_EQ(model->epoch, c.epoch);
    EXPECT_EQ(model->date, c.date);
    EXPECT_EQ(message, c.dateRefused ? L"Date out of range, try again.\n" : L"");
    if (!c.dateRefused) {
      EXPECT_EQ(model->degree, c.interpolated ? 10 : 12);
      EXPECT_GT(model->total, 20000.0);
    }
  }
}

TEST(ModelChoice, ExtrapolatesTheFirstEightDegreesWithTheSecularVariation) {
  std::wstring message;
  magnet2 model(2004.5f, 0.4, 0.6, 0.0, &message);
  ASSERT_EQ(model.modelName, L"WMM2000");
  EXPECT_EQ(model.mainDegree, 12);
  EXPECT_EQ(model.svDegree, 8);
  for (int i = 0; i < 80; ++i)
    EXPECT_DOUBLE_EQ(model.coefficients[i], model.mainCoefficients[i] + 4.5 * model.secondCoefficients[i]) << i;
  for (int i = 80; i < 168; ++i) EXPECT_EQ(model.coefficients[i], model.mainCoefficients[i]) << i;
  EXPECT_DOUBLE_EQ(model.coefficients[0], -29616.0 + 4.5 * 14.7);
  // Only degree 8 of the secular variation is loaded.
  EXPECT_TRUE(std::all_of(model.secondCoefficients + 80, model.secondCoefficients + 168, [](double v) { return v == 0; }));

  magnet2 late(2009.999f, 0.4, 0.6, 0.0, &message);
  ASSERT_EQ(late.modelName, L"WMM2005");
  const double years = double(2009.999f - 2005.0f);
  EXPECT_DOUBLE_EQ(late.coefficients[0], -29556.8 + years * 8.0);

  magnet2 atEpoch(2010.0f, 0.4, 0.6, 0.0, &message);
  EXPECT_TRUE(std::equal(atEpoch.coefficients, atEpoch.coefficients + 168, atEpoch.mainCoefficients));
  EXPECT_TRUE(message.empty());
}

TEST(ModelChoice, InterpolatesTowardTheNextEpoch) {
  std::wstring message;

  magnet1 dgrf95(1999.5f, 0.4, 0.6, 0.0, &message);
  const double t = 0.9f;  // (1999.5 - 1995) / 5 in single precision
  for (int i = 0; i < 120; ++i)
    EXPECT_DOUBLE_EQ(dgrf95.coefficients[i],
                     (dgrf95.secondCoefficients[i] - dgrf95.mainCoefficients[i]) * t + dgrf95.mainCoefficients[i]);
  EXPECT_NEAR(dgrf95.coefficients[0], -29682 + 0.9 * (-29615 + 29682), 1e-3);

  magnet1 dgrf45(1947.5f, 0.4, 0.6, 0.0, &message);
  EXPECT_EQ(dgrf45.coefficients[0], -30574.0);
  for (int i = 0; i < 120; ++i)
    EXPECT_EQ(dgrf45.coefficients[i], (dgrf45.mainCoefficients[i] + dgrf45.secondCoefficients[i]) / 2) << i;

  // Halfway from the 1850 historical set to the IGRF 1900 set; above degree 4 the
  // historical set is zero, so g(5,0) is half the 1900 value.
  magnet1 bgs1850(1875.0f, 0.4, 0.6, 0.0, &message);
  const CatalogueEntry* igrf1900 = SelectModel(ModelKind::interpolated, 1900.0f);
  EXPECT_EQ(bgs1850.coefficients[0], (-32222.0 + igrf1900->mainSet[0]) / 2);
  EXPECT_EQ(bgs1850.coefficients[24], igrf1900->mainSet[24] / 2);
  EXPECT_NE(bgs1850.coefficients[24], 0.0);

  magnet1 late1850(1899.9f, 0.4, 0.6, 0.0, &message);
  const double t1899 = (1899.9f - 1850.0f) / 50.0f;
  EXPECT_NEAR(t1899, 0.998, 1e-4);
  EXPECT_DOUBLE_EQ(late1850.coefficients[0], (igrf1900->mainSet[0] + 32222.0) * t1899 - 32222.0);

  for (float epoch : {1600.0f, 1900.0f, 1960.0f}) {
    magnet1 model(epoch, 0.4, 0.6, 0.0, &message);
    EXPECT_TRUE(std::equal(model.coefficients, model.coefficients + 120, model.mainCoefficients)) << epoch;
  }
  EXPECT_TRUE(message.empty());
}

// A constructor whose checks fail still loads its set and stores the point, but computes
// nothing: the intensities read 0 and the angles the undefined marker.
TEST(ModelChoice, FailedConstructorLeavesDefinedElements) {
  struct Case {
    bool interpolated;
    float date;
    double elevation;
    const wchar_t* label;
  };
  const Case cases[] = {{false, 2015.0f, 0.0, L"WMM2010"}, {false, 2012.0f, 700.0, L"WMM2010"},
                        {true, 1500.0f, 0.0, L""}, {true, 1955.0f, -5.0, L"DGRF55"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    std::wstring message;
    auto model = Build(c.interpolated, c.date, message, c.elevation);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(model->modelName, c.label);
    EXPECT_EQ(model->longitude, 0.4);
    EXPECT_EQ(model->latitude, 0.6);
    EXPECT_EQ(model->elevation, c.elevation);
    EXPECT_EQ(model->message, &message);
    for (double v : {model->x, model->y, model->z, model->horizontal, model->total}) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(model->declination, kUndefinedAngle);
    EXPECT_EQ(model->inclination, kUndefinedAngle);
    EXPECT_TRUE(std::all_of(model->coefficients, model->coefficients + 168, [](double v) { return v == 0; }));
    EXPECT_EQ(model->minElevation, -1.0f);
    EXPECT_EQ(model->maxElevation, 600.0f);
  }
}

// Every single-precision date from 1600 to 2015 finds a set that accepts it: the epoch
// found by truncating date / step never lies above the date.
TEST(ModelChoice, EveryDateFindsASetThatAcceptsIt) {
  long dates = 0;
  for (float date = 1600.0f; date < 2015.0f; date = std::nextafter(date, 3000.0f), ++dates) {
    const bool interpolated = date < 2000.0f;
    const CatalogueEntry* e = SelectModel(interpolated ? ModelKind::interpolated : ModelKind::extrapolated, date);
    ASSERT_NE(e, nullptr) << date;
    const float end = interpolated ? e->epoch + e->epochStep : e->validTo;
    ASSERT_TRUE(e->validFrom <= date && date < end) << date;
  }
  EXPECT_GT(dates, 3000000);
}

static_assert(sizeof(magnet2) == sizeof(magnet1), "magnet2 adds no members");

// An object built for one date serves later dates inside its set's validity; the owner
// replaces it when evaluate reports the date.
TEST(ModelChoice, OneObjectServesItsWholeRange) {
  std::wstring message;
  magnet1 model(1935.0f, 0.4, 0.6, 0.0, &message);
  for (float date : {1935.0f, 1936.25f, 1939.99f}) {
    model.date = date;
    model.evaluate(&message);
    EXPECT_TRUE(message.empty()) << date;
    magnet1 fresh(date, 0.4, 0.6, 0.0, &message);
    EXPECT_EQ(model.declination, fresh.declination) << date;
    EXPECT_EQ(model.total, fresh.total) << date;
  }
}

}  // namespace
}  // namespace norvane
