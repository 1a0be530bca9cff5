/*
 * Reads the command line's common options and the angle texts of options and records, prints the
 * program's help, and hands the run to the shared record layer. RunCli passes that layer the help
 * texts and the number reader. A command's option parser calls ParseCommonOption to fill a
 * CommonOptions, and ChosenEllipsoid turns it into an ellipsoid once all options are read.
 * ParseAngle sorts a text into plain, colon, marked or hemisphere form, keeps the sign apart, and
 * joins the degrees, minutes and seconds that the part parsers have checked.
 */
#include "cli_frame.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "Angles.h"
#include "Errors.h"
#include "GridwrightVersion.h"
#include "Numbers.h"
#include "records.h"
#include "records/record_help.h"

namespace gridwright::cli {

namespace {

constexpr const char* kProgram = "gridwright-cli";

// The options and rules of the records; printed after every command's own help and
// the program's.
constexpr const char* kRecordsHelp = R"(
Common options:
  --ellipsoid NAME  the ellipsoid, by its name exactly as the windows list it
                    (default "WGS 84"): "Hayford", "WGS 84", "WGS 72", "Australian",
                    "Krasovsky", "Clarke 1880", "Clarke 1866", "Airy     1849" (five
                    blanks), "Everest 1830", "Bessel 1841"
  -e A INVF         "Other Ellipsoid": semi-major axis A in metres (above 0) and
                    inverse flattening INVF ("--ellipsoid 'Other Ellipsoid'" alone takes
                    6378137 and 298.26)
  --dms             write each angle as three fields, degrees minutes seconds, as the
                    windows fill their three edits (each part carries the sign)
  -w, --lon-first   longitude before latitude, in records and in results
  --csv             comma-separated records and results, with a header line
  -p N              N decimals (0 to 17) in the results; see Numbers below
  --input-file F    read the records from the file F instead of standard input
  -h, --help        describe the command

Records: one point a line from standard input (or --input-file F), fields
separated by blanks, tabs or commas; a line ends with LF, CR or CR LF, and a UTF-8
byte-order mark at the start of the input is skipped. One line is written a record,
in the same order. Blank lines and lines beginning with '#' are copied unchanged.
The text after the fields a command reads (an ID, a remark) is written after the
results as it stands. A field in [brackets] may be left out: it is read when it
holds a number, else its text is the first of the text carried through. A record
with too few fields, or that cannot be converted, gives the line "ERROR: " and the
message (as the windows word it; its control characters written \0 or \xHH), and
the run goes on. A line longer than 1 MiB gives "ERROR: " and ends the input.
)";

// What follows the rules on places and CSV shared with norvane-cli (records::kPlacesAndCsvHelp).
constexpr const char* kRecordsHelpEnd = R"(
Angles are read in degrees: decimal (-35.5), D:M:S or D:M (-35:30:00), or with the
marks d ' " or the signs ° ′ ″ (35d40'37.5", 35°40′37″; '' also marks seconds; an
unmarked last number takes the next unit: 35d40). A hemisphere letter N, S, E or W
at the start or the end takes the place of a sign (35:30S, W75d30); a trailing E is
a hemisphere, never an empty exponent. A sign applies to every part. Minutes and
seconds after a larger unit must be below 60 and only the last number may have a
fraction. A latitude beyond -90..90 is refused ("latitude 91 is outside -90..90
degrees"). A longitude is taken as given from -360 to 360, as the windows take it (a
Transverse Mercator or Lambert zone across the antimeridian has its points on both
sides of 180: a central meridian of 178 and a point at 185.9), and refused beyond
("longitude 361 is outside -360..360 degrees"), in records and option values alike;
far from the central meridian the series give values without meaning.

Numbers are written with 15 significant digits, as the windows show them. After -p N,
lengths (metres) and angles in degrees are written with N decimals, and with --dms
the seconds (seconds that round to 60 carry into the minutes); zones, scale factors
and gamma (radians) keep their 15 digits. The decimal separator is always ".".
)";

// Printed after every command's own help and the program's.
constexpr const char* kStatusHelp = R"(
Exit status: 0 when every record was converted, 1 when any record failed, 2 for a
mistake in the command line or input that cannot be read (a CSV header included), 3
when the results could not be written (the output is incomplete) or the run fails
otherwise. The messages of 2 and 3 go to standard error.
)";

