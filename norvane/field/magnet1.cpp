#include "magnet1.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model_catalogue.h"

namespace norvane {

namespace {

constexpr int kMaxDegree = 12;  // 168 coefficients

// Point-independent factors of the recursion for the Schmidt quasi-normalised
// associated Legendre functions P(n,m) of cos(colatitude) and their derivatives dP(n,m)
// with respect to colatitude. With s and c the cosine and sine of the colatitude:
//   m < n:  P(n,m)  = e(n,m) s P(n-1,m) - w(n,m) P(n-2,m)
//           dP(n,m) = e(n,m) (s dP(n-1,m) - c P(n-1,m)) - w(n,m) dP(n-2,m)
//   m = n:  P(n,n)  = f(n) c P(n-1,n-1)
//           dP(n,n) = f(n) (c dP(n-1,n-1) + s P(n-1,n-1))
// where e = (2n-1)/sqrt(n^2-m^2), w = sqrt((n-1)^2-m^2)/sqrt(n^2-m^2), f = sqrt(1-1/(2n)),
// computed once here in the same operations as the textbook recursion.
struct RecursionFactors {
  double e[kMaxDegree + 1][kMaxDegree + 1] = {};
  double w[kMaxDegree + 1][kMaxDegree + 1] = {};
  double f[kMaxDegree + 1] = {};

