/*
 * Turns the arguments after a command name into option values. Value moves the cursor past the
 * option and its text; NumberValue and IntegerValue parse what it returns. Text they cannot parse
 * ends in a UsageError naming the option.
 */
#include "records/arguments.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "records/record_errors.h"

namespace records {

std::optional<double> DecimalNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;  // from_chars takes no plus sign
    if (first != last && *first == '-') return std::nullopt;  // "+-5" is no number
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", hence the finiteness test; ptr short of last means
  // trailing text, as in "5m".
  if (first == last || ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double ReadDecimal(const std::string& text) {
  const std::optional<double> value = DecimalNumber(text);
  if (!value) throw RecordError("'" + text + "' is not a number");
  return *value;
}

std::string Arguments::Value(const std::string& option) {
  Skip();  // the option itself
  if (Done()) throw UsageError("option " + option + " needs a value");
  return args_[pos_++];
}

double Arguments::NumberValue(const std::string& option) {
  const std::string text = Value(option);
  // Value stays outside the try, so its own UsageError is not wrapped a second time.
  try {
    return read_(text);
  } catch (const std::exception& e) {
    throw UsageError("option " + option + ": " + EscapeControls(e.what()));
  }
}

int Arguments::IntegerValue(const std::string& option) {
  const std::string text = Value(option);
  int value = 0;
  const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // "+" alone leaves nothing to read; "+-5" would otherwise pass as -5, since from_chars takes the
  // minus.
  if (first == last || (first != text.data() && *first == '-') || ec != std::errc() || ptr != last)
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a whole number");
  return value;
}

}  // namespace records
