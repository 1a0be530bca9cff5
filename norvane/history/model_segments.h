// The segments of a catalogue: the spans of dates over which its models load one and
// the same coefficient set, in date order, each with the set's label ("BGS1600",
// "DGRF45", "WMM2025"). What a chart of the field over the centuries marks.
#pragma once

#include <string>
#include <vector>

#include "model_catalogue.h"

namespace norvane {

// The row the models of CATALOGUE load for DATE (decimal year) when they serve it, as
// MakeModelForDate builds them; null when they refuse the date (before the catalogue's
// first date, after its last).
const CatalogueEntry* RowServing(double date, Catalogue catalogue);

// One span of dates [from, to) served by one row; the last segment of a catalogue that
// serves the end of its span (ModelDates(catalogue).endServed: 2030.0 in the World
// Magnetic Model 2025, its high-resolution form and IGRF-14) serves its `to` too.
struct ModelSegment {
  std::string label;           // the row's label, UTF-8
  double from;                 // decimal year, the first date served
  double to;                   // decimal year, the end (served by this row only as above)
  const CatalogueEntry* row;   // the catalogue's row (program lifetime)
};

// The segments of CATALOGUE over every date it serves, in date order, each following
// the one before without a gap: from ModelDates(catalogue).first to its end. Found from
// the models' own choice (RowServing) between the dates where a choice can change: the
// epochs, validities and ends of the catalogue's rows and the date where it turns from
// interpolated to extrapolated sets. With current and hr the dates before 2015 are
// IGRF-14's (its sets IGRF1900 ... DGRF2010) and before 1900 the historical models'
// (BGS1600 ... BGS1850), the very rows of the igrf catalogue.
std::vector<ModelSegment> ModelSegments(Catalogue catalogue);

}  // namespace norvane
