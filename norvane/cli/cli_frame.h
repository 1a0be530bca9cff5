// The frame shared by the commands of norvane-cli: the command type and its
// dispatcher, an argument cursor, the options every command takes (-w, --csv, -p,
// --input-file), the line reader and fixed-decimal output. The records themselves are
// read and written by records.h.
//
// A command is a Command (below) defined in a file of its own; commands.h declares it
// and commands.cpp lists it. Its run function parses the arguments after the command
// name (raising UsageError), then usually hands ProcessRecords (records.h) its columns
// and a function that turns the fields of one record into its results (raising
// RecordError or any other std::exception for a record it cannot convert). It writes
// only to the streams it is given; the frame turns every exception into an "ERROR: "
// line or an exit status.
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::cli {

// The exit statuses of norvane-cli.
constexpr int kStatusSuccess = 0;        // every record converted
constexpr int kStatusRecordFailed = 1;   // at least one record gave an "ERROR: " line
constexpr int kStatusUsage = 2;          // a mistake in the command line, or unreadable input
constexpr int kStatusRunFailed = 3;      // the results could not be written, or another failure

// A mistake in the command line itself: written to standard error with a hint to
// the command's help, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Input that cannot be read (a folder, no permission, a read error): written to
// standard error, exit status 2, as for a usage error.
struct InputError : UsageError {
  using UsageError::UsageError;
};

// A record that cannot be converted; its message is written after "ERROR: " in place
// of the record's output line. Control characters of the message (a NUL byte of the
// record, say) are written escaped, as \0 or \xHH, so that the message is whole.
struct RecordError : std::runtime_error {
  explicit RecordError(std::string_view message);
};

// TEXT with each control character (below 0x20, and 0x7f) written as \0 or \xHH.
std::string EscapeControls(std::string_view text);

// A wide text as UTF-8; a value that is no Unicode scalar value becomes '?'.
std::string Narrow(std::wstring_view text);

// A cursor over the arguments that follow the command name.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> args) : args_(std::move(args)) {}
  bool Done() const { return pos_ >= args_.size(); }
  const std::string& Peek() const { return args_.at(pos_); }
  void Skip() { ++pos_; }
  // The value that follows OPTION (which is at the cursor); a usage error when
  // there is none.
  std::string Value(const std::string& option);
  // The value that follows OPTION read as a decimal number / an integer.
  double NumberValue(const std::string& option);
  int IntegerValue(const std::string& option);

 private:
  std::vector<std::string> args_;
  std::size_t pos_ = 0;
};

// Options that every record-converting command takes.
struct CommonOptions {
  std::optional<int> precision;  // -p N: N decimals for every number written
  std::string inputFile;         // --input-file F: read records from F instead of stdin
  bool lonFirst = false;         // -w, --lon-first: places longitude first
  bool csv = false;              // --csv: comma-separated, with a header line
};

// Consumes a common option at the cursor and returns true, or returns false and
// leaves the cursor where it was. A bad value is a usage error.
bool ParseCommonOption(Arguments& args, CommonOptions& options);

// Writes numbers with a fixed number of decimals: the command's default for the
// kind of quantity unless -p gave one for all of them. The text is that of printf's
// "%.Nf" (correctly rounded), except that a value rounding to zero has no minus
// sign; NaN is "nan" or "-nan", an infinity "inf" or "-inf".
class NumberWriter {
 public:
  explicit NumberWriter(std::optional<int> precision) : precision_(precision) {}
  std::string operator()(double value, int defaultDecimals) const;
  // Appends the text of VALUE to LINE (no allocation when LINE has the room).
  void Append(std::string& line, double value, int defaultDecimals) const;

 private:
  std::optional<int> precision_;
};

// The decimal number TEXT holds (an optional sign, digits, an optional exponent;
// finite), or nothing.
std::optional<double> NumberIn(const std::string& text);

// Reads a decimal number from one field as NumberIn does; a RecordError naming the
// text otherwise.
double ParseField(const std::string& text);

// The longest line a command reads, in bytes. A longer line is not read whole into
// memory: it gives one "ERROR: " line (kLineTooLong) and ends the input, since a line
// that long is no record and may not end at all (a device such as /dev/zero).
inline constexpr std::size_t kLongestLine = 1 << 20;
inline constexpr const char* kLineTooLong = "the line is longer than 1 MiB; the rest of the input is not read";

// The lines of a command's input: of the input file of OPTIONS, or of IN when there is
// none. A line ends at LF, CR or CR LF (CR LF is one line end, LF CR two); the last
// line needs no end.
class InputLines {
 public:
  // Opens the input file of OPTIONS and, for a regular file or a folder, reads ahead
  // so that input that cannot be read (a folder, say) is found before the command
  // writes anything. Raises InputError with the reason: "cannot open the input file
  // 'F': No such file or directory", "cannot read the input file 'F': Is a
  // directory". IN is not read ahead, so that a program feeding it may wait for the
  // command's first output.
  InputLines(const CommonOptions& options, std::istream& in);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line, without its line end, in LINE (valid until the next call); false at
  // the end of the input. Input that cannot be read raises InputError with the reason.
  // A line longer than kLongestLine is read no further than that: LINE is then empty,
  // TooLong() true, and the input ends there (the next call gives false).
  bool Next(std::string_view& line);
  bool TooLong() const { return tooLong_; }

 private:
  std::ifstream file_;
  std::istream* source_;
  std::string sourceName_;
  std::ios::iostate savedExceptions_;
  // Takes the next bytes the source has ready into block_; false at its end.
  bool Refill();

  std::string line_;          // the line being read
  char block_[4096];          // bytes taken from the source, block_[blockAt_, blockEnd_) not yet used
  std::size_t blockAt_ = 0;
  std::size_t blockEnd_ = 0;
  bool afterCr_ = false;      // the last line ended at a CR: an LF next is its CR LF
  bool ended_ = false;
  bool tooLong_ = false;
};

// One command of norvane-cli.
struct Command {
  const char* name;
  const char* summary;  // one line for the command list
  const char* help;     // usage, options, input and output columns, units
  // Parses the arguments after the command name (raising UsageError for a bad one),
  // converts the records of IN into OUT, writes notes (such as field -v) to ERR and
  // returns the exit status.
  int (*run)(Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
  // Whether the command converts records: its help ends with the common options.
  bool records = false;
};

// The program: ARGS are the arguments after the program name. No arguments give the
// command list on ERR with status 2; "--help" or "-h" alone gives it on OUT. Then
// "COMMAND ... --help ..." (or -h anywhere after the command) describes the command,
// status 0, before any other argument is looked at. Otherwise the command runs; a
// UsageError (or InputError) is written to ERR with status 2, any other exception
// with status 3. OUT is flushed at the end; when it has failed (a full disk, a closed
// standard output) one message goes to ERR and the status is 3.
int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace norvane::cli
