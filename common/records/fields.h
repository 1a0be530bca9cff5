// The fields of a record line: separated by blanks, tabs or commas, or with --csv by
// commas alone with quotes as spreadsheets write them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// The fields of one record in the order a command's layout reads them; a column the
// record leaves out holds the empty text.
using Fields = std::vector<std::string>;

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next field of LINE from POS, its text into VALUE, and in END the position just
// after it (with --csv: of the comma after it); false when there is none.
// Default format: fields are runs of characters other than blanks, tabs and commas.
// CSV: POS is where a field starts (after a comma), std::string_view::npos after the
// last; blanks around a field are dropped; a field that begins with a quote runs to the
// closing quote ("" inside stands for one "), and text after that up to the comma is
// kept as it is, as spreadsheets read it; an unclosed quote runs to the end of the line.
bool NextField(std::string_view line, std::size_t& pos, bool csv, std::string& value, std::size_t& end);

// One field of a CSV line: its text, and where it stands in the line between its commas
// (quotes and blanks included): LINE.substr(start, end - start).
struct CsvField {
  std::string value;
  std::size_t start = 0, end = 0;
};

// The fields of the CSV line LINE into FIELDS (its elements are reused).
void SplitCsv(std::string_view line, std::vector<CsvField>& fields);

// The number of fields of LINE.
std::size_t CountFields(std::string_view line, bool csv);

// The text of LINE from END on; empty when it holds only separators (blanks and tabs
// with --csv, where an empty column still counts).
std::string_view TailFrom(std::string_view line, std::size_t end, bool csv);

// The fields of LINE in the default format (blanks, tabs and commas; no quotes).
Fields SplitFields(std::string_view line);

// Whether LINE, read with --csv, holds blank-separated words but no comma: a record
// written for the default format.
bool BlankSeparatedWithoutComma(std::string_view line);

// Appends TEXT to LINE as one CSV field: quoted ("" for a quote inside) when ALWAYS or
// when it holds a comma or a quote or begins or ends with a blank; as it is otherwise.
void AppendCsvField(std::string& line, std::string_view text, bool always = false);

}  // namespace records
