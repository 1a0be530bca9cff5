// Records of gridwright-cli: the shared record layer (common/records) with gridwright's
// own number and angle texts. A command declares its columns (RecordLayout); the layer
// splits each line into them (blanks, tabs and commas, or with --csv commas and quotes,
// by position or by the names of a CSV header), carries the other text through, writes
// the CSV header, and gives the command a RecordWriter that writes numbers and angles as
// the windows show them and the options ask.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli_frame.h"
#include "records/fields.h"
#include "records/process_records.h"
#include "records/record_layout.h"
#include "records/record_writer.h"

namespace gridwright::cli {

using records::Column;
using records::ColumnKind;
using records::Fields;
using records::HeaderLine;
using records::OptionalTest;
using records::RecordLayout;
using records::SplitFields;

// The usual test of an optional column: the field reads as an angle or a number.
bool ReadsAsNumber(const std::string& field, const std::string* next);

// A latitude field, read with ParseAngle; a RecordError when it lies beyond -90..90:
// "latitude TEXT is outside -90..90 degrees".
double ReadLatitude(const std::string& text);

// A longitude field, read with ParseAngle and taken as given within -360..360 (as the
// windows take it: a zone across the antimeridian has longitudes past 180); a RecordError
// beyond: "longitude TEXT is outside -360..360 degrees".
double ReadLongitude(const std::string& text);

// Writes the columns of one result into the line of the shared layer's writer, as the
// options ask: places in the order of -w, angles in degrees or with --dms in three
// fields, lengths and angles with 15 significant digits or with -p decimals.
class RecordWriter {
 public:
  explicit RecordWriter(records::RecordWriter& line);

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

  // The line so far.
  std::string& Line() { return line_.Line(); }

 private:
  void WriteDms(double degrees, bool secondsRule);

  records::RecordWriter& line_;
  bool lonFirst_;
  bool dms_;
  std::optional<int> precision_;
};

// Converts one record: reads FIELDS (in the order of the layout) and writes the results
// with OUT; raises RecordError or any other std::exception for a record it cannot
// convert.
using Converter = std::function<void(const Fields& fields, RecordWriter& out)>;

// records::ProcessRecords with gridwright's writer, a field reading as a number when it
// reads as an angle.
int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert);

}  // namespace gridwright::cli
