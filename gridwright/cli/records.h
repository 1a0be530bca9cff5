// Records of gridwright-cli: what a command reads from a line and writes back, decided
// here once for every command. A command declares its columns (RecordLayout); the
// frame splits each line into them (blanks, tabs and commas, or with --csv commas and
// quotes), puts a place's longitude after its latitude whatever -w said, carries the
// text after the expected fields through, writes the CSV header, and gives the command
// a RecordWriter that writes numbers and angles as the options ask.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_frame.h"

namespace gridwright::cli {

// What a column holds. A Latitude column followed by a Longitude column is a place:
// with -w its longitude comes first, in records and in results alike.
enum class ColumnKind {
  Number,     // a number (one column)
  Angle,      // degrees; with --dms three columns, NAME_deg NAME_min NAME_sec
  Latitude,   // an Angle, the first of a place
  Longitude,  // an Angle, the second of a place
  Dms,        // always three columns: whole degrees, minutes, seconds
};

// True when FIELD (a field of a record) is to be read into an optional column; NEXT is
// the field after it, null when there is none.
using OptionalTest = bool (*)(const std::string& field, const std::string* next);

struct Column {
  const char* name;  // in help texts, messages and the CSV header
  ColumnKind kind = ColumnKind::Number;
  // Input columns only: null for a column every record has; otherwise the column may
  // be left out and is read from a field only when the test says so. A field it does
  // not take is read by the next column, or starts the pass-through text.
  OptionalTest optional = nullptr;
};

// The columns of a command's records, in the order the command reads and writes them
// (latitude before longitude; -w reverses places in the text only).
struct RecordLayout {
  std::span<const Column> in;
  std::span<const Column> out;
};

// The usual test of an optional column: the field reads as an angle or a number.
bool ReadsAsNumber(const std::string& field, const std::string* next);

// A latitude field, read with ParseAngle; a RecordError when it lies beyond -90..90:
// "latitude TEXT is outside -90..90 degrees".
double ReadLatitude(const std::string& text);

// A longitude field, read with ParseAngle; a RecordError when it lies beyond
// -180..180: "longitude TEXT is outside -180..180 degrees".
double ReadLongitude(const std::string& text);

// The fields of one record in the order of RecordLayout::in; an optional column that
// the record leaves out holds the empty text.
using Fields = std::vector<std::string>;

// Splits a line into fields separated by blanks, tabs or commas (no quotes), as the
// default record format reads them.
Fields SplitFields(const std::string& line);

// Writes the columns of one result into a line, as the options ask: separated by a
// blank (by a comma with --csv), places in the order of -w, angles in degrees or with
// --dms in three fields, lengths and angles with 15 significant digits or with -p
// decimals.
class RecordWriter {
 public:
  explicit RecordWriter(const CommonOptions& options);

  // A length or an angle: 15 significant digits, or -p decimals.
  void Number(double value);
  // A zone, a ratio (the scale factor) or an angle in radians, as the windows show it:
  // 15 significant digits whatever -p says.
  void Plain(double value);
  // An angle in degrees; SECONDSRULE: with --dms (and no -p) seconds below 0.00011 in
  // size are written 0.00010, as the UTM and TM windows write them.
  void Angle(double degrees, bool secondsRule = false);
  // A place: latitude then longitude, or longitude then latitude with -w.
  void Place(double lat, double lon, bool secondsRule = false);
  // Three fields: DEGREES as whole degrees and minutes and seconds with -p decimals
  // (carried into the minutes when they round to 60), each part carrying the sign.
  void Dms(double degrees);
  // A text as it is (the windows' own declination texts); with --csv quoted when it
  // holds a comma or a quote, or begins or ends with a blank.
  void Text(std::string_view text);

  // The line so far; Clear starts the next.
  std::string& Line() { return line_; }
  void Clear() { line_.clear(); }

 private:
  void Field(std::string_view text);
  void Separate();
  void WriteDms(double degrees, bool secondsRule);

  std::string line_;
  char separator_;
  bool lonFirst_;
  bool dms_;
  std::optional<int> precision_;
};

// The CSV header of LAYOUT's results under OPTIONS: the column names separated by
// commas, places in the order of -w, an angle with --dms as NAME_deg,NAME_min,NAME_sec.
std::string HeaderLine(std::span<const Column> columns, const CommonOptions& options);

// Converts one record: reads FIELDS (in the order of the layout) and writes the results
// with OUT; raises RecordError or any other std::exception for a record it cannot
// convert.
using Converter = std::function<void(const Fields& fields, RecordWriter& out)>;

// Reads records (one a line) from the input file of OPTIONS or from IN and writes one
// line a record to OUT, in order: the results CONVERT writes, then the text that
// followed the fields of the layout, unchanged (unless it holds only blanks, tabs and
// commas); or "ERROR: " and the message of the error CONVERT raised. A record with
// fewer fields than the layout needs is an error: "expected N fields (COLUMNS), found
// M". LF, CR LF and CR each end a line; a line longer than kLongestLine gives "ERROR: "
// and kLineTooLong and ends the records. Blank lines and lines whose first non-blank
// character is '#' are copied unchanged. A record holding a NUL byte is read with the
// byte written "\0", so that its message shows it. With --csv the header line of the
// results is written once, before the first record (at the end when there is none),
// and the first record line is taken as the input's header when none of its fields
// reads as a number: its text after the fields the first record reads is added to the
// header written. Stops when OUT fails. Returns 0 when every record succeeded and 1
// otherwise; an input file that cannot be opened or read (a folder, no permission, a
// read error), or standard input that cannot be read, is a UsageError naming the reason.
int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert);

}  // namespace gridwright::cli
