// The arguments of a command: a cursor over what follows the command name, which reads
// option values as numbers by the program's own rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace records {

// The decimal number TEXT holds: an optional sign, digits with an optional point and
// fraction, an optional exponent, nothing else, and a finite value; nothing otherwise.
std::optional<double> DecimalNumber(const std::string& text);

// Reads TEXT as a number, raising an exception whose message says why it is none.
using NumberReader = double (*)(const std::string& text);

// DecimalNumber, raising RecordError "'TEXT' is not a number" for a text that is none.
double ReadDecimal(const std::string& text);

class Arguments {
 public:
  // ARGS: the arguments after the command name; READ reads option values that are numbers.
  explicit Arguments(std::vector<std::string> args, NumberReader read = ReadDecimal)
      : args_(std::move(args)), read_(read) {}
  bool Done() const { return pos_ >= args_.size(); }
  const std::string& Peek() const { return args_.at(pos_); }
  void Skip() { ++pos_; }
  // The value that follows OPTION (which is at the cursor); a usage error when there is
  // none.
  std::string Value(const std::string& option);
  // The value that follows OPTION read with the number reader; a usage error
  // "option OPTION: " and the reader's message otherwise.
  double NumberValue(const std::string& option);
  // The value that follows OPTION read as a whole number (digits with an optional sign).
  int IntegerValue(const std::string& option);

 private:
  std::vector<std::string> args_;
  std::size_t pos_ = 0;
  NumberReader read_;
};

}  // namespace records
