// The segments of a catalogue: the spans of dates over which its models load one and
// the same coefficient set, in date order, each with the set's label ("BGS1600",
// "DGRF45", "WMM2025"), with a model file's among them. What a chart of the field over
// the centuries marks.
#pragma once

#include <string>
#include <vector>

#include "model_catalogue.h"
#include "model_choice.h"

namespace norvane {

// The row MODELS load for DATE (decimal year) when they serve it, as MakeModelForDate
// builds them; null when they refuse the date (before the first date, after the last,
// in a gap between the catalogue and a model file).
const CatalogueEntry* RowServing(double date, const ModelChoice& models);

// The label of the segment of dates no model serves.
inline constexpr const char* kNoModelLabel = "none";

// One span of dates [from, to) served by one row, or by none; the last segment of models
// that serve the end of their span (ModelDates(models).endServed: 2030.0 in the World
// Magnetic Model 2025, its high-resolution form and IGRF-14, the last date of a model
// file) serves its `to` too.
struct ModelSegment {
  std::string label;           // the row's label, UTF-8; kNoModelLabel for none
  double from;                 // decimal year, the first date served
  double to;                   // decimal year, the end (served by this row only as above)
  const CatalogueEntry* row;   // the row (program lifetime); null where no model serves
};

// The segments of MODELS from their first date to their last (ModelDates(models).first
// to its end), in date order, each following the one before without a gap: the dates
// between a catalogue and a model file that neither serves make a segment of no row.
// Found from the models' own choice (RowServing) between the dates where a choice can
// change: the epochs, validities and ends of the rows and the date where the catalogue
// turns from interpolated to extrapolated sets. With current and hr the dates before
// 2015 are IGRF-14's (its sets IGRF1900 ... DGRF2010) and before 1900 the historical
// models' (BGS1600 ... BGS1850), the very rows of the igrf catalogue.
std::vector<ModelSegment> ModelSegments(const ModelChoice& models);

}  // namespace norvane
