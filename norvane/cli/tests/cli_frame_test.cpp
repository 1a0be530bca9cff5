#include "cli_frame.h"
#include "records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <limits>
#include <stdexcept>

#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

using namespace std::string_literals;

// Two columns a and b; the result is their sum.
const RecordLayout kPair{{{"a"}, {"b"}}, {{"sum"}}};

void Sum(const Fields& f, RecordWriter& out) {
  const double a = ParseField(f[0]);
  const double b = ParseField(f[1]);
  out.Whole(static_cast<long long>(a + b));
}

TEST(ProcessRecords, CopiesCommentsAndBlankLinesAndReportsFailuresInPlace) {
  std::istringstream in("# header\n1 2\n\n  # indented comment\n1,x\r\n3, 4\n");
  std::ostringstream out;
  int status = ProcessRecords(CommonOptions{}, kPair, in, out, Sum);
  EXPECT_EQ(out.str(), "# header\n3\n\n  # indented comment\nERROR: 'x' is not a number\n7\n");
  EXPECT_EQ(status, 1);
}

TEST(ProcessRecords, StatusZeroWhenAllSucceedAndFieldCountChecked) {
  std::istringstream in("1\n1 2 3\n");
  std::ostringstream out;
  int status = ProcessRecords(CommonOptions{}, kPair, in, out, Sum);
  EXPECT_EQ(out.str(), "ERROR: expected 2 fields (a b), found 1\n3 3\n");
  EXPECT_EQ(status, 1);
  std::istringstream good("5 6\n");
  EXPECT_EQ(ProcessRecords(CommonOptions{}, kPair, good, out, Sum), 0);
}

TEST(ProcessRecords, MissingInputFileIsAUsageError) {
  CommonOptions options;
  options.inputFile = "/nonexistent/points.txt";
  std::istringstream in;
  std::ostringstream out;
  EXPECT_THROW(ProcessRecords(options, kPair, in, out, Sum), UsageError);
}

// Runs LAYOUT with CONVERT under the common options ARGS on INPUT.
std::string Records(std::vector<std::string> args, const std::string& input, const RecordLayout& layout = kPair,
                    const Converter& convert = Sum) {
  Arguments cursor(std::move(args));
  CommonOptions options;
  while (!cursor.Done()) {
    if (!ParseCommonOption(cursor, options)) throw std::logic_error("not a common option: " + cursor.Peek());
  }
  std::istringstream in(input);
  std::ostringstream out;
  ProcessRecords(options, layout, in, out, convert);
  return out.str();
}

TEST(ProcessRecords, CarriesTheTextAfterTheFieldsThrough) {
  const struct {
    std::vector<std::string> options;
    const char* input;
    const char* output;
  } cases[] = {
      {{}, "1 2 well-17\n", "3 well-17\n"},
      {{}, "1 2   two  blanks \n", "3   two  blanks \n"},
      {{}, "1\t2\tGate 3\tnorth\n", "3\tGate 3\tnorth\n"},
      {{}, "1,2,id 7\n", "3,id 7\n"},
      {{}, "1 2 \"Gate 3, north\" 'x'\n", "3 \"Gate 3, north\" 'x'\n"},
      {{}, "1 2  \t \n", "3\n"},  // only blanks after the fields: nothing
      {{}, "1 2 ,\n", "3\n"},
      {{"--csv"}, "1,2,well 17\n", "sum\n3,well 17\n"},
      {{"--csv"}, " 1 , 2 ,\"Gate 3, north\",x\n", "sum\n3,\"Gate 3, north\",x\n"},
      {{"--csv"}, "\"1\",\"2\",\"a \"\"quoted\"\" id\"\n", "sum\n3,\"a \"\"quoted\"\" id\"\n"},
      {{"--csv"}, "1,2,,x\n", "sum\n3,,x\n"},
      {{"--csv"}, "1,2  \n", "sum\n3\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(c.options, c.input), c.output) << c.input;
}

// A place, then a height that may be left out.
const RecordLayout kPlace{
    {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"height", ColumnKind::Number, ReadsAsNumber}},
    {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"height"}}};

