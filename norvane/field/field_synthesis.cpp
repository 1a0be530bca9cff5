#include "field_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "synthesis_steps.h"

namespace norvane {

using namespace synthesis_steps;

namespace {

constexpr int kMaxDegree = kMaxSynthesisDegree;
constexpr int kGroups = kOrderSlots / 4;  // groups of four orders in a row


// Point-independent factors of the recursion for the Schmidt quasi-normalised
// associated Legendre functions P(n,m) of cos(colatitude) and their derivatives dP(n,m)
// with respect to colatitude. With s and c the cosine and sine of the colatitude:
//   m < n:  P(n,m)  = e(n,m) s P(n-1,m) - w(n,m) P(n-2,m)
//           dP(n,m) = e(n,m) (s dP(n-1,m) - c P(n-1,m)) - w(n,m) dP(n-2,m)
//   m = n:  P(n,n)  = F(n) c^n,  dP(n,n) = n F(n) c^(n-1) s
// where e = (2n-1)/sqrt(n^2-m^2), w = sqrt((n-1)^2-m^2)/sqrt(n^2-m^2) and F(n) the
// product of f(k) = sqrt(1-1/(2k)) for k = 2..n (the diagonal recursion
// P(n,n) = f(n) c P(n-1,n-1) solved).
//
// The synthesis carries Q(n,m) = P(n,m) / K(n,m) with K(n,m) the product of e(k,m) for
// k = m+1..n (K(m,m) = 1), and the same for dP. The recursion then loses its factor e:
//   Q(n,m)  = s Q(n-1,m) - beta(n,m) Q(n-2,m)
//   dQ(n,m) = s dQ(n-1,m) - c Q(n-1,m) - beta(n,m) dQ(n-2,m)
// with beta = w(n,m) / (e(n,m) e(n-1,m)), and K moves into the coefficients
// (ArrangedCoefficients holds g K and h K). beta is zero for m >= n-1, so that one
// formula serves a whole row of orders: the slots m > n stay zero, and the slot m = n
// is zero but for its diagonal term.
struct RecursionFactors {
  alignas(32) double beta[kMaxDegree + 1][kOrderSlots] = {};
  double K[kMaxDegree + 1][kOrderSlots] = {};
  alignas(32) double diagonal[kOrderSlots] = {};            // F(n)
  alignas(32) double diagonalDerivative[kOrderSlots] = {};  // n F(n)
  // unit[k]: one in slot k, zero in the other three; unit[4] zero.
  alignas(32) double unit[5][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}};
  alignas(32) double order[kGroups][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}};

  RecursionFactors() {
    diagonal[0] = diagonal[1] = 1.0;
    for (int n = 2; n <= kMaxDegree; ++n) diagonal[n] = diagonal[n - 1] * std::sqrt(1.0 - 0.5 / n);
    double e[kMaxDegree + 1][kOrderSlots] = {};
    for (int n = 1; n <= kMaxDegree; ++n) {
      diagonalDerivative[n] = n * diagonal[n];
      K[n][n] = 1.0;
      for (int m = 0; m < n; ++m) {
        const double root = std::sqrt(double(n * n - m * m));
        e[n][m] = (2 * n - 1) / root;
        K[n][m] = e[n][m] * (m < n - 1 ? K[n - 1][m] : 1.0);
        if (m < n - 1) {
          const double w = std::sqrt(double((n - 1) * (n - 1) - m * m)) / root;
          beta[n][m] = w / (e[n][m] * e[n - 1][m]);
        }
      }
    }
    K[0][0] = 1.0;
  }
};

const RecursionFactors& Factors() {
  static const RecursionFactors factors;
  return factors;
}

// The models' reference radius, km.
constexpr double kReferenceRadius = 6371.2;

// PoleRule::guarded takes the cosine of the latitude no closer than 1e-4 rad to a pole.
constexpr double kPoleGuard = 1.5706963267948966;  // pi/2 - 1e-4


