/*
 * Turns a catalogue row's constant sets into the coefficients for a date and into their yearly
 * rates. Degrees are worked out from the lengths of the sets, not from the row's mainDegree and
 * svDegree. Entries beyond a set's end read as zero, so sets of unequal degree combine; OUT must
 * have room for COUNT values.
 */
#include "row_coefficients.h"

#include <algorithm>
#include <cmath>

namespace norvane {

namespace {

// Entry I of SET, or zero beyond its end.
double At(std::span<const double> set, int i) { return std::size_t(i) < set.size() ? set[i] : 0.0; }

}  // namespace

// A count between two degrees gives the lower one: 168 values make degree 12 (12 * 14), 167 only
// 11.
int SetDegree(std::size_t count) {
  // N (N + 2) = (N + 1)^2 - 1: the square root gives N, the loops its rounding.
  int n = std::max(0, static_cast<int>(std::sqrt(double(count) + 1.0)) - 1);
  while (std::size_t(CoefficientCount(n + 1)) <= count) ++n;
  while (n > 0 && std::size_t(CoefficientCount(n)) > count) --n;
  return n;
}

int SynthesisDegree(const CatalogueEntry& row) {
  return std::max(SetDegree(row.mainSet.size()), SetDegree(row.secondSet.size()));
}

int MovingDegree(const CatalogueEntry& row) {
  if (row.kind == ModelKind::extrapolated) {
    const int sv = SetDegree(row.secondSet.size());
    if (sv < SetDegree(row.mainSet.size())) return sv;
  }
  return SynthesisDegree(row);
}

float InterpolationFraction(float date, float step) {
  const float start = std::trunc(date / step) * step;
  // For 2012.5 and a step of 5 the start is 2010 and t is 0.5. The divisor is the step as it
  // survives being added to the start in single precision.
  return (date - start) / ((step + start) - start);
}

double InterpolationFraction(double date, double step) {
  const double start = std::trunc(date / step) * step;
  return (date - start) / step;
}

void RowCoefficients(const CatalogueEntry& row, double date, double* out, int count) {
  const bool single = row.firstConventions;
  const float singleDate = SingleDate(date);
  if (row.kind == ModelKind::extrapolated) {
    const double years = single ? double(singleDate - row.epoch) : date - double(row.epoch);
    const int moved = std::min<int>(count, row.secondSet.size());
    int i = 0;
    // The bound on moved keeps secondSet[i] in range; the main set may be the shorter one, so it
    // goes through At.
    for (; i < moved; ++i) out[i] = At(row.mainSet, i) + years * row.secondSet[i];
    for (; i < count; ++i) out[i] = At(row.mainSet, i);  // the epoch's values
  } else {
    const double t = single ? InterpolationFraction(singleDate, row.epochStep)
                            : InterpolationFraction(date, double(row.epochStep));
    for (int i = 0; i < count; ++i) {
      const double main = At(row.mainSet, i);
      out[i] = (At(row.secondSet, i) - main) * t + main;
    }
  }
}

bool RowRates(const CatalogueEntry& row, double* out, int count) {
  if (!row.secularVariation) return false;
  if (row.kind == ModelKind::extrapolated) {
    for (int i = 0; i < count; ++i) out[i] = At(row.secondSet, i);
  } else {
    const double step = row.epochStep;
    // The rate depends on no date, because the change is linear over the whole step.
    for (int i = 0; i < count; ++i) out[i] = (At(row.secondSet, i) - At(row.mainSet, i)) / step;
  }
  return true;
}

}  // namespace norvane
