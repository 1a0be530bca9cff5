#include "magnet2.h"

#include <algorithm>

#include "model_catalogue.h"

namespace norvane {

namespace {

// OUT[i] = MAIN[i] + YEARS SV[i] for i < COUNT. The main loops run over a multiple of four
// entries so that the compiler vectorises them without a remainder.
__attribute__((target_clones("default", "arch=x86-64-v3")))
void MoveBySecularVariation(double* __restrict out, const double* __restrict main,
                            const double* __restrict sv, double years, int count) {
  const int whole = count & ~3;
  for (int i = 0; i < whole; ++i) out[i] = main[i] + years * sv[i];
  for (int i = whole; i < count; ++i) out[i] = main[i] + years * sv[i];
}

// OUT[i] = MAIN[i] for i < COUNT, in the same blocks.
void Keep(double* __restrict out, const double* __restrict main, int count) {
  const int whole = count & ~3;
  for (int i = 0; i < whole; ++i) out[i] = main[i];
  for (int i = whole; i < count; ++i) out[i] = main[i];
}

}  // namespace

magnet2::magnet2(float evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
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
  const int mainN = std::clamp(mainDegree, 0, 12);
  const int svN = std::clamp(svDegree, 0, 12);
  const int mainCount = mainN * (mainN + 2);
  const int svCount = svN * (svN + 2);
  // Years from the epoch, single precision like the date.
  const float years = date - epoch;
  // Coefficients above the secular variation's degree keep their epoch values; secular
  // variation above the main field's degree starts from zero.
  const int moved = std::min(mainCount, svCount);
  MoveBySecularVariation(out, mainCoefficients, secondCoefficients, years, moved);
  Keep(out + moved, mainCoefficients + moved, mainCount - moved);
  for (int i = mainCount; i < svCount; ++i) out[i] = years * secondCoefficients[i];
  degreeOut = std::max(mainN, svN);
}

}  // namespace norvane