// Compares directly because the bytes of a UTF-8 sign such as ° may be negative as char, and
// std::isdigit is undefined for those.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Capitals only: 35s is not taken as a southern latitude but goes on to ParseNumber as a plain
// number.
bool IsHemisphere(char c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W'; }

// The marks of the three units; "''" comes before "'" so that it is matched first.
struct TMark {
  std::string_view Text;
  int Unit;  // 0 degrees, 1 minutes, 2 seconds
};
// The signs are given as UTF-8 bytes and compared byte by byte, so ° is two bytes long and ′
// three; code that steps over a mark must use Text.size().
constexpr TMark kMarks[] = {
    {"d", 0}, {"\xC2\xB0", 0},                                // d, °
    {"''", 2}, {"'", 1}, {"\xE2\x80\xB2", 1},                 // '', ', ′
    {"\"", 2}, {"\xE2\x80\xB3", 2},                           // ", ″
};

bool HasMark(std::string_view s) {
  return std::any_of(std::begin(kMarks), std::end(kMarks),
                     [&](const TMark& m) { return s.find(m.Text) != std::string_view::npos; });
}

// TEXT is the whole field as given, not the part left after letters and signs are stripped, so the
// message quotes what the user wrote. Callers rely on it not returning: the code after a call uses
// values that the check has just ruled valid.
[[noreturn]] void BadAngle(const std::string& text, const char* why = nullptr) {
  std::string message = "'" + text + "' is not a valid angle";
  if (why) message += std::string(" (") + why + ")";
  throw RecordError(message);
}

// Length of the unsigned decimal number (digits, optionally "." and digits, at least
// one digit) at the start of S; 0 when there is none.
std::size_t ScanUnsigned(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  std::size_t digits = i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // i has passed the point here, so the decimals number i - digits - 1: for 12.5 that is 4 - 2 -
    // 1 = 1, three digits in all. A lone point adds 0, which makes the result 0, while 5. and .5
    // both pass.
    digits += i - digits - 1;
  }
  return digits == 0 ? 0 : i;
}

// Degrees, minutes and seconds of a D:M:S or marked angle without its sign.
struct TParts {
  double Value[3] = {0, 0, 0};
  // Tells a part given as 0 from one left out; the limit of 60 depends on this, not on the value.
  bool Present[3] = {false, false, false};
};

void StorePart(const std::string& text, TParts& parts, int unit, std::string_view number, bool last) {
  if (!last && number.find('.') != std::string_view::npos) BadAngle(text, "only the last number may have a fraction");
  const double value = ParseNumber(std::string(number));
  // The limit holds only after a larger unit: 75' alone is 75 minutes and passes, while 1d75' and
  // 0d75' are refused because the degrees are present.
  if (unit > 0 && value >= 60 && std::any_of(parts.Present, parts.Present + unit, [](bool p) { return p; }))
    BadAngle(text, "minutes and seconds must be below 60");
  parts.Value[unit] = value;
  parts.Present[unit] = true;
}

TParts ParseColonParts(const std::string& text, std::string_view body) {
  std::vector<std::string_view> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = body.find(':', start);
    numbers.push_back(body.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  // Must come before the loop below, whose index goes straight into the three-element arrays of
  // TParts.
  if (numbers.size() > 3) BadAngle(text);
  TParts parts;
  for (std::size_t unit = 0; unit < numbers.size(); ++unit) {
    // ScanUnsigned has to cover the whole piece, which shuts out inner signs, blanks and
    // exponents. An empty piece, as in 35: or 35::30, needs its own test, since both lengths would
    // be 0 and agree.
    if (numbers[unit].empty() || ScanUnsigned(numbers[unit]) != numbers[unit].size()) BadAngle(text);
    StorePart(text, parts, static_cast<int>(unit), numbers[unit], unit + 1 == numbers.size());
  }
  return parts;
}

// Takes a number and its mark by turns. For 35d40'37.5" the passes store 35 in unit 0, 40 in unit
// 1 and 37.5 in unit 2; each pass consumes at least one digit, so the loop ends. Blanks between
// the parts are refused, as neither a number nor a mark starts with one.
TParts ParseMarkedParts(const std::string& text, std::string_view body) {
  TParts parts;
  int lastUnit = -1;
  std::size_t pos = 0;
  while (pos < body.size()) {
    const std::size_t length = ScanUnsigned(body.substr(pos));
    if (length == 0) BadAngle(text);
    const std::string_view number = body.substr(pos, length);
    pos += length;
    int unit = lastUnit + 1;  // an unmarked last number takes the next unit
    if (pos < body.size()) {
      const TMark* mark = std::find_if(std::begin(kMarks), std::end(kMarks),
                                       [&](const TMark& m) { return body.substr(pos).starts_with(m.Text); });
      if (mark == std::end(kMarks)) BadAngle(text);
      unit = mark->Unit;
      pos += mark->Text.size();
    }
    // Units must strictly rise, so 40'35d and 5d6d fail. A number left unmarked after the seconds
    // gets unit 3 and is stopped here, before StorePart would index past the arrays.
    if (unit <= lastUnit || unit > 2) BadAngle(text, "the units must come in the order degrees, minutes, seconds");
    StorePart(text, parts, unit, number, pos == body.size());
    lastUnit = unit;
  }
  return parts;
}

}  // namespace

