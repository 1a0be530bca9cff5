// The field of the built-in sets against an independent implementation: GeographicLib's
// spherical-harmonic summation (Clenshaw, Schmidt normalisation) and its own geodetic to
// geocentric conversion, given the same coefficients.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "annual_change.h"
#include "magnet1.h"
#include "magnet2.h"
#include "model_catalogue.h"
#include "model_choice.h"
#include "row_coefficients.h"

namespace norvane {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Elements {
  double x, y, z, horizontal, total, declination, inclination;
};

// One coefficient set evaluated by GeographicLib on a given ellipsoid.
class IndependentField {
 public:
  // COEFFICIENTS in the order g(1,0), g(1,1), h(1,1), g(2,0), ...; degree N.
  IndependentField(const double* coefficients, int N, const GeographicLib::Geocentric& earth)
      : earth_(earth), C_((N + 1) * (N + 2) / 2, 0.0), S_(N * (N + 1) / 2, 0.0) {
    // GeographicLib stores C column by column (m outer): (n, m) at m N - m (m - 1) / 2 + n;
    // S the same without the m = 0 column.
    int l = 0;
    for (int n = 1; n <= N; ++n) {
      for (int m = 0; m <= n; ++m) {
        const int k = m * N - m * (m - 1) / 2 + n;
        C_[k] = coefficients[l++];
        if (m > 0) S_[k - (N + 1)] = coefficients[l++];
      }
    }
    harmonic_ = GeographicLib::SphericalHarmonic(C_, S_, N, kRadius, GeographicLib::SphericalHarmonic::SCHMIDT);
  }

  IndependentField(const IndependentField&) = delete;  // the summation points into C_ and S_
  IndependentField& operator=(const IndependentField&) = delete;

  // The elements at geodetic LAT, LON (degrees) and HEIGHT (km).
  Elements operator()(double lat, double lon, double height) const {
    double X, Y, Z;
    std::vector<double> M(9);
    earth_.Forward(lat, lon, height * 1000, X, Y, Z, M);
    double gx, gy, gz;
    harmonic_(X, Y, Z, gx, gy, gz);
    // B = -grad(a V), then from the geocentric axes to east, north, up.
    const double bx = -kRadius * gx, by = -kRadius * gy, bz = -kRadius * gz;
    const double east = M[0] * bx + M[3] * by + M[6] * bz;
    const double north = M[1] * bx + M[4] * by + M[7] * bz;
    const double up = M[2] * bx + M[5] * by + M[8] * bz;
    const double horizontal = std::hypot(north, east);
    return {north, east, -up, horizontal, std::hypot(horizontal, up), std::atan2(east, north),
            std::atan2(-up, horizontal)};
  }