// Advances GROUP (orders m0..m0+3) to degree N. With kDiagonal, the slot where m = n
// takes its diagonal term: UNIT picks the slot from DIAGONAL_P and DIAGONAL_DP (e = w = 0
// there, so the recursion gives zero in that slot).
template <bool kDiagonal>
[[gnu::always_inline]] inline void Advance(Group& group, const RecursionFactors& factors,
                                           const ArrangedCoefficients& coefficients, int n, int m0,
                                           double rs, double rc, double r2, const Vec& unit,
                                           const Vec& diagonalP, const Vec& diagonalDP) {
  // Terms known to be zero are skipped (the tests fold away where the loops are unrolled):
  // beta is zero in the group's first two degrees, and a group other than the first
  // starts from zero at its first degree, where only the diagonal term remains.
  Vec P, dP;
  if (kDiagonal && n == m0) {
    P = unit * diagonalP;
    dP = unit * diagonalDP;
  } else {
    Vec restP = {};
    Vec restDP = rc * group.P1;
    if (n > m0 + 1) {
      const Vec b = At(factors.beta[n] + m0) * r2;
      restP = b * group.P2;
      restDP += b * group.dP2;
    }
    if constexpr (kDiagonal) {
      restP -= unit * diagonalP;
      restDP -= unit * diagonalDP;
    }
    P = rs * group.P1 - restP;
    dP = rs * group.dP1 - restDP;
  }
  TakeDegree(group, At(coefficients.g[n] + m0), At(coefficients.h[n] + m0), P, dP);
}

// Two doubles, one SSE2 register: the latitude and the longitude side by side.
typedef double Pair __attribute__((vector_size(16)));

// The sines and cosines of the two lanes of ANGLE (radians), computed together: the two
// angles share the reduction and the polynomials, where the library would take two
// calls. The polynomials on [-pi/4, pi/4] are those of FreeBSD's msun (after fdlibm,
// k_sin.c and k_cos.c); the reduction by k pi/2 takes pi/2 in three parts (33 + 33 + 53
// bits), the first two times k exact. Against glibc on millions of random angles: within
// one unit in the last place for |angle| < 100 (every latitude and longitude), two up
// to 1e5; larger or non-finite angles go to the library. The sine of -0 is -0.
void SinCosPair(const Pair& angle, Pair& sine, Pair& cosine) {
  if (!(std::fabs(angle[0]) < 1e5 && std::fabs(angle[1]) < 1e5)) {
    sine = Pair{std::sin(angle[0]), std::sin(angle[1])};
    cosine = Pair{std::cos(angle[0]), std::cos(angle[1])};
    return;
  }
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kHalfPi1 = 1.57079632673412561417e+00;   // first 33 bits of pi/2
  constexpr double kHalfPi2 = 6.07710050630396597660e-11;   // next 33 bits
  constexpr double kHalfPi2t = 2.02226624879595063154e-21;  // pi/2 - kHalfPi1 - kHalfPi2
  constexpr double kRound = 6755399441055744.0;             // 1.5 * 2^52: rounds to integers
  const Pair k = (angle * kTwoOverPi + kRound) - kRound;
  const Pair x = ((angle - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi2t;  // in [-pi/4, pi/4]
  const Pair z = x * x;
  const Pair w = z * z;
  // sin x on [-pi/4, pi/4] (k_sin.c)
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const Pair rs = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
  Pair s = x + (z * x) * (S1 + z * rs);
  s = x == 0.0 ? x : s;  // the sign of a zero
  // cos x on [-pi/4, pi/4] (k_cos.c)
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const Pair rc = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  const Pair hz = 0.5 * z;
  const Pair one = 1.0 - hz;
  const Pair c = one + (((1.0 - one) - hz) + z * rc);
  // The quadrant k mod 4: sin(x + k pi/2) and cos(x + k pi/2) from s and c.
  for (int lane = 0; lane < 2; ++lane) {
    const int quadrant = int(k[lane]) & 3;
    const double sl = s[lane], cl = c[lane];
    sine[lane] = quadrant == 0 ? sl : quadrant == 1 ? cl : quadrant == 2 ? -sl : -cl;
    cosine[lane] = quadrant == 0 ? cl : quadrant == 1 ? -sl : quadrant == 2 ? -cl : sl;
  }
}

// Whether the COUNT doubles at A and B have the same bits. Read in blocks of four from
// the start, as the models' coefficient loops write them, so that the loads of freshly
// computed coefficients are served from the pending stores.
__attribute__((target_clones("default", "arch=x86-64-v3")))
bool BitwiseEqual(const double* a, const double* b, int count) {
  typedef long long Bits __attribute__((vector_size(32), __may_alias__, aligned(8)));
  Bits difference = {}, more = {};
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    difference |= *reinterpret_cast<const Bits*>(a + i) ^ *reinterpret_cast<const Bits*>(b + i);
    more |= *reinterpret_cast<const Bits*>(a + i + 4) ^ *reinterpret_cast<const Bits*>(b + i + 4);
  }
  for (; i + 4 <= count; i += 4)
    difference |= *reinterpret_cast<const Bits*>(a + i) ^ *reinterpret_cast<const Bits*>(b + i);
  difference |= more;
  long long rest = (difference[0] | difference[1]) | (difference[2] | difference[3]);
  for (; i < count; ++i) {
    long long x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    rest |= x ^ y;
  }
  return rest == 0;
}

}  // namespace

