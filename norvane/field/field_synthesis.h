// The synthesis of the main field of a spherical-harmonic model at a geodetic point: the
// kernel shared by the field models and the field samplers. Up to degree 12 (the
// built-in and World Magnetic Model sets) an unrolled kernel over a fixed arrangement;
// above it (IGRF-14 from 2000, degree 13, and the high-resolution World Magnetic Model,
// degree 133) the same recursion over an arrangement of any degree (ArrangedSet).
//
// The point is turned into geocentric spherical coordinates, the gradient of the
// potential is summed there with the recursion for the Schmidt quasi-normalised
// associated Legendre functions of the classic geomagnetic synthesis programs (IAGA and
// NGDC), and turned back into the geodetic north, east and down directions.
#pragma once

#include <vector>

namespace norvane {

// Highest degree of the synthesis.
inline constexpr int kMaxSynthesisDegree = 12;

// Orders held in one row of ArrangedCoefficients: 0..15, so that a row is four groups of
// four orders for the vector units.
inline constexpr int kOrderSlots = 16;

// A model's Gauss coefficients arranged for the synthesis: g[n][m] and h[n][m] of degree
// n and order m (nT), each multiplied by the recursion's factor K(n,m) (see the
// synthesis), zero where m > n or n > degree. Built once per coefficient set.
struct alignas(32) ArrangedCoefficients {
  double g[kMaxSynthesisDegree + 1][kOrderSlots];
  double h[kMaxSynthesisDegree + 1][kOrderSlots];
  int degree;  // 0..12

  // Arranges COEFFICIENTS, given in the models' order g(1,0), g(1,1), h(1,1), g(2,0), ...
  // up to degree SET_DEGREE (taken into 0..12).
  void assign(const double* coefficients, int setDegree);
};

// The arrangement of COEFFICIENTS (models' order, degree DEGREE) kept for the calling
// thread: remade only when the degree or any of the n (n + 2) coefficients differs from
// the previous call's, so that repeated evaluations with one set skip the arranging.
// The reference stays valid until the thread's next call.
const ArrangedCoefficients& ArrangedForThisThread(const double* coefficients, int degree);

// The coefficients (models' order, kMaxSynthesisDegree (kMaxSynthesisDegree + 2)
// entries) from which ArrangedForThisThread last arranged for the calling thread; the
// entries beyond that arrangement's n (n + 2), and all of them before the thread's
// first arrangement, are of no meaning. For a caller that compares its coefficients
// with them while computing them (see the overload below).
const double* ArrangementSourceForThisThread();

// ArrangedForThisThread(COEFFICIENTS, DEGREE) for a caller that has compared the
// n (n + 2) coefficients of DEGREE (taken into 0..12) with
// ArrangementSourceForThisThread() itself: SAME_AS_SOURCE tells whether they have the
// same bits. The degree is still compared here.
const ArrangedCoefficients& ArrangedForThisThread(const double* coefficients, int degree,
                                                  bool sameAsSource);

// North, east and down components of the field, nT.
struct FieldComponents {
  double x, y, z;
};

// How a point near a pole is taken.
enum class PoleRule {
  // Within 1e-4 rad (640 m) of a pole the cosine of the latitude is taken 1e-4 rad away
  // and the sine at the point, as the models norvane first carried took it: the field
  // there is up to some 6 nT and 4' from the field at the point.
  guarded,
  // The point itself; at a pole, where the cosine of the latitude vanishes, the eastward
  // component is the limit as the colatitude goes to zero, as the models' own synthesis
  // programs take it (the field then depends on the longitude only through the
  // directions of north and east, those of the meridian given).
  exact,
};

// What the synthesis needs of a point: with r the geocentric radius and a the reference
// radius, the sine and cosine of the geocentric latitude (sp, cp), the rotation from the
// geodetic to the geocentric vertical (cd, sd), a sp / r, a cp / r, (a / r)^2, and the
// cosine and sine of the longitude.
struct SynthesisPoint {
  double sp, cp, cd, sd, rs, rc, r2, cl, sl;
};

// The point for SynthesizeField: geodetic LATITUDE (radians, -pi/2 .. pi/2) and LONGITUDE
// (radians) and ELEVATION (km above the ellipsoid whose squared semi-axes are A2 and B2,
// km^2, the model's own: see GeodeticEllipsoid), near a pole as POLE says. Needs no
// coefficients, so that a caller can start it first.
SynthesisPoint ToSynthesisPoint(double latitude, double longitude, double elevation, double a2,
                                double b2, PoleRule pole);

// A geodetic point by its latitude (radians) and the sines and cosines of its latitude and
// longitude, for a caller that has them from its own algebra (the globe's projection
// gives them without the angles' functions).
struct PointTrigonometry {
  double latitude;
  double sinLatitude, cosLatitude;
  double cosLongitude, sinLongitude;
};

// ToSynthesisPoint from TRIG: the same point to rounding (the same pole rule, by the
// latitude).
SynthesisPoint ToSynthesisPoint(const PointTrigonometry& trig, double elevation, double a2, double b2,
                                PoleRule pole);

// The field of COEFFICIENTS at POINT (reference radius 6371.2 km). The summation's
// rounding error is about 1e-15 of the field. Allocates nothing. On processors with AVX2
// and FMA a vectorised build of the kernel is chosen at run time; its results agree with
// the portable build's to rounding.
FieldComponents SynthesizeField(const ArrangedCoefficients& coefficients, const SynthesisPoint& point);

// The same at geodetic LATITUDE and LONGITUDE (radians) and ELEVATION
// (km above the ellipsoid A2, B2): SynthesizeField(COEFFICIENTS, ToSynthesisPoint(...)).
// No domain check (the models check the elevation).
FieldComponents SynthesizeField(const ArrangedCoefficients& coefficients, double latitude,
                                double longitude, double elevation, double a2, double b2, PoleRule pole);

// Highest degree an ArrangedSet takes. The largest published models are of degree 133;
// the scaling of the recursion (see the synthesis) keeps its values within the range of
// doubles, clear of subnormal numbers, to about degree 255.
inline constexpr int kMaxArrangedDegree = 255;

// A coefficient set of any degree arranged for the synthesis, once per set and date, so
// that every point evaluated with it shares the arranging: the field model arranges its
// coefficients for a date here (and its secular variation, for the annual change), a
// field sampler keeps one for a whole picture.
//
// Up to degree 12 the set is an ArrangedCoefficients and SynthesizeField gives exactly
// the results of the unrolled kernel. At every degree the coefficients are also kept in
// groups of four orders m0 .. m0+3 (m0 = 0, 4, 8, ...), each group a run of records for
// the degrees n = max(m0, 1) .. N holding the recursion's factor beta(n, m) and
// g(n, m) K(n,m), h(n, m) K(n, m) for the group's four orders (zero where m > n): the
// order in which the kernel above degree 12 reads them, one group down the degrees at a
// time. The sums along a circle of latitude and over several points at once read the
// same records.
//
// Arranging allocates only when the degree is higher than any the object arranged
// before; copies are deep.
class ArrangedSet {
 public:
  // Arranges COEFFICIENTS, in the models' order g(1,0), g(1,1), h(1,1), g(2,0), ..., of
  // degree DEGREE (taken into 0 .. kMaxArrangedDegree), DEGREE (DEGREE + 2) values.
  void assign(const double* coefficients, int degree);

