// The frame shared by the commands of gridwright-cli: the command table and its
// dispatcher, an argument cursor, the options every command takes (ellipsoid, --dms,
// -w, --csv, -p, --input-file), angle texts and the line reader. The records themselves
// are read and written by records.h.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Ellipsoid.h"

namespace gridwright::cli {

// A mistake in the command line itself: printed on standard error, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A record that cannot be read; its message is written after "ERROR: " in place of
// the record's output line, like the errors of the computations.
struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A cursor over the arguments that follow the command name.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> args) : args_(std::move(args)) {}
  bool Done() const { return pos_ >= args_.size(); }
  const std::string& Peek() const { return args_.at(pos_); }
  void Skip() { ++pos_; }
  // The argument after OPTION (which is at the cursor); a usage error when there is none.
  std::string Value(const std::string& option);
  // The value after OPTION read with ParseNumber.
  double NumberValue(const std::string& option);
  // The value after OPTION read as a whole number (digits with an optional sign).
  int IntegerValue(const std::string& option);

 private:
  std::vector<std::string> args_;
  std::size_t pos_ = 0;
};

// What an angle field may hold: the hemisphere letters N and S mark a latitude,
// E and W a longitude.
enum class AngleKind { Any, Latitude, Longitude };

// TEXT, the value of OPTION, read with ParseAngle: for a Latitude within -90..90 and
// for a Longitude within -180..180. A usage error naming OPTION otherwise.
double OptionAngle(const std::string& option, const std::string& text, AngleKind kind);

// The value after OPTION read with OptionAngle.
double AngleValue(Arguments& args, const std::string& option, AngleKind kind);

// Options that every command takes.
struct CommonOptions {
  std::string ellipsoidName = "WGS 84";  // --ellipsoid NAME, or "Other Ellipsoid" for -e
  std::string otherA = "6378137";        // -e A INVF: the texts of the Other fields
  std::string otherInvF = "298.26";
  bool ellipsoidNamed = false;           // --ellipsoid was given
  bool otherGiven = false;               // -e was given
  bool dms = false;                      // --dms: angles written as degrees minutes seconds
  bool lonFirst = false;                 // -w, --lon-first: places longitude first
  bool csv = false;                      // --csv: comma-separated, with a header line
  std::optional<int> precision;          // -p N: N decimals instead of 15 digits
  std::string inputFile;                 // --input-file F: records from F instead of stdin
};

// Consumes a common option at the cursor and returns true, or returns false and
// leaves the cursor where it was.
bool ParseCommonOption(Arguments& args, CommonOptions& options);

// The ellipsoid that the options choose, looked up as a window looks up its combo
// text; a name outside the catalogue or a bad -e value is a usage error.
TEllipsoid ChosenEllipsoid(const CommonOptions& options);

// Reads one angle field in degrees: decimal degrees ("-35.5", read with ParseNumber),
// "D:M:S" or "D:M", or numbers marked with d ' " (or the signs ° ′ ″, and '' for
// seconds) such as 35d40'37.5" (an unmarked last number takes the next unit). A
// hemisphere letter N, S, E or W may stand at the start or the end (S and W negate);
// it replaces the sign. A leading sign applies to every part. Minutes and seconds
// that follow a larger unit must be below 60, and only the last number may have a
// fraction. The parts are added as the windows add their three fields.
// Raises the ParseNumber error for a plain number that is not one and RecordError
// for other malformed angles.
double ParseAngle(const std::string& text, AngleKind kind = AngleKind::Any);

// The longest line read, in bytes. A longer line is not read whole into memory: it
// gives one "ERROR: " line (kLineTooLong) and ends the input, since a line that long is
// no record and may not end at all (a device such as /dev/zero).
inline constexpr std::size_t kLongestLine = 1 << 20;
inline constexpr const char* kLineTooLong = "the line is longer than 1 MiB; the rest of the input is not read";

// The lines of a stream. LF, CR LF and CR each end a line; the last needs no end.
class InputLines {
 public:
  explicit InputLines(std::istream& in) : in_(in) {}

  // The next line, without its end, in LINE; false at the end of the input or when it
  // cannot be read (Failed() then gives the system's error number). A line longer than
  // kLongestLine is read no further than that: LINE is then empty, TooLong() true, and
  // the input ends there.
  bool Next(std::string& line);
  bool TooLong() const { return tooLong_; }
  int Failed() const { return failed_; }

 private:
  // Takes the next bytes the stream has ready into block_; false at its end.
  bool Refill();

  std::istream& in_;
  char block_[4096];      // bytes taken from the stream, block_[blockAt_, blockEnd_) not yet used
  std::size_t blockAt_ = 0;
  std::size_t blockEnd_ = 0;
  bool afterCr_ = false;  // the last line ended at a CR: an LF next is its CR LF
  bool ended_ = false;
  bool tooLong_ = false;
  int failed_ = 0;
};

// One command of gridwright-cli.
struct Command {
  const char* name;
  const char* summary;  // one line for the command list
  const char* help;     // the command's usage, columns, units and own options
  // Parses the arguments after the command name (raising UsageError for a bad one),
  // converts the records of IN into OUT and returns the exit status.
  int (*run)(Arguments& args, std::istream& in, std::ostream& out);
};

// The program: ARGS are the arguments after the program name. "--help" alone lists
// the commands; "COMMAND --help" (or -h anywhere after the command) describes one.
// Usage errors are written to ERR with status 2. OUT is flushed at the end; when it
// has failed (a full disk, a closed standard output), one message goes to ERR and the
// status is 3, whatever the command returned.
int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace gridwright::cli
