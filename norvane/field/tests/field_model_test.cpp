// The synthesis, the derived elements and the guarded evaluation of the field models.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <random>
#include <string>

#include "magnet1.h"
#include "magnet2.h"
#include "model_catalogue.h"
#include "allocation_counter.h"

namespace norvane {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Components {
  double x, y, z;
};

// The textbook form of the synthesis, step by step with the work arrays indexed from 1,
// recomputing every square root at every point: the reference that the precomputed
// recursion of synthesize() must reproduce.
Components ReferenceSynthesis(const double* c, int N, double latitude, double longitude, double h) {
  double p[121], q[121], sl[17], cl[17];
  const double s = std::sin(latitude);
  double phi = latitude;
  if (std::numbers::pi / 2 - latitude < 1e-4)
    phi = 1.5706963267948966;
  else if (latitude + std::numbers::pi / 2 < 1e-4)
    phi = -1.5706963267948966;
  const double cc = std::cos(phi);
  sl[1] = std::sin(longitude);
  cl[1] = std::cos(longitude);
  double X = 0, Y = 0, Z = 0;
  const double a2 = 40680925, b2 = 40408588;
  const double A = a2 * cc * cc, B = b2 * s * s, C = A + B, D = std::sqrt(C);
  const double r = std::sqrt(h * (h + 2 * D) + (a2 * A + b2 * B) / C);
  const double cd = (h + D) / r, sd = 272337 / D * s * cc / r;
  const double sp = s * cd - cc * sd, cp = cc * cd + s * sd;
  const double ratio = 6371.2 / r;
  p[1] = 2 * sp;
  p[2] = 2 * cp;
  p[3] = 4.5 * sp * sp - 1.5;
  p[4] = 3 * std::sqrt(3.0) * cp * sp;
  q[1] = -cp;
  q[2] = sp;
  q[3] = -3 * cp * sp;
  q[4] = std::sqrt(3.0) * (sp * sp - cp * cp);
  const int K = N * (N + 3) / 2;
  int n = 0, m = 1, l = 0;
  double rr = 0;
  for (int k = 1; k <= K; ++k) {
    if (n < m) {
      m = 0;
      n = n + 1;
      rr = std::pow(ratio, n + 2);
    }
    if (k >= 5) {
      if (m == n) {
        const double f = std::sqrt(1 - 0.5 / m);
        const int j = k - n - 1;
        p[k] = (1 + 1.0 / m) * f * cp * p[j];
        q[k] = f * (cp * q[j] + sp / m * p[j]);
        sl[m] = sl[m - 1] * cl[1] + cl[m - 1] * sl[1];
        cl[m] = cl[m - 1] * cl[1] - sl[m - 1] * sl[1];
      } else {
        const double f = std::sqrt(double(n * n - m * m));
        const double w = std::sqrt(double((n - 1) * (n - 1) - m * m)) / f;
        const double e = (2 * n - 1) / f;
        const int i = k - n, j = k - 2 * n + 1;
        p[k] = (n + 1) * (e * sp / n * p[i] - w / (n - 1) * p[j]);
        q[k] = e * (sp * q[i] - cp / n * p[i]) - w * q[j];
      }
    }
    const double G = rr * c[l];
    if (m == 0) {
      X += G * q[k];
      Z -= G * p[k];
      l += 1;
    } else {
      const double Hc = rr * c[l + 1];
      const double T = G * cl[m] + Hc * sl[m];
      X += T * q[k];
      Z -= T * p[k];
      if (cp > 0)
        Y += (G * sl[m] - Hc * cl[m]) * m * p[k] / ((n + 1) * cp);
      else
        Y += (G * sl[m] - Hc * cl[m]) * q[k] * sp;
      l += 2;
    }
    m = m + 1;
  }
  return {X * cd + Z * sd, Y, Z * cd - X * sd};
}

double Degrees(double radians) { return radians / kDeg; }

// The test values published with WMM2010 (NOAA NGDC and BGS, "The US/UK World
// Magnetic Model for 2010-2015", table of test values: date 2010.0, height 0 km),
// printed to 0.01 degree.
TEST(Synthesis, WorldMagneticModel2010ReferencePoints) {
  struct Case {
    double lat, lon, declination, inclination;
  };
  const Case cases[] = {
      {80, 0, -6.13, 82.98},
      {0, 120, 0.97, -16.50},
      {-80, 240, 70.21, -72.62},
  };
  for (const Case& c : cases) {
    std::wstring message = L"untouched";
    magnet2 model(2010.0f, c.lon * kDeg, c.lat * kDeg, 0.0, &message);
    EXPECT_EQ(message, L"untouched");
    EXPECT_EQ(model.modelName, L"WMM2010");
    EXPECT_NEAR(Degrees(model.declination), c.declination, 0.005) << c.lat << " " << c.lon;
    EXPECT_NEAR(Degrees(model.inclination), c.inclination, 0.005) << c.lat << " " << c.lon;
  }
}

// The precomputed recursion gives the textbook synthesis's result for every built-in
// set, at points all over the globe, near the poles and at the elevation limits.
TEST(Synthesis, AgreesWithTheTextbookRecursionForEverySet) {
  std::mt19937_64 random(20100101);
  std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 360.0), height(-1.0, 600.0);
  std::wstring message;
  magnet2 model(2010.0f, 0, 0, 0, &message);
  double worst = 0;
  for (const CatalogueEntry& entry : ModelCatalogue()) {
    std::fill(std::begin(model.coefficients), std::end(model.coefficients), 0.0);
    std::copy(entry.mainSet.begin(), entry.mainSet.end(), model.coefficients);
    model.degree = entry.mainDegree;
    for (int i = 0; i < 300; ++i) {
      double phi = lat(random);
      if (i < 8) phi = std::array{90.0, -90.0, 89.99999, -89.99999, 89.9, -89.9, 0.0, 45.0}[i];
      model.latitude = phi * kDeg;
      model.longitude = lon(random) * kDeg;
      model.elevation = i % 3 == 0 ? (i % 2 ? -1.0 : 600.0) : height(random);
      model.synthesize();
      const Components ref = ReferenceSynthesis(model.coefficients, model.degree, model.latitude,
                                                model.longitude, model.elevation);
      const double scale = std::max(1.0, std::hypot(ref.x, ref.y, ref.z));
      worst = std::max({worst, std::abs(model.x - ref.x) / scale, std::abs(model.y - ref.y) / scale,
                        std::abs(model.z - ref.z) / scale});
    }
  }
  EXPECT_LT(worst, 1e-13);
}

