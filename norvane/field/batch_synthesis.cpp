#include "batch_synthesis.h"

#include <algorithm>
#include <cmath>

#include "synthesis_steps.h"

namespace norvane {

namespace {

using synthesis_steps::HasAvx512;
using synthesis_steps::kNegligibleDiagonal;

typedef double Lanes4 __attribute__((vector_size(32)));
typedef double Lanes8 __attribute__((vector_size(64)));

// The sums of SET at W points (lanes of V) from P[0 .. W - 1], for each order m down the
// degrees with the recursion of SynthesizeField (Q(n,m) scaled by (a/r)^(n+2), the
// factors K in the coefficients), then combined with cos(m lambda), sin(m lambda) from
// the Chebyshev recurrence over the orders.
template <class V, int W>
[[gnu::always_inline]] inline void SumBatch(const ArrangedSet& set, const SynthesisPoint* p, FieldComponents* out) {
  V rs, rc, r2, cl, sl, sp, cp;
  for (int k = 0; k < W; ++k) {
    rs[k] = p[k].rs;
    rc[k] = p[k].rc;
    r2[k] = p[k].r2;
    cl[k] = p[k].cl;
    sl[k] = p[k].sl;
    sp[k] = p[k].sp;
    cp[k] = p[k].cp;
  }
  const int N = set.degree();
  const ArrangedSet::Record* records = set.group(0);
  const double* F = set.diagonal();
  const V zero = {};
  const V rsr2 = rs * r2;
  const V twoCl = cl + cl;
  V power = zero + 1.0, lowerPower = zero;  // rc^m, rc^(m-1)
  V c = zero + 1.0, s = zero, previousC = cl, previousS = -sl;  // orders m and m - 1
  V X = zero, Y = zero, Yp = zero, Z = zero;
  const ArrangedSet::Record* group = records;  // the records of the group of orders at hand
  for (int m = 0; m <= N; ++m) {
    const int j = m & 3;
    if (m > 0 && j == 0) {
      // The next group; from one whose diagonal term is negligible at every point on, the
      // orders are left out, as SynthesizeField leaves them out.
      group += N - std::max(m - 4, 1) + 1;
      bool negligible = true;
      for (int k = 0; k < W; ++k) negligible = negligible && !(std::fabs(power[k]) >= kNegligibleDiagonal);
      if (negligible) break;
    }
    const int first = std::max(m & ~3, 1);
    const ArrangedSet::Record* record = group + (std::max(m, 1) - first);
    V P1, dP1, P2 = zero, dP2 = zero;
    V gdP = zero, hdP = zero, gP = zero, hP = zero, gPpartials = zero, hPpartials = zero;
    int n;
    if (m == 0) {
      P1 = r2;  // P(0,0)
      dP1 = zero;
      n = 1;
    } else {
      // The diagonal term P(m,m) = F(m) cos^m, scaled.
      P1 = F[m] * power * r2;
      dP1 = (m * F[m]) * lowerPower * rsr2;
      gdP = record->g[j] * dP1;
      hdP = record->h[j] * dP1;
      gP = record->g[j] * P1;
      hP = record->h[j] * P1;
      ++record;
      n = m + 1;
    }
#pragma GCC unroll 2
    for (; n <= N; ++n, ++record) {
      const V b = record->beta[j] * r2;
      const V P = rs * P1 - b * P2;
      const V dP = rs * dP1 - (rc * P1 + b * dP2);
      const double g = record->g[j], h = record->h[j];
      gPpartials += gP;
      hPpartials += hP;
      gdP += g * dP;
      hdP += h * dP;
      gP += g * P;
      hP += h * P;
      P2 = P1;
      P1 = P;
      dP2 = dP1;
      dP1 = dP;
    }
    const V gPz = (N + 1.0) * gP - gPpartials;
    const V hPz = (N + 1.0) * hP - hPpartials;
    X += c * gdP + s * hdP;
    Z += c * gPz + s * hPz;
    Y += s * gdP - c * hdP;
    Yp += double(m) * (s * gP - c * hP);
    lowerPower = m == 0 ? zero + 1.0 : lowerPower * rc;
    power *= rc;
    const V nextC = twoCl * c - previousC;
    const V nextS = twoCl * s - previousS;
    previousC = c;
    previousS = s;
    c = nextC;
    s = nextS;
  }
  for (int k = 0; k < W; ++k) {
    const double x = X[k];
    const double y = cp[k] > 0 ? Yp[k] / cp[k] : Y[k] * sp[k];
    const double z = -Z[k];
    out[k] = {x * p[k].cd + z * p[k].sd, y, z * p[k].cd - x * p[k].sd};
  }
}

__attribute__((target_clones("default", "arch=x86-64-v3")))
void SynthesizeBatch4(const ArrangedSet& set, const SynthesisPoint* points, FieldComponents* out) {
  SumBatch<Lanes4, 4>(set, points, out);
}

__attribute__((target("arch=x86-64-v4")))
void SynthesizeBatch8(const ArrangedSet& set, const SynthesisPoint* points, FieldComponents* out) {
  SumBatch<Lanes8, 8>(set, points, out);
}


}  // namespace

void SynthesizeBatch(const ArrangedSet& set, const SynthesisPoint* points, int count, FieldComponents* out) {
  count = std::clamp(count, 0, kBatchPoints);
  if (count == 0) return;
  // Lanes beyond COUNT repeat the last point.
  SynthesisPoint padded[kBatchPoints];
  FieldComponents results[kBatchPoints];
  for (int k = 0; k < kBatchPoints; ++k) padded[k] = points[std::min(k, count - 1)];
  if (HasAvx512()) {
    SynthesizeBatch8(set, padded, results);
  } else {
    SynthesizeBatch4(set, padded, results);
    if (count > 4) SynthesizeBatch4(set, padded + 4, results + 4);
  }
  std::copy(results, results + count, out);
}

}  // namespace norvane
