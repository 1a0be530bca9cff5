#include "utm.h"

#include <cmath>

#include "datum_tables.h"
#include "report_text.h"

namespace norvane {

namespace {

constexpr double twoPi = 2.0 * pi;
constexpr double halfPi = pi / 2.0;

// The farthest (metres) the forward conversion of an inverse result may land from the
// grid position it came from.
constexpr double kRoundTripTolerance = 1000.0;

// How far (metres) past the pole's own northing, k0 times the quarter meridian, a
// grid position on the central meridian still reads as the pole. Surveyors write the
// pole as 10002000 m, the quarter meridian unscaled: 4.0 km past the grid pole on
// WGS 84 and up to 5.2 km on the smallest ellipsoid of a datum (Everest). Farther
// past, the place lies on the far side of the pole and the inverse refuses it.
constexpr double kPastThePoleTolerance = 10000.0;

// trunc(longitude in degrees + 180) / 6 + 1 with the integer division of C. The
// value is held within the range of int so that no longitude, however wild,
// converts with an overflow; a longitude that is not a number counts as 0.
int zoneOfLongitude(double longitude) {
  double shifted = std::trunc(longitude * 180.0 / pi + 180.0);
  if (std::isnan(shifted)) shifted = 180.0;
  shifted = std::fmax(-1.0e9, std::fmin(1.0e9, shifted));
  return static_cast<int>(shifted) / 6 + 1;
}

double signOf(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace

utm::utm(int datum, double longitude, double latitude) : trans(datum) { setupZone(longitude, latitude); }

void utm::setupZone(double longitude, double latitude) {
  zoneNumber = zoneOfLongitude(longitude);
  if (latitude < 0) zoneNumber = -zoneNumber;
  lat0 = 0.0;
  k0 = 0.9996;
  lon0 = (6.0 * std::abs(zoneNumber) - 183.0) * radiansPerDegree;
  falseEasting = 500000.0;
  falseNorthing = zoneNumber < 0 ? 10000000.0 : 0.0;

  const double a = semiMajorAxis;
  const double b = semiMinorAxis;
  es = 1.0 - b * b / a / a;
  e0 = 1.0 - 0.25 * es * (1.0 + es / 16.0 * (3.0 + 1.25 * es));
  e1 = 0.375 * es * (1.0 + 0.25 * es * (1.0 + 0.46875 * es));
  e2 = 0.05859375 * es * es * (1.0 + 0.75 * es);
  e3 = es * es * es * (35.0 / 3072.0);
  ml0 = meridianDistance(lat0);
  esp = es / (1.0 - es);
}

double utm::meridianDistance(double latitude) const {
  return semiMajorAxis * (e0 * latitude - e1 * std::sin(2.0 * latitude) + e2 * std::sin(4.0 * latitude) -
                          e3 * std::sin(6.0 * latitude));
}

std::wstring utm::parameterReport() const {
  const DatumEntry& datum = datumTable[datumIndex];
  const EllipsoidEntry& ellipsoid = ellipsoidTable[ellipsoidIndex];
  std::wstring text;
  text += report::format(L"\n%ls PROJECTION PARAMETERS:\n\n", L"UNIVERSAL TRANSVERSE MERCATOR (UTM)");
  text += report::format(L"   Datum:     %ls\n", report::widen(datum.name).c_str());
  text += report::format(L"   Ellipsoid:     %ls\n", report::widen(ellipsoid.name).c_str());
  text += report::format(L"   Offset dx,dy and dz:     %6.1f,%6.1f,%6.1f\n", double(datum.dx), double(datum.dy),
                         double(datum.dz));
  text += report::format(L"   Zone:      %d\n", static_cast<int>(zoneNumber));
  text += report::format(L"   Semi-Major Axis of Ellipsoid:     %lf meters\n", semiMajorAxis);
  text += report::format(L"   Semi-Minor Axis of Ellipsoid:     %lf meters\n", semiMinorAxis);
  text += report::format(L"   Ellipsoid Flattening:     %lf\n",
                         (ellipsoid.semiMajorAxis - ellipsoid.semiMinorAxis) / ellipsoid.semiMajorAxis);
  text += report::format(L"   Scale Factor at Central Meridian:     %lf\n", k0);
  text += report::format(L"   Longitude of Central Meridian:     %lf degrees\n", lon0 * degreesPerRadian);
  return text;
}

bool utm::forward(double longitude, double latitude, double& x, double& y) const {
  const double a = semiMajorAxis;
  const double dlon = adjustLongitude(longitude - lon0);

  if (sphere()) {
    // Snyder's spherical forms, with the northing by atan2 so that it continues
    // smoothly beyond 90 degrees from the central meridian.
    const double b = std::cos(latitude) * std::sin(dlon);
    if (std::abs(std::abs(b) - 1.0) < 1e-10) return false;
    x = 0.5 * a * k0 * std::log((1.0 + b) / (1.0 - b)) + falseEasting;
    y = a * k0 * (std::atan2(std::sin(latitude), std::cos(latitude) * std::cos(dlon)) - lat0) + falseNorthing;
    return true;
  }

  const double s = std::sin(latitude);
  const double c = std::cos(latitude);
  const double t = std::tan(latitude);
  const double tt = t * t;
  const double cc = esp * c * c;
  const double al = c * dlon;
  const double als = al * al;
  const double n = a / std::sqrt(1.0 - es * s * s);

  x = k0 * n * al *
          (1.0 + als / 6.0 * (1.0 - tt + cc + als / 20.0 * (5.0 - 18.0 * tt + tt * tt + 72.0 * cc - 58.0 * esp))) +
      falseEasting;
  y = k0 * (meridianDistance(latitude) - ml0 +
            n * t *
                (als * (0.5 + als / 24.0 *
                                  (5.0 - tt + 9.0 * cc + 4.0 * cc * cc +
                                   als / 30.0 * (61.0 - 58.0 * tt + tt * tt + 600.0 * cc - 330.0 * esp))))) +
      falseNorthing;
  return true;
}

bool utm::inverse(double x, double y, double& longitude, double& latitude) {
  const double a = semiMajorAxis;
  const double xr = x - falseEasting;
  const double yr = y - falseNorthing;

  if (sphere()) {
    const double d = xr / (a * k0);
    const double m = yr / (a * k0) + lat0;
    latitude = std::asin(std::sin(m) / std::cosh(d));
    longitude = adjustLongitude(lon0 + std::atan2(std::sinh(d), std::cos(m)));
    return true;
  }

  // Footpoint latitude: the latitude whose meridian distance is the northing.
  const double mu = (ml0 + yr / k0) / a;
  double phi = mu;
  for (int step = 1;; ++step) {
    const double delta =
        (mu + e1 * std::sin(2.0 * phi) - e2 * std::sin(4.0 * phi) + e3 * std::sin(6.0 * phi)) / e0 - phi;
    phi += delta;
    if (std::abs(delta) <= 1e-10) break;  // false for a NaN too
    if (step == 7) {
      errorCode = latitudeNotConverged;
      return false;
    }
  }

  // Near a pole, or far from the central meridian, the series diverges and gives a
  // latitude beyond the pole or a plausible place far from the right one. Within the
  // zone it is good to a millimetre, so a result whose forward conversion misses the
  // given point by more than a kilometre is the diverged series, refused as a latitude
  // that does not converge.
  const auto roundTrips = [&](double lon, double lat) {
    double xBack = 0, yBack = 0;
    return std::abs(lat) <= halfPi && forward(lon, lat, xBack, yBack) &&
           std::hypot(xBack - x, yBack - y) <= kRoundTripTolerance;
  };

  if (std::abs(phi) >= halfPi) {
    // A footpoint at or past the pole: the pole itself for the pole's own grid
    // position and northings a little past it on the central meridian; off the
    // meridian, or farther past, the series has no answer.
    const double pole = yr < 0 ? -halfPi : halfPi;
    double poleX = 0, poleY = 0;
    if (!forward(lon0, pole, poleX, poleY) || !(std::abs(x - poleX) <= kRoundTripTolerance) ||
        !(std::abs(y - poleY) <= kPastThePoleTolerance)) {
      errorCode = latitudeNotConverged;
      return false;
    }
    latitude = pole;
    longitude = lon0;
    return true;
  }

  const double s = std::sin(phi);
  const double c = std::cos(phi);
  const double t = std::tan(phi);
  const double cc = esp * c * c;
  const double cs = cc * cc;
  const double tt = t * t;
  const double ts = tt * tt;
  const double con = 1.0 - es * s * s;
  const double n = a / std::sqrt(con);
  const double r = n * (1.0 - es) / con;
  const double d = xr / (n * k0);
  const double ds = d * d;

  const double lat = phi - (n * t * ds / r) *
                              (0.5 - ds / 24.0 *
                                         (5.0 + 3.0 * tt + 10.0 * cc - 4.0 * cs - 9.0 * esp -
                                          ds / 30.0 * (61.0 + 90.0 * tt + 298.0 * cc + 45.0 * ts - 252.0 * esp - 3.0 * cs)));
  const double lon = adjustLongitude(
      lon0 + d *
                 (1.0 - ds / 6.0 *
                            (1.0 + 2.0 * tt + cc -
                             ds / 20.0 * (5.0 - 2.0 * cc + 28.0 * tt - 3.0 * cs + 8.0 * esp + 24.0 * ts))) /
                 c);
  if (!roundTrips(lon, lat)) {
    errorCode = latitudeNotConverged;
    return false;
  }
  latitude = lat;
  longitude = lon;
  return true;
}

std::wstring utm::errorText() const {
  return errorCode == latitudeNotConverged ? L"Latitude failed to converge" : L"Point projects into infinity";
}

int utm::kindCode() const { return 0; }

int utm::getParameters(double (&parameters)[6]) const {
  parameters[0] = lon0;
  parameters[1] = lat0;
  for (int i = 2; i < 6; ++i) parameters[i] = 0.0;
  return 0;
}

double utm::convergence(double longitude, double latitude) const {
  const double dlon = adjustLongitude(longitude - lon0);
  const double s = std::sin(latitude);
  const double c = std::cos(latitude);
  if (sphere()) return std::atan2(std::sin(dlon) * s, std::cos(dlon));

  // Redfearn's series with psi = nu/rho, the ratio of the radii of curvature in
  // the prime vertical and in the meridian.
  const double t2 = std::tan(latitude) * std::tan(latitude);
  const double psi = 1.0 + esp * c * c;
  const double psi2 = psi * psi;
  const double w2c2 = dlon * dlon * c * c;
  const double term3 = w2c2 / 3.0 * (2.0 * psi2 - psi);
  const double term5 = w2c2 * w2c2 / 15.0 *
                       (psi2 * psi2 * (11.0 - 24.0 * t2) - psi2 * psi * (11.0 - 36.0 * t2) +
                        2.0 * psi2 * (1.0 - 7.0 * t2) + psi * t2);
  const double term7 = w2c2 * w2c2 * w2c2 / 315.0 * (17.0 - 26.0 * t2 + 2.0 * t2 * t2);
  return dlon * s * (1.0 + term3 + term5 + term7);
}

double utm::centralMeridian() const { return lon0; }
double utm::originLatitude() const { return lat0; }
double utm::scaleFactor() const { return k0; }

bool utm::zoneMismatch(double longitude, double latitude) const {
  if (std::abs(zoneNumber) != zoneOfLongitude(longitude)) return true;
  if (latitude < 0 && zoneNumber > 0) return true;
  if (latitude >= 0 && zoneNumber < 0) return true;
  return false;
}

int utm::zone() const { return zoneNumber; }

double utm::adjustLongitude(double angle) {
  double v = angle;
  if (std::abs(v) <= pi) return v;
  constexpr double maxTurns = 2147483647.0;
  constexpr double bigTurn = 13493037698.238832;      // maxTurns whole turns
  constexpr double hugeTurn = 2.897607777935765e19;   // maxTurns big turns
  for (int step = 0; step < 5 && !(std::abs(v) <= pi); ++step) {
    if (std::trunc(std::abs(v / pi)) < 2.0) {
      v -= signOf(v) * twoPi;
    } else if (double q = v / twoPi; std::abs(q) < maxTurns) {
      v -= std::trunc(q) * twoPi;
    } else if (q = v / bigTurn; std::abs(q) < maxTurns) {
      v -= std::trunc(q) * bigTurn;
    } else if (q = v / hugeTurn; std::abs(q) < maxTurns) {
      v -= std::trunc(q) * hugeTurn;
    } else {
      v -= signOf(v) * twoPi;
    }
  }
  return v;
}

void utm::datumShift(int fromDatum, double& longitude, double& latitude, double& height) const {
  const DatumEntry& from = datumTable[validDatumIndex(fromDatum)];
  const DatumEntry& to = datumTable[datumIndex];
  const EllipsoidEntry& fromEllipsoid = ellipsoidTable[from.ellipsoid];

  const double h = height * 1000.0;
  const double dx = static_cast<double>(from.dx - to.dx);
  const double dy = static_cast<double>(from.dy - to.dy);
  const double dz = static_cast<double>(from.dz - to.dz);

  const double a = fromEllipsoid.semiMajorAxis;
  const double f = (a - fromEllipsoid.semiMinorAxis) / a;
  const double da = semiMajorAxis - a;
  const double df = (semiMajorAxis - semiMinorAxis) / semiMajorAxis - f;
  const double eSquared = 2.0 * f - f * f;

  const double phi = latitude;
  const double lam = longitude;
  const double sphi = std::sin(phi);
  const double cphi = std::cos(phi);
  const double slam = std::sin(lam);
  const double clam = std::cos(lam);

  const double w = std::sqrt(1.0 - eSquared * sphi * sphi);
  const double n = a / w;                        // radius of curvature in the prime vertical
  const double m = a * (1.0 - eSquared) / (w * w * w);  // radius of curvature in the meridian

  const double dphi = (-sphi * clam * dx - sphi * slam * dy + cphi * dz + n * eSquared * sphi * cphi * da / a +
                       sphi * cphi * (m / (1.0 - f) + n * (1.0 - f)) * df) /
                      (m + h);
  // At a pole the meridians meet and the longitude change has no meaning.
  const double dlam = std::abs(phi) >= halfPi ? 0.0 : (-slam * dx + clam * dy) / ((n + h) * cphi);
  const double dh = cphi * clam * dx + cphi * slam * dy + sphi * dz - a * da / n + (1.0 - f) * df * n * sphi * sphi;

  latitude = phi + dphi;
  longitude = lam + dlam;
  height = (h + dh) / 1000.0;
}

}  // namespace norvane