void EchoPlace(const Fields& fields, RecordWriter& out) {
  const double lat = ReadLatitude(fields[0]);
  const double lon = ReadLongitude(fields[1]);
  out.Place(lat, lon);
  out.Number(fields[2].empty() ? -1 : ParseField(fields[2]), 1);
}

TEST(ProcessRecords, PlacesLongitudeFirstWithW) {
  const struct {
    std::vector<std::string> options;
    const char* input;
    const char* output;
  } cases[] = {
      {{}, "35 51 2 id\n", "35.000000 51.000000 2.0 id\n"},
      {{}, "35 51 id\n", "35.000000 51.000000 -1.0 id\n"},
      {{}, "35 51 7 9\n", "35.000000 51.000000 7.0 9\n"},
      {{"-w"}, "51 35 2 id\n", "51.000000 35.000000 2.0 id\n"},
      {{"--lon-first", "-p", "1"}, "51 35\n", "51.0 35.0 -1.0\n"},
      {{"-w"}, "51 95 x\n", "ERROR: latitude 95 is outside -90..90 degrees\n"},
      {{}, "51 181\n", "ERROR: longitude 181 is outside -180..180 degrees\n"},
      {{}, "-90.5 0\n", "ERROR: latitude -90.5 is outside -90..90 degrees\n"},
      {{}, "90 -180\n", "90.000000 -180.000000 -1.0\n"},
      {{"-w"}, "51\n", "ERROR: expected 2 fields (lon lat [height]), found 1\n"},
      {{}, "51\n", "ERROR: expected 2 fields (lat lon [height]), found 1\n"},
      {{"-w", "--csv", "-p", "0"}, "51,35,,id\n", "lon,lat,height\n51,35,-1,,id\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(c.options, c.input, kPlace, EchoPlace), c.output) << c.input;
}

TEST(ProcessRecords, CsvWritesOneHeaderAndSkipsTheInputsOwn) {
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"lat,lon,id,remark\n35,51,w1,ok\n36,52,w2,\n", "lat,lon,height,id,remark\n35,51,-1,w1,ok\n36,52,-1,w2,\n"},
      {"# file\nLat,Lon,Height,Name\n35,51,7,w1\n", "# file\nlat,lon,height,Name\n35,51,7,w1\n"},
      {"# file\n\n35,51\n", "# file\n\nlat,lon,height\n35,51,-1\n"},
      {"35,51\nx,y\n", "lat,lon,height\n35,51,-1\nERROR: 'x' is not a number\n"},
      {"95,51\n", "lat,lon,height\nERROR: latitude 95 is outside -90..90 degrees\n"},
      {"", "lat,lon,height\n"},
      {"lat,lon\n", "lat,lon,height\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Records({"--csv", "-p", "0"}, c.input, kPlace, EchoPlace), c.output) << c.input;
}

TEST(RecordWriter, QuotesTextsThatWouldSplitACsvColumn) {
  CommonOptions csv;
  csv.csv = true;
  RecordWriter writer(csv);
  for (const char* text : {"plain", "a, b", "say \"hi\"", " padded", ""}) writer.Text(text);
  EXPECT_EQ(writer.Line(), "plain,\"a, b\",\"say \"\"hi\"\"\",\" padded\",");
}

TEST(ProcessRecords, LinesEndAtLfCrOrCrLf) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"1 2\n3 4\n", "3\n7\n"},
      {"1 2\r\n3 4\r\n", "3\n7\n"},
      {"1 2\r3 4\r", "3\n7\n"},        // CR alone, as old Mac files end their lines
      {"1 2\r3 4", "3\n7\n"},           // no end after the last line
      {"1 2\r\r3 4\n", "3\n\n7\n"},    // two CRs: a blank line between
      {"# a\r1 2\r\n\r\n3 4", "# a\n3\n\n7\n"},
      {"1 2\n\r3 4\n", "3\n\n7\n"},    // LF then CR: two line ends
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(ProcessRecords(CommonOptions{}, kPair, in, out, Sum), 0) << c.input;
    EXPECT_EQ(out.str(), c.output) << c.input;
  }
}