 private:
  static constexpr double kRadius = 6371200.0;  // m
  const GeographicLib::Geocentric& earth_;
  std::vector<double> C_, S_;
  GeographicLib::SphericalHarmonic harmonic_;
};

// The ellipsoid of the models' conversion: a^2 = 40680925 km^2, b^2 = 40408588 km^2.
const GeographicLib::Geocentric& ModelEllipsoid() {
  static const double a = std::sqrt(40680925.0) * 1000, b = std::sqrt(40408588.0) * 1000;
  static const GeographicLib::Geocentric earth(a, (a - b) / a);
  return earth;
}

struct Difference {
  double intensity = 0;  // nT, largest over X, Y, Z, H, F
  double angle = 0;      // degrees, largest over D and I
  int nearSouth = 0;     // points where the field points within some degrees of south
                         // (H + X < 200 nT), where D is atan2(Y, X)
};

// The difference of two angles in degrees, modulo a full turn.
double AngleDifference(double a, double b) { return std::abs(std::remainder(a - b, 2 * std::numbers::pi)) / kDeg; }

// The largest differences over a grid of points from 85 S to 85 N at four heights.
Difference Compare(magnet1& model, const IndependentField& independent) {
  Difference worst;
  std::wstring message;
  for (double lat = -85; lat <= 85; lat += 17)
    for (double lon = -180; lon < 180; lon += 24)
      for (double height : {-1.0, 0.0, 120.0, 600.0}) {
        model.latitude = lat * kDeg;
        model.longitude = lon * kDeg;
        model.elevation = height;
        model.evaluate(&message);
        const Elements e = independent(lat, lon, height);
        for (auto [a, b] : {std::pair{model.x, e.x}, {model.y, e.y}, {model.z, e.z},
                            {model.horizontal, e.horizontal}, {model.total, e.total}})
          worst.intensity = std::max(worst.intensity, std::abs(a - b));
        worst.angle = std::max(worst.angle, AngleDifference(model.inclination, e.inclination));
        if (model.horizontal + model.x < 200) ++worst.nearSouth;
        worst.angle = std::max(worst.angle, AngleDifference(model.declination, e.declination));
      }
  EXPECT_TRUE(message.empty());
  return worst;
}

// On the models' own ellipsoid the two implementations agree to rounding.
TEST(CrossCheck, IgrfEpochsOnTheSameEllipsoid) {
  std::wstring message;
  for (float epoch : {1945.0f, 1960.0f, 1975.0f, 1990.0f}) {
    magnet1 model(epoch, 0, 0, 0, &message);
    const IndependentField independent(model.mainCoefficients, 10, ModelEllipsoid());
    const Difference d = Compare(model, independent);
    EXPECT_LT(d.intensity, 1e-6) << epoch;
    EXPECT_LT(d.angle, 1e-9) << epoch;
    // The grid meets the near-south rule near the magnetic poles, where H is small; D
    // agrees there as well.
    EXPECT_GT(d.nearSouth, 0) << epoch;
    std::printf("%.0f: largest differences %.3g nT, %.3g deg; %d points near south\n", double(epoch),
                d.intensity, d.angle, d.nearSouth);
  }
}

TEST(CrossCheck, InterpolatedAndExtrapolatedDatesOnTheSameEllipsoid) {
  std::wstring message;
  magnet1 between(1962.5f, 0, 0, 0, &message);
  std::vector<double> halfway(120);
  for (int i = 0; i < 120; ++i) halfway[i] = (between.mainCoefficients[i] + between.secondCoefficients[i]) / 2;
  Difference d = Compare(between, IndependentField(halfway.data(), 10, ModelEllipsoid()));
  EXPECT_LT(d.intensity, 1e-6);

  magnet2 wmm(2012.5f, 0, 0, 0, &message);
  std::vector<double> moved(wmm.mainCoefficients, wmm.mainCoefficients + 168);
  for (int i = 0; i < 80; ++i) moved[i] += 2.5 * wmm.secondCoefficients[i];
  d = Compare(wmm, IndependentField(moved.data(), 12, ModelEllipsoid()));
  EXPECT_LT(d.intensity, 1e-6);
  EXPECT_LT(d.angle, 1e-9);
}

// The later generations of the current catalogue take their positions on WGS 84, where
// the independent summation agrees to rounding at the epoch and at a later date.
TEST(CrossCheck, LaterGenerationsOnWgs84) {
  std::wstring message;
  for (float date : {2015.0f, 2019.5f, 2020.0f, 2025.0f, 2029.75f}) {
    magnet2 model(date, 0, 0, 0, &message, Catalogue::current);
    ASSERT_TRUE(message.empty()) << date;
    std::vector<double> moved(168);
    for (int i = 0; i < 168; ++i)
      moved[i] = model.mainCoefficients[i] + double(date - model.epoch) * model.secondCoefficients[i];
    const Difference d = Compare(model, IndependentField(moved.data(), 12, GeographicLib::Geocentric::WGS84()));
    EXPECT_LT(d.intensity, 1e-6) << date;
    EXPECT_LT(d.angle, 1e-9) << date;
    std::printf("%.2f (%ls): largest differences %.3g nT, %.3g deg\n", double(date), model.modelName.c_str(),
                d.intensity, d.angle);
  }
}

// The coefficients MODEL sums at its date and their annual rates, of whatever degree, from
// its catalogue row by the models' rule (row_coefficients.h).
std::vector<double> DatedCoefficients(const magnet1& model) {
  const int N = SynthesisDegree(*model.catalogueRow);
  std::vector<double> c(CoefficientCount(N));
  RowCoefficients(*model.catalogueRow, model.date, c.data(), CoefficientCount(N));
  return c;
}
std::vector<double> Rates(const magnet1& model, int degree) {
  std::vector<double> c(CoefficientCount(degree));
  EXPECT_TRUE(RowRates(*model.catalogueRow, c.data(), CoefficientCount(degree)));
  return c;
}

// IGRF-14 (degree 10 to 1995, 13 from 2000, on WGS 84) against the independent summation
// of its own table's coefficients: at epochs, between them (1995 to 2000 moves from degree
// 10 to 13), and on the secular variation after 2025.
TEST(CrossCheck, Igrf14AtAndBetweenEpochs) {
  struct Case {
    float date;
    const wchar_t* label;
    int degree;
  } cases[] = {
      {1900.0f, L"IGRF1900", 10}, {1947.5f, L"DGRF1945", 10}, {1995.0f, L"DGRF1995", 13},
      {1997.5f, L"DGRF1995", 13}, {2000.0f, L"DGRF2000", 13}, {2012.3f, L"DGRF2010", 13},
      {2020.0f, L"DGRF2020", 13}, {2024.99f, L"DGRF2020", 13}, {2025.0f, L"IGRF2025", 13},
      {2029.5f, L"IGRF2025", 13},
  };
  for (const Case& c : cases) {
    std::wstring message;
    const auto model = MakeModelForDate(c.date, 0, 0, 0, &message, Catalogue::igrf);
    ASSERT_TRUE(message.empty()) << c.date;
    EXPECT_EQ(model->modelName, c.label);
    EXPECT_EQ(model->degree, c.degree) << c.date;
    const std::vector<double> coefficients = DatedCoefficients(*model);
    ASSERT_EQ(coefficients.size(), std::size_t(CoefficientCount(c.degree)));
    // Every coefficient at the date, as the table gives it: the linear interpolation of
    // the two epochs' columns, or the 2025 column moved with the secular variation (to the
    // rounding of the fraction, which the models take in single precision like the date).
    const CatalogueEntry& row = *model->catalogueRow;
    const double t = row.kind == ModelKind::interpolated ? (double(c.date) - row.epoch) / 5 : 0;
    const double years = row.kind == ModelKind::extrapolated ? double(c.date) - row.epoch : 0;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
      const double main = i < row.mainSet.size() ? row.mainSet[i] : 0;
      const double second = i < row.secondSet.size() ? row.secondSet[i] : 0;
      const double expected = row.kind == ModelKind::interpolated ? main + t * (second - main) : main + years * second;
      EXPECT_NEAR(coefficients[i], expected, 1e-7 * (1 + std::abs(main) + std::abs(second)))
          << c.date << " index " << i;
    }
    const Difference d =
        Compare(*model, IndependentField(coefficients.data(), c.degree, GeographicLib::Geocentric::WGS84()));
    EXPECT_LT(d.intensity, 1e-6) << c.date;
    EXPECT_LT(d.angle, 1e-9) << c.date;
    std::printf("%.2f (%ls): largest differences %.3g nT, %.3g deg\n", double(c.date), model->modelName.c_str(),
                d.intensity, d.angle);
  }
}

