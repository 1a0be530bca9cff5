// An independent check of the Transverse Mercator series, in the manner of a gie file:
// a table of points across latitudes, zones, ellipsoids and distances from the central
// meridian, each compared with GeographicLib's TransverseMercatorExact (C. F. F.
// Karney, "Transverse Mercator with an accuracy of a few nanometers", J. Geodesy 85,
// 475-485, 2011; exact to the rounding of doubles) with the tolerance stated on its row.
//
// The tolerances are what the series reach, measured against the exact projection on
// every whole degree of latitude from -84 to 84 on five ellipsoids:
//   |lon - lon0| <= 6 deg   forward 1.8 mm, inverse 1.9 mm (the meridian arc to e^8
//                           alone is 1.75 mm off near 69 deg), scale 5e-9
//   8 deg                   forward 3.5 mm, inverse 5.2 mm, scale 3e-8
//   10 deg                  forward 18 mm,  inverse 38 mm,  scale 1.2e-7
//   15 deg                  forward 0.40 m, inverse 1.6 m,  scale 1.9e-6
//   20 deg                  forward 3.9 m,  inverse 24 m,   scale 1.4e-5
// The inverse is measured on the ground: the geodesic distance between the point and
// TmInverse of its exact easting and northing.
#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Ellipsoid.h"
#include "TransverseMercator.h"

