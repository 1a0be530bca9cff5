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

// The 15 significant digits of MAGNITUDE (finite, above 0), rounded from its exact
// binary value with halves away from zero, and its decimal exponent (MAGNITUDE =
// d.ddd * 10^EXPONENT10), through the text conversions of the standard library.
void FifteenDigitsByConversion(double magnitude, char (&digits)[kDigits], int& exponent10) {
  // The 17 deciding digits, d.ddd...e+XX. The shortest text that reads back as the value
  // is the value correctly rounded to its length (the nearest decimal of that length
  // reads back whenever any does, and a double's 53 bits place it closer to the value
  // than half a unit of the 15th digit), except for a power of two, where the values
  // below lie closer than those above, and for a subnormal value, which has fewer bits:
  // there, and when digits 16 and 17 are "50", the digits come from the longer
  // conversions.
  char buffer[kExactPrecision + 16];
  char digits17[kDecidingDigits];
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

  // Halves are rounded away from zero: digit 16 decides. Of the exact expansion it does;
  // of 17 correctly rounded digits it does too, "50" aside (taken exactly above): "49"
  // or less comes from an exact value below the half, "51" or more from one above it.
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
}

// "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^(k - 11) for k = 0 ... 27, as doubles.
constexpr double kPowersOfTenAbove[] = {1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2,
                                        1e-1,  1e0,   1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                        1e9,   1e10,  1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// Powers of five that fit 64 bits.
constexpr std::uint64_t kPowersOfFive[] = {
    1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL, 390625ULL, 1953125ULL, 9765625ULL,
    48828125ULL, 244140625ULL, 1220703125ULL, 6103515625ULL, 30517578125ULL, 152587890625ULL,
    762939453125ULL, 3814697265625ULL, 19073486328125ULL, 95367431640625ULL, 476837158203125ULL,
    2384185791015625ULL, 11920928955078125ULL, 59604644775390625ULL, 298023223876953125ULL,
};

// FifteenDigitsByConversion by integer arithmetic, for the magnitudes that results
// have: with MAGNITUDE = m 2^e and 15 - 1 - EXPONENT10 = N decimals, the digits are the
// integer m 5^N 2^(e+N) rounded, exact in 128 bits for N from 0 to 25 (1e-11 <= MAGNITUDE
// < 1e15). False, and nothing written, for a magnitude outside that range.
bool FifteenDigitsExactly(double magnitude, char (&digits)[kDigits], int& exponent10) {
  using Wide = unsigned __int128;
  constexpr std::uint64_t kLow = 100000000000000ULL;  // 10^14
  constexpr std::uint64_t kHigh = 10 * kLow;          // 10^15
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7ff) return false;  // subnormal, or not finite
  const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const int e2 = biased - 1075;  // magnitude = mantissa 2^e2, in [2^(e2+52), 2^(e2+53))
  // floor(log10(2^(e2+52))) (78913 / 2^18 is log10(2) to 6 digits, which keeps the
  // floor exact over the exponents of doubles): the decimal exponent or one below it;
  // the powers of ten tell which, to within the rounding of their doubles, and the
  // digits found settle it.
  int e10 = ((e2 + 52) * 78913) >> 18;
  if (e10 >= -12 && e10 <= 15 && magnitude >= kPowersOfTenAbove[e10 + 12]) ++e10;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int decimals = kDigits - 1 - e10;
    if (decimals < 0 || decimals > 25) return false;
    const Wide scaled = Wide(mantissa) * kPowersOfFive[decimals];  // below 2^112
    const int shift = e2 + decimals;  // magnitude 10^decimals = scaled 2^shift
    Wide q = 0;
    bool roundUp = false;
    if (shift >= 0) {
      if (shift > 16) return false;  // beyond 15 digits; the estimate is never this far off
      q = scaled << shift;
    } else if (-shift < 128) {
      const int k = -shift;
      q = scaled >> k;
      const Wide rest = scaled - (q << k);
      roundUp = rest >= (Wide(1) << (k - 1));  // a half rounds away from zero
    }
    if (q >= kHigh) {
      ++e10;
      continue;
    }
    if (q < kLow) {
      --e10;
      continue;
    }
    auto n = static_cast<std::uint64_t>(q) + (roundUp ? 1 : 0);
    if (n == kHigh) {  // 999...9 rounded up to 1000...0
      n = kLow;
      ++e10;
    }
    // Two digits a division, from the right.
    for (int d = kDigits - 2; d >= 0; d -= 2, n /= 100) std::copy_n(kDigitPairs + 2 * (n % 100), 2, digits + d);
    digits[0] = static_cast<char>('0' + n);  // 15 digits: the odd one left
    exponent10 = e10;
    return true;
  }
  return false;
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

  char digits[kDigits];
  int exponent10 = 0;  // value = d.ddd * 10^exponent10
  if (!FifteenDigitsExactly(std::fabs(value), digits, exponent10))
    FifteenDigitsByConversion(std::fabs(value), digits, exponent10);
  int count = kDigits;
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