// A stream of endless bytes without a line end, as a device may give.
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
  std::istringstream fits("1 2\n" + largest + "\r\n3 4\n");
  std::ostringstream out;
  EXPECT_EQ(ProcessRecords(CommonOptions{}, kPair, fits, out, Sum), 0);
  EXPECT_EQ(out.str(), "3\n3\n7\n");

  std::istringstream tooLong("1 2\n" + largest + " \n3 4\n");
  out.str("");
  EXPECT_EQ(ProcessRecords(CommonOptions{}, kPair, tooLong, out, Sum), 1);
  EXPECT_EQ(out.str(), std::string("3\nERROR: ") + kLineTooLong + "\n");

  for (char byte : {'\0', '7', ' '}) {
    EndlessBytes endless(byte);
    std::istream in(&endless);
    out.str("");
    EXPECT_EQ(ProcessRecords(CommonOptions{}, kPair, in, out, Sum), 1);
    EXPECT_EQ(out.str(), std::string("ERROR: ") + kLineTooLong + "\n");
  }
}

TEST(ProcessRecords, ControlCharactersOfARecordAreEscapedInItsMessage) {
  struct Case {
    std::string input;
    const char* output;
  };
  const Case cases[] = {
      {"35\0.5 51.3\n"s, "ERROR: '35\\0.5' is not a number\n"},
      {"\0 1\n"s, "ERROR: '\\0' is not a number\n"},
      {"3\x01 4\n", "ERROR: '3\\x01' is not a number\n"},
      {"3\x7f 4\n", "ERROR: '3\\x7f' is not a number\n"},
      {"3\xc3\xa9 4\n", "ERROR: '3\xc3\xa9' is not a number\n"},  // UTF-8 stays as it is
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(ProcessRecords(CommonOptions{}, kPair, in, out, Sum), 1);
    EXPECT_EQ(out.str(), c.output);
  }
  EXPECT_EQ(EscapeControls("a\0b\x1f\x7f"s), "a\\0b\\x1f\\x7f");
}

TEST(ProcessRecords, UnreadableInputFileIsAnInputErrorWithItsReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {".", "cannot read the input file '.': Is a directory"},
      {"/", "cannot read the input file '/': Is a directory"},
      {"/nonexistent/points.txt", "cannot open the input file '/nonexistent/points.txt': No such file or directory"},
  };
  for (const Case& c : cases) {
    CommonOptions options;
    options.inputFile = c.file;
    std::istringstream in("1 2\n");
    std::ostringstream out;
    try {
      ProcessRecords(options, kPair, in, out, Sum);
      ADD_FAILURE() << c.file << " was read";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.reason);
    }
    EXPECT_EQ(out.str(), "");
  }
}

TEST(ProcessRecords, StopsWhenTheOutputFails) {
  std::istringstream in("1 2\n3 4\n");
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  int calls = 0;
  ProcessRecords(CommonOptions{}, kPair, in, out, [&](const Fields& f, RecordWriter& w) {
    ++calls;
    Sum(f, w);
  });
  EXPECT_EQ(calls, 0);
}

TEST(Narrow, WideTextAsUtf8) {
  EXPECT_EQ(Narrow(L"WMM2010"), "WMM2010");
  EXPECT_EQ(Narrow(L"Latitude failed to converge"), "Latitude failed to converge");
  EXPECT_EQ(Narrow(L"\u00b0\u2032"), "\xc2\xb0\xe2\x80\xb2");  // degree and prime signs
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t(0x1F30D))), "\xf0\x9f\x8c\x8d");
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t(0xD800))), "?");  // a lone surrogate
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t(0x110000))), "?");
}