double ReadFieldNumber(const std::string& text) { return ParseNumber(text); }

// Parsing and the range checks may raise errors of different types; catching std::exception puts
// the option's name before each message. AngleKind::Any has no range check.
double OptionAngle(const std::string& option, const std::string& text, AngleKind kind) {
  try {
    if (kind == AngleKind::Latitude) return ReadLatitude(text);
    if (kind == AngleKind::Longitude) return ReadLongitude(text);
    return ParseAngle(text, kind);
  } catch (const std::exception& e) {
    throw UsageError("option " + option + ": " + e.what());
  }
}

double AngleValue(Arguments& args, const std::string& option, AngleKind kind) {
  return OptionAngle(option, args.Value(option), kind);
}

bool ParseCommonOption(Arguments& args, CommonOptions& options) {
  if (records::ParseRecordOption(args, options)) return true;
  const std::string arg = args.Peek();
  if (arg == "--ellipsoid") {
    options.ellipsoidName = args.Value(arg);
    options.ellipsoidNamed = true;
  } else if (arg == "-e") {
    options.otherA = args.Value(arg);
    // Value has read A, and INVF may be missing at the end of the command line, so this test has
    // to precede Peek.
    if (args.Done()) throw UsageError("option -e needs two values, A and INVF");
    // Both values stay texts until ChosenEllipsoid passes them on, so a malformed one is reported
    // there and not while the options are read.
    options.otherInvF = args.Peek();
    args.Skip();
    options.otherGiven = true;
  } else if (arg == "--dms") {
    options.dms = true;
    args.Skip();
  } else {
    return false;
  }
  return true;
}

TEllipsoid ChosenEllipsoid(const CommonOptions& options) {
  std::string name = options.ellipsoidName;
  if (options.otherGiven) {
    // ellipsoidNamed tells a typed name from the default; without it, -e alone would clash with
    // the preset WGS 84.
    if (options.ellipsoidNamed && name != kOtherEllipsoid)
      throw UsageError("-e describes \"Other Ellipsoid\" and cannot be used with --ellipsoid '" + name + "'");
    name = kOtherEllipsoid;
  }
  try {
    // The test below is written as !(a > 0) rather than a <= 0 so that a NaN axis is refused as
    // well.
    const TEllipsoid ellipsoid = RequireEllipsoid(name, options.otherA, options.otherInvF);
    // A window computes with any axis and shows the fault; a command line refuses it.
    if (!(ellipsoid.a > 0)) throw UsageError("option -e: the semi-major axis A must be above 0");
    return ellipsoid;
  } catch (const UsageError&) {
    throw;
  } catch (const EEllipsoidError& e) {
    std::string names;
    for (const std::string& item : EllipsoidItems()) names += (names.empty() ? "\"" : ", \"") + item + "\"";
    throw UsageError(std::string(e.what()) + "; the ellipsoids are " + names);
  } catch (const ECalcError& e) {
    throw UsageError(std::string("option -e: ") + e.what());
  }
}

