// Transverse Mercator projection by power series in the longitude difference
// (forward) and in the reduced easting (inverse), to the eighth power, with the
// meridian arc expanded to e^8 and a Newton iteration for the footpoint latitude.
// Used with k0 = 0.9996 and a false easting of 500000 m for UTM.
#pragma once

#include "Ellipsoid.h"

namespace gridwright {

// Grid coordinates of a point: easting X and northing Y in metres, point scale factor K.
struct TTmGrid {
  double X = 0;
  double Y = 0;
  double K = 0;
};

// UTM: the scale factor on the central meridian, and the false easting, which is
// 500000 m east of Greenwich and 0 west of it (there the easting is the signed
// distance from the central meridian).
inline constexpr double kUtmScaleFactor = 0.9996;
inline constexpr double UtmFalseEasting(double lon0Deg) { return lon0Deg >= 0 ? 500000.0 : 0.0; }

// Geodetic coordinates of a point in degrees.
struct TGeodetic {
  double Lat = 0;
  double Lon = 0;
};

// Length in metres of the meridian from the equator to latitude PHI (radians);
// negative south of the equator.
double MeridianArc(const TEllipsoid& ellipsoid, double phi);

// Forward conversion of LATDEG, LONDEG (degrees) with scale factor K0 on the central
// meridian LON0DEG (degrees) and false easting FE (metres); no false northing.
// Floating-point faults raise the errors of FloatingPoint.h.
TTmGrid TmForward(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double latDeg,
                  double lonDeg);

// Inverse conversion of easting X and northing Y (metres) to degrees. Raises
// ERangeError "Northing is out of range of the projection" when the footpoint
// latitude does not settle within 100 steps; floating-point faults as TmForward.
TGeodetic TmInverse(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double x,
                    double y);

}  // namespace gridwright
