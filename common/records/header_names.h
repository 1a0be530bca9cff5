// A CSV header read by its names: which column of the records holds which column of a
// command's layout.
//
// Names are compared without case and without blanks ("Latitude", "LAT", " lat " and
// "La t" are one name). A column is named by its own name (the name the command writes
// it under) or by one of the other names of its group:
//   lat, latitude                            lon, long, lng, longitude
//   date, time, year                         height, h, alt, altitude, elevation
//   easting, x                               northing, y
//   zone
// Quotes around a name are the CSV field's, not the name's ("Lat" quoted is lat).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace records {

// NAME without case (ASCII letters) and without blanks and tabs.
std::string NormalName(std::string_view name);

// The names a header may give the column NAME, NAME first.
std::vector<std::string> NamesOf(const std::string& name);

// "lat (or latitude)": the names of a column as messages list them.
std::string NamesText(const std::string& name);

// Where the columns of a layout stand in a record, by the names of the header.
struct HeaderColumns {
  // For each input column of the layout, the index of the header field that names it,
  // or npos when the header names it not (an optional column left out).
  std::vector<std::size_t> fieldOf;
  // The header's fields, as they stand between its commas (quotes and blanks kept).
  std::vector<std::string> rawNames;
};

// Reads HEADER (a CSV line) against the input columns of LAYOUT. Raises InputError when
// the header names none of the columns ("the CSV header names none of the columns this
// command reads; it looks for ..."), names a column twice, or lacks one that every record
// needs ("the CSV header has no column for ...").
HeaderColumns ReadHeader(std::string_view header, const std::vector<Column>& columns);

}  // namespace records
