// Dates as norvane-cli takes them: a decimal year, or a calendar date YYYY-MM-DD, the
// start of that day (decimal_year.h, the reading the dialog's date edit shares).
#pragma once

#include <string>

#include "cli_frame.h"
#include "decimal_year.h"

namespace norvane::cli {

// A date field of a record: a calendar date or a decimal number; a RecordError naming the
// text otherwise.
double ParseDateField(const std::string& text);

// The date that follows OPTION (at the cursor): a calendar date or a decimal number; a
// usage error otherwise.
double DateValue(Arguments& args, const std::string& option);

}  // namespace norvane::cli
