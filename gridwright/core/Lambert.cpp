#include "Lambert.h"

#include <cmath>
#include <limits>

#include "Errors.h"
#include "FloatingPoint.h"

namespace gridwright {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = kPi / 4;
constexpr double kDegreesPerRadian = 180 / kPi;

// The cone constants of one call, derived afresh from the parameters, with the
// parameters in radians.
struct TCone {
  double phi0 = 0;
  double lambda0 = 0;
  double phi1 = 0;
  double phi2 = 0;
  double a = 0;
  double e = 0;
  double n = 0;
  double F = 0;
  double rho0 = 0;
};

// m(psi) = cos psi / sqrt(1 - (e sin psi)^2).
double ConeM(double e, double psi) {
  const double es = e * std::sin(psi);
  return std::cos(psi) / std::sqrt(1 - es * es);
}

// t(psi) = tan(pi/4 - psi/2) / ((1 - e sin psi) / (1 + e sin psi))^(e/2), the exponential
// of minus the isometric latitude.
double ConeT(double e, double psi) {
  const double es = e * std::sin(psi);
  const double half = kQuarterPi - psi / 2;
  return (std::sin(half) / std::cos(half)) / std::exp(e * std::log(std::sqrt((1 - es) / (1 + es))));
}

TCone MakeCone(const TLambertParams& p) {
  TCone c;
  c.phi0 = p.Lat0 * kRadiansPerDegree;
  c.lambda0 = p.Lon0 * kRadiansPerDegree;
  c.phi1 = p.Lat1 * kRadiansPerDegree;
  c.phi2 = p.Lat2 * kRadiansPerDegree;
  const double f = p.Ellipsoid.f;
  c.a = p.Ellipsoid.a;
  c.e = std::sqrt(2 * f - f * f);
  FpuCheck(c.e);
  const double m1 = ConeM(c.e, c.phi1);
  const double m2 = ConeM(c.e, c.phi2);
  FpuCheck(m1, m2);
  const double t0 = ConeT(c.e, c.phi0);
  const double t1 = ConeT(c.e, c.phi1);
  const double t2 = ConeT(c.e, c.phi2);
  FpuCheck(t0, t1, t2);
  c.n = std::log(m1 / m2) / std::log(t1 / t2);
  FpuCheck(c.n);
  c.F = m1 / (c.n * std::exp(c.n * std::log(t1)));
  FpuCheck(c.F);
  c.rho0 = c.a * c.F * std::pow(t0, c.n);
  FpuCheck(c.rho0);
  return c;
}

// tan(phi) from tau' = tan(chi), chi the conformal latitude, on an ellipsoid of
// eccentricity e < 1: Newton's method on tau' as a function of tau, started from
// tau' / (1 - e^2), after C. F. F. Karney, "Transverse Mercator with an accuracy of a
// few nanometers", J. Geodesy 85, 475-485 (2011), eqs. 7-9 and 19-21. Two steps reach
// full precision for the Earth's eccentricity; the loop is bounded regardless.
double TauFromConformal(double taup, double e) {
  const double e2m = 1 - e * e;
  double tau = taup / e2m;
  const double tauMax = 2 / std::sqrt(std::numeric_limits<double>::epsilon());
  if (!(std::fabs(tau) < tauMax)) return tau;  // within an ulp of a pole
  const double tol = std::sqrt(std::numeric_limits<double>::epsilon()) / 10 * std::fmax(1, std::fabs(taup));
  for (int i = 0; i < 8; ++i) {
    const double tau1 = std::hypot(1.0, tau);
    const double sig = std::sinh(e * std::atanh(e * tau / tau1));
    const double taupa = std::hypot(1.0, sig) * tau - sig * tau1;
    const double dtau =
        (taup - taupa) * (1 + e2m * tau * tau) / (e2m * tau1 * std::hypot(1.0, taupa));
    tau += dtau;
    if (!(std::fabs(dtau) >= tol)) break;
  }
  return tau;
}

}  // namespace

TLambertParams MakeLambertParams(const TEllipsoid& ellipsoid, double lat0Deg, double lon0Deg,
                                 double lat1Deg, double lat2Deg) {
  TLambertParams p;
  p.Lat0 = lat0Deg;
  p.Lon0 = lon0Deg;
  p.Lat1 = lat1Deg;
  p.Lat2 = lat2Deg;
  p.Ellipsoid = ellipsoid;
  return p;
}

TLambertGrid LambertForward(const TLambertParams& params, double latDeg, double lonDeg) {
  FpuReset();
  const TCone c = MakeCone(params);
  const double phi = latDeg * kRadiansPerDegree;
  const double lambda = lonDeg * kRadiansPerDegree;
  // The south pole lies at infinity on a northern cone; tan(pi/4 - phi/2) there is
  // 1/cos(pi/2) in doubles, finite but meaningless. (On a southern cone the north pole
  // gives 0 to a negative power, a division by zero.)
  if (c.n > 0 && phi == -kPi / 2) throw EOverflow();
  const double t = ConeT(c.e, phi);
  FpuCheck(t);
  const double rho = c.a * c.F * std::pow(t, c.n);
  FpuCheck(rho);
  const double theta = c.n * (lambda - c.lambda0);
  FpuCheck(theta);
  TLambertGrid grid;
  grid.X = rho * std::sin(theta);
  grid.Y = c.rho0 - rho * std::cos(theta);
  FpuCheck(grid.X, grid.Y);
  return grid;
}

TGeodetic LambertInverse(const TLambertParams& params, double x, double y) {
  FpuReset();
  const TCone c = MakeCone(params);
  const double dy = c.rho0 - y;
  const double rho = std::sqrt(x * x + dy * dy);
  FpuCheck(rho);
  const double theta = std::atan(x / dy);
  FpuCheck(theta);
  // psi, the isometric latitude, is -ln t; rho / (a F) < 0 (a cone with n < 0) fails here.
  const double lnRatio = std::log(rho / (c.a * c.F));
  FpuCheck(lnRatio);
  const double psi = -(lnRatio * (1 / c.n));
  FpuCheck(psi);
  // t = exp(-psi) itself is not needed, but a t beyond the range of a double (a point
  // far beyond the apex of a flat cone) is an overflow, as in the closed inverse.
  const double t = std::exp(-psi);
  FpuCheck(t);
  // Beyond |psi| = 700 the point is within 1e-290 rad of a pole; sinh(700) still fits.
  const double taup = std::sinh(std::fmax(-700.0, std::fmin(700.0, psi)));
  const double tau = TauFromConformal(taup, c.e);
  TGeodetic g;
  g.Lat = std::atan(tau) * kDegreesPerRadian;
  FpuCheck(g.Lat);
  g.Lon = (theta / c.n + c.lambda0) * kDegreesPerRadian;
  FpuCheck(g.Lon);
  return g;
}

}  // namespace gridwright