// WMMHR2025 at degree 133 against the independent summation, at its epoch and later,
// over the grid of Compare and near the poles, where the synthesis leaves out the orders
// whose terms vanish.
TEST(CrossCheck, HighResolutionModelAtDegree133) {
  for (float date : {2025.0f, 2027.5f, 2029.99f}) {
    std::wstring message;
    magnet2 model(date, 0, 0, 0, &message, Catalogue::hr);
    ASSERT_TRUE(message.empty());
    ASSERT_EQ(model.modelName, L"WMMHR2025");
    ASSERT_EQ(model.degree, 133);
    const std::vector<double> coefficients = DatedCoefficients(model);
    const IndependentField independent(coefficients.data(), 133, GeographicLib::Geocentric::WGS84());
    Difference d = Compare(model, independent);
    // GeographicLib's own summation error at degree 133 is some 1e-9 nT.
    EXPECT_LT(d.intensity, 1e-7) << date;
    EXPECT_LT(d.angle, 1e-9) << date;
    std::printf("%.2f (WMMHR2025): largest differences %.3g nT, %.3g deg\n", double(date), d.intensity, d.angle);
    // Up to 1e-4 rad (0.0057 degrees) from a pole the models take the cosine of the
    // latitude 1e-4 rad away; beyond it the two agree there too.
    for (double lat : {89.99, 89.9, 88.0, -89.99, -89.9, -88.0})
      for (double lon : {-170.0, -45.0, 0.0, 100.0})
        for (double height : {0.0, 600.0}) {
          model.latitude = lat * kDeg;
          model.longitude = lon * kDeg;
          model.elevation = height;
          model.evaluate(&message);
          const Elements e = independent(lat, lon, height);
          EXPECT_NEAR(model.x, e.x, 1e-7) << lat << " " << lon;
          EXPECT_NEAR(model.y, e.y, 1e-7) << lat << " " << lon;
          EXPECT_NEAR(model.z, e.z, 1e-7) << lat << " " << lon;
        }
  }
}

