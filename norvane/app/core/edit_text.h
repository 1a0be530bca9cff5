// The text conventions of the norvane dialog: typed numbers are read as the C library
// reads them in the "C" locale, and numbers are written with printf formats with "."
// as the decimal point, whatever the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The longest edit text the dialog reads; a longer text is cut to its first 63
// characters.
inline constexpr std::size_t kEditTextLimit = 63;

// The 8-bit form of an edit's text given as UTF-8: the low byte of each character's
// code point, at most kEditTextLimit of them. A byte that does not start a valid UTF-8
// sequence counts as one character.
std::string EditBytes(std::string_view utf8);

// strtol (base 10) of TEXT in the "C" locale: leading blanks and a sign accepted,
// reading stops at the first character that does not fit, no number gives 0; a
// number beyond the range of long gives LONG_MIN or LONG_MAX.
long CStrtol(const std::string& text);

// atof of TEXT in the "C" locale ("." as the decimal point); no number gives 0.
// "inf", "nan" and hexadecimal numbers are read as strtod reads them.
double CAtof(const std::string& text);

// The number an edit's text holds, read as strtol (base 10) or atof reads it, with
// blanks (the C library's white space) before and after it and a sign accepted.
// Nothing when the text is no number (an empty text, letters, a lone "-" or "."), or
// when anything but blanks follows the number ("12abc", "2026,5", "18.12.2026"): the
// dialog refuses such a text, instead of reading it as 0 or as the number it starts
// with. NEGATIVE says whether the text's sign is "-", so that "-0" keeps the side its
// sign names.
struct TypedInteger {
  long value;
  bool negative;
};
std::optional<TypedInteger> ReadTypedInteger(const std::string& text);
// As atof; "nan" is no number either ("inf" is, and is bounded as any other).
std::optional<double> ReadTypedNumber(const std::string& text);
// A date: a decimal year as ReadTypedNumber reads it, or a calendar date YYYY-MM-DD
// with blanks around it accepted, the start of that day as norvane-cli reads it
// (decimal_year.h: "2026-12-18" is 2026.9616). Nothing for any other text, a calendar
// date that names no day ("2026-02-30") among them.
std::optional<double> ReadTypedDate(const std::string& text);

// Whether TYPED (UTF-8, as the edit holds it) is the text SHOWN, blanks around either
// ignored: an edit left as the dialog shows it changes nothing.
bool IsShownText(std::string_view typed, std::string_view shown);

// printf-style formatting in the "C" locale. The result is cut at 255 characters.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// UTF-8 of a wide string (code points; an unpaired or invalid value becomes U+FFFD).
std::string Utf8FromWide(std::wstring_view text);

}  // namespace norvane
