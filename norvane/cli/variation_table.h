// The table of magnetic variation that gridwright's Azimuth window reads (its out.dat):
// three header lines, then one grid node a line in four columns of 16 characters:
// latitude, longitude, declination, inclination. Of each column a reader uses the first
// 15 characters and takes blanks, "d" and "m" as separators between numbers, each number
// with its own sign, a number with no separator after it within the 15 characters being
// dropped. So a negative angle carries the minus sign on every part ("-3d -42.3m" is
// -3.705 degrees; "-3d 42.3m" would be read as -2.295), and every text ends before the
// 15th column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norvane::cli {

// Width of one column of a row.
inline constexpr int kVariationColumn = 16;

// The nodes of one axis of the grid, in tenths of an arcsecond from 0, ascending:
// FIRST + k STEP for k = 0, 1, ... while not beyond LAST (both given in degrees, STEP in
// minutes of arc), each rounded to 0.1". Both ends are included when LAST lies on the
// grid: 30 to 36 degrees at 7.5' gives 49 nodes. Expects FIRST <= LAST and STEP > 0.
std::vector<std::int64_t> GridAxis(double first, double last, double stepMinutes);

// Degrees of a node given in tenths of an arcsecond.
double NodeDegrees(std::int64_t tenths);

// A node's angle as whole degrees, minutes and seconds separated by blanks, each part
// carrying the minus sign of a negative angle (minutes or seconds that are zero without
// it); seconds with one decimal when they are not whole: "35 33 45", "-51 -18 -45",
// "-0 -7 -30", "12 0 22.5". At most 14 characters for angles up to 360 degrees.
std::string DmsText(std::int64_t tenths);

// DEGREES as whole degrees followed by "d" and minutes to 0.1 followed by "m", both parts
// carrying the minus sign of a negative angle (minutes that are zero without it):
// "3d 42.3m", "-3d -42.3m", "-0d -0.4m", "-90d 0.0m". Rounded to 0.1'; an angle that
// rounds to 0.0' is "0d 0.0m".
std::string DegreesMinutesText(double degrees);

// One data row: the four texts each right-aligned, the angles of the node ending in the
// 12th column of their fields, declination and inclination in the 14th, every field 16
// characters wide; no line end. The node within 360 degrees of 0, the angles finite
// and within 360 degrees.
std::string VariationRow(std::int64_t latitude, std::int64_t longitude, double declination,
                         double inclination);

// Characters of a data row and its line end.
inline constexpr int kVariationLine = 4 * kVariationColumn + 1;

// Writes the row of VariationRow and an LF at OUT, which has room for kVariationLine
// characters, and returns the end. The same characters as the texts above, from integer
// digits without a formatted print: a grid writes millions of rows.
char* WriteVariationLine(char* out, std::int64_t latitude, std::int64_t longitude, double declination,
                         double inclination);

}  // namespace norvane::cli
