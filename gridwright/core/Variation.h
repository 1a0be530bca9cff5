// The table of magnetic variation: a text file of grid nodes with declination and
// inclination, and the search for the grid cell around a point.
//
// The file: three header lines, then one data row a line in four fixed columns of 16
// characters (latitude, longitude, declination, inclination), of which the first 15 of
// each are used. Lines end with CR LF or LF, a Ctrl-Z (0x1A) ends the file, and a last
// line without a line end is still read. A line cut short by its line end reads as if
// padded with blanks; a line whose four fields are blank names no grid node and is no
// data row. The rows form a grid sorted by latitude, then by longitude, both ascending.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridwright {

// The file that LookupVariation reads, in the current directory.
inline constexpr const char* kVariationFileName = "out.dat";

// Message of LookupVariation for a point that has no complete grid cell around it.
inline constexpr const char* kOutsideVariationTable =
    "The point lies outside the magnetic variation table";

// One data row: the four texts as read, each at most 15 characters.
struct TVariationRow {
  std::string Lat;
  std::string Lon;
  std::string Declination;
  std::string Inclination;
};

// The four grid nodes around a point, as texts copied from the file. In each name "mi"
// and "ma" after "p" mean the lower and upper latitude, after "l" the lower and upper
// longitude; a final "d" is the declination, "i" the inclination, nothing the longitude.
struct TVariationCell {
  std::string pmax;     // Lat of the upper latitude row
  std::string pmin;     // Lat of the lower latitude row
  std::string pmalma;   // Lon at (upper lat, upper lon)
  std::string pmalmi;   // Lon at (upper lat, lower lon)
  std::string pmilma;   // Lon at (lower lat, upper lon)
  std::string pmilmi;   // Lon at (lower lat, lower lon)
  std::string pmalmad;  // declination at (upper lat, upper lon)
  std::string pmalmid;  // declination at (upper lat, lower lon)
  std::string pmilmad;  // declination at (lower lat, upper lon)
  std::string pmilmid;  // declination at (lower lat, lower lon)
  std::string pmalmai;  // inclination at (upper lat, upper lon)
  std::string pmalmii;  // inclination at (upper lat, lower lon)
  std::string pmilmai;  // inclination at (lower lat, upper lon)
  std::string pmilmii;  // inclination at (lower lat, lower lon)
};

// The declination texts of the window's e_ij fields (Ed1, Ed2, Ed3 and Edit1..Edit3).
struct TDeclinationTexts {
  std::string Ed1;  // whole degrees
  std::string Ed2;  // whole minutes
  std::string Ed3;  // whole seconds, cut (not rounded)
};

// Degrees of an angle text such as "   35 33 45" or "  -3d 42.3m": of the first 15
// characters (a shorter text reads as if padded with blanks), blanks, "d" and "m"
// separate numbers; each number keeps at most its first 6 characters, is read with
// ParseNumber and becomes in turn the degrees, minutes and seconds, each with its own
// sign; a number that no separator follows within the 15 characters is dropped, and a
// fourth number is ignored. Returns Deg + Min/60 + Sec/3600. Raises EConvertError for a
// number text that is not a number and EOverflow when the sum is not finite.
double ParseDmsText(const std::string& text);

// The data rows of a variation file's CONTENTS: header lines skipped, fields cut to 15
// characters, rows whose four fields are blank left out.
std::vector<TVariationRow> ReadVariationRows(std::string_view contents);

// The grid cell around LAT, LON (degrees) in the variation table CONTENTS. The upper
// latitude row is the first row whose latitude is >= LAT, the lower one the row before
// it; in each of the two latitude bands the upper longitude is the first row of the band
// whose longitude is >= LON and the lower one the row before it in the same band. No
// value is interpolated. Raises ERangeError(kOutsideVariationTable) when any of the four
// nodes does not exist, and the errors of ParseDmsText for a latitude or longitude text
// that the search reads and that is not a number.
TVariationCell LookupVariationIn(std::string_view contents, double lat, double lon);

// LookupVariationIn on the file at PATH, which is read twice, a row at a time (so it
// must be a file, not a pipe). A failure to open, read or close it raises EInOutError
// with the code and message of InOutErrorCode and InOutErrorMessage.
TVariationCell LookupVariationFile(const std::string& path, double lat, double lon);

// The whole contents of the variation file at PATH, for many lookups with
// LookupVariationIn. Raises EInOutError as LookupVariationFile does.
std::string ReadVariationFile(const std::string& path);

// LookupVariationIn on kVariationFileName in the current directory.
TVariationCell LookupVariation(double lat, double lon);

// The declination e_ij at point i as the " Magnetic" action writes it: x = the degrees
// of cell.pmilmad (lower latitude, upper longitude), cut toward zero to whole seconds and
// split into Ed1 degrees, Ed2 minutes and Ed3 seconds, each with the sign of x and written
// with FormatNumber. A value within 1e-6" of a whole second counts as that second, so
// that 42.3' shows as 42' 18" and not, through binary rounding, as 42' 17".
// Raises EConvertError for a declination text that is not a number.
TDeclinationTexts DeclinationTexts(const TVariationCell& cell);

// The message of an input/output error CODE: 2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", 100 "Read beyond end of file",
// 101 "Disk full", 106 "Invalid numeric input", any other "I/O error CODE".
std::string InOutErrorMessage(int code);

// The input/output error code of a system error number ERRNUM.
int InOutErrorCode(int errnum);

}  // namespace gridwright