namespace gridwright {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct TCheckRow {
  const char* ellipsoid;  // a name of the catalogue
  double k0;
  double lon0;            // central meridian, degrees
  double fe;              // false easting, metres
  double lat;             // the point, degrees
  double dlon;            // its distance from the central meridian, degrees
  double tolForward;      // metres, on X and Y together
  double tolInverse;      // metres on the ground
  double tolScale;        // on K
};

// Tolerances by distance from the central meridian.
constexpr double kMm2 = 0.002, kMm6 = 0.006, kCm4 = 0.04, kM2 = 2, kM25 = 25;

const TCheckRow kRows[] = {
    // UTM zone 39 (the Iran table's 51), WGS 84, within the zone.
    {"WGS 84", 0.9996, 51, 500000, 35.676944444, 0.380277778, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, 0, 3, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, 12.5, -2.75, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, 45, 3.5, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, 69, 1, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, -69, -3.5, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, 84, 3, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, -80, 2, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 51, 500000, 60, 0, kMm2, kMm2, 2e-10},
    // Other zones: 31, 60 and 1 east and west of the 180th meridian, 18 west of
    // Greenwich (no false easting there).
    {"WGS 84", 0.9996, 3, 500000, 51.5, -3, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, 177, 500000, -41.3, 2.9, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, -177, 0, -17.7, 1.5, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, -75, 0, 40, -0.5, kMm2, kMm2, 2e-10},
    {"WGS 84", 0.9996, -75, 0, -33.9, 3.4, kMm2, kMm2, 2e-10},
    // The other ellipsoids of the catalogue.
    {"Hayford", 0.9996, 51, 500000, 35, 2, kMm2, kMm2, 2e-10},
    {"WGS 72", 0.9996, 57, 500000, 27, -3, kMm2, kMm2, 2e-10},
    {"Australian", 0.9996, 147, 500000, -35.3, 2.2, kMm2, kMm2, 2e-10},
    {"Krasovsky", 0.9996, 39, 500000, 55.75, -1.4, kMm2, kMm2, 2e-10},
    {"Clarke 1880", 0.9996, 33, 500000, -1.3, 3.5, kMm2, kMm2, 2e-10},
    {"Clarke 1866", 0.9996, -93, 0, 44.9, 3.1, kMm2, kMm2, 2e-10},
    {"Airy     1849", 0.9996, -3, 0, 55.9, -0.2, kMm2, kMm2, 2e-10},
    {"Everest 1830", 0.9996, 87, 500000, 22.6, 1.4, kMm2, kMm2, 2e-10},
    {"Bessel 1841", 0.9996, 15, 500000, 48.2, 1.4, kMm2, kMm2, 2e-10},
    // A Transverse Mercator of scale 1 and no false easting.
    {"WGS 84", 1, 45, 0, 30, 2.5, kMm2, kMm2, 2e-10},
    {"Bessel 1841", 1, 9, 0, 52, -3.5, kMm2, kMm2, 2e-10},
    // Beyond the zone the series degrade.
    {"WGS 84", 0.9996, 51, 500000, 0, 6, kMm2, kMm2, 5e-9},
    {"WGS 84", 0.9996, 51, 500000, -69, 6, kMm2, kMm2, 5e-9},
    {"Hayford", 0.9996, 51, 500000, 45, -6, kMm2, kMm2, 5e-9},
    {"WGS 84", 0.9996, 51, 500000, 0, 8, kMm6, kMm6, 3e-8},
    {"WGS 84", 0.9996, 51, 500000, -62, 8, kMm6, kMm6, 3e-8},
    {"WGS 84", 0.9996, 51, 500000, 0, 10, kCm4, kCm4, 1.3e-7},
    {"WGS 84", 0.9996, 51, 500000, -60, -10, kCm4, kCm4, 1.3e-7},
    {"Clarke 1866", 0.9996, -93, 0, 30, 10, kCm4, kCm4, 1.3e-7},
    {"WGS 84", 0.9996, 51, 500000, 0, 15, kM2, kM2, 2e-6},
    {"WGS 84", 0.9996, 51, 500000, -59, 15, kM2, kM2, 2e-6},
    {"WGS 84", 0.9996, 51, 500000, 0, 20, kM25, kM25, 1.5e-5},
    {"WGS 84", 0.9996, 51, 500000, 59, -20, kM25, kM25, 1.5e-5},
};

TEST(TransverseMercatorCheck, AgreesWithTheExactProjectionWithinEachRowsTolerance) {
  for (const TCheckRow& row : kRows) {
    const TEllipsoid e = *LookupEllipsoid(row.ellipsoid);
    const GeographicLib::TransverseMercatorExact exact(e.a, e.f, row.k0);
    const GeographicLib::Geodesic geodesic(e.a, e.f);
    const double lon = row.lon0 + row.dlon;
    double x = 0, y = 0, gamma = 0, k = 0;
    exact.Forward(row.lon0, row.lat, lon, x, y, gamma, k);
    const std::string where = std::string(row.ellipsoid) + " lon0 " + std::to_string(row.lon0) + " at " +
                              std::to_string(row.lat) + ", " + std::to_string(lon);

    const TTmGrid g = TmForward(e, row.k0, row.lon0, row.fe, row.lat, lon);
    EXPECT_LE(std::hypot(g.X - row.fe - x, g.Y - y), row.tolForward) << where;
    EXPECT_NEAR(g.K, k, row.tolScale) << where;

    const TGeodetic p = TmInverse(e, row.k0, row.lon0, row.fe, x + row.fe, y);
    double ground = 0;
    geodesic.Inverse(row.lat, lon, p.Lat, p.Lon, ground);
    EXPECT_LE(ground, row.tolInverse) << where;
  }
}

TEST(TransverseMercatorCheck, MeridianArcAgreesWithTheRectifyingLatitude) {
  // The arc to e^8 against GeographicLib's Ellipsoid::MeridianDistance; the quarter
  // meridian of the catalogue's WGS 84 (1/f = 298.26) is 10001965.8855 m there.
  for (const char* name : {"WGS 84", "Hayford", "Clarke 1880", "Everest 1830"}) {
    const TEllipsoid e = *LookupEllipsoid(name);
    const GeographicLib::Ellipsoid reference(e.a, e.f);
    for (double lat = -90; lat <= 90; lat += 7.5)
      EXPECT_NEAR(MeridianArc(e, lat * kPi / 180), reference.MeridianDistance(lat), 0.002) << name << " " << lat;
  }
  const TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  EXPECT_NEAR(GeographicLib::Ellipsoid(wgs84.a, wgs84.f).QuarterMeridian(), 10001965.8855, 0.0001);
}

}  // namespace
}  // namespace gridwright