void ArrangedCoefficients::assign(const double* coefficients, int setDegree) {
  const RecursionFactors& factors = Factors();
  degree = std::clamp(setDegree, 0, kMaxDegree);
  std::fill(&g[0][0], &g[0][0] + sizeof g / sizeof g[0][0], 0.0);
  std::fill(&h[0][0], &h[0][0] + sizeof h / sizeof h[0][0], 0.0);
  for (int n = 1; n <= degree; ++n) {
    g[n][0] = *coefficients++ * factors.K[n][0];
    for (int m = 1; m <= n; ++m) {
      g[n][m] = *coefficients++ * factors.K[n][m];
      h[n][m] = *coefficients++ * factors.K[n][m];
    }
  }
}

namespace {

// The arrangement kept for a thread and the coefficients it was made from.
struct ArrangementMemo {
  bool filled;
  int degree;
  alignas(32) double source[kMaxDegree * (kMaxDegree + 2)];  // read in blocks of four
  ArrangedCoefficients arranged;
};

// Plain data, zero at the thread's start: no guard, nothing to destroy.
thread_local ArrangementMemo memo;

}  // namespace

const ArrangedCoefficients& ArrangedForThisThread(const double* coefficients, int degree) {
  const int n = std::clamp(degree, 0, kMaxDegree);
  return ArrangedForThisThread(coefficients, n, BitwiseEqual(memo.source, coefficients, n * (n + 2)));
}

const double* ArrangementSourceForThisThread() { return memo.source; }

const ArrangedCoefficients& ArrangedForThisThread(const double* coefficients, int degree,
                                                  bool sameAsSource) {
  const int n = std::clamp(degree, 0, kMaxDegree);
  if (!memo.filled || memo.degree != n || !sameAsSource) {
    std::memcpy(memo.source, coefficients, sizeof(double) * n * (n + 2));
    memo.degree = n;
    memo.arranged.assign(coefficients, n);
    memo.filled = true;
  }
  return memo.arranged;
}

// The sum runs over groups of four orders: for each group, down the degrees with the
// recursion along n (whose diagonal term enters at its own slot), accumulating per order
//   sums over n of g dP, h dP, g P, h P, (n+1) g P, (n+1) h P (see Group),
// with P and dP scaled by (a/r)^(n+2); the orders are combined with cos(m lambda) and
// sin(m lambda) at the end. The same terms as the textbook double sum, in another order.
namespace {

// The point from the sine S of the latitude and the cosine C (already guarded near the
// poles), the cosine and sine of the longitude CL, SL, the elevation H and the
// ellipsoid A2, B2.
[[gnu::always_inline]] inline SynthesisPoint PointOf(double s, double c, double cl, double sl, double h, double a2,
                                                     double b2) {
  // Geodetic to geocentric: radius r and the rotation (cd, sd) from the geodetic to the
  // geocentric vertical.
  const double A = a2 * c * c;
  const double B = b2 * s * s;
  const double C = A + B;
  const double D = std::sqrt(C);
  const double r2 = h * (h + 2 * D) + (a2 * A + b2 * B) / C;  // r^2
  // The sum needs only r^2: its factors are taken from 1 / r^2, and the square root of
  // r^2 runs beside the sum, for the rotations.
  const double cdr = h + D;  // cd r, sd r
  const double sdr = (a2 - b2) / D * s * c;
  const double spr = s * cdr - c * sdr;  // sp r, cp r
  const double cpr = c * cdr + s * sdr;
  const double inverseR2 = 1.0 / r2;
  SynthesisPoint point;
  point.rs = kReferenceRadius * spr * inverseR2;
  point.rc = kReferenceRadius * cpr * inverseR2;
  point.r2 = kReferenceRadius * kReferenceRadius * inverseR2;
  const double r = std::sqrt(r2);
  point.cd = cdr / r;
  point.sd = sdr / r;
  point.sp = spr / r;
  point.cp = cpr / r;
  point.cl = cl;
  point.sl = sl;
  return point;
}

// The cosine C of LATITUDE as POLE takes it: near a pole the cosine at the guard, or C
// itself. The exact rule never takes C below zero: the cosine of pi/2 rounded to a double is 6e-17,
// and a latitude computed a rounding beyond a pole, as the globe's projection may give
// it, is the pole, where the eastward sum takes its limit.
[[gnu::always_inline]] inline double PoleCosine(double latitude, double c, PoleRule pole) {
  if (pole == PoleRule::guarded) {
    if (std::numbers::pi / 2 - latitude < 1e-4) return std::cos(kPoleGuard);
    if (latitude + std::numbers::pi / 2 < 1e-4) return std::cos(-kPoleGuard);
    return c;
  }
  return c < 0 ? 0.0 : c;  // a NaN stays NaN
}

}  // namespace

