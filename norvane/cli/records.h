// Records of norvane-cli: what a command reads from a line and writes back, decided here
// once for every command. A command declares its columns (RecordLayout); the frame
// splits each line into them (blanks, tabs and commas, or with --csv commas and quotes),
// puts a place's longitude after its latitude whatever -w said, carries the text after
// the expected fields through, writes the CSV header, and gives the command a
// RecordWriter that writes numbers as the options ask.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_frame.h"

namespace norvane::cli {

// What a column holds. A Latitude column followed by a Longitude column is a place:
// with -w its longitude comes first, in records and in results alike.
enum class ColumnKind { Number, Latitude, Longitude };

// True when FIELD (a field of a record) is to be read into an optional column; NEXT is
// the field after it, null when there is none.
using OptionalTest = bool (*)(const std::string& field, const std::string* next);

struct Column {
  std::string name;  // in help texts, messages and the CSV header
  ColumnKind kind = ColumnKind::Number;
  // Input columns only: null for a column every record has; otherwise the column may be
  // left out and is read from a field only when the test says so. A field it does not
  // take is read by the next column, or starts the pass-through text.
  OptionalTest optional = nullptr;
};

// The columns of a command's records, in the order the command reads and writes them
// (latitude before longitude; -w reverses places in the text only). A command may
// build it from its options (columns that an option adds).
struct RecordLayout {
  std::vector<Column> in;
  std::vector<Column> out;
};

// The usual test of an optional column: the field reads as a number (ParseField).
bool ReadsAsNumber(const std::string& field, const std::string* next);

// A latitude field in decimal degrees; a RecordError when it is no number or lies
// beyond -90..90: "latitude TEXT is outside -90..90 degrees".
double ReadLatitude(const std::string& text);

// A longitude field in decimal degrees; a RecordError when it is no number or lies
// beyond -180..180: "longitude TEXT is outside -180..180 degrees".
double ReadLongitude(const std::string& text);

// Writes the columns of one result into a line: separated by a blank (by a comma with
// --csv), places in the order of -w, numbers with their default decimals or -p's.
class RecordWriter {
 public:
  explicit RecordWriter(const CommonOptions& options);

  // A number with DEFAULTDECIMALS decimals, or -p's.
  void Number(double value, int defaultDecimals);
  // A place in degrees with 6 decimals (or -p's): latitude then longitude, or longitude
  // then latitude with -w.
  void Place(double lat, double lon);
  // A whole number (a zone), whatever -p says.
  void Whole(long long value);
  // A text as it is (a model's label, "nan"); with --csv quoted when it holds a comma
  // or a quote, or begins or ends with a blank.
  void Text(std::string_view text);

  // The line so far; Clear starts the next.
  std::string& Line() { return line_; }
  void Clear() { line_.clear(); }

 private:
  void Separate();

  std::string line_;
  char separator_;
  bool lonFirst_;
  NumberWriter write_;
};

// The CSV header of the result columns COLUMNS under OPTIONS: their names separated by
// commas, places in the order of -w.
std::string HeaderLine(const std::vector<Column>& columns, const CommonOptions& options);

// The fields of one record in the order of RecordLayout::in; an optional column that the
// record leaves out holds the empty text.
using Fields = std::vector<std::string>;

// Converts one record: reads FIELDS (in the order of the layout) and writes the results
// with OUT; raises RecordError or any other std::exception for a record it cannot
// convert.
using Converter = std::function<void(const Fields& fields, RecordWriter& out)>;

// Reads records, one a line, from the input file of OPTIONS or from IN, and writes one
// line a record to OUT, in order: the results CONVERT writes, then the text that
// followed the fields of the layout, unchanged (unless it holds only blanks, tabs and
// commas); or "ERROR: " and the message of the std::exception CONVERT raised. A record
// with fewer fields than the layout needs is an error: "expected N fields (COLUMNS),
// found M". A line ends at LF, CR or CR LF; a line longer than kLongestLine gives
// "ERROR: " and kLineTooLong and ends the records. Blank lines and lines whose first
// non-blank character is '#' are copied unchanged. With --csv the header line of the results is
// written once, before the first record (at the end when there is none), and the first
// record line is taken as the input's header when none of its fields reads as a
// number: its text after the fields the first record reads is added to the header
// written. Stops early when OUT fails (the caller reports it). Returns 0 when every
// record succeeded and 1 otherwise. An input file that cannot be opened, or input that
// cannot be read, raises InputError with the reason.
int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert);

}  // namespace norvane::cli
