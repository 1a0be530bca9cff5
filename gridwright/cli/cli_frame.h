// The frame of gridwright-cli: its program description for the dispatcher of the shared
// record layer (common/records), the options every command takes besides the shared ones
// (ellipsoid, --dms), and angle texts. The records themselves are read and written by
// records.h.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "Ellipsoid.h"
#include "records/arguments.h"
#include "records/input_lines.h"
#include "records/program.h"
#include "records/record_errors.h"
#include "records/record_options.h"

namespace gridwright::cli {

using records::Arguments;
using records::Command;
using records::InputError;
using records::kLineTooLong;
using records::kLongestLine;
using records::RecordError;
using records::UsageError;

// What an angle field may hold: the hemisphere letters N and S mark a latitude,
// E and W a longitude.
enum class AngleKind { Any, Latitude, Longitude };

// TEXT, the value of OPTION, read with ParseAngle: for a Latitude within -90..90 and
// for a Longitude within -360..360. A usage error naming OPTION otherwise.
double OptionAngle(const std::string& option, const std::string& text, AngleKind kind);

// The value after OPTION read with OptionAngle.
double AngleValue(Arguments& args, const std::string& option, AngleKind kind);

// Options that every command takes: the shared ones of records (-w, --csv, -p,
// --input-file, and dms set by --dms) and the ellipsoid.
struct CommonOptions : records::RecordOptions {
  std::string ellipsoidName = "WGS 84";  // --ellipsoid NAME, or "Other Ellipsoid" for -e
  std::string otherA = "6378137";        // -e A INVF: the texts of the Other fields
  std::string otherInvF = "298.26";
  bool ellipsoidNamed = false;           // --ellipsoid was given
  bool otherGiven = false;               // -e was given
};

// Consumes a common option at the cursor and returns true, or returns false and
// leaves the cursor where it was.
bool ParseCommonOption(Arguments& args, CommonOptions& options);

// The ellipsoid that the options choose, looked up as a window looks up its combo
// text; a name outside the catalogue or a bad -e value is a usage error.
TEllipsoid ChosenEllipsoid(const CommonOptions& options);

// A number of an option value, read as a window reads a field (ParseNumber).
double ReadFieldNumber(const std::string& text);

// Reads one angle field in degrees: decimal degrees ("-35.5", read with ParseNumber),
// "D:M:S" or "D:M", or numbers marked with d ' " (or the signs ° ′ ″, and '' for
// seconds) such as 35d40'37.5" (an unmarked last number takes the next unit). A
// hemisphere letter N, S, E or W may stand at the start or the end (S and W negate);
// it replaces the sign. A leading sign applies to every part. Minutes and seconds
// that follow a larger unit must be below 60, and only the last number may have a
// fraction. The parts are added as the windows add their three fields.
// Raises the ParseNumber error for a plain number that is not one and RecordError
// for other malformed angles.
double ParseAngle(const std::string& text, AngleKind kind = AngleKind::Any);

// The program: ARGS are the arguments after the program name (records::RunProgram).
int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace gridwright::cli
