/*
 * Tries the argument at the cursor against the shared record options and stores what it finds; a
 * repeated value option keeps the last value.
 */
#include "records/record_options.h"

#include "records/record_errors.h"

namespace records {

bool ParseRecordOption(Arguments& args, RecordOptions& options) {
  const std::string arg = args.Peek();
  if (arg == "-p") {
    const int decimals = args.IntegerValue(arg);
    if (decimals < 0 || decimals > 17) throw UsageError("option -p: the number of decimals must be 0 to 17");
    options.precision = decimals;
  } else if (arg == "--input-file") {
    options.inputFile = args.Value(arg);
  } else if (arg == "-w" || arg == "--lon-first") {
    options.lonFirst = true;
    args.Skip();
  } else if (arg == "--csv") {
    options.csv = true;
    args.Skip();
  } else {
    // Peek has not moved the cursor, so the caller can still try the argument itself.
    return false;
  }
  return true;
}

}  // namespace records