// The ellipsoid of MODEL's positions, for the independent conversion.
const GeographicLib::Geocentric& EarthOf(const magnet1& model) {
  return model.ellipsoidA2 == kWgs84Ellipsoid.a2 ? GeographicLib::Geocentric::WGS84() : ModelEllipsoid();
}

// The catalogues other than builtin evaluate the field at the poles themselves, as the
// limit as the colatitude goes to zero: against GeographicLib's summation, which sums in
// Cartesian coordinates and so knows no pole, and its own conversion, whose north and
// east at a pole are those of the meridian given. At both poles, on several meridians,
// at three heights, for every kind of set: the World Magnetic Models, IGRF-14 at degree
// 10 and 13, interpolated and extrapolated, the historical models and WMMHR2025 at
// degree 133; and just beside the poles, within the built-in models' guard of 1e-4 rad.
TEST(CrossCheck, PolesAgainstTheIndependentSynthesis) {
  struct Case {
    Catalogue catalogue;
    double date;
  } cases[] = {
      {Catalogue::current, 2020.0}, {Catalogue::current, 2027.5}, {Catalogue::current, 2030.0},
      {Catalogue::current, 1962.5}, {Catalogue::current, 1750.0}, {Catalogue::current, 2012.3},
      {Catalogue::igrf, 2012.3},    {Catalogue::igrf, 1997.5},    {Catalogue::igrf, 2029.5},
      {Catalogue::hr, 2027.5},      {Catalogue::hr, 2030.0},
  };
  double worst = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CatalogueName(c.catalogue) << " " << c.date);
    std::wstring message;
    const auto model = MakeModelForDate(c.date, 0, 0, 0, &message, c.catalogue);
    ASSERT_TRUE(message.empty());
    const std::vector<double> coefficients = DatedCoefficients(*model);
    const int degree = SynthesisDegree(*model->catalogueRow);
    const IndependentField independent(coefficients.data(), degree, EarthOf(*model));
    for (double lat : {90.0, -90.0, 89.99999, -89.9999, 89.995})
      for (double lon : {-180.0, -45.0, 0.0, 100.0, 180.0})
        for (double height : {-1.0, 0.0, 600.0}) {
          model->latitude = lat * kDeg;
          model->longitude = lon * kDeg;
          model->elevation = height;
          model->evaluate(&message);
          const Elements e = independent(lat, lon, height);
          for (auto [ours, theirs] : {std::pair{model->x, e.x}, {model->y, e.y}, {model->z, e.z}})
            EXPECT_NEAR(ours, theirs, 0.01) << lat << " " << lon << " " << height;
          EXPECT_NEAR(AngleDifference(model->declination, e.declination), 0.0, 1e-7) << lat << " " << lon;
          worst = std::max({worst, std::abs(model->x - e.x), std::abs(model->y - e.y), std::abs(model->z - e.z)});
        }
    EXPECT_TRUE(message.empty());
  }
  std::printf("at and beside the poles: largest difference %.3g nT\n", worst);
}

// The published reference at the north pole (two independent syntheses agree): WMM2020
// at 2020.0, 90 N, 180 E, height 0 gives X -1824.14, Y -116.58, Z 56727.77 nT. The
// built-in models keep their guard, which moves such a field by a few nT: WMM2010 at the
// pole is the field at 1e-4 rad from it.
TEST(CrossCheck, NorthPoleOfWmm2020) {
  std::wstring message;
  const auto model = MakeModelForDate(2020.0, std::numbers::pi, std::numbers::pi / 2, 0, &message, Catalogue::current);
  ASSERT_TRUE(message.empty());
  ASSERT_EQ(model->modelName, L"WMM2020");
  EXPECT_NEAR(model->x, -1824.14, 0.005);
  EXPECT_NEAR(model->y, -116.58, 0.005);
  EXPECT_NEAR(model->z, 56727.77, 0.005);

  const auto builtin = MakeModelForDate(2010.0, std::numbers::pi, std::numbers::pi / 2, 0, &message);
  ASSERT_EQ(builtin->modelName, L"WMM2010");
  const IndependentField independent(builtin->coefficients, 12, ModelEllipsoid());
  // The guard takes the cosine at 1e-4 rad from the pole and the sine at the pole.
  const double guardedLatitude = (std::numbers::pi / 2 - 1e-4) / kDeg;
  const Elements atGuard = independent(guardedLatitude, 180.0, 0.0);
  const Elements atPole = independent(90.0, 180.0, 0.0);
  EXPECT_NEAR(builtin->z, atGuard.z, 1.0);
  EXPECT_GT(std::abs(builtin->x - atPole.x) + std::abs(builtin->y - atPole.y) + std::abs(builtin->z - atPole.z), 0.5);
}