  // Arranges anew the degrees 1 .. LOW_DEGREE (taken into 0 .. degree()) from the first
  // LOW_DEGREE (LOW_DEGREE + 2) of COEFFICIENTS (the models' order) and keeps the higher
  // degrees: for a set whose coefficients above LOW_DEGREE do not change with the date.
  // The result is the same as assign with the whole set.
  void assignLowDegrees(const double* coefficients, int lowDegree);

  // The degree arranged (0 before any assign).
  int degree() const { return degree_; }

  // One record: the factors and coefficients of one degree for one group of four orders.
  struct alignas(32) Record {
    double beta[4];  // beta(n, m), zero for m >= n - 1
    double g[4];     // g(n, m) K(n, m), nT
    double h[4];     // h(n, m) K(n, m), nT
  };

  // The records of the group of orders starting at M0 (a multiple of four, at most the
  // degree), for the degrees max(M0, 1) .. degree().
  const Record* group(int m0) const { return records_.data() + GroupStart(degree_, m0); }

  // F(m) for m = 0 .. degree() + 3 (zero above the degree): the diagonal
  // P(m, m) = F(m) cos(latitude)^m.
  const double* diagonal() const { return diagonal_.data(); }

  // The arrangement up to degree 12.
  const ArrangedCoefficients& low() const { return low_; }

  // Index of the first record of the group starting at order M0 in a set of degree N.
  static int GroupStart(int N, int m0);

 private:
  void arrangeDegrees(const double* coefficients, int lastDegree);

  int degree_ = 0;
  ArrangedCoefficients low_{};
  std::vector<Record> records_;
  std::vector<double> diagonal_;
};

// The field of the arranged SET at POINT (reference radius 6371.2 km). Up to degree 12
// exactly SynthesizeField(set.low(), POINT). Above it the same sums over the records;
// near the poles, where (a/r)^m cos(latitude)^m vanishes for large orders m, the groups
// of orders from the first where it falls below 1e-200 on are left out (their terms are
// below 1e-150 nT). At degree 133 the result agrees with GeographicLib's summation
// (Clenshaw) of the same coefficients to 1e-8 nT. Allocates nothing.
FieldComponents SynthesizeField(const ArrangedSet& set, const SynthesisPoint& point);

}  // namespace norvane