TEST(Synthesis, DegreeZeroGivesNoField) {
  std::wstring message;
  magnet2 model(2010.0f, 1.0, 0.5, 10.0, &message);
  model.degree = 0;
  model.synthesize();
  EXPECT_EQ(model.x, 0.0);
  EXPECT_EQ(model.y, 0.0);
  EXPECT_EQ(model.z, 0.0);
}

// The built-in models at the poles: the cosine of the latitude is taken 1e-4 rad away,
// the sine at +-1, so the field stays finite and close to the field just beside the
// pole (the other catalogues evaluate the pole itself, field_crosscheck_test).
TEST(Synthesis, PoleGuardKeepsTheFieldFinite) {
  std::wstring message;
  for (double pole : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
    for (double lon : {0.0, 1.0, -2.5}) {
      magnet2 model(2012.0f, lon, pole, 0.0, &message);
      EXPECT_TRUE(std::isfinite(model.x) && std::isfinite(model.y) && std::isfinite(model.z));
      EXPECT_GT(model.total, 50000.0);
      magnet2 beside(2012.0f, lon, pole > 0 ? pole - 1e-4 : pole + 1e-4, 0.0, &message);
      EXPECT_NEAR(model.x, beside.x, 1.0);
      EXPECT_NEAR(model.y, beside.y, 1.0);
      EXPECT_NEAR(model.z, beside.z, 1.0);
    }
  }
}

TEST(DeriveElements, IntensitiesAndAngles) {
  std::wstring message;
  magnet2 model(2010.0f, 0, 0, 0, &message);
  struct Case {
    double x, y, z;
    double horizontal, total, declination, inclination;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {3000, 4000, 12000, 5000, 13000, 2 * std::atan2(4000.0, 8000.0), std::atan2(12000.0, 5000.0)},
      {20000, -1000, -30000, std::hypot(20000, 1000), std::hypot(20000, 1000, 30000),
       2 * std::atan2(-1000.0, std::hypot(20000, 1000) + 20000), std::atan2(-30000, std::hypot(20000, 1000))},
      // Pointing within a few degrees of south (H + X < 200 nT): D = atan2(Y, X), no
      // longer pi; exactly south gives pi.
      {-10000, 1500, 40000, std::hypot(10000, 1500), std::hypot(10000, 1500, 40000), std::atan2(1500.0, -10000.0),
       std::atan2(40000, std::hypot(10000, 1500))},
      {-10000, -1500, 0, std::hypot(10000, 1500), std::hypot(10000, 1500), std::atan2(-1500.0, -10000.0), 0.0},
      {-3000, 0, -50000, 3000, std::hypot(3000, 50000), pi, std::atan2(-50000, 3000)},
      // Near a magnetic pole H is small, and H + X < 200 nT reaches far from south:
      // here 20 degrees east of south.
      {-3000 * std::cos(20 * pi / 180), 3000 * std::sin(20 * pi / 180), 55000, 3000, std::hypot(3000, 55000),
       160 * pi / 180, std::atan2(55000, 3000)},
      // H + X just above 200 nT: the half-angle formula, close to -pi.
      {-10000, -2050, 0, std::hypot(10000, 2050), std::hypot(10000, 2050),
       2 * std::atan2(-2050, std::hypot(10000, 2050) - 10000), 0.0},
      // No horizontal field: the declination is undefined, the inclination straight down.
      {0, 0, 45000, 0, 45000, kUndefinedAngle, pi / 2},
      {0, 0, -45000, 0, 45000, kUndefinedAngle, -pi / 2},
      // No field at all.
      {0, 0, 0, 0, 0, kUndefinedAngle, kUndefinedAngle},
      {5e-5, 0, 5e-5, 5e-5, std::hypot(5e-5, 5e-5), kUndefinedAngle, kUndefinedAngle},
  };
  for (const Case& c : cases) {
    model.x = c.x;
    model.y = c.y;
    model.z = c.z;
    model.deriveElements();
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    EXPECT_DOUBLE_EQ(model.horizontal, c.horizontal);
    EXPECT_DOUBLE_EQ(model.total, c.total);
    EXPECT_DOUBLE_EQ(model.declination, c.declination);
    EXPECT_DOUBLE_EQ(model.inclination, c.inclination);
  }
  EXPECT_LT(cases[6].declination, -2.9);
  // The rule's region in the last near-south case: H + X = 3000 (1 - cos 20 deg) = 181 nT.
  EXPECT_LT(cases[5].horizontal + cases[5].x, 200);
}

