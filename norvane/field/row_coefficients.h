// The coefficients a catalogue row gives for a date, of whatever degree: the rule the
// field models follow, taken from the row's constant sets.
//
// An interpolated row moves linearly from its epoch's set toward the next epoch's,
//   c = (next - main) t + main,  t = (date - E) / ((step + E) - E),  E = trunc(date / step) step,
// an extrapolated row with its secular variation from its epoch,
//   c = main + (date - epoch) sv,
// the date arithmetic in single precision for a row of the first conventions (as the
// models held the date), in double precision for the others. A set shorter than the
// other counts as zero beyond its end. The annual rate of change of the
// coefficients is the secular variation of an extrapolated row, and (next - main) / step
// of an interpolated one.
#pragma once

#include <cstddef>

#include "model_catalogue.h"

namespace norvane {

// The number of coefficients of degree N: N (N + 2).
constexpr int CoefficientCount(int degree) { return degree * (degree + 2); }

// The degree N of a set of COUNT values: the largest N with N (N + 2) <= COUNT.
int SetDegree(std::size_t count);

// The degree of the synthesis of ROW: the higher of its main set's and its companion's
// (the secular variation of an extrapolated row, the next epoch's set of an interpolated
// one).
int SynthesisDegree(const CatalogueEntry& row);

// The highest degree whose coefficients change with the date (those above it keep their
// epoch values): the secular variation's degree of an extrapolated row whose main field
// goes higher; otherwise the synthesis degree.
int MovingDegree(const CatalogueEntry& row);

// t of an interpolated row of epoch step STEP at DATE, in single precision (a row of the
// first conventions) or in double precision.
float InterpolationFraction(float date, float step);
double InterpolationFraction(double date, double step);

// The first COUNT coefficients of ROW for DATE (the models' order, nT; DATE as ROW holds
// it, HeldDate) into OUT.
void RowCoefficients(const CatalogueEntry& row, double date, double* out, int count);

// The first COUNT annual rates of change of ROW's coefficients (nT/year) into OUT, and
// true; false, and OUT untouched, for a row without secular variation.
bool RowRates(const CatalogueEntry& row, double* out, int count);

}  // namespace norvane
