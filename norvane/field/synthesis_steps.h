// The steps of the spherical-harmonic sums that the point synthesis and the synthesis
// along a circle of latitude share: the vector of four orders, the recursion's factors,
// and one group of four orders advanced down the degrees from an ArrangedSet's records.
// For the synthesis sources only.
#pragma once

#include <cmath>

#include "field_synthesis.h"

namespace norvane::synthesis_steps {

// Four orders of one degree. GCC's vector extension: the portable build of the kernel
// does each operation as two SSE2 instructions, the x86-64-v3 build as one AVX2 one.
// It may alias double, so that it can be read from the 32-byte aligned double tables.
typedef double Vec __attribute__((vector_size(32), __may_alias__));

// Four doubles at P (32-byte aligned). Taken and given by reference: a vector passed by
// value would change the calling convention between the two builds.
inline const Vec& At(const double* p) { return *reinterpret_cast<const Vec*>(p); }

inline double Sum(const Vec& v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// e(n, m) = (2n - 1) / sqrt(n^2 - m^2) of the recursion, m < n.
inline double RecursionE(int n, int m) { return (2 * n - 1) / std::sqrt(double(n * n - m * m)); }

// beta(n, m) = w(n, m) / (e(n, m) e(n - 1, m)) of the recursion, with
// w(n, m) = sqrt((n - 1)^2 - m^2) / sqrt(n^2 - m^2); m < n - 1.
inline double RecursionBeta(int n, int m) {
  const double w = std::sqrt(double((n - 1) * (n - 1) - m * m)) / std::sqrt(double(n * n - m * m));
  return w / (RecursionE(n, m) * RecursionE(n - 1, m));
}

// The groups of orders whose diagonal term (a/r)^m cos(latitude)^m falls below this are
// left out: their terms are below 1e-150 nT (see SynthesizeField).
inline constexpr double kNegligibleDiagonal = 1e-200;

// One group of four orders on its way down the degrees: Q and dQ (P and dP in the
// members' names) of the last two degrees, scaled by (a/r)^(n+2), and the sums over n so
// far.
struct Group {
  Vec P1 = {}, dP1 = {}, P2 = {}, dP2 = {};  // degrees n-1 and n-2
  Vec gdP = {}, hdP = {}, gP = {}, hP = {};  // sums of g dP, h dP, g P, h P
  // Sums over n of the partial sums gP, hP before degree n: with them the (n+1)-weighted
  // sums are (N+1) gP - gPpartials, which costs two additions a degree instead of three
  // multiplications.
  Vec gPpartials = {}, hPpartials = {};
};

// Adds the terms of the degree at hand, whose P and dP are given, with its coefficients
// G and H (times K) to GROUP's sums, and moves the recursion on by a degree.
[[gnu::always_inline]] inline void TakeDegree(Group& group, const Vec& g, const Vec& h, const Vec& P, const Vec& dP) {
  group.gPpartials += group.gP;
  group.hPpartials += group.hP;
  group.gdP += g * dP;
  group.hdP += h * dP;
  group.gP += g * P;
  group.hP += h * P;
  group.P2 = group.P1;
  group.P1 = P;
  group.dP2 = group.dP1;
  group.dP1 = dP;
}

// Advances GROUP to degree N from the degree's RECORD, as Advance does from the fixed
// tables; with kDiagonal the slot picked by UNIT takes its diagonal term. Terms that are
// zero (beta in a group's first two degrees, everything at a group's first degree but
// the diagonal) are computed all the same: one formula for every record.
template <bool kDiagonal>
[[gnu::always_inline]] inline void AdvanceRecord(Group& group, const ArrangedSet::Record& record, double rs,
                                                 double rc, double r2, const Vec& unit, const Vec& diagonalP,
                                                 const Vec& diagonalDP) {
  const Vec b = At(record.beta) * r2;
  Vec restP = b * group.P2;
  Vec restDP = rc * group.P1 + b * group.dP2;
  if constexpr (kDiagonal) {
    restP -= unit * diagonalP;
    restDP -= unit * diagonalDP;
  }
  const Vec P = rs * group.P1 - restP;
  const Vec dP = rs * group.dP1 - restDP;
  TakeDegree(group, At(record.g), At(record.h), P, dP);
}

// Whether the processor has the AVX-512 of x86-64-v4, for the kernels that take eight
// doubles or three vectors of four at a time there.
inline bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                          __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512cd");
  return has;
}

}  // namespace norvane::synthesis_steps