// The mend of the near-south rule changes D only where H + X < 200 nT: everywhere else
// the half-angle form is kept, and it agrees with atan2(Y, X) to 1e-12 rad, so the two
// forms meet without a step at the rule's border. Over the globe at the epochs of two
// generations, with the grid close enough to meet the rule's region around the poles.
TEST(DeriveElements, NearSouthRuleChangesNothingElsewhere) {
  std::wstring message;
  for (float date : {1965.0f, 2010.0f}) {
    std::unique_ptr<magnet1> model = date < 2000 ? std::make_unique<magnet1>(date, 0, 0, 0, &message)
                                                 : std::make_unique<magnet2>(date, 0, 0, 0, &message);
    int nearSouth = 0, elsewhere = 0;
    double worst = 0;
    for (double lat = -89.5; lat < 90; lat += 1)
      for (double lon = -180; lon < 180; lon += 2) {
        model->latitude = lat * kDeg;
        model->longitude = lon * kDeg;
        model->evaluate(&message);
        const double x = model->x, y = model->y, h = model->horizontal;
        if (h + x < 200) {
          ++nearSouth;
          EXPECT_EQ(model->declination, std::atan2(y, x)) << lat << " " << lon;
        } else {
          ++elsewhere;
          // The elements' arctangent agrees with the library's to a few units in the last place.
          EXPECT_NEAR(model->declination, 2 * std::atan2(y, h + x), 1e-14) << lat << " " << lon;
          worst = std::max(worst, std::abs(model->declination - std::atan2(y, x)));
        }
      }
    EXPECT_TRUE(message.empty());
    EXPECT_GT(nearSouth, 0) << date;
    EXPECT_GT(elsewhere, 30000) << date;
    EXPECT_LT(worst, 1e-12) << date;
  }
}

TEST(Evaluate, AllZeroCoefficientsGiveTheUndefinedMarker) {
  std::wstring message;
  for (bool interpolated : {false, true}) {
    magnet2 current(2011.0f, 0.3, 0.7, 0.0, &message);
    magnet1 historical(1955.0f, 0.3, 0.7, 0.0, &message);
    magnet1& model = interpolated ? historical : current;
    std::fill(std::begin(model.mainCoefficients), std::end(model.mainCoefficients), 0.0);
    std::fill(std::begin(model.secondCoefficients), std::end(model.secondCoefficients), 0.0);
    model.evaluate(&message);
    EXPECT_EQ(model.x, 0.0);
    EXPECT_EQ(model.y, 0.0);
    EXPECT_EQ(model.z, 0.0);
    EXPECT_EQ(model.horizontal, 0.0);
    EXPECT_EQ(model.total, 0.0);
    EXPECT_EQ(model.declination, kUndefinedAngle);
    EXPECT_EQ(model.inclination, kUndefinedAngle);
  }
  EXPECT_TRUE(message.empty());
}

