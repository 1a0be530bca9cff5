/*
 * Turns computed field points into text records, and builds the matching column names. Names and
 * values come from separate functions that must keep the same order: date, elements, optional
 * annual changes, model label. WriteSeriesTable ties them together, reusing one RecordWriter for
 * all lines.
 */
#include "series_table.h"

#include <cmath>
#include <string>

#include "series_texts.h"

namespace norvane::cli {

namespace {

void WriteValues(RecordWriter& out, const std::array<double, kFieldElementCount>& values) {
  for (FieldElement element : kFieldElements) {
    const double value = values[static_cast<std::size_t>(element)];
    // Written as text, so the spelling does not depend on number formatting or decimals.
    if (std::isnan(value))
      out.Text("nan");
    else
      out.Number(value, IsAngle(element) ? kAngleDecimals : kIntensityDecimals);
  }
}

}  // namespace

void AddElementColumns(std::vector<Column>& columns, bool rates) {
  for (FieldElement element : kFieldElements) columns.push_back({ElementKey(element)});
  if (rates)
    for (FieldElement element : kFieldElements) columns.push_back({std::string(ElementKey(element)) + "_rate"});
}

void WriteElements(RecordWriter& out, const SeriesPoint& point, bool rates) {
  WriteValues(out, point.values);
  if (rates) WriteValues(out, point.rates);
}

std::vector<Column> SeriesColumns(bool rates) {
  std::vector<Column> columns = {{"date"}};
  AddElementColumns(columns, rates);
  columns.push_back({"model"});
  return columns;
}

void WriteSeriesTable(const FieldSeries& series, bool rates, const CommonOptions& options, std::ostream& out) {
  if (options.csv) out << HeaderLine(SeriesColumns(rates), options) << '\n';
  RecordWriter writer(options);
  for (const SeriesPoint& point : series.points) {
    // Also drops the line end appended to the writer's own buffer in the previous round.
    writer.Clear();
    writer.Number(point.date, series.dates.decimals);
    WriteElements(writer, point, rates);
    writer.Text(series.segments[point.segment].label);
    std::string& line = writer.Line();
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    // A failed stream, such as a full disk, ends the work early; the caller can see the failure in
    // OUT's state.
    if (!out) return;
  }
}

}  // namespace norvane::cli
