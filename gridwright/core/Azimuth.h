// Azimuth between two points on the ellipsoid, relative to true and to magnetic north,
// and the convergence of the meridians between them. The azimuths are those of the
// geodesic (the shortest path on the ellipsoid), solved with GeographicLib
// (C. F. F. Karney, "Algorithms for geodesics", J. Geodesy 87, 43-55, 2013).
#pragma once

#include "Angles.h"
#include "Ellipsoid.h"

namespace gridwright {

// The Kaaba, the default point j: with it, Aij is the direction of the Qibla from i.
inline constexpr TDmsAngle kKaabaLatitude{21, 24, 59.042525};
inline constexpr TDmsAngle kKaabaLongitude{39, 50, 1.347236};

struct TAzimuthResult {
  double Aij = 0;          // azimuth at i of the geodesic toward j, degrees from true north, 0 <= Aij < 360
  double AijMagnetic = 0;  // Aij - e_ij, degrees, not brought into 0..360
  double Gamma = 0;        // convergence of the meridians between i and j, radians
  double Aji = 0;          // azimuth at j of the geodesic back toward i, degrees, 0 <= Aji < 360
};

// Azimuths from point i (LATI, LONI) to point j (LATJ, LONJ), all in degrees, latitude
// positive north and longitude positive east, on ELLIPSOID, with the magnetic declination
// EIJ at i in degrees (east positive). The geodesic takes the short way round, across the
// 180 degree meridian where that is shorter; Gamma uses the longitude difference brought
// into [-180, 180] the same way:
//   R = sin(phim) / cos(dphi / 2),   Gamma = dlambda R + (dlambda^3 / 12) (R - R^3).
// Raises EInvalidOp ("Invalid floating point operation") for identical points, for a
// latitude beyond +-90 degrees, and for an ellipsoid without a positive finite semi-major
// and polar axis; nothing is returned in those cases.
TAzimuthResult ComputeAzimuth(const TEllipsoid& ellipsoid, double latI, double lonI, double latJ,
                              double lonJ, double eij);

}  // namespace gridwright