// A stream buffer whose every write fails, as on a full disk.
struct FullDisk : std::streambuf {
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

const Command kEcho{"echo", "copies", "Usage: echo\n", [](Arguments&, std::istream& in, std::ostream& out, std::ostream&) {
                      return ProcessRecords(CommonOptions{}, RecordLayout{{{"a"}}, {{"a"}}}, in, out,
                                            [](const Fields& f, RecordWriter& w) { w.Text(f[0]); });
                    }};
const Command kThrows{"throws", "fails", "Usage: throws\n", [](Arguments&, std::istream&, std::ostream&, std::ostream&) -> int {
                        throw std::runtime_error("out of memory");
                      }};
const Command* const kTestCommands[] = {&kEcho, &kThrows};

TEST(RunCli, AFailedWriteIsReportedOnceWithStatusThree) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"echo"}, {"--help"}, {"echo", "--help"}}) {
    std::istringstream in("a\nb\n");
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    EXPECT_EQ(RunCli(kTestCommands, args, in, out, err), kStatusRunFailed) << args[0];
    EXPECT_EQ(err.str().rfind("norvane-cli: cannot write the results", 0), 0u) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();  // one line
  }
}

TEST(RunCli, EveryExceptionBecomesAStatus) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(kTestCommands, {"throws"}, in, out, err), kStatusRunFailed);
  EXPECT_EQ(err.str(), "norvane-cli throws: out of memory\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCli(kTestCommands, {"echo"}, in, out2, err2), kStatusSuccess);
  EXPECT_EQ(err2.str(), "");
}

TEST(RunCli, VersionPrintsTheProjectVersionInsteadOfACommand) {
  CliRun r = RunCommand({"--version"}, "");
  EXPECT_EQ(r.status, kStatusSuccess);
  EXPECT_EQ(r.out, "norvane-cli " NORVANE_PROJECT_VERSION "\n");
  EXPECT_EQ(r.err, "");
  r = RunCommand({"--help"}, "");
  EXPECT_NE(r.out.find("norvane-cli --help | --version\n"), std::string::npos) << r.out;
  // After a command it is no option of the command's.
  r = RunCommand({"utm", "--version"}, "1 2\n");
  EXPECT_EQ(r.status, kStatusUsage);
  EXPECT_EQ(r.err.rfind("norvane-cli utm: unknown option '--version'\n", 0), 0u) << r.err;
}

TEST(RunCli, HelpIsLookedAtFirst) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* outStart;  // what the output begins with; the error stream when the status is 2
  };
  const Case cases[] = {
      {{"utm", "--bogus", "--help"}, 0, "Usage: norvane-cli utm"},
      {{"utm", "-h", "--bogus"}, 0, "Usage: norvane-cli utm"},
      {{"field", "-t", "--help"}, 0, "Usage: norvane-cli field"},
      {{"shift", "--help"}, 0, "Usage: norvane-cli shift"},
      {{"--help"}, 0, "Usage: norvane-cli COMMAND"},
      {{"-h"}, 0, "Usage: norvane-cli COMMAND"},
      {{}, 2, "Usage: norvane-cli COMMAND"},
      {{"utm", "--bogus"}, 2, "norvane-cli utm: unknown option '--bogus'\nTry 'norvane-cli utm --help'.\n"},
      {{"bogus", "--help"}, 2, "norvane-cli: unknown command 'bogus'\nTry 'norvane-cli --help'.\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCommand(c.args, "1 2\n");
    EXPECT_EQ(r.status, c.status);
    const std::string& text = c.status == 2 ? r.err : r.out;
    EXPECT_EQ(text.rfind(c.outStart, 0), 0u) << text;
    if (c.status == 0) {
      EXPECT_NE(r.out.find("Exit status: 0 when"), std::string::npos);
    }
    EXPECT_EQ(c.status == 2 ? r.out : r.err, "");
  }
}

