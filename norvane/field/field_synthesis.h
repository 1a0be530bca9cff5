// The synthesis of the main field of a spherical-harmonic model, degree 12 at most, at a
// geodetic point: the kernel shared by the field models and the field samplers.
//
// The point is turned into geocentric spherical coordinates, the gradient of the
// potential is summed there with the recursion for the Schmidt quasi-normalised
// associated Legendre functions of the classic geomagnetic synthesis programs (IAGA and
// NGDC), and turned back into the geodetic north, east and down directions.
#pragma once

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

// What the synthesis needs of a point: with r the geocentric radius and a the reference
// radius, the sine and cosine of the geocentric latitude (sp, cp), the rotation from the
// geodetic to the geocentric vertical (cd, sd), a sp / r, a cp / r, (a / r)^2, and the
// cosine and sine of the longitude.
struct SynthesisPoint {
  double sp, cp, cd, sd, rs, rc, r2, cl, sl;
};

// The point for SynthesizeField: geodetic LATITUDE and LONGITUDE (radians) and ELEVATION
// (km above the ellipsoid whose squared semi-axes are A2 and B2, km^2, the model's own:
// see GeodeticEllipsoid); within 1e-4 rad of a pole
// the cosine of the latitude is taken at 1e-4 rad from the pole, so that the eastward
// component stays finite. Needs no coefficients, so that a caller can start it first.
SynthesisPoint ToSynthesisPoint(double latitude, double longitude, double elevation, double a2,
                                double b2);

// The field of COEFFICIENTS at POINT (reference radius 6371.2 km). The summation's
// rounding error is about 1e-15 of the field. Allocates nothing. On processors with AVX2
// and FMA a vectorised build of the kernel is chosen at run time; its results agree with
// the portable build's to rounding.
FieldComponents SynthesizeField(const ArrangedCoefficients& coefficients, const SynthesisPoint& point);

// The same at geodetic LATITUDE and LONGITUDE (radians) and ELEVATION
// (km above the ellipsoid A2, B2): SynthesizeField(COEFFICIENTS, ToSynthesisPoint(...)).
// No domain check (the models check the elevation).
FieldComponents SynthesizeField(const ArrangedCoefficients& coefficients, double latitude,
                                double longitude, double elevation, double a2, double b2);

}  // namespace norvane
