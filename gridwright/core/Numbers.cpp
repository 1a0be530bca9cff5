#include "Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <string_view>

#include "Errors.h"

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

// Significant digits of the first pass of FormatNumber: 17 are correctly rounded from
// the exact value, which settles the rounding to 15 digits unless digits 16 and 17 are
// "50" (the exact value may then lie on either side of the half).
constexpr int kFirstPassDigits = 17;

// Digits that ParseNumber converts itself: an integer of up to 19 digits and 10 to
// the power of up to 19 are exact in the 64-bit significand of the extended format.
constexpr std::size_t kExactDigits = 19;
constexpr long double kPowersOfTen[kExactDigits + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
};

// The significand digits (without the point) and the decimal exponent of |VALUE| in
// scientific notation with PRECISION digits after the point, written into BUFFER.
struct TScientific {
  std::string_view Digits;  // the first digit, then the digits after the point
  std::string_view Mantissa;  // d.ddd as written
  int Exponent10 = 0;
};

TScientific Scientific(double value, int precision, char* buffer, std::size_t size) {
  const auto result = std::to_chars(buffer, buffer + size, std::fabs(value), std::chars_format::scientific, precision);
  const std::string_view text(buffer, result.ptr - buffer);
  const std::size_t ePos = text.find('e');
  TScientific s;
  s.Mantissa = text.substr(0, ePos);
  std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), s.Exponent10);
  return s;
}

}  // namespace

double ParseNumber(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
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

  bool exponentGiven = false;
  char exponentSign = 0;
  std::string_view expDigits;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    exponentGiven = true;
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentSign = text[i++];
    const std::size_t expStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    expDigits = std::string_view(text.data() + expStart, i - expStart);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) RefuseNumber(text);

  long double extended;
  if (!exponentGiven && intDigits.size() + fracDigits.size() <= kExactDigits) {
    // Up to 19 digits are an integer that the extended format holds exactly, and 10 to
    // the power of up to 19 too: one correctly rounded division gives what strtold
    // gives.
    std::uint64_t digits = 0;
    for (char c : intDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    for (char c : fracDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    extended = static_cast<long double>(digits) / kPowersOfTen[fracDigits.size()];
    if (negative) extended = -extended;
  } else {
    // The validated number is rebuilt in a canonical form for the conversion, so the
    // converter never sees anything the grammar has not accepted.
    std::string canonical = negative ? "-" : "";
    canonical += intDigits.empty() ? std::string_view("0") : intDigits;
    canonical += '.';
    canonical += fracDigits.empty() ? std::string_view("0") : fracDigits;
    // An exponent letter without digits stands for an exponent of 0.
    if (!expDigits.empty()) {
      canonical += 'e';
      if (exponentSign) canonical += exponentSign;
      canonical += expDigits;
    }
    extended = strtold_l(canonical.c_str(), nullptr, CLocale());
    // Beyond the range of the extended format; a value too small for it reads as 0.
    if (std::isinf(extended)) RefuseNumber(text);
  }

  const double value = static_cast<double>(extended);
  // An extended value beyond the range of a double is the only fault of the narrowing,
  // and it gives an infinity.
  if (std::isinf(value)) throw EOverflow();
  return value;
}

std::string FormatNumber(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";  // -0 too

  // The value to 17 significant digits, d.ddd...e+XX; only when digits 16 and 17 are
  // "50" does the exact decimal expansion of the binary value decide.
  char buffer[kExactPrecision + 16];
  TScientific sci = Scientific(value, kFirstPassDigits - 1, buffer, sizeof buffer);
  if (sci.Mantissa[kDigits + 1] == '5' && sci.Mantissa[kDigits + 2] == '0')
    sci = Scientific(value, kExactPrecision, buffer, sizeof buffer);
  const std::string_view mantissa = sci.Mantissa;
  int exponent10 = sci.Exponent10;  // value = d.ddd * 10^exponent10

  // The 15 digits kept (one more when rounding carries past the first).
  char digits[kDigits + 1];
  int count = kDigits;
  digits[0] = mantissa[0];
  mantissa.copy(digits + 1, kDigits - 1, 2);
  // Halves are rounded away from zero. With the exact expansion the first dropped digit
  // decides; with 17 correctly rounded digits it does too, "50" aside: "49" or less
  // comes from an exact value below the half, "51" or more from one above it.
  if (mantissa[kDigits + 1] >= '5') {
    int k = kDigits - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits[0] = '1';  // 999...9 became 1000...0
      ++exponent10;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  // Sign, digits, point, zeros and exponent: at most 1 + 15 + 1 + 3 + 5 characters.
  char text[32];
  int length = 0;
  auto put = [&](char c) { text[length++] = c; };
  if (value < 0) put('-');
  const int e = exponent10 + 1;  // value = 0.d1d2... * 10^e
  if (e >= -3 && e <= kDigits) {
    if (e <= 0) {
      put('0');
      put('.');
      for (int z = 0; z < -e; ++z) put('0');
      for (int d = 0; d < count; ++d) put(digits[d]);
    } else if (count <= e) {
      for (int d = 0; d < count; ++d) put(digits[d]);
      for (int z = count; z < e; ++z) put('0');
    } else {
      for (int d = 0; d < e; ++d) put(digits[d]);
      put('.');
      for (int d = e; d < count; ++d) put(digits[d]);
    }
  } else {
    put(digits[0]);
    if (count > 1) {
      put('.');
      for (int d = 1; d < count; ++d) put(digits[d]);
    }
    put('E');
    const auto written = std::to_chars(text + length, text + sizeof text, e - 1);
    length = static_cast<int>(written.ptr - text);
  }
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace gridwright
