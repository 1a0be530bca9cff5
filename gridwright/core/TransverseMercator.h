// Transverse Mercator projection by power series in the longitude difference
// (forward) and in the reduced easting (inverse), to the eighth power, with the
// meridian arc expanded to e^8 and a Newton iteration for the footpoint latitude.
// Formulas: P. D. Thomas, "Conformal projections in geodesy and cartography", US Coast
// and Geodetic Survey Special Publication 251 (1952), in the form of US Defense Mapping
// Agency TM 8358.2 (1989), section 2-6. Used with k0 = 0.9996 and a false easting of
// 500000 m for UTM; there is no false northing and the latitude of origin is the equator.
//
// Units: angles in degrees (MeridianArc alone takes radians), lengths in metres.
//
// Accuracy, against an exact projection (GeographicLib's TransverseMercatorExact;
// tests/TransverseMercatorCheckTest.cpp holds the table): within 6 degrees of the
// central meridian the forward and inverse agree with it to 2 mm (1.75 mm of that is
// the meridian arc's series, largest near 69 degrees of latitude) and the scale to 5e-9;
// beyond, the series degrade: 8 degrees 4 mm forward and 6 mm inverse, 10 degrees 2 cm
// and 4 cm, 15 degrees 0.4 m and 1.6 m, 20 degrees 4 m and 24 m. Farther out, and past
// the poles, the inverse series diverge; TmInverse refuses such results.
//
// Errors: a floating-point fault of any step raises the error of FloatingPoint.h at that
// step (EInvalidOp, EZeroDivide, EOverflow); see each function.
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

// Length in metres of the meridian from the equator to latitude PHI (radians, any
// value; the series is odd in PHI, so negative south of the equator), by the series
// to e^8: within 2 mm of the exact arc on the Earth's ellipsoids. A floating-point
// fault raises the error of FloatingPoint.h (none for a finite PHI on a catalogue
// ellipsoid).
double MeridianArc(const TEllipsoid& ellipsoid, double phi);

// Forward conversion of LATDEG, LONDEG (degrees) with scale factor K0 on the central
// meridian LON0DEG (degrees) and false easting FE (metres); no false northing. Returns
// X = FE + easting, Y = northing from the equator (metres) and the point scale K.
// Domain: any latitude and longitude give numbers, but only |lat| <= 90 and lon within
// about 20 degrees of LON0DEG give meaningful ones (see the accuracy above); lon - lon0
// is not wrapped. Errors: e^2 < 0 (1/f < 0.5) EInvalidOp; e^2 = 1 (1/f = 1)
// EZeroDivide; a point whose powers overflow (|lat| or |lon| near 1e300) EOverflow.
// A zero axis or scale factor gives X = FE, Y = 0 and no error.
TTmGrid TmForward(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double latDeg,
                  double lonDeg);

// Inverse conversion of easting X and northing Y (metres) to latitude and longitude
// (degrees), for scale factor K0, central meridian LON0DEG and false easting FE.
// Domain: the points TmForward gives; within 6 degrees of the central meridian it
// inverts TmForward to 1e-6 arc-seconds. A footpoint at or past a pole (|Y| at least
// k0 times the quarter meridian) gives that pole on the central meridian when X lies
// within 1 km of FE and Y within 10 km past the pole's own northing, so that
// 10002000 m (the quarter meridian unscaled) reads as the pole. Errors:
//   - ERangeError "Northing is out of range of the projection" when the footpoint
//     latitude does not settle within 100 Newton steps (a northing far beyond the size
//     of the Earth), when the footpoint lies past a pole outside those bounds, or when
//     the latitude found lies beyond a pole or TmForward of the result lands more than
//     1 km from X, Y: the series diverged (far from the central meridian near a pole).
//     Within a zone the series agree to a millimetre, so only a diverged series is
//     refused;
//   - a zero scale factor EZeroDivide (EInvalidOp when X = FE too), a zero axis
//     EZeroDivide (EInvalidOp when Y = 0), 1/f = 1 EZeroDivide; other floating-point
//     faults as TmForward.
TGeodetic TmInverse(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double x,
                    double y);

}  // namespace gridwright
