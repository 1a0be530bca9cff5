// The series are the classical ones of the Transverse Mercator projection used for
// UTM (Thomas 1952; US Defense Mapping Agency TM 8358.2): the easting and northing
// to the eighth power of the longitude difference, the inverse to the eighth power
// of the reduced easting about the footpoint latitude, and the meridian arc to e^8.
//
// Every named value is stored as a double and the floating-point status is tested
// after each step, so a fault (a square root of a negative e^2, a zero axis or
// scale factor) stops the conversion at the step where it happens.
#include "TransverseMercator.h"

#include <cmath>

#include "Errors.h"
#include "FloatingPoint.h"

namespace gridwright {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr const char* kNorthingOutOfRange = "Northing is out of range of the projection";

// The farthest (metres) that the forward conversion of an inverse result may land from
// the easting and northing it came from. Within a zone the series agree to a
// millimetre; only a diverged series (far from the central meridian, near a pole) lands
// kilometres away.
constexpr double kInverseCheckDistance = 1000;

// How far (metres) past the pole's own northing, k0 times the quarter meridian, a
// point within kInverseCheckDistance of the central meridian still reads as the pole.
// Surveyors write the pole as 10002000 m, the quarter meridian unscaled: 4.0 km past
// the grid pole on WGS 84, 5.2 km on Everest 1830. Farther past, the place lies on the
// far side of the pole, where the series have no answer.
constexpr double kPastThePoleDistance = 10000;

// A latitude this far (degrees, 0.1 mm) beyond a pole is the pole itself, rounded: a
// northing a hair short of the pole's may come back as 90 plus an ulp.
constexpr double kPoleRounding = 1e-9;

// Footpoint iteration: step size that ends it (radians) and the most steps taken.
constexpr double kFootpointTolerance = 1e-12;
constexpr int kMaxFootpointSteps = 100;

// X to the power N (N >= 1) by repeated squaring.
double IntPower(double x, int n) {
  double result = 1;
  while (n > 0) {
    while (n % 2 == 0) {
      n /= 2;
      x *= x;
    }
    --n;
    result *= x;
  }
  return result;
}

// Coefficients of the meridian arc expanded to the eighth power of the eccentricity.
struct TArcCoefficients {
  double A0, A2, A4, A6, A8;
};

TArcCoefficients ArcCoefficients(double e2, double e4, double e6, double e8) {
  TArcCoefficients c;
  c.A0 = 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256 - 175 * e8 / 16384;
  c.A2 = 3.0 / 8 * (e2 + e4 / 4 + 15 * e6 / 128 - 455 * e8 / 4096);
  c.A4 = 15.0 / 256 * (e4 + 3 * e6 / 4 - 77 * e8 / 128);
  c.A6 = 35.0 / 3072 * (e6 - 41 * e8 / 32);
  c.A8 = -315 * e8 / 131072;
  return c;
}

double Arc(const TArcCoefficients& c, double a, double phi) {
  return a * (c.A0 * phi - c.A2 * std::sin(2 * phi) + c.A4 * std::sin(4 * phi) - c.A6 * std::sin(6 * phi) +
              c.A8 * std::sin(8 * phi));
}

// Arc and its derivative with respect to phi, for Newton's method: the sine and cosine
// of each multiple of phi come from one call, as glibc's sincos computes them exactly as
// sin and cos do.
void ArcAndSlope(const TArcCoefficients& c, double a, double phi, double& arc, double& slope) {
  double s2, c2, s4, c4, s6, c6, s8, c8;
  sincos(2 * phi, &s2, &c2);
  sincos(4 * phi, &s4, &c4);
  sincos(6 * phi, &s6, &c6);
  sincos(8 * phi, &s8, &c8);
  arc = a * (c.A0 * phi - c.A2 * s2 + c.A4 * s4 - c.A6 * s6 + c.A8 * s8);
  slope = a * (c.A0 - 2 * c.A2 * c2 + 4 * c.A4 * c4 - 6 * c.A6 * c6 + 8 * c.A8 * c8);
}

// The arc coefficients with the powers of the eccentricity built from e^2.
TArcCoefficients ArcCoefficientsFromE2(double e2) {
  return ArcCoefficients(e2, IntPower(e2, 2), IntPower(e2, 3), IntPower(e2, 4));
}

// Ends a step of a series. The careful run tests the flags after every step, so that a
// fault is reported at the step where it happens; the quick run only keeps the step's
// results computed in order, and the flags are tested once at its end. A conversion
// runs quick and, only when a fault is flagged at the end, again carefully: the
// arithmetic of both runs is the same, so are their results.
template <bool Careful, typename... T>
inline void Step(const T&... stepResults) {
  if constexpr (Careful)
    FpuCheck(stepResults...);
  else
    (FpuBarrier(stepResults), ...);
}

// Not inlined: the careful run must compute every step afresh, not take the values of
// the quick run, whose flags are cleared.
template <bool Careful>
[[gnu::noinline]] TTmGrid ForwardSeries(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double latDeg,
                      double lonDeg) {
  const double a = ellipsoid.a;
  const double f = ellipsoid.f;

  // Eccentricities and the arc coefficients, the powers built from e.
  const double e2 = 2 * f - f * f;
  const double e = std::sqrt(e2);
  Step<Careful>(e);
  const double ep2 = e2 / (1 - e2);
  Step<Careful>(ep2);
  const TArcCoefficients c = ArcCoefficients(e2, IntPower(e, 4), IntPower(e, 6), IntPower(e, 8));
  Step<Careful>(c.A0, c.A2, c.A4, c.A6, c.A8);

  // The point in radians.
  const double dlonDeg = lonDeg - lon0Deg;
  const double phi = kPi * latDeg / 180;
  const double dlon = kPi * dlonDeg / 180;
  Step<Careful>(dlonDeg, phi, dlon);

  // Quantities of the latitude.
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double t = sinPhi / cosPhi;
  const double t2 = t * t;
  const double t4 = IntPower(t, 4);
  const double t6 = IntPower(t, 6);
  Step<Careful>(t, t2, t4, t6);
  const double eta2 = ep2 * cosPhi * cosPhi;
  const double eta = std::sqrt(eta2);
  const double eta4 = IntPower(eta, 4);
  const double eta6 = IntPower(eta, 6);
  const double eta8 = IntPower(eta, 8);
  Step<Careful>(eta2, eta, eta4, eta6, eta8);
  const double nu = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  Step<Careful>(nu);

  const double s = Arc(c, a, phi);
  Step<Careful>(s);

  // Easting.
  const double p = cosPhi * dlon;
  const double e1 = p;
  const double e3 = IntPower(p, 3) * (1 - t2 + eta2) / 6;
  const double e5 = IntPower(p, 5) *
                    (5 - 18 * t2 + t4 + 14 * eta2 - 58 * t2 * eta2 + 13 * eta4 + 4 * eta6 - 64 * t2 * eta4 -
                     24 * t2 * eta6) /
                    120;
  const double e7 = IntPower(p, 7) * (61 - 479 * t2 + 179 * t4 - t6) / 5040;
  Step<Careful>(e1, e3, e5, e7);
  TTmGrid grid;
  grid.X = nu * k0 * (e1 + e3 + e5 + e7) + fe;
  Step<Careful>(grid.X);

  // Northing.
  const double n2 = sinPhi * cosPhi * IntPower(dlon, 2) / 2;
  const double n4 = sinPhi * IntPower(cosPhi, 3) * IntPower(dlon, 4) * (5 - t2 + 9 * eta2 + 4 * eta4) / 24;
  const double n6 = sinPhi * IntPower(cosPhi, 5) * IntPower(dlon, 6) *
                    (61 - 58 * t2 + t4 + 270 * eta2 - 330 * t2 * eta2 + 445 * eta4 + 324 * eta6 -
                     680 * t2 * eta4 + 88 * eta8 - 600 * t2 * eta6 - 192 * t2 * eta8) /
                    720;
  const double n8 = sinPhi * IntPower(cosPhi, 7) * IntPower(dlon, 8) * (1385 - 3111 * t2 + 543 * t4 - t6) / 40320;
  Step<Careful>(n2, n4, n6, n8);
  grid.Y = nu * k0 * (n2 + n4 + n6 + n8) + k0 * s;
  Step<Careful>(grid.Y);

  // Point scale factor; the p^4 bracket ends with e'^2 itself.
  grid.K = k0 * (1 + IntPower(p, 2) * (1 + eta2) / 2 +
                 IntPower(p, 4) * (5 - 4 * t2 + 42 * eta2 + 13 * eta4 - 28 * ep2) / 24 +
                 IntPower(p, 6) * (61 - 148 * t2 + 16 * t4) / 720);
  Step<Careful>(grid.K);
  return grid;
}


template <bool Careful>
[[gnu::noinline]] TGeodetic InverseSeries(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double x,
                        double y) {
  const double a = ellipsoid.a;
  const double f = ellipsoid.f;

  // Reduced coordinates; a zero scale factor fails here.
  const double xr = (x - fe) / k0;
  Step<Careful>(xr);
  const double yr = y / k0;
  Step<Careful>(yr);

  // Eccentricities and the arc coefficients, the powers built from e^2.
  const double e2 = 2 * f - f * f;
  const double ep2 = e2 / (1 - e2);
  Step<Careful>(ep2);
  const TArcCoefficients c = ArcCoefficientsFromE2(e2);
  Step<Careful>(c.A0, c.A2, c.A4, c.A6, c.A8);

  // Footpoint latitude: Newton's method on the meridian arc, from y/a. A northing
  // far beyond the size of the Earth may never settle in double precision.
  double phi = yr / a;  // a zero axis fails here
  Step<Careful>(phi);
  double phi1 = phi;
  bool settled = false;
  for (int step = 0; step < kMaxFootpointSteps && !settled; ++step) {
    double arc, slope;
    ArcAndSlope(c, a, phi, arc, slope);
    const double residual = arc - yr;
    phi1 = phi - residual / slope;
    Step<Careful>(residual, slope, phi1);
    settled = std::fabs(phi1 - phi) <= kFootpointTolerance;
    phi = phi1;
  }
  if (!settled) throw ERangeError(kNorthingOutOfRange);

  // Quantities of the footpoint latitude.
  const double sinPhi1 = std::sin(phi1);
  const double cosPhi1 = std::cos(phi1);
  const double t1 = sinPhi1 / cosPhi1;
  const double t12 = t1 * t1;
  const double t14 = IntPower(t1, 4);
  const double t16 = IntPower(t1, 6);
  Step<Careful>(t1, t12, t14, t16);
  const double eta12 = ep2 * cosPhi1 * cosPhi1;
  const double eta1 = std::sqrt(eta12);
  const double eta14 = IntPower(eta1, 4);
  const double eta16 = IntPower(eta1, 6);
  const double eta18 = IntPower(eta1, 8);
  Step<Careful>(eta12, eta1, eta14, eta16, eta18);
  const double w = 1 - e2 * sinPhi1 * sinPhi1;
  const double nu1 = a / std::sqrt(w);
  const double rho1 = a * (1 - e2) / std::sqrt(IntPower(w, 3));
  Step<Careful>(nu1, rho1);

  // Longitude.
  const double q = xr / nu1;
  Step<Careful>(q);
  const double l1 = q;
  const double l3 = -IntPower(q, 3) * (1 + 2 * t12 + eta12) / 6;
  const double l5 = IntPower(q, 5) *
                    (5 + 6 * eta12 + 28 * t12 - 3 * eta14 + 8 * t12 * eta12 + 24 * t14 - 4 * eta16 +
                     4 * t12 * eta14 + 24 * t12 * eta16) /
                    120;
  const double l7 = -IntPower(q, 7) * (61 + 662 * t12 + 1320 * t14 + 720 * t16) / 5040;
  Step<Careful>(l1, l3, l5, l7);
  const double dlon = (l1 + l3 + l5 + l7) / cosPhi1;
  Step<Careful>(dlon);
  TGeodetic point;
  point.Lon = lon0Deg + dlon * 180 / kPi;
  Step<Careful>(point.Lon);

  // Latitude.
  const double b2 = IntPower(xr, 2) * t1 / (2 * rho1 * nu1);
  const double b4 = IntPower(xr, 4) * t1 * (5 + 3 * t12 + eta12 - 4 * eta14 - 9 * t12 * eta12) /
                    (24 * rho1 * IntPower(nu1, 3));
  const double b6 = IntPower(xr, 6) * t1 *
                    (61 + 90 * t12 + 46 * eta12 + 45 * t14 - 252 * t12 * eta12 - 3 * eta14 + 100 * eta16 -
                     66 * t12 * eta14 - 90 * t14 * eta12 + 88 * eta18 + 225 * t14 * eta14 + 84 * t12 * eta16 -
                     192 * t12 * eta18) /
                    (720 * rho1 * IntPower(nu1, 5));
  const double b8 = IntPower(xr, 8) * t1 * (1385 + 3633 * t12 + 4095 * t14 + 1575 * t16) /
                    (40320 * rho1 * IntPower(nu1, 7));
  Step<Careful>(b2, b4, b6, b8);
  point.Lat = (phi1 - (b2 - b4 + b6 - b8)) * 180 / kPi;
  Step<Careful>(point.Lat);

  return point;
}

}  // namespace

