// Lambert conformal conic projection with two standard parallels on an ellipsoid,
// after J. P. Snyder, "Map Projections: A Working Manual" (USGS Professional Paper
// 1395, 1987), chapter 15, eqs. 15-1, 15-7 to 15-11 (forward) and 14-4, 15-9, 15-10
// (inverse). The origin (lat0, lon0) maps to X = 0, Y = 0; there is no false easting or
// northing.
//
// Units: every angle that goes in or comes out is in degrees (the parameters of the
// cone, the point of the forward conversion, the point of the inverse); X and Y are in
// metres. Inside, degrees become radians by one multiplication with kRadiansPerDegree.
#pragma once

#include "Ellipsoid.h"
#include "TransverseMercator.h"  // TGeodetic

namespace gridwright {

// Radians per degree as the conversions use it (pi/180 as a double).
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// A cone: the latitude and longitude of the origin and the two standard parallels, in
// degrees, on an ellipsoid.
struct TLambertParams {
  double Lat0 = 0;
  double Lon0 = 0;
  double Lat1 = 0;
  double Lat2 = 0;
  TEllipsoid Ellipsoid;
};

// Plane coordinates of the projection: X east and Y north of the origin, in metres.
struct TLambertGrid {
  double X = 0;
  double Y = 0;
};

// A cone on ELLIPSOID with the origin LAT0DEG, LON0DEG and the standard parallels
// LAT1DEG, LAT2DEG (degrees). The parallels may be given in either order; they define a
// cone only when they differ (see LambertForward).
TLambertParams MakeLambertParams(const TEllipsoid& ellipsoid, double lat0Deg, double lon0Deg,
                                 double lat1Deg, double lat2Deg);

// Forward conversion of LATDEG, LONDEG (degrees) to X and Y (metres), exact to the
// rounding of the closed formulas (a few units in the last place of rho). Domain: any
// latitude in [-90, 90] except the pole opposite the cone's apex, which lies at
// infinity; lon - lon0 is not wrapped, so the cone's angle n (lon - lon0) grows without
// bound. Errors (the messages of FloatingPoint.h), raised at the failing step:
//   - equal standard parallels: EInvalidOp (0/0 in the cone constant n);
//   - an ellipsoid with e^2 < 0: EInvalidOp;
//   - the far pole (-90 for a cone whose parallels lie north of the equator):
//     EOverflow ("Floating point overflow"), the radius there being infinite;
//   - +90 for a cone south of the equator: EZeroDivide (0 to a negative power).
TLambertGrid LambertForward(const TLambertParams& params, double latDeg, double lonDeg);

// Inverse conversion of X and Y (metres) to latitude and longitude (degrees). The
// latitude is solved from the isometric latitude by Newton's method, so that it inverts
// LambertForward to about 1e-9 arc-seconds; theta is the plain arctangent of
// X / (rho0 - Y), so the longitude is meant for points on the origin's side of the
// apex. Errors: EZeroDivide when rho0 - Y = 0 and X != 0, EInvalidOp when both are 0,
// EInvalidOp for a cone with n < 0 (the logarithm of rho / (a F) < 0), EOverflow for a
// point so far beyond the apex of a flat cone that t = exp(-psi) exceeds a double.
TGeodetic LambertInverse(const TLambertParams& params, double x, double y);

}  // namespace gridwright