// Elevation -1 and 600 km are accepted, a little beyond is refused; the message
// replaces the owner's text and the elements keep their values.
TEST(Evaluate, ElevationLimits) {
  struct Case {
    double elevation;
    bool accepted;
  };
  const Case cases[] = {{-1.0, true}, {600.0, true}, {0.0, true}, {599.999, true},
                        {600.001, false}, {-1.001, false}, {1e9, false}, {std::nan(""), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elevation);
    std::wstring message;
    magnet2 model(2010.0f, 0.2, 0.9, 0.0, &message);
    const double before = model.total;
    model.elevation = c.elevation;
    message = L"previous text";
    model.evaluate(&message);
    if (c.accepted) {
      EXPECT_EQ(message, L"previous text");
      if (c.elevation != 0.0) {
        EXPECT_NE(model.total, before);
      }
    } else {
      EXPECT_EQ(message, L"Elevation out of range, try again.\n");
      EXPECT_EQ(model.total, before);
    }
  }
}

TEST(Evaluate, DateLimitsOfARangedAndOfASingleEpochSet) {
  struct Case {
    bool interpolated;
    float start, date;
    bool accepted;
  };
  const Case cases[] = {
      {false, 2010.0f, 2010.0f, true},  {false, 2010.0f, 2014.99f, true},  {false, 2010.0f, 2015.0f, false},
      {false, 2010.0f, 2009.99f, false}, {true, 1935.0f, 1935.0f, true},    {true, 1935.0f, 1939.99f, true},
      {true, 1935.0f, 1940.0f, false},   {true, 1935.0f, 1934.99f, false},  {true, 1600.0f, 1649.99f, true},
      {true, 1600.0f, 1650.0f, false},   {true, 1935.0f, std::nanf(""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.date);
    std::wstring message;
    std::unique_ptr<magnet1> model;
    if (c.interpolated)
      model = std::make_unique<magnet1>(c.start, 0.5, 0.5, 0.0, &message);
    else
      model = std::make_unique<magnet2>(c.start, 0.5, 0.5, 0.0, &message);
    ASSERT_TRUE(message.empty());
    const double before = model->declination;
    model->date = c.date;
    model->evaluate(&message);
    if (c.accepted) {
      EXPECT_TRUE(message.empty());
      EXPECT_NE(model->declination, kUndefinedAngle);
    } else {
      EXPECT_EQ(message, L"Date out of range, try again.\n");
      EXPECT_EQ(model->declination, before);
    }
  }
}

TEST(Evaluate, ElevationMessageWinsWhenBothChecksFail) {
  std::wstring message;
  magnet2 model(2025.0f, 0.5, 0.5, 700.0, &message);
  EXPECT_EQ(message, L"Elevation out of range, try again.\n");
  magnet1 historical(1950.0f, 0.5, 0.5, 0.0, &message);
  historical.date = 1890.0f;
  historical.elevation = -2.0;
  historical.evaluate(&message);
  EXPECT_EQ(message, L"Elevation out of range, try again.\n");
}

TEST(Evaluate, WritesNothingWithoutAMessageString) {
  magnet2 model(2030.0f, 0.5, 0.5, 0.0, nullptr);
  EXPECT_EQ(model.message, nullptr);
  EXPECT_EQ(model.declination, kUndefinedAngle);
}

TEST(Evaluate, AllocatesNothing) {
  std::wstring message;
  magnet2 current(2012.5f, 0.1, 0.2, 0.0, &message);
  magnet1 historical(1712.5f, 0.1, 0.2, 0.0, &message);
  double sum = 0;
  allocations = 0;
  countAllocations = true;
  for (int i = 0; i < 1000; ++i) {
    current.longitude = historical.longitude = i * 0.01;
    current.latitude = historical.latitude = std::sin(i * 0.1);
    current.evaluate(&message);
    historical.evaluate(&message);
    sum += current.total + historical.total;
  }
  countAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(sum, 0);
  EXPECT_TRUE(message.empty());
}

// Above degree 12 the first evaluation on a thread arranges the set (and allocates its
// room); every later one, at any place and at other dates of the same set, allocates
// nothing.
TEST(Evaluate, AllocatesNothingAboveDegree12) {
  std::wstring message;
  magnet2 high(2026.0f, 0.1, 0.2, 0.0, &message, Catalogue::hr);
  magnet1 igrf(2012.5f, 0.1, 0.2, 0.0, &message, Catalogue::igrf);
  ASSERT_EQ(high.degree, 133);
  ASSERT_EQ(igrf.degree, 13);
  double sum = 0;
  allocations = 0;
  countAllocations = true;
  for (int i = 0; i < 200; ++i) {
    high.longitude = igrf.longitude = i * 0.03;
    high.latitude = igrf.latitude = std::sin(i * 0.1);
    high.date = 2025.0f + i * 0.02f;
    igrf.date = 2010.0f + i * 0.02f;
    high.evaluate(&message);
    igrf.evaluate(&message);
    sum += high.total + igrf.total;
  }
  countAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(sum, 0);
  EXPECT_TRUE(message.empty());
}

}  // namespace
}  // namespace norvane