double ParseAngle(const std::string& text, AngleKind kind) {
  // The common case first: the characters of a plain number only, and no E at either
  // end, where it would be a hemisphere letter. Such a text is read as a window reads a
  // field, as the rules below would read it too.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ';
  });
  // The empty test guards front and back, which are undefined on an empty string. -35.5 and 1e2
  // are done here; 45E and E45 go on to the hemisphere rules.
  if (plain && (text.empty() || (text.front() != 'E' && text.back() != 'E'))) return ParseNumber(text);
  // Text without a single digit is no angle of any form: refused with the message
  // the windows give for a field that is not a number.
  if (std::none_of(text.begin(), text.end(), IsDigit)) return ParseNumber(text);
  std::string_view body = text;
  char hemisphere = 0;
  if (!body.empty() && IsHemisphere(body.front())) {
    hemisphere = body.front();
    body.remove_prefix(1);
  }
  if (!body.empty() && IsHemisphere(body.back())) {
    if (hemisphere) BadAngle(text, "two hemisphere letters");
    hemisphere = body.back();
    body.remove_suffix(1);
  }
  const bool colon = body.find(':') != std::string_view::npos;
  const bool marked = HasMark(body);
  // A plain number is read exactly as a window reads a field, message included.
  if (!hemisphere && !colon && !marked) return ParseNumber(text);

  if (hemisphere) {
    const bool latitude = hemisphere == 'N' || hemisphere == 'S';
    if (kind == AngleKind::Latitude && !latitude)
      throw RecordError("'" + text + "' is a longitude where a latitude is expected");
    if (kind == AngleKind::Longitude && latitude)
      throw RecordError("'" + text + "' is a latitude where a longitude is expected");
  }
  bool negative = hemisphere == 'S' || hemisphere == 'W';
  // The sign goes into negative and leaves the body, since ScanUnsigned accepts no sign. S-35 and
  // -35S are both refused here rather than negated twice.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    if (hemisphere) BadAngle(text, "a sign and a hemisphere letter");
    negative = body.front() == '-';
    body.remove_prefix(1);
  }

  TParts parts;
  if (colon && marked) BadAngle(text);
  if (colon) {
    parts = ParseColonParts(text, body);
  } else if (marked) {
    parts = ParseMarkedParts(text, body);
  } else {
    // A hemisphere letter goes with plain digits only, no exponent.
    if (body.empty() || ScanUnsigned(body) != body.size()) BadAngle(text);
    parts.Value[0] = ParseNumber(std::string(body));
  }
  // The sign goes on each part: -35:30 is -35 degrees and -30 minutes, -35.5 in all, where a sign
  // on the degrees alone would give -34.5. Keeping it as a flag also makes -0:30 come out as -0.5.
  const double sign = negative ? -1 : 1;
  return DmsToDegrees(TDmsAngle{sign * parts.Value[0], sign * parts.Value[1], sign * parts.Value[2]});
}

namespace {

void PrintProgramHelp(std::span<const Command* const> commands, std::ostream& out) {
  out << "Usage: " << kProgram << " COMMAND [OPTIONS] < POINTS > RESULTS\n"
      << "       " << kProgram << R"( --help | --version

Converts files of points with the computations of the gridwright windows: geodetic
latitude and longitude to and from UTM, Transverse Mercator and Lambert conformal
conic grid coordinates, the azimuth between two points relative to true and
magnetic north, and the magnetic declination from a variation table, on the
windows' reference ellipsoids or one given by its axis and flattening.

Commands:
)";
  for (const Command* c : commands) {
    std::string name = c->name;
    // Pads to 12 columns but keeps at least two blanks: lcc gets 9, and a name of 11 letters makes
    // its column 13 wide.
    name.resize(std::max<std::size_t>(name.size() + 2, 12), ' ');
    out << "  " << name << c->summary << '\n';
  }
  out << "\n'" << kProgram << " COMMAND --help' describes a command, its columns and units.\n" << kRecordsHelp
      << records::kPlacesAndCsvHelp << kRecordsHelpEnd << kStatusHelp;
}

}  // namespace

int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err) {
  // Built on the first call and kept for the rest of the run; it holds pointers to the functions
  // and texts of this file.
  static const records::Program program{kProgram,       kVersion,    PrintProgramHelp, kRecordsHelp,
                                        kRecordsHelpEnd, kStatusHelp, ReadFieldNumber};
  return records::RunProgram(program, commands, args, in, out, err);
}

}  // namespace gridwright::cli
