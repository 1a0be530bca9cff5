#include "magnet1.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "field_elements.h"
#include "field_synthesis.h"
#include "model_catalogue.h"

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
      date(0.0f),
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
      ellipsoidB2(kBuiltinEllipsoid.b2) {}

magnet1::magnet1(float evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
                 std::wstring* ownerMessage)
    : magnet1(ownerMessage) {
  // With no set for the date (before 1600, from 2000 on) nothing is loaded, and the
  // cleared range (validFrom = validTo = epochStep = 0) refuses every date.
  if (const CatalogueEntry* entry = SelectModel(ModelKind::interpolated, evaluationDate)) load(*entry);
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
  std::copy(entry.mainSet.begin(), entry.mainSet.end(), mainCoefficients);
  std::copy(entry.secondSet.begin(), entry.secondSet.end(), secondCoefficients);
  ellipsoidA2 = entry.ellipsoid.a2;
  ellipsoidB2 = entry.ellipsoid.b2;
}

bool magnet1::acceptsDate() const {
  // A NaN date counts as out of range.
  return date >= validFrom && (validTo != validFrom ? date < validTo : date < validTo + epochStep);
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
  const SynthesisPoint point = ToSynthesisPoint(latitude, longitude, elevation, ellipsoidA2, ellipsoidB2);
  const bool sameCoefficients = prepareCoefficientsComparing(ArrangementSourceForThisThread());
  const FieldComponents field =
      SynthesizeField(ArrangedForThisThread(coefficients, degree, sameCoefficients), point);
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
  degreeOut = mainDegree;
  // The date arithmetic is single precision, like the date itself.
  const float start = std::trunc(date / epochStep) * epochStep;
  const float t = (date - start) / ((epochStep + start) - start);
  const int n = std::clamp(mainDegree, 0, kMaxSynthesisDegree);
  Interpolate(out, mainCoefficients, secondCoefficients, t, n * (n + 2));
}

void magnet1::synthesize() {
  const FieldComponents field =
      SynthesizeField(ArrangedForThisThread(coefficients, degree), latitude, longitude, elevation,
                      ellipsoidA2, ellipsoidB2);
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
