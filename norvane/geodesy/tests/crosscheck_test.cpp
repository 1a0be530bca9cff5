// Comparisons with GeographicLib: the series projection against Karney's
// Transverse Mercator (Krueger's series to sixth order, exact to nanometres within
// a zone), and the Molodensky shift against the exact three-parameter shift of
// geocentric coordinates.
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "datum_tables.h"
#include "utm.h"

namespace norvane {
namespace {

double rad(double degrees) { return degrees * radiansPerDegree; }

double flattening(const EllipsoidEntry& e) { return (e.semiMajorAxis - e.semiMinorAxis) / e.semiMajorAxis; }

// Horizontal distance in metres between two nearby places given in degrees.
double metresApart(double lat1, double lon1, double lat2, double lon2) {
  const double north = (lat2 - lat1) * 111320.0;
  const double east = std::remainder(lon2 - lon1, 360.0) * 111320.0 * std::cos(rad(lat1));
  return std::hypot(north, east);
}

// Within 3.5 degrees of the central meridian (a zone and its overlap) and from
// 80 S to 84 N the series agrees with the exact projection to 2 mm, and its
// convergence to 1e-9 degree.
TEST(GeodesyCrossCheck, UtmAgainstGeographicLibTransverseMercator) {
  double worstForward = 0, worstInverse = 0, worstGamma = 0;
  for (int datum = 0; datum < datumCount; ++datum) {
    const EllipsoidEntry& e = datumEllipsoid(datum);
    const GeographicLib::TransverseMercator exact(e.semiMajorAxis, flattening(e), 0.9996);
    for (double lat = -80; lat <= 84; lat += 2) {
      utm system(datum, rad(-75), rad(lat));  // zone 18, central meridian 75 W
      const double falseNorthing = lat < 0 ? 1e7 : 0.0;
      for (double dlon = -3.5; dlon <= 3.5; dlon += 0.5) {
        const double lon = -75 + dlon;
        double gx = 0, gy = 0, gamma = 0, k = 0;
        exact.Forward(-75, lat, lon, gx, gy, gamma, k);
        gx += 500000;
        gy += falseNorthing;

        double x = 0, y = 0;
        ASSERT_TRUE(system.forward(rad(lon), rad(lat), x, y));
        const double forwardError = std::hypot(x - gx, y - gy);
        EXPECT_LT(forwardError, 0.002) << datum << " " << lat << " " << lon;

        double lonBack = 0, latBack = 0;
        ASSERT_TRUE(system.inverse(gx, gy, lonBack, latBack));
        const double inverseError = metresApart(lat, lon, latBack * degreesPerRadian, lonBack * degreesPerRadian);
        EXPECT_LT(inverseError, 0.002) << datum << " " << lat << " " << lon;

        const double gammaError = std::abs(system.convergence(rad(lon), rad(lat)) * degreesPerRadian - gamma);
        EXPECT_LT(gammaError, 1e-9) << datum << " " << lat << " " << lon;

        worstForward = std::fmax(worstForward, forwardError);
        worstInverse = std::fmax(worstInverse, inverseError);
        worstGamma = std::fmax(worstGamma, gammaError);
      }
    }
  }
  RecordProperty("worst_forward_m", testing::PrintToString(worstForward));
  RecordProperty("worst_inverse_m", testing::PrintToString(worstInverse));
  RecordProperty("worst_convergence_deg", testing::PrintToString(worstGamma));
}

TEST(GeodesyCrossCheck, UtmAtThePoleAgainstGeographicLib) {
  for (int datum : {0, 10, 23}) {
    const EllipsoidEntry& e = datumEllipsoid(datum);
    const GeographicLib::TransverseMercator exact(e.semiMajorAxis, flattening(e), 0.9996);
    double gx = 0, gy = 0;
    exact.Forward(0, 90, 0, gx, gy);
    utm system(datum, 0.0, rad(60));
    double x = 0, y = 0;
    ASSERT_TRUE(system.forward(0.0, pi / 2, x, y));
    EXPECT_NEAR(x, 500000.0, 1e-6);
    EXPECT_NEAR(y, gy, 0.002) << datum;
  }
}

// Over the whole plane of a zone, eastings 0 to 1000000 m and northings from the
// equator to past the pole, the inverse either refuses the point (a diverged series)
// or gives a place that GeographicLib's exact projection carries back to within 1 km
// of the given point, the round-trip tolerance of the refusal. Where it is refused
// the exact place exists, so a refusal is never a lost point of the zone proper:
// within 3.5 degrees of the central meridian nothing up to 84 N is refused.
TEST(GeodesyCrossCheck, UtmInverseRefusesOnlyADivergedSeries) {
  int refused = 0, accepted = 0;
  double worstAccepted = 0;
  for (int datum : {0, 13, 23}) {
    const EllipsoidEntry& e = datumEllipsoid(datum);
    const GeographicLib::TransverseMercator exact(e.semiMajorAxis, flattening(e), 0.9996);
    utm system(datum, rad(3), rad(45));  // zone 31, central meridian 3 E
    for (double x = 0; x <= 1e6; x += 50000) {
      for (double y = 0; y <= 1.0e7; y += 100000) {
        double lon = 7, lat = 7;
        if (!system.inverse(x, y, lon, lat)) {
          ++refused;
          EXPECT_EQ(lon, 7);
          EXPECT_EQ(lat, 7);
          double exactLat = 0, exactLon = 0;
          exact.Reverse(3, x - 500000, y, exactLat, exactLon);
          EXPECT_FALSE(std::abs(exactLon - 3) <= 3.5 && exactLat <= 84) << datum << " " << x << " " << y;
          continue;
        }
        ASSERT_LE(std::abs(lat), pi / 2);
        ++accepted;
        double gx = 0, gy = 0;
        exact.Forward(3, lat * degreesPerRadian, lon * degreesPerRadian, gx, gy);
        const double miss = std::hypot(gx + 500000 - x, gy - y);
        if (std::abs(lat) == pi / 2) {
          // Up to 10 km past the pole's own northing on the meridian reads as the pole.
          EXPECT_EQ(x, 500000);
          EXPECT_LT(miss, 10000.0) << datum << " " << y;
          continue;
        }
        worstAccepted = std::fmax(worstAccepted, miss);
        EXPECT_LT(miss, 1000.0) << datum << " " << x << " " << y;
      }
    }
  }
  EXPECT_GT(accepted, refused);
  RecordProperty("refused", refused);
  RecordProperty("worst_accepted_m", testing::PrintToString(worstAccepted));
}

// The sphere of radius 6370997 m, which no datum uses, takes the closed
// spherical formulas; they are exact, so they agree with GeographicLib on a sphere
// to its own accuracy even far from the central meridian.
TEST(GeodesyCrossCheck, SphericalCaseAgainstGeographicLib) {
  const double radius = 6370997.0;
  const GeographicLib::TransverseMercator exact(radius, 0.0, 0.9996);
  for (double lat = -85; lat <= 85; lat += 5) {
    utm system(23, rad(3), rad(lat));
    system.semiMajorAxis = radius;
    system.semiMinorAxis = radius;
    system.setupZone(rad(3), rad(lat));
    ASSERT_LT(system.es, 1e-5);
    for (double lon = -27; lon <= 33; lon += 3) {
      double gx = 0, gy = 0, gamma = 0, k = 0;
      exact.Forward(3, lat, lon, gx, gy, gamma, k);
      gx += 500000;
      gy += lat < 0 ? 1e7 : 0.0;
      double x = 0, y = 0;
      ASSERT_TRUE(system.forward(rad(lon), rad(lat), x, y));
      EXPECT_NEAR(x, gx, 1e-6) << lat << " " << lon;
      EXPECT_NEAR(y, gy, 1e-6) << lat << " " << lon;
      double lonBack = 0, latBack = 0;
      ASSERT_TRUE(system.inverse(x, y, lonBack, latBack));
      EXPECT_NEAR(latBack, rad(lat), 1e-12);
      EXPECT_NEAR(lonBack, rad(lon), 1e-12);
      EXPECT_NEAR(system.convergence(rad(lon), rad(lat)) * degreesPerRadian, gamma, 1e-11);
    }
  }
  // On the equator 90 degrees from the central meridian the sphere projects into infinity.
  utm system(23, rad(3), 0.0);
  system.semiMajorAxis = system.semiMinorAxis = radius;
  system.setupZone(rad(3), 0.0);
  double x = 0, y = 0;
  EXPECT_FALSE(system.forward(rad(93), 0.0, x, y));
  EXPECT_EQ(system.errorText(), L"Point projects into infinity");
}

// The exact shift: geodetic to geocentric on the source ellipsoid, add the origin
// shift, geocentric to geodetic on the target ellipsoid.
struct Exact {
  double lat, lon, heightM;
};
Exact exactShift(int from, int to, double lat, double lon, double heightM) {
  const EllipsoidEntry& ef = datumEllipsoid(from);
  const EllipsoidEntry& et = datumEllipsoid(to);
  const GeographicLib::Geocentric source(ef.semiMajorAxis, flattening(ef));
  const GeographicLib::Geocentric target(et.semiMajorAxis, flattening(et));
  double X = 0, Y = 0, Z = 0;
  source.Forward(lat, lon, heightM, X, Y, Z);
  X += double(datumTable[from].dx) - double(datumTable[to].dx);
  Y += double(datumTable[from].dy) - double(datumTable[to].dy);
  Z += double(datumTable[from].dz) - double(datumTable[to].dz);
  Exact out{};
  target.Reverse(X, Y, Z, out.lat, out.lon, out.heightM);
  return out;
}

struct ShiftError {
  double horizontal = 0, height = 0;
};

ShiftError worstShiftError(int from, int to, double maxLat) {
  ShiftError worst;
  utm target(to, 0.0, 0.0);
  for (double lat = -maxLat; lat <= maxLat; lat += maxLat / 10) {
    for (double lon = -180; lon < 180; lon += 15) {
      for (double heightKm : {0.0, 3.0}) {
        const Exact exact = exactShift(from, to, lat, lon, heightKm * 1000);
        double lonR = rad(lon), latR = rad(lat), h = heightKm;
        target.datumShift(from, lonR, latR, h);
        worst.horizontal = std::fmax(
            worst.horizontal, metresApart(exact.lat, exact.lon, latR * degreesPerRadian, lonR * degreesPerRadian));
        worst.height = std::fmax(worst.height, std::abs(h * 1000 - exact.heightM));
      }
    }
  }
  return worst;
}

// The standard Molodensky formulas drop terms of the second order in the shift;
// for shifts of up to about 1.7 km (Indian to Hu Tzu Shan) that costs a few
// decimetres, growing towards the poles.
TEST(GeodesyCrossCheck, MolodenskyAgainstExactGeocentricShift) {
  ShiftError worstToWgs84, worstPairs;
  for (int datum = 0; datum < datumCount; ++datum) {
    for (auto [from, to] : {std::pair{datum, 23}, std::pair{23, datum}}) {
      const ShiftError e = worstShiftError(from, to, 80);
      EXPECT_LT(e.horizontal, 0.4) << from << " -> " << to;
      EXPECT_LT(e.height, 0.1) << from << " -> " << to;
      worstToWgs84.horizontal = std::fmax(worstToWgs84.horizontal, e.horizontal);
      worstToWgs84.height = std::fmax(worstToWgs84.height, e.height);
    }
  }
  for (int from = 0; from < datumCount; ++from) {
    for (int to = 0; to < datumCount; ++to) {
      const ShiftError e = worstShiftError(from, to, 60);
      EXPECT_LT(e.horizontal, 0.5) << from << " -> " << to;
      EXPECT_LT(e.height, 0.3) << from << " -> " << to;
      worstPairs.horizontal = std::fmax(worstPairs.horizontal, e.horizontal);
      worstPairs.height = std::fmax(worstPairs.height, e.height);
    }
  }
  // Small shifts are much closer: NAD 27 to WGS 84 within a few centimetres.
  const ShiftError nad27 = worstShiftError(13, 23, 80);
  EXPECT_LT(nad27.horizontal, 0.03);
  EXPECT_LT(nad27.height, 0.02);
  RecordProperty("worst_to_wgs84_horizontal_m", testing::PrintToString(worstToWgs84.horizontal));
  RecordProperty("worst_to_wgs84_height_m", testing::PrintToString(worstToWgs84.height));
  RecordProperty("worst_pair_horizontal_m", testing::PrintToString(worstPairs.horizontal));
  RecordProperty("worst_pair_height_m", testing::PrintToString(worstPairs.height));
}

}  // namespace
}  // namespace norvane
