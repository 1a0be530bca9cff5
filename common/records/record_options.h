// The options every record-converting command of both command-line programs takes:
// -w, --csv, -p N and --input-file F.
#pragma once

#include <optional>
#include <string>

#include "records/arguments.h"

namespace records {

struct RecordOptions {
  std::optional<int> precision;  // -p N: N decimals (0 to 17) for the numbers written
  std::string inputFile;         // --input-file F: records from F instead of standard input
  bool lonFirst = false;         // -w, --lon-first: places longitude first
  bool csv = false;              // --csv: comma-separated, with a header line
  // Angles written as three columns, degrees minutes seconds (a program that offers it
  // sets it from its own option, such as gridwright-cli's --dms).
  bool dms = false;
};

// Consumes one of the options above at the cursor and returns true, or returns false and
// leaves the cursor where it was. A bad value is a usage error.
bool ParseRecordOption(Arguments& args, RecordOptions& options);

}  // namespace records
