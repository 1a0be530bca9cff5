#include "records/fixed_decimals.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace records {

namespace {

// Writes VALUE with DECIMALS (0 to 17) decimals into BUFFER, correctly rounded (ties of
// exact binary values to even), as printf's "%.Nf" does, without a minus sign when the
// text is all zeros. Exact integer arithmetic: with VALUE = m 2^e, the text is that of
// the integer m 5^N 2^(e+N) rounded, which fits 128 bits for |VALUE| < 1e15. Returns the
// end of the text, or null for a value outside that range (or not finite).
char* WriteFixed(char* buffer, double value, int decimals) {
  if (!(std::abs(value) < 1e15) || decimals < 0 || decimals > 17) return nullptr;
  using Wide = unsigned __int128;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = bits >> 63;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t(1) << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;

  Wide scaled = mantissa;
  for (int i = 0; i < decimals; ++i) scaled *= 5;  // m 5^N < 2^93
  const int shift = exponent + decimals;           // value 10^N = scaled 2^shift
  Wide q = 0;
  if (shift >= 0) {
    q = scaled << shift;  // below 1e32 by the range of VALUE
  } else if (-shift < 128) {
    const int k = -shift;
    q = scaled >> k;
    const Wide rest = scaled - (q << k);
    const Wide half = Wide(1) << (k - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
  }  // else scaled < 2^93 is below half a unit: q stays 0

  // The digits of q, at least N + 1 of them, from the right.
  char digits[48];
  char* d = digits + sizeof digits;
  int count = 0;
  for (; q > UINT64_MAX; q /= 10, ++count) *--d = static_cast<char>('0' + static_cast<int>(q % 10));
  for (auto narrow = static_cast<std::uint64_t>(q); narrow != 0 || count <= decimals; narrow /= 10, ++count)
    *--d = static_cast<char>('0' + static_cast<int>(narrow % 10));
  const bool zero = std::all_of(d, digits + sizeof digits, [](char c) { return c == '0'; });
  char* out = buffer;
  if (negative && !zero) *out++ = '-';
  const int integerDigits = count - decimals;
  out = std::copy(d, d + integerDigits, out);
  if (decimals > 0) {
    *out++ = '.';
    out = std::copy(d + integerDigits, digits + sizeof digits, out);
  }
  return out;
}

}  // namespace

void AppendFixed(std::string& line, double value, int decimals) {
  char fast[64];
  if (const char* end = WriteFixed(fast, value, decimals)) {
    line.append(fast, static_cast<std::size_t>(end - fast));
    return;
  }
  // Room for the 309 integer digits of the largest double, a sign, a point and 17 decimals.
  char buffer[352];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  const char* first = buffer;
  // A value that rounds to zero is written without a minus sign.
  if (ec == std::errc() && buffer[0] == '-' &&
      std::all_of(buffer + 1, end, [](char c) { return c == '0' || c == '.'; }))
    ++first;
  line.append(first, ec == std::errc() ? end : first);
}

std::string NumberWriter::operator()(double value, int defaultDecimals) const {
  std::string text;
  Append(text, value, defaultDecimals);
  return text;
}

}  // namespace records