  RecursionFactors() {
    for (int n = 2; n <= kMaxDegree; ++n) {
      f[n] = std::sqrt(1.0 - 0.5 / n);
      for (int m = 0; m < n; ++m) {
        const double root = std::sqrt(double(n * n - m * m));
        e[n][m] = (2 * n - 1) / root;
        w[n][m] = std::sqrt(double((n - 1) * (n - 1) - m * m)) / root;
      }
    }
  }
};

const RecursionFactors& Factors() {
  static const RecursionFactors factors;
  return factors;
}

// The models' reference radius, km.
constexpr double kReferenceRadius = 6371.2;

// The cosine of the latitude is taken no closer than 1e-4 rad to a pole, so that the
// eastward component stays finite there.
constexpr double kPoleGuard = 1.5706963267948966;  // pi/2 - 1e-4

// Sums the series for one point. With kPositiveCos the eastward term is m P(n,m) / c
// (c the cosine of the geocentric latitude); otherwise s dP(n,m), its limit at the pole.
template <bool kPositiveCos>
void SumSeries(const double* coefficient, int maxDegree, double sp, double cp, double ratio,
               const double* cl, const double* sl, double& X, double& Y, double& Z) {
  const RecursionFactors& factors = Factors();
  double P[kMaxDegree + 1][kMaxDegree + 1];
  double dP[kMaxDegree + 1][kMaxDegree + 1];
  P[0][0] = 1.0;
  dP[0][0] = 0.0;
  P[1][0] = sp;
  dP[1][0] = -cp;
  P[1][1] = cp;
  dP[1][1] = sp;

  double x = 0.0, y = 0.0, z = 0.0;
  double rr = ratio * ratio;
  for (int n = 1; n <= maxDegree; ++n) {
    rr *= ratio;  // (a/r)^(n+2)
    double* Pn = P[n];
    double* dPn = dP[n];
    if (n >= 2) {
      const double* P1 = P[n - 1];
      const double* dP1 = dP[n - 1];
      const double* P2 = P[n - 2];
      const double* dP2 = dP[n - 2];
      const double* e = factors.e[n];
      const double* w = factors.w[n];
      for (int m = 0; m < n - 1; ++m) {
        Pn[m] = e[m] * sp * P1[m] - w[m] * P2[m];
        dPn[m] = e[m] * (sp * dP1[m] - cp * P1[m]) - w[m] * dP2[m];
      }
      const int m = n - 1;  // w = 0: P(n-2, n-1) does not exist
      Pn[m] = e[m] * sp * P1[m];
      dPn[m] = e[m] * (sp * dP1[m] - cp * P1[m]);
      Pn[n] = factors.f[n] * cp * P1[n - 1];
      dPn[n] = factors.f[n] * (cp * dP1[n - 1] + sp * P1[n - 1]);
    }

    const double g0 = *coefficient++;
    double xn = g0 * dPn[0];
    double zn = g0 * Pn[0];
    double yn = 0.0;
    for (int m = 1; m <= n; ++m) {
      const double g = coefficient[0];
      const double h = coefficient[1];
      coefficient += 2;
      const double t = g * cl[m] + h * sl[m];
      const double u = g * sl[m] - h * cl[m];
      xn += t * dPn[m];
      zn += t * Pn[m];
      if constexpr (kPositiveCos)
        yn += m * u * Pn[m];
      else
        yn += u * dPn[m];
    }
    x += rr * xn;
    z -= (n + 1) * rr * zn;
    y += rr * yn;
  }
  X = x;
  Y = kPositiveCos ? y / cp : y * sp;
  Z = z;
}

}  // namespace

magnet1::magnet1(std::wstring* ownerMessage)
    : epoch(0.0f),
      validFrom(0.0f),
      validTo(0.0f),
      minElevation(-1.0f),
      maxElevation(600.0f),
      mainDegree(0),
      svDegree(0),
      degree(0),
      epochStep(0.0f),
      date(0.0f),
      elevation(0.0),
      latitude(0.0),
      longitude(0.0),
      x(0.0),
      y(0.0),
      z(0.0),
      inclination(kUndefinedAngle),
      declination(kUndefinedAngle),
      horizontal(0.0),
      total(0.0),
      coefficients{},
      mainCoefficients{},
      secondCoefficients{},
      message(ownerMessage),
      ellipsoidA2(kBuiltinEllipsoid.a2),
      ellipsoidB2(kBuiltinEllipsoid.b2) {}

magnet1::magnet1(float evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
                 std::wstring* ownerMessage)
    : magnet1(ownerMessage) {
  // With no set for the date (before 1600, from 2000 on) nothing is loaded, and the
  // cleared range (validFrom = validTo = epochStep = 0) refuses every date.
  if (const CatalogueEntry* entry = SelectModel(ModelKind::interpolated, evaluationDate)) load(*entry);
  date = evaluationDate;
  longitude = pointLongitude;
  latitude = pointLatitude;
  elevation = pointElevation;
  evaluate(ownerMessage);
}

void magnet1::load(const CatalogueEntry& entry) {
  modelName = entry.label;
  epoch = entry.epoch;
  validFrom = entry.validFrom;
  validTo = entry.validTo;
  epochStep = entry.epochStep;
  mainDegree = entry.mainDegree;
  svDegree = entry.svDegree;
  std::copy(entry.mainSet.begin(), entry.mainSet.end(), mainCoefficients);
  std::copy(entry.secondSet.begin(), entry.secondSet.end(), secondCoefficients);
  ellipsoidA2 = entry.ellipsoid.a2;
  ellipsoidB2 = entry.ellipsoid.b2;
}

void magnet1::evaluate(std::wstring* rangeMessage) {
  // Written so that a NaN elevation or date counts as out of range.
  if (!(elevation <= double(maxElevation) && elevation >= double(minElevation))) {
    if (rangeMessage) *rangeMessage = kElevationRangeMessage;
    return;
  }
  const bool dateInRange =
      date >= validFrom && (validTo != validFrom ? date < validTo : date < validTo + epochStep);
  if (!dateInRange) {
    if (rangeMessage) *rangeMessage = kDateRangeMessage;
    return;
  }
  prepareCoefficients();
  synthesize();
  deriveElements();
}

void magnet1::prepareCoefficients() {
  degree = mainDegree;
  // The date arithmetic is single precision, like the date itself.
  const float start = std::trunc(date / epochStep) * epochStep;
  const float t = (date - start) / ((epochStep + start) - start);
  const int n = std::clamp(degree, 0, kMaxDegree);
  for (int i = 0; i < n * (n + 2); ++i)
    coefficients[i] = (secondCoefficients[i] - mainCoefficients[i]) * t + mainCoefficients[i];
}

void magnet1::synthesize() {
  const double s = std::sin(latitude);
  double guarded = latitude;
  if (std::numbers::pi / 2 - latitude < 1e-4)
    guarded = kPoleGuard;
  else if (latitude + std::numbers::pi / 2 < 1e-4)
    guarded = -kPoleGuard;
  const double c = std::cos(guarded);

  // Geodetic to geocentric: radius r and the rotation (cd, sd) from the geodetic to the
  // geocentric vertical.
  const double h = elevation;
  const double A = ellipsoidA2 * c * c;
  const double B = ellipsoidB2 * s * s;
  const double C = A + B;
  const double D = std::sqrt(C);
  const double r = std::sqrt(h * (h + 2 * D) + (ellipsoidA2 * A + ellipsoidB2 * B) / C);
  const double cd = (h + D) / r;
  const double sd = (ellipsoidA2 - ellipsoidB2) / D * s * c / r;
  const double sp = s * cd - c * sd;  // sine and cosine of the geocentric latitude
  const double cp = c * cd + s * sd;

  const int n = std::clamp(degree, 0, kMaxDegree);
  double cl[kMaxDegree + 1];
  double sl[kMaxDegree + 1];
  cl[0] = 1.0;
  sl[0] = 0.0;
  cl[1] = std::cos(longitude);
  sl[1] = std::sin(longitude);
  for (int m = 2; m <= n; ++m) {
    sl[m] = sl[m - 1] * cl[1] + cl[m - 1] * sl[1];
    cl[m] = cl[m - 1] * cl[1] - sl[m - 1] * sl[1];
  }

  double X, Y, Z;
  const double ratio = kReferenceRadius / r;
  if (cp > 0)
    SumSeries<true>(coefficients, n, sp, cp, ratio, cl, sl, X, Y, Z);
  else
    SumSeries<false>(coefficients, n, sp, cp, ratio, cl, sl, X, Y, Z);

  // Back to the geodetic north, east and down.
  x = X * cd + Z * sd;
  y = Y;
  z = Z * cd - X * sd;
}

void magnet1::deriveElements() {
  horizontal = std::sqrt(x * x + y * y);
  total = std::sqrt(x * x + y * y + z * z);
  if (total < 1e-4) {
    declination = inclination = kUndefinedAngle;
    return;
  }
  inclination = std::atan2(z, horizontal);
  if (horizontal < 1e-4) {
    declination = kUndefinedAngle;
    return;
  }
  // The half-angle form loses accuracy when the field points nearly south, where H + X
  // vanishes; there the plain form is well conditioned. Near the magnetic poles H is only
  // a few thousand nT, so H + X < 200 nT reaches 10 to 25 degrees either side of south,
  // and every direction where H < 100 nT: the angle is computed there, not set to pi.
  if (horizontal + x < 200) {
    declination = std::atan2(y, x);
    return;
  }
  declination = 2 * std::atan2(y, horizontal + x);
}

}  // namespace norvane