// The annual change of the components is the independent summation of the rates of the
// coefficients: the secular variation (WMM2025 to degree 12, WMMHR2025 to 15, IGRF 2025
// to 8) or the change between IGRF epochs over five years. The rates of H, F, D and I
// agree with central differences of the models' own elements over a day.
TEST(CrossCheck, AnnualChangeOfTheComponents) {
  struct Case {
    Catalogue catalogue;
    float date;
    int rateDegree;
    GeographicLib::Geocentric earth;
  } cases[] = {
      {Catalogue::current, 2027.5f, 12, GeographicLib::Geocentric::WGS84()},
      {Catalogue::hr, 2026.0f, 15, GeographicLib::Geocentric::WGS84()},
      {Catalogue::igrf, 2027.5f, 8, GeographicLib::Geocentric::WGS84()},
      {Catalogue::igrf, 2012.5f, 13, GeographicLib::Geocentric::WGS84()},
      {Catalogue::builtin, 2012.5f, 8, ModelEllipsoid()},
      {Catalogue::builtin, 1962.5f, 10, ModelEllipsoid()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CatalogueName(c.catalogue) << " " << c.date);
    std::wstring message;
    const auto model = MakeModelForDate(c.date, 0, 0, 0, &message, c.catalogue);
    ASSERT_TRUE(message.empty());
    const std::vector<double> rates = Rates(*model, c.rateDegree);
    const IndependentField independent(rates.data(), c.rateDegree, c.earth);
    double worst = 0, worstAngle = 0;
    for (double lat = -80; lat <= 80; lat += 20)
      for (double lon = -180; lon < 180; lon += 40)
        for (double height : {0.0, 100.0}) {
          model->latitude = lat * kDeg;
          model->longitude = lon * kDeg;
          model->elevation = height;
          model->date = c.date;
          model->evaluate(&message);
          const std::optional<AnnualChange> change = AnnualChangeOf(*model);
          ASSERT_TRUE(change.has_value());
          const Elements e = independent(lat, lon, height);
          worst = std::max({worst, std::abs(change->x - e.x), std::abs(change->y - e.y), std::abs(change->z - e.z)});
          // A day either side: the coefficients move linearly, the angles nearly so.
          const double day = 1.0 / 365.25;
          double before[4], after[4];
          for (int side = 0; side < 2; ++side) {
            model->date = static_cast<float>(c.date + (side ? day : -day));
            model->evaluate(&message);
            double* v = side ? after : before;
            v[0] = model->horizontal, v[1] = model->total, v[2] = model->declination, v[3] = model->inclination;
          }
          // The dates in single precision: the step actually taken.
          const double step = double(static_cast<float>(c.date + day)) - double(static_cast<float>(c.date - day));
          EXPECT_NEAR((after[0] - before[0]) / step, change->horizontal, 0.05) << lat << " " << lon;
          EXPECT_NEAR((after[1] - before[1]) / step, change->total, 0.05) << lat << " " << lon;
          worstAngle = std::max({worstAngle, std::abs((after[2] - before[2]) / step - change->declination) / kDeg,
                                 std::abs((after[3] - before[3]) / step - change->inclination) / kDeg});
        }
    EXPECT_LT(worst, 1e-9);
    EXPECT_LT(worstAngle, 1e-4);  // degrees a year
    EXPECT_TRUE(message.empty());
  }
}

// Programs of today convert geodetic positions on WGS84 (a 23 m larger equator and a
// slightly different flattening): the field then differs by up to about 2 nT.
TEST(CrossCheck, IgrfEpochsOnWgs84WithinTwoNanotesla) {
  std::wstring message;
  for (float epoch : {1945.0f, 1960.0f, 1975.0f, 1990.0f}) {
    magnet1 model(epoch, 0, 0, 0, &message);
    const IndependentField independent(model.mainCoefficients, 10, GeographicLib::Geocentric::WGS84());
    const Difference d = Compare(model, independent);
    EXPECT_LT(d.intensity, 2.0) << epoch;
    EXPECT_LT(d.angle, 0.005) << epoch;
    std::printf("%.0f on WGS84: largest differences %.3f nT, %.5f deg\n", double(epoch), d.intensity, d.angle);
  }
}

}  // namespace
}  // namespace norvane
