// The field of the built-in sets against an independent implementation: GeographicLib's
// spherical-harmonic summation (Clenshaw, Schmidt normalisation) and its own geodetic to
// geocentric conversion, given the same coefficients.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "magnet1.h"
#include "magnet2.h"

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
