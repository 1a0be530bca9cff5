// The field's elements as norvane-cli writes them, one record a line: the seven elements
// (D and I in degrees with 6 decimals, H X Y Z F in nT with 1), with -r their annual
// changes, "nan" for a value the field or the model does not give. Shared by field,
// series, and the norvane window's export of the history, so that all of them write the
// same text for the same field.
#pragma once

#include <ostream>
#include <vector>

#include "field_series.h"
#include "records.h"

namespace norvane::cli {

// The decimals of the angles (degrees) and of the intensities (nT).
inline constexpr int kAngleDecimals = 6;
inline constexpr int kIntensityDecimals = 1;

// The columns of the seven elements (declination, inclination, horizontal, x, y, z,
// total), and with RATES their annual changes (the same names with "_rate").
void AddElementColumns(std::vector<Column>& columns, bool rates);

// Writes the seven elements of POINT, and with RATES their annual changes.
void WriteElements(RecordWriter& out, const SeriesPoint& point, bool rates);

// The columns of a series: date, the elements (and their changes with RATES), model.
std::vector<Column> SeriesColumns(bool rates);

// Writes SERIES to OUT, one line a date: the date (with the decimals of the series'
// dates, or -p's), the elements, with RATES their annual changes, and the label of the
// model; with --csv after a header line. OPTIONS give --csv and -p (-w has no column
// to change here).
void WriteSeriesTable(const FieldSeries& series, bool rates, const CommonOptions& options, std::ostream& out);

}  // namespace norvane::cli