SynthesisPoint ToSynthesisPoint(double latitude, double longitude, double elevation, double a2,
                                double b2, PoleRule pole) {
  Pair sines, cosines;
  SinCosPair(Pair{latitude, longitude}, sines, cosines);
  return PointOf(sines[0], PoleCosine(latitude, cosines[0], pole), cosines[1], sines[1], elevation, a2, b2);
}

SynthesisPoint ToSynthesisPoint(const PointTrigonometry& trig, double elevation, double a2, double b2,
                                PoleRule pole) {
  return PointOf(trig.sinLatitude, PoleCosine(trig.latitude, trig.cosLatitude, pole), trig.cosLongitude,
                 trig.sinLongitude, elevation, a2, b2);
}

FieldComponents SynthesizeField(const ArrangedCoefficients& coefficients, double latitude,
                                double longitude, double elevation, double a2, double b2, PoleRule pole) {
  return SynthesizeField(coefficients, ToSynthesisPoint(latitude, longitude, elevation, a2, b2, pole));
}

// What the sums carry from one group of four orders to the next: the powers of rc for
// the diagonal terms, and cos(m lambda), sin(m lambda) with the rotation by four orders.
struct OrderWalk {
  double rc4, rsr2;
  Vec power, lowerPower, nextLowerPower;  // rc^m, rc^(m-1) (none at m = 0), and the latter
                                          // for the next group
  double cl4, sl4;
  Vec cosines, sines;

  [[gnu::always_inline]] explicit OrderWalk(const SynthesisPoint& point) {
    const double rc = point.rc;
    const double rc2 = rc * rc;
    const double rc3 = rc2 * rc;
    rc4 = rc2 * rc2;
    power = Vec{1.0, rc, rc2, rc3};
    lowerPower = Vec{0.0, 1.0, rc, rc2};
    nextLowerPower = Vec{rc3, rc4, rc4 * rc, rc4 * rc2};
    rsr2 = point.rs * point.r2;
    const double cl1 = point.cl;
    const double sl1 = point.sl;
    const double cl2 = cl1 * cl1 - sl1 * sl1;
    const double sl2 = sl1 * cl1 + cl1 * sl1;
    const double cl3 = cl2 * cl1 - sl2 * sl1;
    const double sl3 = sl2 * cl1 + cl2 * sl1;
    cl4 = cl3 * cl1 - sl3 * sl1;
    sl4 = sl3 * cl1 + cl3 * sl1;
    cosines = Vec{1.0, cl1, cl2, cl3};
    sines = Vec{0.0, sl1, sl2, sl3};
  }

  // The diagonal terms of the group at hand from its factors F(m) and m F(m), scaled by
  // (a/r)^(n+2); the powers move on to the next group.
  [[gnu::always_inline]] void takeDiagonal(const Vec& F, const Vec& mF, double r2, Vec& diagonalP, Vec& diagonalDP) {
    diagonalP = F * power * r2;
    diagonalDP = mF * lowerPower * rsr2;
    power *= rc4;
    lowerPower = nextLowerPower;
    nextLowerPower *= rc4;
  }

  // Adds the sums of GROUP (degree N at most; its orders ORDER) into X, Z, Y and Yp, and
  // turns the cosines and sines on to the next group.
  [[gnu::always_inline]] void add(const Group& group, int N, const Vec& order, Vec& X, Vec& Y, Vec& Yp, Vec& Z) {
    const Vec gPz = (N + 1.0) * group.gP - group.gPpartials;
    const Vec hPz = (N + 1.0) * group.hP - group.hPpartials;
    X += cosines * group.gdP + sines * group.hdP;
    Z += cosines * gPz + sines * hPz;
    // The eastward sum: m P(n,m) / cos(latitude), or s dP(n,m), its limit at the pole.
    Y += sines * group.gdP - cosines * group.hdP;
    Yp += order * (sines * group.gP - cosines * group.hP);
    const Vec nextCosines = cosines * cl4 - sines * sl4;
    sines = sines * cl4 + cosines * sl4;
    cosines = nextCosines;
  }
};

