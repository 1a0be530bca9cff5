// The coordinate-system family of norvane: geo is the geodetic base (longitude
// and latitude on the ellipsoid of one datum), trans the base of the projected
// systems and utm (utm.h) the Universal Transverse Mercator system. The owner
// talks to an object through the virtual operations of geo, declared here in the
// order of the virtual table. Angles are radians, lengths metres.
#pragma once

#include <cstdint>
#include <string>

namespace norvane {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double degreesPerRadian = 57.29577951308232;
inline constexpr double radiansPerDegree = 0.017453292519943295;

// The geodetic coordinate system of a datum.
class geo {
 public:
  // The system of the datum INDEX; an index outside 0 .. 23 is read as 23 (WGS 1984).
  explicit geo(int datum);
  virtual ~geo();

  // The parameters of the system as wide text, one labelled line each.
  virtual std::wstring parameterReport() const;
  // Longitude and latitude (radians) to the coordinates of the system; for geo
  // itself degrees divided by unitFactor. False when the point has no image.
  virtual bool forward(double longitude, double latitude, double& x, double& y) const;
  // Coordinates of the system to longitude and latitude (radians); for geo itself
  // X and Y are degrees divided by unitFactor. False, with the outputs untouched,
  // when the conversion fails.
  virtual bool inverse(double x, double y, double& longitude, double& latitude);
  // The text of the last failure; empty for geo.
  virtual std::wstring errorText() const;
  // A code for the kind of system: 5 geodetic, 0 UTM.
  virtual int kindCode() const;
  // Writes the six defining parameters of a projection (zeros for geo); returns 0.
  virtual int getParameters(double (&parameters)[6]) const;
  // The meridian convergence (radians) at a longitude and latitude; 0 for geo.
  virtual double convergence(double longitude, double latitude) const;
  virtual double spareValue1() const;
  virtual double spareValue2() const;
  // Central meridian (radians), latitude of origin (radians) and scale factor on
  // the central meridian of a projection; 0 for geo.
  virtual double centralMeridian() const;
  virtual double originLatitude() const;
  virtual double scaleFactor() const;
  // True when the point lies outside the zone or hemisphere of a zoned system.
  virtual bool zoneMismatch(double longitude, double latitude) const;
  // The signed zone of a zoned system, 0 for geo.
  virtual int zone() const;

  // US survey feet per metre: the unit of geo's own forward and inverse.
  static constexpr double unitFactor = 3.280833333333333;

  double semiMajorAxis;         // a of the datum's ellipsoid
  double semiMinorAxis;         // b of the datum's ellipsoid
  std::int32_t ellipsoidIndex;  // row of ellipsoidTable
  std::int32_t datumIndex;      // row of datumTable, 0 .. 23
};

// The common base of projected systems: adds the code of the last failure.
class trans : public geo {
 public:
  // Error codes.
  static constexpr std::int32_t noError = 0;
  static constexpr std::int32_t latitudeNotConverged = 1;

  explicit trans(int datum) : geo(datum) {}

  std::int32_t errorCode = noError;
};

}  // namespace norvane
