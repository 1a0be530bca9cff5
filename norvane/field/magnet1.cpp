#include "magnet1.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "field_elements.h"
#include "field_synthesis.h"
#include "model_catalogue.h"
#include "row_coefficients.h"

namespace norvane {

namespace {

// OUT[i] = (SECOND[i] - FIRST[i]) T + FIRST[i] for i < COUNT. The main loop runs over a
// multiple of four entries so that the compiler vectorises it without a remainder.
__attribute__((target_clones("default", "arch=x86-64-v3")))
void Interpolate(double* __restrict out, const double* __restrict first,
                 const double* __restrict second, double t, int count) {
  const int whole = count & ~3;
  for (int i = 0; i < whole; ++i) out[i] = (second[i] - first[i]) * t + first[i];
  for (int i = whole; i < count; ++i) out[i] = (second[i] - first[i]) * t + first[i];
}

// A set above degree 12 arranged for the calling thread: the row and date it was
// arranged for, and the room its coefficients are computed in.
struct HighDegreeArrangement {
  const CatalogueEntry* row = nullptr;
  double date = 0.0;
  ArrangedSet set;
  std::vector<double> coefficients;
};

// Two of them, so that two such models used in turn (the dialog's and a copy, or one of
// each catalogue) do not arrange their sets anew at every evaluation.
struct HighDegreeArrangements {
  HighDegreeArrangement slots[2];
  int lastUsed = 0;
};

thread_local HighDegreeArrangements highDegree;

// ROW's whole set for DATE arranged for the calling thread: kept while the row and date
// stay; for the same row at another date only the degrees that move are arranged anew.
const ArrangedSet& ArrangedRowForThisThread(const CatalogueEntry& row, double date) {
  HighDegreeArrangements& arrangements = highDegree;
  const int slot = arrangements.slots[0].row == &row   ? 0
                   : arrangements.slots[1].row == &row ? 1
                                                       : 1 - arrangements.lastUsed;  // the older one
  arrangements.lastUsed = slot;
  HighDegreeArrangement& memo = arrangements.slots[slot];
  if (memo.row == &row && memo.date == date) return memo.set;
  const int degree = SynthesisDegree(row);
  if (memo.row != &row) {
    memo.coefficients.resize(CoefficientCount(degree));
    RowCoefficients(row, date, memo.coefficients.data(), CoefficientCount(degree));
    memo.set.assign(memo.coefficients.data(), degree);
  } else {
    const int moving = MovingDegree(row);
    RowCoefficients(row, date, memo.coefficients.data(), CoefficientCount(moving));
    memo.set.assignLowDegrees(memo.coefficients.data(), moving);
  }
  memo.row = &row;
  memo.date = date;
  return memo.set;
}

}  // namespace

magnet1::magnet1(std::wstring* ownerMessage)
    : epoch(0.0f),
      validFrom(0.0f),
      validTo(0.0f),
      minElevation(-1.0f),
      maxElevation(600.0f),
      mainDegree(0),
      svDegree(0),
      degree(0),
      epochStep(0.0f),
      date(0.0),
      elevation(0.0),
      latitude(0.0),
      longitude(0.0),
      x(0.0),
      y(0.0),
      z(0.0),
      inclination(kUndefinedAngle),
      declination(kUndefinedAngle),
      horizontal(0.0),
      total(0.0),
      coefficients{},
      mainCoefficients{},
      secondCoefficients{},
      message(ownerMessage),
      ellipsoidA2(kBuiltinEllipsoid.a2),
      ellipsoidB2(kBuiltinEllipsoid.b2),
      poleRule(PoleRule::guarded),
      catalogueRow(nullptr) {}

magnet1::magnet1(double evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
                 std::wstring* ownerMessage, Catalogue catalogue)
    : magnet1(ownerMessage) {
  // With no set for the date (before 1600; from 2000 on with the built-in catalogue, from
  // 2015 on with current and hr, from 2025 on with igrf) nothing is loaded, and the
  // cleared range (validFrom = validTo = epochStep = 0) refuses every date.
  if (const CatalogueEntry* entry = SelectModel(ModelKind::interpolated, evaluationDate, catalogue))
    load(*entry);
  date = evaluationDate;
  longitude = pointLongitude;
  latitude = pointLatitude;
  elevation = pointElevation;
  evaluate(ownerMessage);
}

void magnet1::load(const CatalogueEntry& entry) {
  modelName = entry.label;
  epoch = entry.epoch;
  validFrom = entry.validFrom;
  validTo = entry.validTo;
  epochStep = entry.epochStep;
  mainDegree = entry.mainDegree;
  svDegree = entry.svDegree;
  // A set above degree 12 keeps its first 168 values here and is read whole from the row.
  std::copy_n(entry.mainSet.begin(), std::min<std::size_t>(entry.mainSet.size(), kCoefficientCount),
              mainCoefficients);
  std::copy_n(entry.secondSet.begin(), std::min<std::size_t>(entry.secondSet.size(), kCoefficientCount),
              secondCoefficients);
  ellipsoidA2 = entry.ellipsoid.a2;
  ellipsoidB2 = entry.ellipsoid.b2;
  poleRule = PoleRuleOf(entry);
  catalogueRow = &entry;
}

bool magnet1::aboveDegree12() const {
  // A set of more than the arrays' 168 values goes above degree 12.
  return catalogueRow && (catalogueRow->mainSet.size() > std::size_t(kCoefficientCount) ||
                          catalogueRow->secondSet.size() > std::size_t(kCoefficientCount));
}

bool magnet1::acceptsDate() const {
  // A NaN date counts as out of range.
  const double held = heldDate();
  if (validTo == validFrom) return held >= validFrom && held < validTo + epochStep;
  const bool servesEnd = catalogueRow && catalogueRow->servesValidTo;
  return held >= validFrom && (held < validTo || (servesEnd && held == validTo));
}

void magnet1::evaluate(std::wstring* rangeMessage) {
  if (!ElevationWithinLimits(elevation, minElevation, maxElevation)) {
    if (rangeMessage) *rangeMessage = kElevationRangeMessage;
    return;
  }
  if (!acceptsDate()) {
    if (rangeMessage) *rangeMessage = kDateRangeMessage;
    return;
  }
  // synthesize() in two steps: the point's conversion first, so that its square roots
  // and divisions overlap with the coefficients' arithmetic.
  const SynthesisPoint point = ToSynthesisPoint(latitude, longitude, elevation, ellipsoidA2, ellipsoidB2, poleRule);
  FieldComponents field;
  if (aboveDegree12()) {
    prepareCoefficients();
    field = SynthesizeField(ArrangedRowForThisThread(*catalogueRow, date), point);
  } else {
    const bool sameCoefficients = prepareCoefficientsComparing(ArrangementSourceForThisThread());
    field = SynthesizeField(ArrangedForThisThread(coefficients, degree, sameCoefficients), point);
  }
  x = field.x;
  y = field.y;
  z = field.z;
  deriveElements();
}

void magnet1::prepareCoefficients() { computeCoefficients(coefficients, degree); }

bool magnet1::prepareCoefficientsComparing(const double* reference) {
  prepareCoefficients();
  const int n = std::clamp(degree, 0, kMaxSynthesisDegree);
  return std::memcmp(coefficients, reference, sizeof(double) * n * (n + 2)) == 0;
}

void magnet1::computeCoefficients(double (&out)[kCoefficientCount], std::int32_t& degreeOut) const {
  if (aboveDegree12()) {
    RowCoefficients(*catalogueRow, date, out, kCoefficientCount);
    degreeOut = SynthesisDegree(*catalogueRow);
    return;
  }
  degreeOut = mainDegree;
  // The date arithmetic in the precision the set holds the date in.
  const double t = singlePrecisionDate() ? InterpolationFraction(SingleDate(date), epochStep)
                                         : InterpolationFraction(date, double(epochStep));
  const int n = std::clamp(mainDegree, 0, kMaxSynthesisDegree);
  Interpolate(out, mainCoefficients, secondCoefficients, t, n * (n + 2));
}

void magnet1::arrangeForDate(ArrangedSet& set) const {
  if (aboveDegree12()) {
    const int wholeDegree = SynthesisDegree(*catalogueRow);
    std::vector<double> whole(CoefficientCount(wholeDegree));
    RowCoefficients(*catalogueRow, date, whole.data(), CoefficientCount(wholeDegree));
    set.assign(whole.data(), wholeDegree);
    return;
  }
  double dated[kCoefficientCount] = {};
  std::int32_t datedDegree = 0;
  computeCoefficients(dated, datedDegree);
  set.assign(dated, std::clamp(datedDegree, 0, kMaxSynthesisDegree));
}

bool magnet1::arrangeAnnualRates(ArrangedSet& set) const {
  if (!catalogueRow || !catalogueRow->secularVariation) return false;
  // The rates go as high as the coefficients that move: the secular variation's degree,
  // or the whole set of an interpolated row.
  const CatalogueEntry& row = *catalogueRow;
  const int ratesDegree =
      row.kind == ModelKind::extrapolated ? SetDegree(row.secondSet.size()) : SynthesisDegree(row);
  std::vector<double> rates(CoefficientCount(ratesDegree));
  RowRates(row, rates.data(), CoefficientCount(ratesDegree));
  set.assign(rates.data(), ratesDegree);
  return true;
}

void magnet1::synthesize() {
  FieldComponents field;
  if (aboveDegree12()) {
    field = SynthesizeField(ArrangedRowForThisThread(*catalogueRow, date),
                            ToSynthesisPoint(latitude, longitude, elevation, ellipsoidA2, ellipsoidB2, poleRule));
  } else {
    field = SynthesizeField(ArrangedForThisThread(coefficients, degree), latitude, longitude, elevation,
                            ellipsoidA2, ellipsoidB2, poleRule);
  }
  x = field.x;
  y = field.y;
  z = field.z;
}

void magnet1::deriveElements() {
  const FieldElements elements = DeriveFieldElements(x, y, z);
  horizontal = elements.horizontal;
  total = elements.total;
  inclination = elements.inclination;
  declination = elements.declination;
}

}  // namespace norvane
