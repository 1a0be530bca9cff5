// Numbers written with a fixed number of decimals, as printf's "%.Nf" writes them.
#pragma once

#include <optional>
#include <string>

namespace records {

// Appends VALUE with DECIMALS (0 to 17) decimals to LINE: the text of printf's "%.Nf"
// (correctly rounded, ties of exact binary values to even), except that a value rounding
// to zero has no minus sign; NaN is "nan" or "-nan", an infinity "inf" or "-inf". No
// allocation when LINE has the room.
void AppendFixed(std::string& line, double value, int decimals);

// Writes numbers with a fixed number of decimals: the command's default for the kind of
// quantity unless -p gave one for all of them.
class NumberWriter {
 public:
  explicit NumberWriter(std::optional<int> precision) : precision_(precision) {}
  std::string operator()(double value, int defaultDecimals) const;
  // Appends the text of VALUE to LINE (no allocation when LINE has the room).
  void Append(std::string& line, double value, int defaultDecimals) const {
    AppendFixed(line, value, precision_.value_or(defaultDecimals));
  }

 private:
  std::optional<int> precision_;
};

}  // namespace records