double MeridianArc(const TEllipsoid& ellipsoid, double phi) {
  FpuReset();
  const double f = ellipsoid.f;
  const double e2 = 2 * f - f * f;
  const TArcCoefficients c = ArcCoefficientsFromE2(e2);
  FpuCheck(c.A0, c.A2, c.A4, c.A6, c.A8);
  const double s = Arc(c, ellipsoid.a, phi);
  FpuCheck(s);
  return s;
}

TTmGrid TmForward(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double latDeg,
                  double lonDeg) {
  FpuReset();
  const TTmGrid grid = ForwardSeries<false>(ellipsoid, k0, lon0Deg, fe, latDeg, lonDeg);
  if (!FpuFaultFlagged()) return grid;
  FpuReset();
  return ForwardSeries<true>(ellipsoid, k0, lon0Deg, fe, latDeg, lonDeg);
}

TGeodetic TmInverse(const TEllipsoid& ellipsoid, double k0, double lon0Deg, double fe, double x,
                    double y) {
  FpuReset();
  TGeodetic point;
  bool quick = false;
  try {
    point = InverseSeries<false>(ellipsoid, k0, lon0Deg, fe, x, y);
    quick = !FpuFaultFlagged();
  } catch (const ERangeError&) {
    // A footpoint that did not settle may come of a fault: the careful run tells.
  }
  if (!quick) {
    FpuReset();
    point = InverseSeries<true>(ellipsoid, k0, lon0Deg, fe, x, y);
  }

  // A footpoint at or past a pole: the pole itself near the pole's own grid position,
  // on the central meridian; elsewhere the series past the pole are no answer. The
  // quarter meridian is at least the smaller semi-axis times pi/2, so most points skip
  // its series.
  const double arc = y / k0;
  const double minorAxis = ellipsoid.a * (1 - ellipsoid.f);
  if (!(std::fabs(arc) < std::fmin(ellipsoid.a, minorAxis) * kPi / 2)) {
    const double quarterMeridian = MeridianArc(ellipsoid, kPi / 2);
    if (std::fabs(arc) >= quarterMeridian) {
      const double poleY = std::copysign(k0 * quarterMeridian, arc);
      if (std::fabs(x - fe) <= kInverseCheckDistance && std::fabs(y - poleY) <= kPastThePoleDistance)
        return {std::copysign(90.0, arc), lon0Deg};
      throw ERangeError(kNorthingOutOfRange);
    }
  }

  // The series diverge beyond the zone and near the poles: a latitude past a pole, or a
  // point that the forward conversion does not bring back to X, Y, is no answer.
  if (!(std::fabs(point.Lat) <= 90 + kPoleRounding)) throw ERangeError(kNorthingOutOfRange);
  TTmGrid back;
  try {
    back = TmForward(ellipsoid, k0, lon0Deg, fe, point.Lat, point.Lon);
  } catch (const EMathError&) {
    throw ERangeError(kNorthingOutOfRange);
  }
  if (!(std::hypot(back.X - x, back.Y - y) <= kInverseCheckDistance)) throw ERangeError(kNorthingOutOfRange);
  return point;
}

}  // namespace gridwright
