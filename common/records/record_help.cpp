/*
 * Holds the help text on places and CSV that RunProgram prints between a program's recordsHelp and
 * recordsHelpEnd.
 */
#include "records/record_help.h"

namespace records {

// The newline right after the opening parenthesis is the blank line before the first paragraph,
// and the text ends with a newline so that what follows starts on its own line. A closing
// parenthesis directly followed by a quote would end the literal early. A const at namespace scope
// is local to its file by default; the extern declaration in the included header is what lets
// other files link to it.
const char* const kPlacesAndCsvHelp = R"(
With -w a place is written longitude first, "lon lat", in the records read and in
the results; option values keep the order their option names. With a CSV header
the names tell which column is which, and -w orders only the places written.

With --csv the fields of records and results are separated by commas; a field may
be quoted ("Gate 3, north"; "" inside stands for "), and blanks around a field are
dropped. The results begin with a header line naming their columns, and an
"ERROR: " line is one quoted field. A first record line that holds blanks but no
comma is refused (exit status 2): the file is not separated by commas.

A CSV header: with --csv, a first record line in which no field is a number is the
input's header. The columns are then found by their names, in any order, compared
without case and blanks: lat or latitude; lon, long, lng or longitude; date, time or
year; height, h, alt, altitude or elevation; zone; easting or x; northing or y; and
the names the command writes. Every other column, a number or not, is carried
through in its place, and the results stand where the first column read stood:
"id,lat,lon" gives "id," and the results. A column in [brackets] is read only when
the header names it, so a number in another column is never taken for it. A header
that names none of the columns the command reads, names one twice, or has no column
for one that every record needs is refused (exit status 2), naming the columns it
looks for. Without a header the fields are read by their position.
)";

}  // namespace records
