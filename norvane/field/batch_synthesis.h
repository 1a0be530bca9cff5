// The field of a spherical-harmonic model at several unrelated points at once: the same
// sums as SynthesizeField, with the points side by side in the vector lanes (eight with
// AVX-512, four otherwise) where the point synthesis puts four orders of one point. For
// the pixels of a picture of the field: every (degree, order) step then does useful
// work in every lane, where the orders of one point leave lanes empty above the diagonal.
//
// The results agree with SynthesizeField at the same points to rounding (the same terms,
// summed over the orders in another order), about 1e-15 of the field.
#pragma once

#include "field_synthesis.h"

namespace norvane {

// Points a call takes.
inline constexpr int kBatchPoints = 8;

// The north, east and down components (nT) of SET at POINTS[0 .. COUNT - 1] (COUNT at
// most kBatchPoints) into OUT. Allocates nothing.
void SynthesizeBatch(const ArrangedSet& set, const SynthesisPoint* points, int count, FieldComponents* out);

}  // namespace norvane
