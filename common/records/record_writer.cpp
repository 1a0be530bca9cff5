/*
 * Builds result lines and their CSV header. Values are appended to one line, each preceded by a
 * separator unless the line is empty, and both the values of a place and the header names follow
 * the -w order, so that they stay aligned.
 */
#include "records/record_writer.h"

#include "records/fields.h"

namespace records {

// With lonFirst, the columns lat, lon, height give 1, 0, 2. Comparing c + 1 with the size, rather
// than c with size - 1, keeps an empty list from wrapping around.
std::vector<std::size_t> TextOrder(const std::vector<Column>& columns, bool lonFirst) {
  std::vector<std::size_t> order(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) order[c] = c;
  if (lonFirst) {
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
      if (columns[c].kind == ColumnKind::Latitude && columns[c + 1].kind == ColumnKind::Longitude) {
        std::swap(order[c], order[c + 1]);
        // Steps past the longitude just swapped, which belongs to this place.
        ++c;
      }
    }
  }
  return order;
}

RecordWriter::RecordWriter(const RecordOptions& options)
    : options_(options), separator_(options.csv ? ',' : ' '), write_(options.precision) {}

void RecordWriter::Separate() {
  if (!line_.empty()) line_ += separator_;
}

void RecordWriter::Number(double value, int defaultDecimals) {
  Separate();
  write_.Append(line_, value, defaultDecimals);
}

void RecordWriter::Place(double lat, double lon, int defaultDecimals) {
  Number(options_.lonFirst ? lon : lat, defaultDecimals);
  Number(options_.lonFirst ? lat : lon, defaultDecimals);
}

void RecordWriter::Whole(long long value) {
  Separate();
  line_ += std::to_string(value);
}

void RecordWriter::Text(std::string_view text) {
  Separate();
  if (options_.csv)
    AppendCsvField(line_, text);
  else
    line_ += text;
}

void RecordWriter::Field(std::string_view text) {
  Separate();
  line_ += text;
}

std::string HeaderLine(const std::vector<Column>& columns, const RecordOptions& options) {
  std::string header;
  auto name = [&](const std::string& text) {
    if (!header.empty()) header += ',';
    header += text;
  };
  for (std::size_t t : TextOrder(columns, options.lonFirst)) {
    const Column& column = columns[t];
    // Dms columns are split whatever the options say, angles only with dms: "lat" then gives
    // lat_deg,lat_min,lat_sec.
    const bool three = column.kind == ColumnKind::Dms || (options.dms && column.kind != ColumnKind::Number);
    if (three) {
      for (const char* part : {"_deg", "_min", "_sec"}) name(column.name + part);
    } else {
      name(column.name);
    }
  }
  return header;
}

}  // namespace records
