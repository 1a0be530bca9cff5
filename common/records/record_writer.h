// The results of one record written into a line, as the options ask.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/fixed_decimals.h"
#include "records/record_layout.h"
#include "records/record_options.h"

namespace records {

// Writes the columns of one result into a line: separated by a blank (by a comma with
// --csv), places in the order of -w, numbers with their default decimals or -p's.
class RecordWriter {
 public:
  explicit RecordWriter(const RecordOptions& options);

  // A number with DEFAULTDECIMALS decimals, or -p's.
  void Number(double value, int defaultDecimals);
  // A place in degrees with DEFAULTDECIMALS decimals (or -p's): latitude then longitude,
  // or longitude then latitude with -w.
  void Place(double lat, double lon, int defaultDecimals);
  // A whole number (a zone), whatever -p says.
  void Whole(long long value);
  // A text as it is (a model's label, "nan"); with --csv quoted when it holds a comma or
  // a quote, or begins or ends with a blank.
  void Text(std::string_view text);
  // A field written as it is, never quoted (a number a program formats itself).
  void Field(std::string_view text);

  const RecordOptions& Options() const { return options_; }

  // The line so far; Clear starts the next.
  std::string& Line() { return line_; }
  void Clear() { line_.clear(); }

 private:
  void Separate();

  RecordOptions options_;
  std::string line_;
  char separator_;
  NumberWriter write_;
};

// The CSV header of the result columns COLUMNS under OPTIONS: their names separated by
// commas, places in the order of -w, an angle written as degrees minutes seconds as
// NAME_deg,NAME_min,NAME_sec.
std::string HeaderLine(const std::vector<Column>& columns, const RecordOptions& options);

}  // namespace records
