// The Universal Transverse Mercator system on the ellipsoid of one datum, and the
// Molodensky shift between datums.
//
// The projection is the ellipsoidal Transverse Mercator series of J. P. Snyder,
// "Map Projections: A Working Manual", USGS Professional Paper 1395 (1987),
// chapter 8: the meridian distance with the coefficients e0 .. e3 and a
// fixed-point iteration for the footpoint latitude. Against the exact projection
// it is good to about a millimetre within 3.5 degrees of the central meridian,
// 1 cm at 6 degrees and 0.2 m at 9 (forward; the inverse about four times worse
// beyond the zone); points far outside the zone are converted all the same. On a sphere (first
// eccentricity squared below 1e-5) the closed spherical formulas replace it.
//
// The datum shift is the standard (not the abridged) Molodensky transformation as
// given in DMA TR 8350.2, going through WGS 84 with the origin shifts of datumTable.
#pragma once

#include <cstdint>
#include <string>

#include "geo.h"

namespace norvane {

class utm : public trans {
 public:
  // The system of the datum INDEX (outside 0 .. 23 read as 23) in the zone of the
  // point LONGITUDE, LATITUDE (radians); see setupZone.
  utm(int datum, double longitude, double latitude);

  // Takes the zone of the point (radians): zone = trunc(degrees + 180) / 6 + 1, so
  // 180 degrees falls in zone 61 (the meridians of zone 1) and -180 in zone 1;
  // negative south of the equator (latitude 0 counts as north), with a false
  // northing of 10000000 m. Fixes every constant of the projection.
  void setupZone(double longitude, double latitude);

  std::wstring parameterReport() const override;
  // Longitude, latitude (radians) to easting, northing (metres). False only when
  // the point projects into infinity (on a sphere, 90 degrees from the central
  // meridian on the equator).
  bool forward(double longitude, double latitude, double& x, double& y) const override;
  // Easting, northing (metres) to longitude, latitude (radians). A footpoint at or
  // beyond a pole gives that pole on the central meridian when X lies within 1 km of
  // the meridian and Y within 10 km past the pole's own northing, so that 10002000 m
  // (the quarter meridian unscaled) reads as the pole on every ellipsoid. False, with
  // errorCode set to latitudeNotConverged and the outputs untouched, when the
  // footpoint latitude does not settle in seven steps, or when the result is no
  // answer: a footpoint past a pole outside those bounds, or a result whose forward
  // conversion lands more than 1 km from X, Y (within the zone the series is good to
  // a millimetre; far from the central meridian near a pole it has diverged). On a
  // sphere the closed formulas always succeed.
  bool inverse(double x, double y, double& longitude, double& latitude) override;
  std::wstring errorText() const override;
  int kindCode() const override;
  // Central meridian, latitude of origin, then four zeros.
  int getParameters(double (&parameters)[6]) const override;
  // The meridian convergence (radians) at LONGITUDE, LATITUDE: the angle from true
  // north to grid north, positive east of the central meridian in the north.
  // Series of Redfearn to the seventh power of the longitude difference; exact on
  // a sphere.
  double convergence(double longitude, double latitude) const override;
  double centralMeridian() const override;
  double originLatitude() const override;
  double scaleFactor() const override;
  // True when the point lies in another zone or hemisphere than this object's.
  bool zoneMismatch(double longitude, double latitude) const override;
  int zone() const override;

  // ANGLE (radians) brought into -pi .. pi by whole turns, in at most five steps;
  // an angle beyond about 6e28 is returned out of that range.
  static double adjustLongitude(double angle);

  // Moves LONGITUDE, LATITUDE (radians) and HEIGHT (km above the ellipsoid) of a
  // point on the datum FROMDATUM (outside 0 .. 23 read as 23) onto this object's
  // datum, in place. At a pole (|latitude| >= pi/2) the longitude is left as it
  // is and only the latitude and height change; the latitude may then pass the
  // pole by the meridian component of the shift.
  void datumShift(int fromDatum, double& longitude, double& latitude, double& height) const;

  double k0 = 0.9996;            // scale factor on the central meridian
  double lat0 = 0.0;             // latitude of origin, radians
  double e0 = 0, e1 = 0, e2 = 0, e3 = 0;  // meridian distance coefficients
  double es = 0;                 // first eccentricity squared
  double esp = 0;                // second eccentricity squared
  double ml0 = 0;                // meridian distance of lat0, metres
  double falseNorthing = 0;      // metres
  double falseEasting = 500000;  // metres
  double lon0 = 0;               // central meridian, radians
  std::int32_t zoneNumber = 0;   // 1 .. 61, negative in the south

 private:
  double meridianDistance(double latitude) const;
  bool sphere() const { return es < 1e-5; }
};

}  // namespace norvane
