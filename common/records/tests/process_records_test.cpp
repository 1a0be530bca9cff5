// The record loop of both command-line programs, on small layouts of its own: lines,
// comments, text carried through, -w, --csv with and without a header read by its
// names, the bound on a line, control characters and unreadable input.
#include "records/process_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/arguments.h"
#include "records/input_lines.h"
#include "records/place_ranges.h"
#include "records/record_errors.h"

namespace records {
namespace {

using namespace std::string_literals;

bool IsNumber(const std::string& field) { return DecimalNumber(field).has_value(); }

// Two columns a and b; the result is their sum.
const RecordLayout kPair{{{"a"}, {"b"}}, {{"sum"}}};

void Sum(const Fields& f, RecordWriter& out) { out.Whole(static_cast<long long>(ReadDecimal(f[0]) + ReadDecimal(f[1]))); }

// A place, then a height that may be left out; the place and the height written back
// (-1 for no height).
bool TakesNumber(const std::string& field, const std::string*) { return IsNumber(field); }
const RecordLayout kPlace{
    {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"height", ColumnKind::Number, TakesNumber}},
    {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"height"}}};

void EchoPlace(const Fields& f, RecordWriter& out) {
  const double lat = CheckLatitude(ReadDecimal(f[0]), f[0]);
  const double lon = CheckLongitude(ReadDecimal(f[1]), f[1]);
  out.Place(lat, lon, 1);
  out.Number(f[2].empty() ? -1 : ReadDecimal(f[2]), 1);
}

RecordOptions With(std::vector<std::string> args) {
  Arguments cursor(std::move(args));
  RecordOptions options;
  while (!cursor.Done()) {
    if (!ParseRecordOption(cursor, options)) throw std::logic_error("not a record option: " + cursor.Peek());
  }
  return options;
}

// Runs LAYOUT with CONVERT under the record options ARGS on INPUT: the output, or
// "InputError: " and the message of the InputError raised.
std::string Records(std::vector<std::string> args, const std::string& input, const RecordLayout& layout = kPair,
                    const Converter& convert = Sum) {
  std::istringstream in(input);
  std::ostringstream out;
  try {
    ProcessRecords(With(std::move(args)), layout, IsNumber, in, out, convert);
  } catch (const InputError& e) {
    return "InputError: "s + e.what();
  }
  return out.str();
}

struct Case {
  std::vector<std::string> options;
  std::string input;
  std::string output;
};

TEST(ProcessRecords, CopiesCommentsAndBlankLinesAndReportsFailuresInPlace) {
  std::istringstream in("# header\n1 2\n\n  # indented comment\n\t\n1,x\r\n3, 4\n1\n");
  std::ostringstream out;
  EXPECT_EQ(ProcessRecords({}, kPair, IsNumber, in, out, Sum), kStatusRecordFailed);
  EXPECT_EQ(out.str(),
            "# header\n3\n\n  # indented comment\n\t\nERROR: 'x' is not a number\n7\n"
            "ERROR: expected 2 fields (a b), found 1\n");
  std::istringstream good("5 6 7\n# only\n");
  std::ostringstream goodOut;
  EXPECT_EQ(ProcessRecords({}, kPair, IsNumber, good, goodOut, Sum), kStatusSuccess);
  EXPECT_EQ(goodOut.str(), "11 7\n# only\n");
}

