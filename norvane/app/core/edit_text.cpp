#include "edit_text.h"

#include <ctype.h>
#include <locale.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include <cmath>

#include "decimal_year.h"

namespace norvane {

namespace {

// One "C" locale for the whole program; never freed.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return locale;
}

// The code point of the UTF-8 sequence at TEXT[*I], advancing *I past it; a byte that
// does not begin a complete, minimal sequence is taken alone as its own value.
unsigned NextCodePoint(std::string_view text, std::size_t* i) {
  const unsigned char lead = static_cast<unsigned char>(text[*i]);
  int length = 0;
  unsigned value = 0;
  if (lead < 0x80) {
    ++*i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07;
  } else {
    ++*i;
    return lead;
  }
  if (*i + length > text.size()) {
    ++*i;
    return lead;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[*i + k]);
    if ((next & 0xC0) != 0x80) {
      ++*i;
      return lead;
    }
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr unsigned kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF) {
    ++*i;
    return lead;
  }
  *i += length;
  return value;
}

// Whether C is a blank as strtol and strtod take them before a number: the "C" locale's
// white space.
bool IsBlank(char c) { return isspace_l(static_cast<unsigned char>(c), CLocale()) != 0; }

// Whether nothing but blanks is left of TEXT from AT (a position in TEXT's characters) to
// its end. A NUL inside TEXT is no blank.
bool OnlyBlanksFrom(const char* at, const std::string& text) {
  for (const char* end = text.c_str() + text.size(); at != end; ++at)
    if (!IsBlank(*at)) return false;
  return true;
}

void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string EditBytes(std::string_view utf8) {
  std::string bytes;
  std::size_t i = 0;
  while (i < utf8.size() && bytes.size() < kEditTextLimit)
    bytes += char(NextCodePoint(utf8, &i) & 0xFF);
  return bytes;
}

long CStrtol(const std::string& text) { return strtol_l(text.c_str(), nullptr, 10, CLocale()); }

double CAtof(const std::string& text) { return strtod_l(text.c_str(), nullptr, CLocale()); }

std::optional<TypedInteger> ReadTypedInteger(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  const long value = strtol_l(start, &end, 10, CLocale());
  if (end == start || !OnlyBlanksFrom(end, text)) return std::nullopt;
  // strtol took the blanks isspace names, then the sign.
  const char* sign = start;
  while (IsBlank(*sign)) ++sign;
  return TypedInteger{value, *sign == '-'};
}

std::optional<double> ReadTypedNumber(const std::string& text) {
  const char* start = text.c_str();
  // strtod also reads hexadecimal ("0x7e0" is 2016): a user who types that into a
  // date or an angle has not typed a decimal number, so it is refused.
  const char* digits = start;
  while (IsBlank(*digits)) ++digits;
  if (*digits == '+' || *digits == '-') ++digits;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return std::nullopt;
  char* end = nullptr;
  const double value = strtod_l(start, &end, CLocale());
  if (end == start || !OnlyBlanksFrom(end, text) || std::isnan(value)) return std::nullopt;
  return value;
}

std::optional<double> ReadTypedDate(const std::string& text) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
  if (LooksLikeCalendarDate(trimmed)) {
    const std::optional<CalendarDate> day = ParseCalendarDate(trimmed);
    if (!day) return std::nullopt;
    return DecimalYearOf(*day);
  }
  return ReadTypedNumber(text);
}

bool IsShownText(std::string_view typed, std::string_view shown) {
  const auto trim = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  return trim(typed) == trim(shown);
}

std::string CFormat(const char* format, ...) {
  char buffer[256];
  const locale_t previous = uselocale(CLocale());
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  uselocale(previous);
  return n < 0 ? std::string() : std::string(buffer);
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  for (wchar_t w : text) {
    unsigned c = static_cast<unsigned>(w);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace norvane
