// The uncertainty of the elements by the World Magnetic Model's error models, the compass
// zones, and which models give an annual change.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "annual_change.h"
#include "field_uncertainty.h"
#include "magnet2.h"
#include "model_choice.h"

namespace norvane {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The error models (1-sigma) published with WMM2015, WMM2020, WMM2025 and WMMHR2025 in
// their model reports: X, Y, Z, H, F in nT, I in degrees, and D = sqrt(d0^2 + (c / H)^2)
// degrees with H in nT. WMM2015v2 carries the error model of WMM2015.
struct Published {
  Catalogue catalogue;
  float date;
  const wchar_t* label;
  double x, y, z, h, f, i, d0, c;
};
constexpr Published kPublished[] = {
    {Catalogue::current, 2017.5f, L"WMM2015v2", 138, 89, 165, 133, 152, 0.22, 0.23, 5430},
    {Catalogue::current, 2022.0f, L"WMM2020", 131, 94, 157, 128, 148, 0.21, 0.26, 5625},
    {Catalogue::current, 2026.5f, L"WMM2025", 137, 89, 141, 133, 138, 0.20, 0.26, 5417},
    {Catalogue::hr, 2026.5f, L"WMMHR2025", 135, 85, 134, 130, 134, 0.19, 0.25, 5205},
};

TEST(Uncertainty, ErrorModelsAtPlaces) {
  for (const Published& p : kPublished) {
    std::wstring message;
    const auto model = MakeModelForDate(p.date, 0, 0, 0, &message, p.catalogue);
    ASSERT_EQ(model->modelName, p.label);
    // The equator under the Pacific, the North Atlantic, Antarctica, and beside the north
    // magnetic pole, where H is weak and the declination's uncertainty large.
    for (auto [lat, lon] : {std::pair{0.0, -150.0}, {55.0, -30.0}, {-75.0, 110.0}, {85.0, 150.0}}) {
      SCOPED_TRACE(testing::Message() << p.date << " " << lat << " " << lon);
      model->latitude = lat * kDeg;
      model->longitude = lon * kDeg;
      model->evaluate(&message);
      ASSERT_TRUE(message.empty());
      const std::optional<FieldUncertainty> u = UncertaintyOf(*model);
      ASSERT_TRUE(u.has_value());
      EXPECT_EQ(u->x, p.x);
      EXPECT_EQ(u->y, p.y);
      EXPECT_EQ(u->z, p.z);
      EXPECT_EQ(u->horizontal, p.h);
      EXPECT_EQ(u->total, p.f);
      EXPECT_NEAR(u->inclination / kDeg, p.i, 1e-12);
      const double expected = std::sqrt(p.d0 * p.d0 + std::pow(p.c / model->horizontal, 2));
      EXPECT_NEAR(u->declination / kDeg, expected, 1e-12 * expected);
    }
  }
  // Near the pole the declination's uncertainty grows past a degree; at 0 nT it is
  // infinite.
  const FieldUncertainty weak = UncertaintyOf(ErrorModel{137, 89, 141, 133, 138, 0.20, 0.26, 5417}, 0.0);
  EXPECT_TRUE(std::isinf(weak.declination));
}

TEST(Uncertainty, NoneForModelsWithoutAPublishedErrorModel) {
  for (auto [catalogue, date] : {std::pair{Catalogue::builtin, 2012.5f}, {Catalogue::builtin, 1990.0f},
                                 {Catalogue::builtin, 1700.0f}, {Catalogue::igrf, 2027.0f},
                                 {Catalogue::igrf, 2010.0f}}) {
    std::wstring message;
    const auto model = MakeModelForDate(date, 0.5, 0.5, 0, &message, catalogue);
    EXPECT_FALSE(UncertaintyOf(*model).has_value()) << date;
  }
}

TEST(CompassZones, ByTheHorizontalIntensity) {
  struct Case {
    double horizontal;
    CompassZone zone;
    const char* word;
  } cases[] = {
      {30000, CompassZone::ok, "ok"},          {6000, CompassZone::ok, "ok"},
      {5999.999, CompassZone::caution, "caution"}, {2000, CompassZone::caution, "caution"},
      {1999.999, CompassZone::blackout, "blackout"}, {0, CompassZone::blackout, "blackout"},
      {std::numeric_limits<double>::quiet_NaN(), CompassZone::blackout, "blackout"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompassZoneOf(c.horizontal), c.zone) << c.horizontal;
    EXPECT_STREQ(CompassZoneWord(CompassZoneOf(c.horizontal)), c.word);
  }
}

// Places where WMM2025's horizontal field crosses 6000 and 2000 nT, found by bisection
// along the meridian 150 E toward the north magnetic pole: a hundredth of a nT either side
// of the limit the zone changes.
TEST(CompassZones, AtPlacesEitherSideOfTheLimits) {
  std::wstring message;
  magnet2 model(2026.0f, 150 * kDeg, 0, 0, &message, Catalogue::current);
  auto horizontalAt = [&](double lat) {
    model.latitude = lat * kDeg;
    model.evaluate(&message);
    return model.horizontal;
  };
  for (double limit : {kCautionZoneNt, kBlackoutZoneNt}) {
    double south = 60, north = 86.5;  // H above the limit at 60 N, below it at 86.5 N
    ASSERT_GT(horizontalAt(south), limit);
    ASSERT_LT(horizontalAt(north), limit);
    while (north - south > 1e-9) {
      const double middle = (south + north) / 2;
      (horizontalAt(middle) > limit ? south : north) = middle;
    }
    const double above = horizontalAt(south);
    EXPECT_GT(above, limit);
    EXPECT_LT(above - limit, 0.01);
    EXPECT_EQ(CompassZoneOf(above), limit == kCautionZoneNt ? CompassZone::ok : CompassZone::caution);
    const double below = horizontalAt(north);
    EXPECT_LT(below, limit);
    EXPECT_LT(limit - below, 0.01);
    EXPECT_EQ(CompassZoneOf(below), limit == kCautionZoneNt ? CompassZone::caution : CompassZone::blackout);
    std::printf("H = %.0f nT near %.6f N 150 E\n", limit, south);
  }
  EXPECT_TRUE(message.empty());
}

// Which models give an annual change: all with a secular variation of their own or
// between epochs; not the historical models, nor a model that refuses its date.
TEST(AnnualChange, AvailableByModel) {
  struct Case {
    Catalogue catalogue;
    float date;
    bool available;
  } cases[] = {
      {Catalogue::builtin, 1650.0f, false}, {Catalogue::builtin, 1875.0f, false}, {Catalogue::builtin, 1950.0f, true},
      {Catalogue::builtin, 2012.5f, true},  {Catalogue::current, 2026.0f, true},  {Catalogue::igrf, 1899.0f, false},
      {Catalogue::igrf, 1900.0f, true},     {Catalogue::igrf, 2027.0f, true},     {Catalogue::hr, 2027.0f, true},
  };
  for (const Case& c : cases) {
    std::wstring message;
    const auto model = MakeModelForDate(c.date, 0.5, 0.5, 0, &message, c.catalogue);
    ASSERT_TRUE(message.empty()) << c.date;
    EXPECT_EQ(AnnualChangeOf(*model).has_value(), c.available) << c.date;
  }
  std::wstring message;
  magnet2 refused(2031.0f, 0.5, 0.5, 0, &message, Catalogue::current);
  EXPECT_FALSE(AnnualChangeOf(refused).has_value());
  refused.date = 2026.0f;
  refused.elevation = 700;
  EXPECT_FALSE(AnnualChangeOf(refused).has_value());
}

TEST(AnnualChange, ElementRatesFromTheComponents) {
  // A horizontal field turning east: X' = 0, Y' = 10 nT/year at H = X = 20000 nT gives
  // D' = 10 / 20000 radians a year; I' from Z' alone.
  const AnnualChange turning = ElementRates(20000, 0, 40000, 0, 10, 30);
  EXPECT_DOUBLE_EQ(turning.declination, 10.0 / 20000);
  EXPECT_DOUBLE_EQ(turning.horizontal, 0);
  EXPECT_DOUBLE_EQ(turning.total, 30 * 40000 / std::hypot(20000.0, 40000.0));
  EXPECT_DOUBLE_EQ(turning.inclination, 20000 * 30.0 / (20000.0 * 20000 + 40000.0 * 40000));
  // No horizontal field: no declination, no H'; no field at all: no angle either.
  const AnnualChange vertical = ElementRates(0, 0, 50000, 5, 5, 5);
  EXPECT_TRUE(std::isnan(vertical.declination) && std::isnan(vertical.horizontal) && std::isnan(vertical.inclination));
  EXPECT_DOUBLE_EQ(vertical.total, 5);
  const AnnualChange none = ElementRates(0, 0, 0, 1, 2, 3);
  EXPECT_TRUE(std::isnan(none.total) && std::isnan(none.declination));
  EXPECT_EQ(none.x, 1);
}

}  // namespace
}  // namespace norvane
