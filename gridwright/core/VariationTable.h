// The table of magnetic variation: the text of grid nodes with declination and
// inclination, checked and held in memory, and the search for the grid cell around a
// point. No file is read here (VariationFile.h reads the file).
//
// The text: three header lines, then one data row a line in four fixed columns of 16
// characters (latitude, longitude, declination, inclination), of which the first 15 of
// each are used. Lines end with CR LF or LF, a Ctrl-Z (0x1A) ends the text, and a last
// line without a line end is still read. A line cut short by its line end reads as if
// padded with blanks; a line whose four fields are blank names no grid node and is no
// data row. The rows form a grid sorted by latitude, then by longitude: latitudes never
// decrease, and longitudes increase within a latitude.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gridwright {

// Message of a lookup for a point that has no complete grid cell around it.
inline constexpr const char* kOutsideVariationTable =
    "The point lies outside the magnetic variation table";

// One data row: the four texts as read, each at most 15 characters, and the number of
// its line in the text (the first line is 1).
struct TVariationRow {
  std::string Lat;
  std::string Lon;
  std::string Declination;
  std::string Inclination;
  std::size_t Line = 0;
};

// The four grid nodes around a point, as texts copied from the table. In each name "mi"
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

// A declination as three texts of whole units, each with the sign of the angle.
struct TDeclinationTexts {
  std::string Degrees;
  std::string Minutes;
  std::string Seconds;  // cut toward zero, not rounded
};

// Degrees of an angle text such as "   35 33 45" or "  -3d 42.3m": of the first 15
// characters (a shorter text reads as if padded with blanks), blanks, "d" and "m"
// separate numbers; each number keeps at most its first 6 characters, is read with
// ParseNumber and becomes in turn the degrees, minutes and seconds, each with its own
// sign; a number that no separator follows within the 15 characters is dropped, and a
// fourth number is ignored. Returns Deg + Min/60 + Sec/3600. Raises EConvertError for a
// number text that is not a number and EOverflow when the sum is not finite.
double ParseDmsText(const std::string& text);

// The data rows of a table text CONTENTS: header lines skipped, fields cut to 15
// characters, rows whose four fields are blank left out. Raises nothing.
std::vector<TVariationRow> ReadVariationRows(std::string_view contents);

// Message of a table whose rows are not sorted, naming the line of the first row out of
// order: "The magnetic variation table is not sorted at line LINE".
std::string UnsortedVariationTableMessage(std::size_t line);

// The rows of a table with their latitudes and longitudes read, checked once, for any
// number of lookups.
class TVariationTable {
 public:
  // Reads and checks CONTENTS: the latitude and longitude of every row are read with
  // ParseDmsText (its errors are raised for the first row, in text order, that holds a
  // text that is not a number), and the rows must be sorted: a row whose latitude is
  // below the one before it, or whose longitude is not above the one before it in the
  // same latitude, raises ERangeError(UnsortedVariationTableMessage(its line)).
  explicit TVariationTable(std::string_view contents);

  // The grid cell around LAT, LON (degrees). The upper latitude row is the first row
  // whose latitude is >= LAT, the lower one the row before it; in each of the two
  // latitude bands the upper longitude is the first row of the band whose longitude is
  // >= LON and the lower one the row before it in the same band. No value is
  // interpolated. Raises ERangeError(kOutsideVariationTable) when any of the four nodes
  // does not exist (a NaN coordinate included). Binary searches: O(log rows).
  TVariationCell Find(double lat, double lon) const;

  const std::vector<TVariationRow>& Rows() const { return rows_; }

 private:
  struct TNode {
    double Lat;
    double Lon;
  };
  std::vector<TVariationRow> rows_;
  std::vector<TNode> nodes_;  // the numbers of rows_, index for index
};

// TVariationTable(CONTENTS).Find(LAT, LON), for a single lookup.
TVariationCell LookupVariationIn(std::string_view contents, double lat, double lon);

// The declination e_ij at point i as the " Magnetic" action writes it: x = the degrees
// of cell.pmilmad (lower latitude, upper longitude), cut toward zero to whole seconds and
// split into degrees, minutes and seconds, each with the sign of x and written with
// FormatNumber. A value within 1e-6" of a whole second counts as that second, so that
// 42.3' shows as 42' 18" and not, through binary rounding, as 42' 17".
// Raises EConvertError for a declination text that is not a number.
TDeclinationTexts DeclinationTexts(const TVariationCell& cell);

}  // namespace gridwright