// The sums over all groups of orders into X (north), Y (east, the pole's form), Yp (east)
// and Z (down, negated), by lanes. kDegree >= 0 fixes the degree at compile time, so that
// the compiler unrolls the loops; otherwise the degree is the coefficients' own.
template <int kDegree>
[[gnu::always_inline]] inline void SumGroups(const ArrangedCoefficients& coefficients,
                                             const SynthesisPoint& point, Vec& X, Vec& Y, Vec& Yp,
                                             Vec& Z) {
  const RecursionFactors& factors = Factors();
  const int N = kDegree >= 0 ? kDegree : coefficients.degree;
  const double rs = point.rs;
  const double rc = point.rc;
  const double r2 = point.r2;
  OrderWalk walk(point);

  const Vec zero = {};
#pragma GCC unroll 4
  for (int k = 0; 4 * k <= N; ++k) {
    const int m0 = 4 * k;
    // The diagonal of this group of orders, scaled by (a/r)^(n+2).
    Vec diagonalP, diagonalDP;
    walk.takeDiagonal(At(factors.diagonal + m0), At(factors.diagonalDerivative + m0), r2, diagonalP, diagonalDP);
    Group group;
    if (k == 0) group.P1[0] = r2;  // P(0,0)
    const int diagonalEnd = std::min(m0 + 3, N);
#pragma GCC unroll 4
    for (int n = std::max(m0, 1); n <= diagonalEnd; ++n)
      Advance<true>(group, factors, coefficients, n, m0, rs, rc, r2, At(factors.unit[n - m0]),
                    diagonalP, diagonalDP);
#pragma GCC unroll 12
    for (int n = diagonalEnd + 1; n <= N; ++n)
      Advance<false>(group, factors, coefficients, n, m0, rs, rc, r2, zero, zero, zero);
    walk.add(group, N, At(factors.order[k]), X, Y, Yp, Z);
  }
}

__attribute__((target_clones("default", "arch=x86-64-v3")))
FieldComponents SynthesizeField(const ArrangedCoefficients& coefficients, const SynthesisPoint& point) {
  // Degree 12, that of the current models, unrolled; any other degree in loops.
  Vec X = {}, Y = {}, Yp = {}, Z = {};
  if (coefficients.degree == kMaxDegree)
    SumGroups<kMaxDegree>(coefficients, point, X, Y, Yp, Z);
  else
    SumGroups<-1>(coefficients, point, X, Y, Yp, Z);
  const double sp = point.sp;
  const double cp = point.cp;
  const double cd = point.cd;
  const double sd = point.sd;
  const double x = Sum(X);
  const double y = cp > 0 ? Sum(Yp) / cp : Sum(Y) * sp;
  const double z = -Sum(Z);

  // Back to the geodetic north, east and down.
  return {x * cd + z * sd, y, z * cd - x * sd};
}


// ---------------------------------------------------------------------------------------
// Any degree: ArrangedSet and its kernel.


int ArrangedSet::GroupStart(int N, int m0) {
  // Group 0 holds the degrees 1 .. N, group k > 0 the degrees 4k .. N.
  const int k = m0 / 4;
  return k == 0 ? 0 : N + (k - 1) * (N + 1) - 2 * k * (k - 1);
}

void ArrangedSet::assign(const double* coefficients, int degree) {
  degree_ = std::clamp(degree, 0, kMaxArrangedDegree);
  if (degree_ <= kMaxSynthesisDegree) low_.assign(coefficients, degree_);
  // The records of every degree: the kernel above degree 12 and the sums that walk the
  // orders in their own way (along a circle of latitude, over several points) read them.
  const int N = degree_;
  records_.resize(GroupStart(N, 4 * (N / 4 + 1)));
  diagonal_.assign(N + 4, 0.0);
  diagonal_[0] = diagonal_[1] = 1.0;
  for (int n = 2; n <= N; ++n) diagonal_[n] = diagonal_[n - 1] * std::sqrt(1.0 - 0.5 / n);
  arrangeDegrees(coefficients, N);
}

