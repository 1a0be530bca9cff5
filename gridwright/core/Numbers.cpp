#include "Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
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

// Significant digits that decide the rounding to 15: digits 16 and 17 of the value
// correctly rounded to 17 settle it unless they are "50" (the exact value may then lie
// on either side of the half).
constexpr int kDecidingDigits = 17;

// Digits that ParseNumber converts itself: an integer of up to 19 digits and 10 to
// the power of up to 19 are exact in the 64-bit significand of the extended format.
constexpr std::size_t kExactDigits = 19;
constexpr long double kPowersOfTen[kExactDigits + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
};

// The significand digits and the decimal exponent of |VALUE| in scientific notation
// with PRECISION digits after the point (the shortest text that reads back as VALUE
// when PRECISION is negative), written into BUFFER.
struct TScientific {
  std::string_view Mantissa;  // d.ddd as written
  int Exponent10 = 0;
};

TScientific Scientific(double value, int precision, char* buffer, std::size_t size) {
  const auto result =
      precision < 0
          ? std::to_chars(buffer, buffer + size, std::fabs(value), std::chars_format::scientific)
          : std::to_chars(buffer, buffer + size, std::fabs(value), std::chars_format::scientific, precision);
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

char* FormatNumberTo(char* text, double value) {
  auto put = [&](std::string_view s) { return std::copy(s.begin(), s.end(), text); };
  if (std::isnan(value)) return put("NAN");
  if (std::isinf(value)) return put(value > 0 ? "INF" : "-INF");
  if (value == 0) return put("0");  // -0 too

  // The 17 deciding digits, d.ddd...e+XX. The shortest text that reads back as the value
  // is the value correctly rounded to its length (the nearest decimal of that length
  // reads back whenever any does, and a double's 53 bits place it closer to the value
  // than half a unit of the 15th digit), except for a power of two, where the values
  // below lie closer than those above, and for a subnormal value, which has fewer bits:
  // there, and when digits 16 and 17 are "50", the digits come from the longer
  // conversions.
  char buffer[kExactPrecision + 16];
  char digits17[kDecidingDigits];
  int exponent10 = 0;  // value = d.ddd * 10^exponent10
  {
    const double magnitude = std::fabs(value);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const bool powerOfTwo = (bits & ((std::uint64_t(1) << 52) - 1)) == 0;
    const bool subnormal = (bits >> 52) == 0;
    TScientific sci = Scientific(magnitude, powerOfTwo || subnormal ? kDecidingDigits - 1 : -1, buffer, sizeof buffer);
    // The mantissa's digits without the point, padded with zeros to 17.
    int n = 0;
    for (char c : sci.Mantissa)
      if (c != '.') digits17[n++] = c;
    std::fill(digits17 + n, digits17 + kDecidingDigits, '0');
    if (digits17[kDigits] == '5' && digits17[kDigits + 1] == '0') {
      sci = Scientific(magnitude, kExactPrecision, buffer, sizeof buffer);
      n = 0;
      for (std::size_t i = 0; i < sci.Mantissa.size() && n < kDecidingDigits; ++i)
        if (sci.Mantissa[i] != '.') digits17[n++] = sci.Mantissa[i];
    }
    exponent10 = sci.Exponent10;
  }

  // The 15 digits kept (one more when rounding carries past the first). Halves are
  // rounded away from zero: digit 16 decides. Of the exact expansion it does; of 17
  // correctly rounded digits it does too, "50" aside (taken exactly above): "49" or less
  // comes from an exact value below the half, "51" or more from one above it.
  char digits[kDigits + 1];
  int count = kDigits;
  std::copy(digits17, digits17 + kDigits, digits);
  if (digits17[kDigits] >= '5') {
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
  char* out = text;
  if (value < 0) *out++ = '-';
  const int e = exponent10 + 1;  // value = 0.d1d2... * 10^e
  if (e >= -3 && e <= kDigits) {
    if (e <= 0) {
      *out++ = '0';
      *out++ = '.';
      out = std::fill_n(out, -e, '0');
      out = std::copy(digits, digits + count, out);
    } else if (count <= e) {
      out = std::copy(digits, digits + count, out);
      out = std::fill_n(out, e - count, '0');
    } else {
      out = std::copy(digits, digits + e, out);
      *out++ = '.';
      out = std::copy(digits + e, digits + count, out);
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    out = std::to_chars(out, text + kFormattedNumberSize, e - 1).ptr;
  }
  return out;
}

std::string FormatNumber(double value) {
  char text[kFormattedNumberSize];
  return std::string(text, FormatNumberTo(text, value));
}

}  // namespace gridwright