TEST(RunCli, UnreadableInputFileIsStatusTwoWithItsReason) {
  const CliRun r = RunCommand({"utm", "--input-file", "."});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "norvane-cli utm: cannot read the input file '.': Is a directory\n");
  EXPECT_EQ(r.out, "");
}

TEST(ParseField, AcceptsDecimalNumbersOnly) {
  EXPECT_DOUBLE_EQ(ParseField("-12.5"), -12.5);
  EXPECT_DOUBLE_EQ(ParseField("+3"), 3.0);
  EXPECT_DOUBLE_EQ(ParseField("1e3"), 1000.0);
  for (const char* bad : {"", "12a", "nan", "inf", "1e999", "--1", "+", "+-5", "++5", "-+5"}) EXPECT_THROW(ParseField(bad), RecordError) << bad;
}

TEST(NumberWriter, DefaultDecimalsUnlessPrecisionGivenAndNoNegativeZero) {
  NumberWriter standard(std::nullopt);
  EXPECT_EQ(standard(1.23456789, 6), "1.234568");
  EXPECT_EQ(standard(-0.0000001, 3), "0.000");
  NumberWriter fixed(2);
  EXPECT_EQ(fixed(1.23456789, 6), "1.23");
}

TEST(NumberWriter, WritesTheTextOfPrintf) {
  // printf's "%.Nf" of glibc is the reference: correctly rounded, ties of exact binary
  // values to even.
  const double values[] = {0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1e-7, 123456.789, -6.133613470,
                           54755.65, 1e22, 1.7976931348623157e308, 5e-324, -1e-300, 2.675};
  for (double v : values) {
    for (int decimals : {0, 1, 3, 6, 17}) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
      std::string text = expected;
      if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
      EXPECT_EQ(NumberWriter(decimals)(v, 6), text) << v << " " << decimals;
    }
  }
  // Random values of every size from 1e-20 to 1e20 (both sides of the exact integer
  // path's limit of 1e15), exact binary ties and values next to them.
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> magnitude(-20, 20);
  std::uniform_int_distribution<int> precision(0, 17);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  for (int i = 0; i < 200000; ++i) {
    double v = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
    if (i % 5 == 0) v = std::round(v * 1024) / 1024;  // exact binary fractions: ties
    if (i % 7 == 0) v = std::nextafter(v, 0.0);
    if (i % 11 == 0) v = std::bit_cast<double>(anyBits(random));  // any double at all
    if (!std::isfinite(v)) continue;
    const int decimals = precision(random);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
    std::string text = expected;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    ASSERT_EQ(NumberWriter(decimals)(v, 6), text) << std::hexfloat << v << " " << decimals;
  }
  EXPECT_EQ(NumberWriter(std::nullopt)(std::numeric_limits<double>::quiet_NaN(), 3), "nan");
  EXPECT_EQ(NumberWriter(std::nullopt)(-std::numeric_limits<double>::infinity(), 3), "-inf");
  std::string line = "x";
  NumberWriter(std::nullopt).Append(line, -0.0004, 3);
  EXPECT_EQ(line, "x0.000");
}

TEST(Arguments, ValuesAndCommonOptions) {
  Arguments args({"-p", "3", "--input-file", "pts.txt", "--other"});
  CommonOptions options;
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_FALSE(ParseCommonOption(args, options));
  EXPECT_EQ(options.precision, 3);
  EXPECT_EQ(options.inputFile, "pts.txt");
  EXPECT_EQ(args.Peek(), "--other");
  Arguments missing({"-p"});
  EXPECT_THROW(ParseCommonOption(missing, options), UsageError);
  Arguments bad({"-p", "x"});
  EXPECT_THROW(ParseCommonOption(bad, options), UsageError);
}

}  // namespace
}  // namespace norvane::cli