TEST(ProcessRecords, CarriesTheTextAfterTheFieldsThrough) {
  const Case cases[] = {
      {{}, "1 2 well-17\n", "3 well-17\n"},
      {{}, "1 2   two  blanks \n", "3   two  blanks \n"},
      {{}, "1\t2\tGate 3\tnorth\n", "3\tGate 3\tnorth\n"},
      {{}, "1,2,id 7\n", "3,id 7\n"},
      {{}, "1 2 \"Gate 3, north\" 'x'\n", "3 \"Gate 3, north\" 'x'\n"},
      {{}, "1 2  \t \n", "3\n"},  // only blanks after the fields: nothing
      {{}, "1 2 ,\n", "3\n"},     // only separators
      {{"--csv"}, "1,2,well 17\n", "sum\n3,well 17\n"},
      {{"--csv"}, " 1 , 2 ,\"Gate 3, north\",x\n", "sum\n3,\"Gate 3, north\",x\n"},
      {{"--csv"}, "\"1\",\"2\",\"a \"\"quoted\"\" id\"\n", "sum\n3,\"a \"\"quoted\"\" id\"\n"},
      {{"--csv"}, "1,2,,x\n", "sum\n3,,x\n"},  // an empty column kept
      {{"--csv"}, "1,2  \n", "sum\n3\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.options, c.input), c.output) << c.input;
}

TEST(ProcessRecords, PlacesLongitudeFirstWithW) {
  const Case cases[] = {
      {{}, "35 51 2 id\n", "35.0 51.0 2.0 id\n"},
      {{}, "35 51 id\n", "35.0 51.0 -1.0 id\n"},  // no height: id is carried through
      {{}, "35 51 7 9\n", "35.0 51.0 7.0 9\n"},    // a number after the place is the height
      {{"-w"}, "51 35 2 id\n", "51.0 35.0 2.0 id\n"},
      {{"--lon-first", "-p", "0"}, "51 35\n", "51 35 -1\n"},
      {{"-w"}, "51 95 x\n", "ERROR: latitude 95 is outside -90..90 degrees\n"},
      {{}, "51 361\n", "ERROR: longitude 361 is outside -360..360 degrees\n"},
      {{}, "-90.5 0\n", "ERROR: latitude -90.5 is outside -90..90 degrees\n"},
      {{}, "90 -360\n", "90.0 -360.0 -1.0\n"},
      {{"-w"}, "51\n", "ERROR: expected 2 fields (lon lat [height]), found 1\n"},
      {{}, "51\n", "ERROR: expected 2 fields (lat lon [height]), found 1\n"},
      {{"-w", "--csv", "-p", "0"}, "51,35,,id\n", "lon,lat,height\n51,35,-1,,id\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.options, c.input, kPlace, EchoPlace), c.output) << c.input;
}

// With --csv and no header of the input's own, the positional rules hold and ours comes
// before the first record; an ERROR line is one CSV field.
TEST(ProcessRecords, CsvWithoutAHeaderReadsByPosition) {
  const Case cases[] = {
      {{}, "# file\n\n35,51\n", "# file\n\nlat,lon,height\n35,51,-1\n"},
      {{}, "35,51,7,id\n", "lat,lon,height\n35,51,7,id\n"},
      // Only the first record line may be a header: later lines without a number fail.
      {{}, "35,51\nx,y\n", "lat,lon,height\n35,51,-1\n\"ERROR: 'x' is not a number\"\n"},
      // A first record that fails still has the header before it.
      {{}, "95,51\n", "lat,lon,height\n\"ERROR: latitude 95 is outside -90..90 degrees\"\n"},
      {{}, "35\n", "lat,lon,height\n\"ERROR: expected 2 fields (lat lon [height]), found 1\"\n"},
      // Nothing to convert: the header alone.
      {{}, "", "lat,lon,height\n"},
      {{"-w"}, "", "lon,lat,height\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--csv", "-p", "0"});
    EXPECT_EQ(Records(options, c.input, kPlace, EchoPlace), c.output) << c.input;
  }
}

// With --csv a first record line with no number is the input's header: the columns are
// found by their names, in any order and case, and every other column stays in its
// place, numeric or not; the results stand where the first column read stood.
TEST(ProcessRecords, CsvHeaderFindsTheColumnsByTheirNames) {
  const Case cases[] = {
      {{}, "lat,lon,id,remark\n35,51,w1,ok\n36,52,w2,\n", "lat,lon,height,id,remark\n35,51,-1,w1,ok\n36,52,-1,w2,\n"},
      {{}, "id,lat,lon\n7,35,51\n", "id,lat,lon,height\n7,35,51,-1\n"},
      {{}, "lon,lat,name\n51,35,Tehran\n", "lat,lon,height,name\n35,51,-1,Tehran\n"},
      {{"-w"}, "lon,lat,name\n51,35,Tehran\n", "lon,lat,height,name\n51,35,-1,Tehran\n"},
      {{}, "Latitude,Longitude,Height,Date\n35,51,2,2020\n", "lat,lon,height,Date\n35,51,2,2020\n"},
      {{}, "# file\nLAT , Long, ELEVATION ,Name\n35,51,7,w1\n", "# file\nlat,lon,height,Name\n35,51,7,w1\n"},
      // A numeric column the header does not name is carried through, never a height.
      {{}, "lat,lon,id\n35,51,17\n", "lat,lon,height,id\n35,51,-1,17\n"},
      {{}, "name,lng,alt,lat\nx,51,3,35\n", "name,lat,lon,height\nx,35,51,3\n"},
      // Quoted names and carried fields keep their quotes; blanks inside a name do not count.
      {{}, "\"Lat itude\",\"lon\",\"Gate, name\"\n35,51,\"Gate 3, north\"\n",
       "lat,lon,height,\"Gate, name\"\n35,51,-1,\"Gate 3, north\"\n"},
      // An empty height is no height; a record shorter than the header lacks what it lacks.
      {{}, "lat,lon,h,id\n35,51,,9\n35,51\n35\n",
       "lat,lon,height,id\n35,51,-1,9\n35,51,-1\n\"ERROR: expected 2 fields, as the header has them, found 1\"\n"},
      // More fields than the header names: carried at the end.
      {{}, "lat,lon\n35,51,x,y\n", "lat,lon,height\n35,51,-1,x,y\n"},
      // CR LF line ends and a byte-order mark before the header.
      {{}, "\xEF\xBB\xBFid,lat,lon\r\n1,35,51\r\n", "id,lat,lon,height\n1,35,51,-1\n"},
      {{}, "lat,lon\n", "lat,lon,height\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--csv", "-p", "0"});
    EXPECT_EQ(Records(options, c.input, kPlace, EchoPlace), c.output) << c.input;
  }
}

// A header that names none of the columns, lacks one every record needs or names one
// twice is no header to convert by: exit status 2 with the names looked for.
TEST(ProcessRecords, CsvHeaderThatCannotBeReadIsAnInputError) {
  const Case cases[] = {
      {{}, "A,B,name\n35,51,x\n",
       "InputError: the CSV header names none of the columns this command reads; it looks for lat (or latitude); "
       "lon (or long, lng, longitude); height (or h, alt, altitude, elevation)"},
      {{}, "lat,height,id\n35,2,x\n", "InputError: the CSV header has no column for lon (or long, lng, longitude)"},
      {{}, "name,height\nx,2\n", "InputError: the CSV header has no column for lat (or latitude); lon (or long, lng, longitude)"},
      {{}, "lat,lon,Latitude\n35,51,36\n",
       "InputError: the CSV header names lat twice: 'lat' (field 1) and 'Latitude' (field 3)"},
      {{}, "lat,lon,h,alt\n35,51,1,2\n", "InputError: the CSV header names height twice: 'h' (field 3) and 'alt' (field 4)"},
      // Blanks where --csv wants commas: named, not read as a header of one strange name.
      {{}, "lat lon name\n35 51 x\n",
       "InputError: line 1: with --csv the fields are separated by commas, and it holds blanks but no comma "
       "(leave out --csv to read fields separated by blanks)"},
      {{}, "# points\n35 51\n",
       "InputError: line 2: with --csv the fields are separated by commas, and it holds blanks but no comma "
       "(leave out --csv to read fields separated by blanks)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--csv", "-p", "0"});
    EXPECT_EQ(Records(options, c.input, kPlace, EchoPlace), c.output) << c.input;
  }
  // A later record separated by blanks gives an ERROR line that says so.
  EXPECT_EQ(Records({"--csv", "-p", "0"}, "35,51\n36 52\n", kPlace, EchoPlace),
            "lat,lon,height\n35,51,-1\n\"ERROR: expected 2 fields (lat lon [height]), found 1: with --csv the fields "
            "are separated by commas, and it holds blanks but no comma\"\n");
}

TEST(ProcessRecords, AByteOrderMarkIsSkippedWithOrWithoutAHeader) {
  const Case cases[] = {
      {{}, "\xEF\xBB\xBF" "1 2\n3 4\n", "3\n7\n"},
      {{}, "\xEF\xBB\xBF# comment\n1 2\n", "# comment\n3\n"},
      {{"--csv"}, "\xEF\xBB\xBF" "1,2\n", "sum\n3\n"},
      {{"--csv"}, "\xEF\xBB\xBF" "b,a\n1,2\n", "sum\n3\n"},
      {{}, "\xEF\xBB\xBF", ""},
      // Only at the start of the input.
      {{}, "1 2\n\xEF\xBB\xBF" "3 4\n", "3\nERROR: '\xEF\xBB\xBF" "3' is not a number\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.options, c.input), c.output) << c.input;
}

TEST(ProcessRecords, LinesEndAtLfCrOrCrLf) {
  const Case cases[] = {
      {{}, "1 2\n3 4\n", "3\n7\n"},
      {{}, "1 2\r\n3 4\r\n", "3\n7\n"},
      {{}, "1 2\r3 4\r", "3\n7\n"},      // CR alone, as old Mac files end their lines
      {{}, "1 2\r3 4", "3\n7\n"},         // no end after the last line
      {{}, "1 2\r\r3 4\n", "3\n\n7\n"},  // two CRs: a blank line between
      {{}, "# a\r1 2\r\n\r\n3 4", "# a\n3\n\n7\n"},
      {{}, "1 2\n\r3 4\n", "3\n\n7\n"},  // LF then CR: two line ends
      {{}, "1 2\r\r\n3 4", "3\n\n7\n"},  // CR, then CR LF
      {{}, "\r", "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.options, c.input), c.output) << c.input;
}

// A stream of endless bytes without a line end, as a device such as /dev/zero gives.
class EndlessBytes : public std::streambuf {
 public:
  explicit EndlessBytes(char byte) { std::fill(std::begin(block_), std::end(block_), byte); }

 protected:
  int_type underflow() override {
    setg(block_, block_, block_ + sizeof block_);
    return traits_type::to_int_type(block_[0]);
  }

 private:
  char block_[4096];
};

// A line of 1 MiB is read; one byte more and the line gives one error and ends the
// input, the lines before it converted and those after it not read. Endless input
// without a line end ends as soon as it passes the bound.
TEST(ProcessRecords, ALineLongerThanOneMebibyteEndsTheInput) {
  const std::string largest = "1" + std::string(kLongestLine - 2, ' ') + "2";
  EXPECT_EQ(Records({}, "1 2\n" + largest + "\r\n3 4\n"), "3\n3\n7\n");
  EXPECT_EQ(Records({}, "1 2\n" + largest + " \n3 4\n"), std::string("3\nERROR: ") + kLineTooLong + "\n");
  EXPECT_EQ(Records({"--csv"}, largest + "  \n"), std::string("sum\n\"ERROR: ") + kLineTooLong + "\"\n");
  for (char byte : {'\0', '7', ' '}) {
    EndlessBytes endless(byte);
    std::istream in(&endless);
    std::ostringstream out;
    EXPECT_EQ(ProcessRecords({}, kPair, IsNumber, in, out, Sum), kStatusRecordFailed);
    EXPECT_EQ(out.str(), std::string("ERROR: ") + kLineTooLong + "\n");
  }
}

// Control characters of a record reach its message escaped, whatever raised it; with
// --csv the ERROR line is one quoted field.
TEST(ProcessRecords, ControlCharactersOfARecordAreEscapedInItsMessage) {
  const Case cases[] = {
      {{}, "35\0.5 51.3\n"s, "ERROR: '35\\0.5' is not a number\n"},
      {{}, "\0 1\n"s, "ERROR: '\\0' is not a number\n"},
      {{}, "3\x01 4\n", "ERROR: '3\\x01' is not a number\n"},
      {{}, "3\x1b[31m 4\n", "ERROR: '3\\x1b[31m' is not a number\n"},
      {{}, "3\x7f 4\n", "ERROR: '3\\x7f' is not a number\n"},
      {{}, "3\xc3\xa9 4\n", "ERROR: '3\xc3\xa9' is not a number\n"},  // UTF-8 stays as it is
      {{"--csv"}, "1,\"x, \"\"y\"\"\"\n", "sum\n\"ERROR: 'x, \"\"y\"\"' is not a number\"\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Records(c.options, c.input), c.output) << c.input;
  // An exception that is no RecordError (a program's own) is escaped too.
  EXPECT_EQ(Records({}, "1 2\n", kPair, [](const Fields&, RecordWriter&) { throw std::runtime_error("bad\x1b[0m"); }),
            "ERROR: bad\\x1b[0m\n");
  EXPECT_EQ(EscapeControls("a\0b\x1f\x7f"s), "a\\0b\\x1f\\x7f");
  EXPECT_EQ(EscapeControls(EscapeControls("a\0b"s)), "a\\0b");
}

TEST(ProcessRecords, ReadsTheInputFileAndRefusesOneThatCannotBeRead) {
  const std::string path = ::testing::TempDir() + "cli_records_points.txt";
  std::ofstream(path) << "1 2\n3 4";  // no line end after the last record
  RecordOptions options;
  options.inputFile = path;
  std::istringstream unused("9 9\n");
  std::ostringstream out;
  EXPECT_EQ(ProcessRecords(options, kPair, IsNumber, unused, out, Sum), kStatusSuccess);
  EXPECT_EQ(out.str(), "3\n7\n");
  std::remove(path.c_str());

  const struct {
    const char* file;
    const char* reason;
  } refused[] = {
      {".", "cannot read the input file '.': Is a directory"},
      {"/", "cannot read the input file '/': Is a directory"},
      {"/nonexistent/points.txt", "cannot open the input file '/nonexistent/points.txt': No such file or directory"},
      {"/nonexistent/\x1b[2J", "cannot open the input file '/nonexistent/\\x1b[2J': No such file or directory"},
  };
  for (const auto& r : refused) {
    options.inputFile = r.file;
    std::istringstream in("1 2\n");
    std::ostringstream none;
    try {
      ProcessRecords(options, kPair, IsNumber, in, none, Sum);
      ADD_FAILURE() << r.file << " was read";
    } catch (const InputError& e) {
      EXPECT_STREQ(e.what(), r.reason);
    }
    EXPECT_EQ(none.str(), "");
  }
}

TEST(ProcessRecords, StopsWhenTheOutputFails) {
  std::istringstream in("1 2\n3 4\n");
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  int calls = 0;
  ProcessRecords({}, kPair, IsNumber, in, out, [&](const Fields& f, RecordWriter& w) {
    ++calls;
    Sum(f, w);
  });
  EXPECT_EQ(calls, 0);
}

TEST(RecordWriter, QuotesTextsThatWouldSplitACsvColumn) {
  RecordWriter writer(With({"--csv"}));
  for (const char* text : {"plain", "a, b", "say \"hi\"", " padded", ""}) writer.Text(text);
  writer.Field("1.5");
  EXPECT_EQ(writer.Line(), "plain,\"a, b\",\"say \"\"hi\"\"\",\" padded\",,1.5");
  RecordWriter blanks(With({}));
  blanks.Text("a, b");
  blanks.Whole(-3);
  EXPECT_EQ(blanks.Line(), "a, b -3");
}

TEST(HeaderLine, NamesTheResultColumnsInTheOrderOfTheText) {
  const std::vector<Column> columns{{"aij", ColumnKind::Angle}, {"lat", ColumnKind::Latitude},
                                    {"lon", ColumnKind::Longitude}, {"gamma"}, {"e", ColumnKind::Dms}};
  EXPECT_EQ(HeaderLine(columns, With({})), "aij,lat,lon,gamma,e_deg,e_min,e_sec");
  EXPECT_EQ(HeaderLine(columns, With({"-w"})), "aij,lon,lat,gamma,e_deg,e_min,e_sec");
  RecordOptions dms = With({"-w"});
  dms.dms = true;
  EXPECT_EQ(HeaderLine(columns, dms),
            "aij_deg,aij_min,aij_sec,lon_deg,lon_min,lon_sec,lat_deg,lat_min,lat_sec,gamma,e_deg,e_min,e_sec");
}

}  // namespace
}  // namespace records
