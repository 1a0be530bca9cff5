#include "circle_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "synthesis_steps.h"

namespace norvane {

using namespace synthesis_steps;

namespace {

// Four doubles at any address of a double.
typedef double LooseVec __attribute__((vector_size(32), __may_alias__, aligned(8)));

// The sums over the degrees of the records (grouped as ArrangedSet's, diagonal factors
// F(m) for m = 0 .. N + 3) at POINT, six per order into SUMS (see CircleSynthesis);
// returns the number of orders from 0 up whose sums were taken: the groups from the
// first whose diagonal term is negligible on are left out, as SynthesizeField leaves
// them out.
__attribute__((target_clones("default", "arch=x86-64-v3")))
int OrderSums(const ArrangedSet::Record* record, const double* F, int N, const SynthesisPoint& point, double* sums) {
  const double rs = point.rs;
  const double rc = point.rc;
  const double r2 = point.r2;
  const double rsr2 = rs * r2;
  const double rc2 = rc * rc;
  const double rc4 = rc2 * rc2;
  // rc^m and rc^(m-1) of the group's orders, for the diagonal terms.
  Vec power = {1.0, rc, rc2, rc2 * rc};
  Vec lowerPower = {0.0, 1.0, rc, rc2};
  Vec nextLowerPower = {rc2 * rc, rc4, rc4 * rc, rc4 * rc2};
  const bool cosineAboveZero = point.cp > 0;
  const double inverseCp = cosineAboveZero ? 1.0 / point.cp : 0.0;
  alignas(32) static const double units[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Vec zero = {};
  int m0 = 0;
  for (; m0 <= N; m0 += 4) {
    if (m0 > 0 && !(std::fabs(power[0]) >= kNegligibleDiagonal)) break;
    const Vec diagonal = {F[m0], F[m0 + 1], F[m0 + 2], F[m0 + 3]};
    const Vec order = {double(m0), double(m0 + 1), double(m0 + 2), double(m0 + 3)};
    const Vec diagonalP = diagonal * power * r2;
    const Vec diagonalDP = diagonal * order * lowerPower * rsr2;
    power *= rc4;
    lowerPower = nextLowerPower;
    nextLowerPower *= rc4;
    Group group;
    if (m0 == 0) group.P1[0] = r2;  // P(0,0)
    int n = std::max(m0, 1);
    const int diagonalEnd = std::min(m0 + 3, N);
    for (; n <= diagonalEnd; ++n, ++record)
      AdvanceRecord<true>(group, *record, rs, rc, r2, At(units[n - m0]), diagonalP, diagonalDP);
    for (; n <= N; ++n, ++record) AdvanceRecord<false>(group, *record, rs, rc, r2, zero, zero, zero);
    const Vec gPz = (N + 1.0) * group.gP - group.gPpartials;
    const Vec hPz = (N + 1.0) * group.hP - group.hPpartials;
    // The eastward sums: m P(n,m) / cos(latitude), or sin(latitude) dP(n,m), its limit
    // at the pole.
    const Vec east = cosineAboveZero ? order * group.gP * inverseCp : group.gdP * point.sp;
    const Vec eastH = cosineAboveZero ? order * group.hP * inverseCp : group.hdP * point.sp;
    for (int j = 0; j < 4; ++j) {
      double* s = sums + 6 * (m0 + j);
      s[0] = group.gdP[j];
      s[1] = group.hdP[j];
      s[2] = gPz[j];
      s[3] = hPz[j];
      s[4] = east[j];
      s[5] = eastH[j];
    }
  }
  return std::min(m0, N + 1);
}

// The sums over the orders at COUNT nodes (a multiple of 4 kLanes) whose cosines and
// sines of the longitude are COSINES and SINES, kLanes vectors of four nodes at a time,
// into the geocentric north, east and down components X, Y, Z. cos(m lambda) and
// sin(m lambda) follow from the two orders before by the Chebyshev recurrence
//   cos((m+1) lambda) = 2 cos(lambda) cos(m lambda) - cos((m-1) lambda),
// and the same for the sines: one fused multiply-add each. Its rounding errors grow no
// faster than m^2 x 1e-16 (each one is carried on as sin((m-k) lambda) / sin(lambda),
// which is at most m - k), some 2e-12 of the field at degree 133. The sums of the cosine
// and the sine terms are kept apart, so that each order adds one step to each chain.
template <int kLanes>
[[gnu::always_inline]] inline void NodeSums(const double* sums, int orders, const double* cosines,
                                            const double* sines, std::size_t count, double* X, double* Y,
                                            double* Z) {
  for (std::size_t i = 0; i < count; i += 4 * kLanes) {
    Vec twoCl[kLanes], c[kLanes], s[kLanes], previousC[kLanes], previousS[kLanes];
    Vec northC[kLanes], northS[kLanes], eastC[kLanes], eastS[kLanes], downC[kLanes], downS[kLanes];
#pragma GCC unroll 8
    for (int k = 0; k < kLanes; ++k) {
      const Vec cl = *reinterpret_cast<const LooseVec*>(cosines + i + 4 * k);
      const Vec sl = *reinterpret_cast<const LooseVec*>(sines + i + 4 * k);
      twoCl[k] = cl + cl;
      // Order 0, and order -1 before it.
      c[k] = Vec{} + 1.0;
      s[k] = Vec{};
      previousC[k] = cl;
      previousS[k] = -sl;
      northC[k] = northS[k] = eastC[k] = eastS[k] = downC[k] = downS[k] = Vec{};
    }
    const double* S = sums;
    for (int m = 0; m < orders; ++m, S += 6) {
      const double A = S[0], B = S[1], C = S[2], D = S[3], E = S[4], F = S[5];
#pragma GCC unroll 8
      for (int k = 0; k < kLanes; ++k) {
        northC[k] += A * c[k];
        northS[k] += B * s[k];
        downC[k] += C * c[k];
        downS[k] += D * s[k];
        eastS[k] += E * s[k];
        eastC[k] += F * c[k];
        const Vec nextC = twoCl[k] * c[k] - previousC[k];
        const Vec nextS = twoCl[k] * s[k] - previousS[k];
        previousC[k] = c[k];
        previousS[k] = s[k];
        c[k] = nextC;
        s[k] = nextS;
      }
    }
#pragma GCC unroll 8
    for (int k = 0; k < kLanes; ++k) {
      *reinterpret_cast<LooseVec*>(X + i + 4 * k) = northC[k] + northS[k];
      *reinterpret_cast<LooseVec*>(Y + i + 4 * k) = eastS[k] - eastC[k];
      *reinterpret_cast<LooseVec*>(Z + i + 4 * k) = -(downC[k] + downS[k]);
    }
  }
}

// The nodes of a row: the sums over the orders kLanes vectors at a time, the last nodes
// padded to a whole step; then the turn to the geodetic north and down.
template <int kLanes>
[[gnu::always_inline]] inline void SynthesizeNodesBy(const double* sums, int orders, const SynthesisPoint& point,
                                                     const double* cosines, const double* sines, std::size_t count,
                                                     double* x, double* y, double* z) {
  constexpr std::size_t kStep = 4 * kLanes;
  const std::size_t whole = count - count % kStep;
  NodeSums<kLanes>(sums, orders, cosines, sines, whole, x, y, z);
  if (whole < count) {
    alignas(32) double c[kStep], s[kStep], X[kStep], Y[kStep], Z[kStep];
    const std::size_t rest = count - whole;
    for (std::size_t k = 0; k < kStep; ++k) {
      c[k] = k < rest ? cosines[whole + k] : 1.0;
      s[k] = k < rest ? sines[whole + k] : 0.0;
    }
    NodeSums<kLanes>(sums, orders, c, s, kStep, X, Y, Z);
    std::memcpy(x + whole, X, rest * sizeof(double));
    std::memcpy(y + whole, Y, rest * sizeof(double));
    std::memcpy(z + whole, Z, rest * sizeof(double));
  }
  const double cd = point.cd;
  const double sd = point.sd;
  for (std::size_t i = 0; i < count; ++i) {
    const double north = x[i];
    const double down = z[i];
    x[i] = north * cd + down * sd;
    z[i] = down * cd - north * sd;
  }
}

// A step of one vector of four nodes holds the 11 vectors of a node's sums in the 16
// registers of AVX2; with the 32 of AVX-512 three vectors at a time keep the units busy
// (about 1.4 times the speed, measured on the whole-globe grid).
__attribute__((target_clones("default", "arch=x86-64-v3")))
void SynthesizeNodes(const double* sums, int orders, const SynthesisPoint& point, const double* cosines,
                     const double* sines, std::size_t count, double* x, double* y, double* z) {
  SynthesizeNodesBy<1>(sums, orders, point, cosines, sines, count, x, y, z);
}

__attribute__((target("arch=x86-64-v4")))
void SynthesizeNodesAvx512(const double* sums, int orders, const SynthesisPoint& point, const double* cosines,
                           const double* sines, std::size_t count, double* x, double* y, double* z) {
  SynthesizeNodesBy<3>(sums, orders, point, cosines, sines, count, x, y, z);
}


}  // namespace

void CircleNodes::assign(std::span<const double> longitudes) {
  const std::size_t count = longitudes.size();
  if (count == count_ &&
      (count == 0 || std::memcmp(longitudes.data(), longitudes_.data(), count * sizeof(double)) == 0))
    return;
  if (longitudes_.size() < count) {
    longitudes_.resize(count);
    cosines_.resize(count);
    sines_.resize(count);
  }
  std::copy(longitudes.begin(), longitudes.end(), longitudes_.begin());
  for (std::size_t i = 0; i < count; ++i) {
    cosines_[i] = std::cos(longitudes[i]);
    sines_[i] = std::sin(longitudes[i]);
  }
  count_ = count;
}

void CircleSynthesis::setCircle(const ArrangedSet& set, double latitude, double elevation, double a2, double b2,
                                PoleRule pole) {
  point_ = ToSynthesisPoint(latitude, 0.0, elevation, a2, b2, pole);
  const int N = set.degree();
  const std::size_t needed = 6 * std::size_t(4 * (N / 4 + 1));
  if (sums_.size() < needed) sums_.resize(needed);
  orders_ = OrderSums(set.group(0), set.diagonal(), N, point_, sums_.data());
}

void CircleSynthesis::synthesize(const CircleNodes& nodes, std::size_t first, std::size_t count, double* x,
                                 double* y, double* z) const {
  if (count == 0) return;
  (HasAvx512() ? SynthesizeNodesAvx512 : SynthesizeNodes)(sums_.data(), orders_, point_, nodes.cosines() + first,
                                                          nodes.sines() + first, count, x, y, z);
}

}  // namespace norvane
