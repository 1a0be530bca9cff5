#include "Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "Errors.h"
#include "FloatingPoint.h"

namespace gridwright {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void RefuseNumber(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

// The "C" locale, so that a program that set the user's locale still reads "." as
// the decimal point.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Number of significant digits a value is reduced to.
constexpr int kDigits = 15;

// Digits after the point needed to write every double exactly in scientific notation
// (the longest exact expansion of a double has 767 significant digits).
constexpr int kExactPrecision = 770;

}  // namespace

double ParseNumber(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  // The validated number is rebuilt in a canonical form for the conversion, so the
  // converter never sees anything the grammar has not accepted.
  std::string canonical;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') canonical += '-';
    ++i;
  }
  const std::size_t intStart = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view intDigits(text.data() + intStart, i - intStart);
  bool point = false;
  std::string_view fracDigits;
  if (i < n && text[i] == '.') {
    point = true;
    const std::size_t fracStart = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fracDigits = std::string_view(text.data() + fracStart, i - fracStart);
  }
  if (intDigits.empty() && !point) RefuseNumber(text);
  canonical += intDigits.empty() ? std::string_view("0") : intDigits;
  canonical += '.';
  canonical += fracDigits.empty() ? std::string_view("0") : fracDigits;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    std::string exponent = "e";
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    const std::size_t expStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    // An exponent letter without digits stands for an exponent of 0.
    if (i > expStart) canonical += exponent.append(text, expStart, i - expStart);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) RefuseNumber(text);

  const long double extended = strtold_l(canonical.c_str(), nullptr, CLocale());
  // Beyond the range of the extended format; a value too small for it reads as 0.
  if (std::isinf(extended)) RefuseNumber(text);

  FpuReset();
  const double value = static_cast<double>(extended);
  FpuCheck(value);  // an extended value beyond the range of a double overflows here
  return value;
}

std::string FormatNumber(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";  // -0 too

  // The exact decimal expansion of the binary value, d.ddd...e+XX.
  char buffer[kExactPrecision + 16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, kExactPrecision);
  const std::string_view exact(buffer, result.ptr - buffer);
  const std::size_t ePos = exact.find('e');
  int exponent10 = 0;  // value = d.ddd * 10^exponent10
  std::from_chars(exact.data() + ePos + (exact[ePos + 1] == '+' ? 2 : 1), exact.data() + exact.size(),
                  exponent10);

  std::string digits;
  digits += exact[0];
  digits.append(exact.substr(2, kDigits - 1));
  // Halves are rounded away from zero: the expansion is exact, so looking at the
  // first dropped digit decides.
  if (exact[kDigits + 1] >= '5') {
    int k = kDigits - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent10;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int e = exponent10 + 1;  // value = 0.d1d2... * 10^e
  std::string text = value < 0 ? "-" : "";
  if (e >= -3 && e <= kDigits) {
    if (e <= 0) {
      text += "0.";
      text.append(-e, '0');
      text += digits;
    } else if (static_cast<int>(digits.size()) <= e) {
      text += digits;
      text.append(e - digits.size(), '0');
    } else {
      text.append(digits, 0, e);
      text += '.';
      text.append(digits, e);
    }
  } else {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  }
  return text;
}

}  // namespace gridwright