void ArrangedSet::assignLowDegrees(const double* coefficients, int lowDegree) {
  const int last = std::clamp(lowDegree, 0, degree_);
  arrangeDegrees(coefficients, last);
  if (degree_ > kMaxSynthesisDegree) return;
  // The rows of the fixed arrangement, as ArrangedCoefficients::assign writes them.
  const RecursionFactors& factors = Factors();
  for (int n = 1; n <= last; ++n) {
    low_.g[n][0] = *coefficients++ * factors.K[n][0];
    for (int m = 1; m <= n; ++m) {
      low_.g[n][m] = *coefficients++ * factors.K[n][m];
      low_.h[n][m] = *coefficients++ * factors.K[n][m];
    }
  }
}

void ArrangedSet::arrangeDegrees(const double* coefficients, int lastDegree) {
  const int N = degree_;
  for (int m0 = 0; m0 <= N; m0 += 4) {
    Record* record = records_.data() + GroupStart(N, m0);
    double K[4] = {1.0, 1.0, 1.0, 1.0};  // K(n, m0 + j) of the degree at hand
    for (int n = std::max(m0, 1); n <= lastDegree; ++n, ++record) {
      for (int j = 0; j < 4; ++j) {
        const int m = m0 + j;
        if (m > n) {
          record->beta[j] = record->g[j] = record->h[j] = 0.0;
          continue;
        }
        // K(n, m) = e(n, m) K(n - 1, m), K(m, m) = 1: the same products as the fixed
        // arrangement's.
        K[j] = m == n ? 1.0 : RecursionE(n, m) * (m < n - 1 ? K[j] : 1.0);
        record->beta[j] = m < n - 1 ? RecursionBeta(n, m) : 0.0;
        const double* c = coefficients + (n * n - 1) + (m == 0 ? 0 : 2 * m - 1);
        record->g[j] = c[0] * K[j];
        record->h[j] = m == 0 ? 0.0 : c[1] * K[j];
      }
    }
  }
}

namespace {


// The sums over all groups of orders of a set above degree 12, as SumGroups.
__attribute__((target_clones("default", "arch=x86-64-v3")))
void SumRecordGroups(const ArrangedSet& set, const SynthesisPoint& point, Vec& X, Vec& Y, Vec& Yp, Vec& Z) {
  const RecursionFactors& factors = Factors();
  const int N = set.degree();
  const double rs = point.rs;
  const double rc = point.rc;
  const double r2 = point.r2;
  OrderWalk walk(point);

  const double* F = set.diagonal();
  const ArrangedSet::Record* record = set.group(0);
  const Vec zero = {};
  for (int m0 = 0; m0 <= N; m0 += 4) {
    // (a/r)^m0 cos(latitude)^m0 only falls with m0: once negligible, so is every later
    // group (and the powers would go on into subnormal numbers, which are slow).
    if (m0 > 0 && !(std::fabs(walk.power[0]) >= kNegligibleDiagonal)) break;
    const Vec diagonal = {F[m0], F[m0 + 1], F[m0 + 2], F[m0 + 3]};
    const Vec order = {double(m0), double(m0 + 1), double(m0 + 2), double(m0 + 3)};
    Vec diagonalP, diagonalDP;
    walk.takeDiagonal(diagonal, diagonal * order, r2, diagonalP, diagonalDP);
    Group group;
    if (m0 == 0) group.P1[0] = r2;  // P(0,0)
    int n = std::max(m0, 1);
    const int diagonalEnd = std::min(m0 + 3, N);
    for (; n <= diagonalEnd; ++n, ++record)
      AdvanceRecord<true>(group, *record, rs, rc, r2, At(factors.unit[n - m0]), diagonalP, diagonalDP);
    for (; n <= N; ++n, ++record) AdvanceRecord<false>(group, *record, rs, rc, r2, zero, zero, zero);
    walk.add(group, N, order, X, Y, Yp, Z);
  }
}

}  // namespace

FieldComponents SynthesizeField(const ArrangedSet& set, const SynthesisPoint& point) {
  if (set.degree() <= kMaxSynthesisDegree) return SynthesizeField(set.low(), point);
  Vec X = {}, Y = {}, Yp = {}, Z = {};
  SumRecordGroups(set, point, X, Y, Yp, Z);
  const double x = Sum(X);
  const double y = point.cp > 0 ? Sum(Yp) / point.cp : Sum(Y) * point.sp;
  const double z = -Sum(Z);
  return {x * point.cd + z * point.sd, y, z * point.cd - x * point.sd};
}

}  // namespace norvane
