/*
 * Describes norvane-cli to the dispatcher of the shared record layer and passes each run on to it.
 * RunCli fills one program description with the name, version, help printer, help texts and number
 * reader, and returns the dispatcher's exit status unchanged. PrintProgramHelp goes into that
 * description as a function and takes the command list as an argument, so a new command appears in
 * the help without an edit here. Narrow stands apart from this path and keeps no state between
 * calls.
 */
#include "cli_frame.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "norvane_version.h"
#include "records/record_help.h"

namespace norvane::cli {

namespace {

constexpr const char* kProgram = "norvane-cli";

// The options and rules of the commands that convert records (field, utm, shift);
// printed after their own help and in the program's.
constexpr const char* kRecordsHelp = R"(
Common options:
  -w, --lon-first   longitude before latitude, in records and in results
  --csv             comma-separated records and results, with a header line
  -p N              N decimals (0 to 17) in the results; see Numbers below
  --input-file F    read the records from the file F instead of standard input
  -h, --help        describe the command

Records: one record a line from standard input (or --input-file F), fields
separated by blanks, tabs or commas; a line ends with LF, CR or CR LF, and a UTF-8
byte-order mark at the start of the input is skipped. One line is written a record,
in the same order. Blank lines and lines beginning with '#' are copied unchanged.
The text after the fields a command reads (an ID, a remark) is written after the
results as it stands. A field in [brackets] may be left out: it is read when it
holds a number, else its text is the first of the text carried through. A record
with too few fields, or that cannot be converted, gives the line "ERROR: " and the
message (its control characters written \0 or \xHH), and the run goes on. A line
longer than 1 MiB gives "ERROR: " and ends the input.

Places: latitudes are refused beyond -90..90. Longitudes are read from -360 to 360
and brought into -180..180 by a whole turn (240 is read as -120, as NOAA's test
values and many GIS files write 120 degrees west; -180 and 180 stay as they are);
beyond they are refused ("longitude 361 is outside -360..360 degrees").
)";

// What follows the rules on places and CSV shared with gridwright-cli (records::kPlacesAndCsvHelp).
constexpr const char* kRecordsHelpEnd = R"(
Numbers: each command writes each kind of number with its own decimals (its help
says which), or every number with N decimals after -p N; zones stay whole numbers.
The decimal separator is always ".".
)";

// Printed after every command's own help.
constexpr const char* kStatusHelp =
    "\n"
    "Exit status: 0 when every record was converted, 1 when any record failed, 2 for a\n"
    "mistake in the command line or input that cannot be read (a CSV header included),\n"
    "3 when the results cannot be written (a full disk, a closed standard output) or\n"
    "the run fails otherwise. The message of a status 2 or 3 goes to standard error.\n";

}  // namespace

namespace {

void PrintProgramHelp(std::span<const Command* const> commands, std::ostream& out) {
  out << "Usage: " << kProgram << " COMMAND [OPTIONS]\n"
      << "       " << kProgram << " --help | --version\n"
         "\n"
         "Evaluates the magnetic field, projects places to UTM and shifts them between\n"
         "datums in batch, with the cores of the norvane dialog; writes tables of magnetic\n"
         "variation and runs the dialog without its window.\n"
         "\n"
         "Commands:\n";
  for (const Command* c : commands) {
    std::string name = c->name;
    // Pads the name to 8 columns, or to its own length plus two when that is more, so at least two
    // blanks precede the summary. "utm" gets five blanks and "dialog" two; a name of 7 letters
    // would take 9 columns and push its summary one to the right.
    name.resize(std::max<std::size_t>(name.size() + 2, 8), ' ');
    out << "  " << name << c->summary << '\n';
  }
  // kRecordsHelp and kStatusHelp begin with a line feed of their own, which makes the blank line
  // before them; no separator is added here.
  out << "\n'" << kProgram << " COMMAND --help' describes one command.\n" << kRecordsHelp
      << records::kPlacesAndCsvHelp << kRecordsHelpEnd << kStatusHelp;
}

}  // namespace

std::string Narrow(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t wide : text) {
    // The unsigned cast makes a negative wchar_t a very large value, which ends in the last branch
    // as '?' and does not pass for ASCII.
    const auto c = static_cast<std::uint32_t>(wide);
    if (c < 0x80) {
      narrow += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 and 6 bits: U+00E9 gives 0xc0 | 3 = 0xc3 and 0x80 | 0x29 = 0xa9.
      narrow += static_cast<char>(0xc0 | (c >> 6));
      narrow += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      // Units are not joined into pairs, so where wchar_t has 16 bits a character beyond U+FFFF
      // comes out as two question marks.
      if (c >= 0xd800 && c < 0xe000) {  // a lone surrogate
        narrow += '?';
        continue;
      }
      // Three bytes carry 4, 6 and 6 bits: the em dash U+2014 gives e2 80 94.
      narrow += static_cast<char>(0xe0 | (c >> 12));
      narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      narrow += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x110000) {
      narrow += static_cast<char>(0xf0 | (c >> 18));
      narrow += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      narrow += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      narrow += '?';
    }
  }
  return narrow;
}

int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err) {
  // Built at the first call and kept for later ones; it holds only constants and functions,
  // nothing of a particular run.
  static const records::Program program{kProgram,       kVersion,    PrintProgramHelp,    kRecordsHelp,
                                        kRecordsHelpEnd, kStatusHelp, records::ReadDecimal};
  return records::RunProgram(program, commands, args, in, out, err);
}

}  // namespace norvane::cli
