// Number texts: how an edit's text becomes a number and a number becomes a text.
// The decimal separator is always ".", whatever the locale.
#pragma once

#include <string>

namespace gridwright {

// Reads TEXT as a decimal number: blanks, an optional sign, digits with an optional
// "." and fraction, an optional exponent (E or e, optional sign, digits; no digits
// means 0), blanks, nothing else. The text is converted in extended precision and
// the value stored as a double. Raises EConvertError
// "'TEXT' is not a valid floating point value" for any other text (the empty text too)
// and for a value beyond the extended range; a value within it but beyond a double's
// range raises EOverflow ("Floating point overflow").
double ParseNumber(const std::string& text);

// Writes VALUE in the general format with 15 significant digits: the exact binary
// value rounded to 15 digits (halves away from zero), trailing zeros dropped; plain
// notation for 1e-4 <= |v| < 1e15, otherwise mantissa and exponent ("9E-5", "1.5E20").
// Zero (either sign) is "0"; the non-finite values, which no computation returns,
// are written "NAN", "INF" and "-INF".
std::string FormatNumber(double value);

// The room FormatNumberTo needs: sign, 15 digits, point, 3 zeros and an exponent.
inline constexpr int kFormattedNumberSize = 32;

// FormatNumber into TEXT (room for kFormattedNumberSize characters, not terminated);
// returns the end of the text. Allocates nothing.
char* FormatNumberTo(char* text, double value);

}  // namespace gridwright
