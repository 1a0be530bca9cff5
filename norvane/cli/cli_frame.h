// The line-by-line frame shared by the commands of norvane-cli: argument cursor,
// common options, record reading and fixed-decimal output.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::cli {

// A mistake in the command line itself; main() prints it and exits with status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A record that cannot be converted; its message is printed after "ERROR: ".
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
  // The value that follows OPTION; a usage error when there is none.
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
  bool help = false;             // --help
};

// Consumes a common option at the cursor and returns true, or returns false and
// leaves the cursor where it was.
bool ParseCommonOption(Arguments& args, CommonOptions& options);

// Writes numbers with a fixed number of decimals: the command's default for the
// kind of quantity unless -p gave one for all of them.
class NumberWriter {
 public:
  explicit NumberWriter(std::optional<int> precision) : precision_(precision) {}
  std::string operator()(double value, int defaultDecimals) const;

 private:
  std::optional<int> precision_;
};

using Fields = std::vector<std::string>;

// Reads a decimal number from one field; a RecordError naming the text otherwise.
double ParseField(const std::string& text);

// A RecordError unless the record has between MIN and MAX fields.
void ExpectFieldCount(const Fields& fields, std::size_t min, std::size_t max);

// Reads records (one a line) from the input file or IN, writes one line a record to
// OUT in order: CONVERT's result, or "ERROR: " and the message of the error it
// raised. Blank lines and lines beginning with '#' are copied unchanged.
// Returns 0 when every record succeeded and 1 otherwise.
int ProcessRecords(const CommonOptions& options, std::istream& in, std::ostream& out,
                   const std::function<std::string(const Fields&)>& convert);

}  // namespace norvane::cli
