// The field of a spherical-harmonic model at many longitudes of one circle of latitude:
// the synthesis of a grid, a row of nodes at a time.
//
// Along a circle of latitude, at one height, the associated Legendre functions and their
// derivatives are the same at every node. So the sums over the degrees are taken once
// for the circle, one set of sums per order m,
//   A(m) = sum_n g(n,m) dP(n,m) r^(n+2),        B(m) = the same with h(n,m),
//   C(m) = sum_n (n+1) g(n,m) P(n,m) r^(n+2),   D(m) = the same with h(n,m),
//   E(m) = sum_n m g(n,m) P(n,m) r^(n+2) / cos(geocentric latitude), F(m) likewise,
// (r = a / radius, P the Schmidt quasi-normalised functions, dP their derivatives with
// respect to colatitude), and at each node only the sums over the orders remain:
//   north = sum_m A cos(m lambda) + B sin(m lambda),
//   down  = -sum_m C cos(m lambda) + D sin(m lambda),
//   east  = sum_m E sin(m lambda) - F cos(m lambda),
// turned from the geocentric to the geodetic vertical as the point synthesis turns them.
// cos(m lambda) and sin(m lambda) come from the node's cos(lambda) and sin(lambda) by
// the Chebyshev recurrence, four nodes to a vector (twelve with AVX-512). A node of a
// degree-N set thus costs N + 1 steps of eight multiply-adds instead of the point
// synthesis' N (N + 3) / 2 recursion steps; at degree 133 about 60 ns a node. The nodes
// need be neither evenly spaced nor a whole circle (the globe's field skins take runs of
// a row); a real FFT, which would need both, was not tried.
//
// The sums over the degrees are those of SynthesizeField (field_synthesis.h), the same
// recursion over the same records; only the order of the additions differs. The results
// agree with SynthesizeField at the same point to rounding: the recurrence's errors grow
// no faster than m^2 x 1e-16, and at degree 133 the largest difference seen is 2e-15 of
// the field; the tests hold them to 1e-9.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "field_synthesis.h"

namespace norvane {

// The longitudes of the nodes of a row and their cosines and sines, taken once for all
// the rows that share them.
class CircleNodes {
 public:
  // Takes LONGITUDES (radians, any finite values). Keeps its cosines and sines when
  // LONGITUDES are, bit for bit, the ones it holds. Allocates only for more nodes than
  // ever before.
  void assign(std::span<const double> longitudes);

  std::size_t size() const { return count_; }
  const double* cosines() const { return cosines_.data(); }
  const double* sines() const { return sines_.data(); }

 private:
  std::size_t count_ = 0;
  std::vector<double> longitudes_, cosines_, sines_;
};

// The synthesis along one circle of latitude. One object serves one thread: setCircle
// takes the sums over the degrees for a circle, synthesize the nodes of it.
class CircleSynthesis {
 public:
  // The sums over the degrees of SET at geodetic LATITUDE (radians; near a pole as POLE
  // says, as in ToSynthesisPoint) and ELEVATION (km above the ellipsoid of squared
  // semi-axes A2, B2, km^2). Allocates only for a set of a higher degree than any before.
  void setCircle(const ArrangedSet& set, double latitude, double elevation, double a2, double b2, PoleRule pole);

  // The north, east and down components (nT) at the nodes FIRST .. FIRST + COUNT - 1 of
  // NODES into X, Y and Z (COUNT values each), on the circle of the last setCircle. The
  // same values as SynthesizeField(set, ToSynthesisPoint(latitude, longitude, ...)), to
  // rounding. Allocates nothing.
  void synthesize(const CircleNodes& nodes, std::size_t first, std::size_t count, double* x, double* y,
                  double* z) const;

 private:
  SynthesisPoint point_{};
  int orders_ = 0;             // orders 0 .. orders_ - 1 have sums; the others vanish
  std::vector<double> sums_;   // A, B, C, D, E, F of order m at 6 m .. 6 m + 5
};

}  // namespace norvane
