#include "Azimuth.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>
#include <GeographicLib/Math.hpp>

#include <cmath>
#include <exception>

#include "Errors.h"
#include "FloatingPoint.h"

namespace gridwright {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The series solution of the geodesic problem is accurate to a few nanometres for
// |f| <= 0.01; beyond that the solution by elliptic integrals takes over, which
// GeographicLib documents as accurate for a polar to equatorial axis ratio b/a from
// 0.01 to 100. Ellipsoids outside that range are refused.
constexpr double kSeriesFlatteningLimit = 0.01;
constexpr double kMaxFlattening = 0.99;  // b/a = 0.01
constexpr double kMinFlattening = -99;   // b/a = 100

// An angle in degrees brought into [0, 360), with no negative zero and no value just
// below 360 that would show as 359 59 59.99999...
double Normalize360(double degrees) {
  double r = degrees < 0 ? degrees + 360 : degrees;
  if (r >= 360) r -= 360;
  return r + 0.0;
}

struct TGeodesicAzimuths {
  double s12 = 0;   // length of the geodesic, metres
  double azi1 = 0;  // forward azimuth at point 1, degrees in [-180, 180]
  double azi2 = 0;  // forward azimuth at point 2, degrees in [-180, 180]
};

// The inverse geodesic problem on the ellipsoid (a, f). Raises EInvalidOp for an ellipsoid
// that has no usable polar axis and for points the solution cannot place (a latitude
// beyond +-90 degrees, a longitude that is not finite). GeographicLib's own exceptions
// never leave this function.
TGeodesicAzimuths SolveInverse(const TEllipsoid& ellipsoid, double lat1, double lon1, double lat2,
                               double lon2) {
  const double a = ellipsoid.a;
  const double f = ellipsoid.f;
  if (!(std::isfinite(a) && a > 0 && f >= kMinFlattening && f <= kMaxFlattening &&
        std::isfinite(a * (1 - f))))
    throw EInvalidOp();
  TGeodesicAzimuths r;
  try {
    if (std::fabs(f) <= kSeriesFlatteningLimit)
      GeographicLib::Geodesic(a, f).Inverse(lat1, lon1, lat2, lon2, r.s12, r.azi1, r.azi2);
    else
      GeographicLib::GeodesicExact(a, f).Inverse(lat1, lon1, lat2, lon2, r.s12, r.azi1, r.azi2);
  } catch (const std::exception&) {
    throw EInvalidOp();
  }
  if (!(std::isfinite(r.s12) && std::isfinite(r.azi1) && std::isfinite(r.azi2))) throw EInvalidOp();
  return r;
}

}  // namespace

TAzimuthResult ComputeAzimuth(const TEllipsoid& ellipsoid, double latI, double lonI, double latJ,
                              double lonJ, double eij) {
  // The library may raise floating-point flags on its way to a finite answer, so its
  // results are checked directly and the flags cleared after it.
  const TGeodesicAzimuths g = SolveInverse(ellipsoid, latI, lonI, latJ, lonJ);
  FpuReset();
  // Longitude difference j - i in [-180, 180], exactly as the geodesic takes it.
  const double dLonDeg = GeographicLib::Math::AngDiff(lonI, lonJ);
  FpuCheck(dLonDeg);
  if ((latI == latJ && dLonDeg == 0) || g.s12 == 0) throw EInvalidOp();  // no direction

  TAzimuthResult result;
  result.Aij = Normalize360(g.azi1);
  result.Aji = Normalize360(g.azi2 + 180);
  FpuCheck(result.Aij, result.Aji);

  // Convergence of the meridians, Gauss's mid-latitude series.
  const double phiI = latI * kRadiansPerDegree;
  const double phiJ = latJ * kRadiansPerDegree;
  const double dLambda = dLonDeg * kRadiansPerDegree;
  const double phiM = (phiI + phiJ) / 2;
  const double dPhi = phiJ - phiI;
  FpuCheck(phiM, dPhi, dLambda);
  const double R = std::sin(phiM) / std::cos(dPhi / 2);
  FpuCheck(R);
  result.Gamma = dLambda * R + (dLambda * dLambda * dLambda / 12) * (R - R * R * R);
  FpuCheck(result.Gamma);

  result.AijMagnetic = result.Aij - eij;
  FpuCheck(result.AijMagnetic);
  return result;
}

}  // namespace gridwright
