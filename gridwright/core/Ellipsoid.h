// The catalogue of reference ellipsoids offered by every calculator window.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace gridwright {

// One reference ellipsoid as handed to a computation.
struct TEllipsoid {
  std::string Name;  // the combo item text
  double a = 0;      // semi-major axis, metres
  double f = 0;      // flattening (not its inverse)
};

// The item text that takes a and 1/f from the two "Other" edits.
inline constexpr const char* kOtherEllipsoid = "Other Ellipsoid";

// The eleven combo items in their order: the ten named ellipsoids, then "Other Ellipsoid".
const std::array<std::string, 11>& EllipsoidItems();

// The ellipsoid that TEXT names, compared whole and case-sensitively with each item.
// For "Other Ellipsoid", a = ParseNumber(OTHERA) and f = 1 / ParseNumber(OTHERINVF),
// which may raise EConvertError or EZeroDivide. Returns nothing when TEXT names no item.
std::optional<TEllipsoid> LookupEllipsoid(const std::string& text, const std::string& otherA = "",
                                          const std::string& otherInvF = "");

// LookupEllipsoid for a computation: raises EEllipsoidError
// "'TEXT' is not a valid ellipsoid" when TEXT names no item.
TEllipsoid RequireEllipsoid(const std::string& text, const std::string& otherA = "",
                            const std::string& otherInvF = "");

}  // namespace gridwright
