// The failures of the command-line programs' record layer and the exit statuses they
// lead to, the same in gridwright-cli and norvane-cli.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace records {

// The exit statuses.
constexpr int kStatusSuccess = 0;       // every record converted
constexpr int kStatusRecordFailed = 1;  // at least one record gave an "ERROR: " line
constexpr int kStatusUsage = 2;         // a mistake in the command line, or input that cannot be read
constexpr int kStatusRunFailed = 3;     // the results could not be written, or another failure

// A mistake in the command line itself: written to standard error with a hint to the
// command's help, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Input that cannot be read (a folder, no permission, a read error, a CSV header that
// names none of the columns a command reads): written to standard error, exit status 2,
// as for a usage error but without the hint.
struct InputError : UsageError {
  using UsageError::UsageError;
};

// A record that cannot be converted; its message is written after "ERROR: " in place of
// the record's output line. Control characters of the message (a NUL byte of the record,
// say) are written escaped, as \0 or \xHH, so that the message is whole.
struct RecordError : std::runtime_error {
  explicit RecordError(std::string_view message);
};

// TEXT with each control character (below 0x20, and 0x7f) written as \0 or \xHH. Text
// that holds none comes back unchanged, so escaping twice changes nothing.
std::string EscapeControls(std::string_view text);

}  // namespace records
