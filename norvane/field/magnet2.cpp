#include "magnet2.h"

#include <algorithm>
#include <cstring>

#include "model_catalogue.h"

namespace norvane {

namespace {

typedef double Block __attribute__((vector_size(32), __may_alias__, aligned(8)));
typedef long long BlockBits __attribute__((vector_size(32), __may_alias__, aligned(8)));

// The coefficients for the date: OUT[i] = MAIN[i] + YEARS SV[i] for i < MOVED, MAIN[i]
// up to MAIN_COUNT, YEARS SV[i] from there up to SV_COUNT (MOVED is the smaller count).
// With kCompare, also whether the entries written have the same bits as those of
// REFERENCE, found in the same pass. In blocks of four entries, so that each build
// (SSE2 or AVX2) uses its full vectors.
template <bool kCompare>
[[gnu::always_inline]] inline bool Move(double* __restrict out, const double* __restrict main,
                                        const double* __restrict sv, double years, int moved,
                                        int mainCount, int svCount, const double* __restrict reference) {
  BlockBits difference = {};
  long long rest = 0;
  auto put = [&](int i, const Block& value) {
    *reinterpret_cast<Block*>(out + i) = value;
    if constexpr (kCompare) difference |= (BlockBits)value ^ *reinterpret_cast<const BlockBits*>(reference + i);
  };
  auto putOne = [&](int i, double value) {
    out[i] = value;
    if constexpr (kCompare) {
      long long a, b;
      std::memcpy(&a, &value, sizeof a);
      std::memcpy(&b, reference + i, sizeof b);
      rest |= a ^ b;
    }
  };
  auto at = [](const double* p, int i) -> const Block& { return *reinterpret_cast<const Block*>(p + i); };
  int i = 0;
  for (; i + 4 <= moved; i += 4) put(i, at(main, i) + years * at(sv, i));
  for (; i < moved; ++i) putOne(i, main[i] + years * sv[i]);
  for (; i + 4 <= mainCount; i += 4) put(i, at(main, i));
  for (; i < mainCount; ++i) putOne(i, main[i]);
  for (; i + 4 <= svCount; i += 4) put(i, years * at(sv, i));
  for (; i < svCount; ++i) putOne(i, years * sv[i]);
  return ((difference[0] | difference[1]) | (difference[2] | difference[3]) | rest) == 0;
}

__attribute__((target_clones("default", "arch=x86-64-v3")))
void MoveToDate(double* __restrict out, const double* __restrict main, const double* __restrict sv,
                double years, int moved, int mainCount, int svCount) {
  Move<false>(out, main, sv, years, moved, mainCount, svCount, nullptr);
}

__attribute__((target_clones("default", "arch=x86-64-v3")))
bool MoveToDateComparing(double* __restrict out, const double* __restrict main,
                         const double* __restrict sv, double years, int moved, int mainCount,
                         int svCount, const double* __restrict reference) {
  return Move<true>(out, main, sv, years, moved, mainCount, svCount, reference);
}

}  // namespace

magnet2::magnet2(double evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
                 std::wstring* ownerMessage, Catalogue catalogue)
    : magnet1(ownerMessage) {
  load(*SelectModel(ModelKind::extrapolated, evaluationDate, catalogue));
  date = evaluationDate;
  longitude = pointLongitude;
  latitude = pointLatitude;
  elevation = pointElevation;
  evaluate(ownerMessage);
}

void magnet2::computeCoefficients(double (&out)[kCoefficientCount], std::int32_t& degreeOut) const {
  if (aboveDegree12()) {
    magnet1::computeCoefficients(out, degreeOut);  // the row's own rule, whole set
    return;
  }
  const CoefficientCounts counts = coefficientCounts();
  MoveToDate(out, mainCoefficients, secondCoefficients, counts.years, counts.moved, counts.main,
             counts.sv);
  degreeOut = counts.degree;
}

bool magnet2::prepareCoefficientsComparing(const double* reference) {
  const CoefficientCounts counts = coefficientCounts();
  degree = counts.degree;
  return MoveToDateComparing(coefficients, mainCoefficients, secondCoefficients, counts.years,
                             counts.moved, counts.main, counts.sv, reference);
}

magnet2::CoefficientCounts magnet2::coefficientCounts() const {
  const int mainN = std::clamp(mainDegree, 0, 12);
  const int svN = std::clamp(svDegree, 0, 12);
  const int mainCount = mainN * (mainN + 2);
  const int svCount = svN * (svN + 2);
  // Years from the epoch, in the precision the set holds the date in. Coefficients above
  // the secular variation's degree keep their epoch values; secular variation above the
  // main field's degree starts from zero.
  const double years = singlePrecisionDate() ? double(SingleDate(date) - epoch) : date - double(epoch);
  return {years, std::min(mainCount, svCount), mainCount, svCount, std::max(mainN, svN)};
}

}  // namespace norvane
