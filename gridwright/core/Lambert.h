// Lambert conformal conic projection with two standard parallels on an ellipsoid,
// after Snyder, "Map Projections: A Working Manual" (USGS Professional Paper 1395),
// eqs. 15-9 to 15-11 and 14-15. The origin (phi0, lambda0) maps to X = 0, Y = 0;
// there is no false easting or northing.
#pragma once

#include "Ellipsoid.h"
#include "TransverseMercator.h"  // TGeodetic

namespace gridwright {

// Radians per degree as the conversions use it (pi/180 as a double).
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// A cone: the latitude and longitude of the origin and the two standard parallels,
// all in radians, on an ellipsoid.
struct TLambertParams {
  double Phi0 = 0;
  double Lambda0 = 0;
  double Phi1 = 0;
  double Phi2 = 0;
  TEllipsoid Ellipsoid;
};

// Plane coordinates of the projection: X east and Y north of the origin, in metres.
struct TLambertGrid {
  double X = 0;
  double Y = 0;
};

// A cone from angles in degrees (each times kRadiansPerDegree).
TLambertParams MakeLambertParams(const TEllipsoid& ellipsoid, double lat0Deg, double lon0Deg,
                                 double lat1Deg, double lat2Deg);

// Forward conversion of latitude PHI and longitude LAMBDA (radians) to X and Y (metres).
// Neither lambda - lambda0 nor the result is wrapped. Floating-point faults raise the
// errors of FloatingPoint.h at the failing step: equal standard parallels give
// EInvalidOp (0/0 in the cone constant n), a pole at infinity EZeroDivide.
TLambertGrid LambertForward(const TLambertParams& params, double phi, double lambda);

// Inverse conversion of X and Y (metres) to latitude and longitude in degrees. The
// latitude is solved from the isometric latitude by Newton's method, so that it inverts
// LambertForward to the last bits; theta is the plain arctangent of X / (rho0 - Y).
// Raises EZeroDivide when rho0 - Y = 0 and X != 0, EInvalidOp when both are 0, and
// EInvalidOp for a cone with n < 0 (the logarithm of rho / (a F) < 0).
TGeodetic LambertInverse(const TLambertParams& params, double x, double y);

}  // namespace gridwright
