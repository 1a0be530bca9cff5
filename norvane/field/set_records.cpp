/*
 * Presents an arranged coefficient set as records of four orders each. Above kMaxSynthesisDegree
 * the two pointers lead into the set itself; otherwise assign fills the object's own vectors and
 * points to those, a difference that copying has to preserve.
 */
#include "set_records.h"

#include <algorithm>
#include <cmath>

#include "synthesis_steps.h"

namespace norvane {

SetRecords::SetRecords(const SetRecords& other) { *this = other; }

SetRecords& SetRecords::operator=(const SetRecords& other) {
  if (this == &other) return *this;
  degree_ = other.degree_;
  lowRecords_ = other.lowRecords_;
  lowDiagonal_ = other.lowDiagonal_;
  // Pointers into OTHER's vectors must be turned to the copies here, or they would dangle once
  // OTHER is gone.
  const bool own = other.records_ == other.lowRecords_.data() && !other.lowRecords_.empty();
  records_ = own ? lowRecords_.data() : other.records_;
  diagonal_ = other.diagonal_ == other.lowDiagonal_.data() ? lowDiagonal_.data() : other.diagonal_;
  return *this;
}

void SetRecords::assign(const ArrangedSet& set) {
  const int N = set.degree();
  degree_ = N;
  if (N > kMaxSynthesisDegree) {
    records_ = set.group(0);
    diagonal_ = set.diagonal();
    return;
  }
  // The fixed arrangement's products g K, h K with the recursion's factors beta and the
  // diagonal's F(m), as ArrangedSet arranges a set above degree 12.
  const ArrangedCoefficients& low = set.low();
  // The start of the group after the last is the total size: for N = 10 the groups are 0, 4 and 8,
  // and the argument is 12.
  lowRecords_.resize(ArrangedSet::GroupStart(N, 4 * (N / 4 + 1)));
  lowDiagonal_.assign(N + 4, 0.0);
  lowDiagonal_[0] = 1.0;
  for (int n = 1; n <= N; ++n) lowDiagonal_[n] = n == 1 ? 1.0 : lowDiagonal_[n - 1] * std::sqrt(1.0 - 0.5 / n);
  for (int m0 = 0; m0 <= N; m0 += 4) {
    ArrangedSet::Record* record = lowRecords_.data() + ArrangedSet::GroupStart(N, m0);
    for (int n = std::max(m0, 1); n <= N; ++n, ++record)
      for (int j = 0; j < 4; ++j) {
        const int m = m0 + j;
        // Orders above n are filled with zeros, so each record has four usable lanes: at n = 4 in
        // group 4, orders 5 to 7 add nothing.
        record->beta[j] = m < n - 1 ? synthesis_steps::RecursionBeta(n, m) : 0.0;
        record->g[j] = m <= n ? low.g[n][m] : 0.0;
        record->h[j] = m <= n ? low.h[n][m] : 0.0;
      }
  }
  records_ = lowRecords_.data();
  diagonal_ = lowDiagonal_.data();
}

}  // namespace norvane
