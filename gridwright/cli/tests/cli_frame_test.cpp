#include "cli_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Angles.h"
#include "Errors.h"
#include "Numbers.h"

namespace gridwright::cli {
namespace {

struct AngleCase {
  const char* text;
  AngleKind kind;
  double degrees;
};

TEST(ParseAngle, ReadsDecimalColonAndMarkedAnglesWithHemispheres) {
  const double dms = DmsToDegrees("35", "40", "37.0000");
  const AngleCase cases[] = {
      {"35.5", AngleKind::Any, 35.5},
      {"-35.5", AngleKind::Any, -35.5},
      {"+1e1", AngleKind::Any, 10},
      {"35:40:37", AngleKind::Latitude, dms},
      {"35:40:37.0000", AngleKind::Latitude, dms},
      {"35:30", AngleKind::Any, 35.5},
      {"35:40.5", AngleKind::Any, 35 + 40.5 / 60},
      {"-35:30:00", AngleKind::Any, -35.5},
      {"-0:30", AngleKind::Any, -0.5},
      {"35:30S", AngleKind::Latitude, -35.5},
      {"S35:30", AngleKind::Latitude, -35.5},
      {"N35:40:37", AngleKind::Latitude, dms},
      {"W75", AngleKind::Longitude, -75},
      {"75.25W", AngleKind::Longitude, -75.25},
      {"51E", AngleKind::Longitude, 51},
      {"35d40'37\"", AngleKind::Any, dms},
      {"35d40'37''", AngleKind::Any, dms},
      {"35\xC2\xB0" "40\xE2\x80\xB2" "37\xE2\x80\xB3N", AngleKind::Latitude, dms},  // 35°40′37″N
      {"-35d40'37\"", AngleKind::Any, -dms},
      {"35d40'37", AngleKind::Any, dms},  // the unmarked last number takes the next unit
      {"35d40", AngleKind::Any, 35 + 40.0 / 60},
      {"35d", AngleKind::Any, 35},
      {"90'", AngleKind::Any, 1.5},  // no larger unit: not limited to 60
      {"35d0.5'", AngleKind::Any, 35 + 0.5 / 60},
      {"10'30\"S", AngleKind::Latitude, -(10.0 / 60 + 30.0 / 3600)},
      {"0:0:59.999", AngleKind::Any, 59.999 / 3600},
  };
  for (const AngleCase& c : cases) EXPECT_EQ(ParseAngle(c.text, c.kind), c.degrees) << c.text;
}

TEST(ParseAngle, RefusesMalformedAnglesNamingTheText) {
  // No digit at all, or a plain number that is not one: the windows' message.
  for (const char* text : {"abc", "12a", "- 3", "NaN", "1,5"}) {
    try {
      ParseAngle(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  const struct {
    const char* text;
    AngleKind kind;
    const char* message;
  } refused[] = {
      {"35:75", AngleKind::Any, "'35:75' is not a valid angle (minutes and seconds must be below 60)"},
      {"35:40:60", AngleKind::Any, "'35:40:60' is not a valid angle (minutes and seconds must be below 60)"},
      {"35d60'", AngleKind::Any, "'35d60'' is not a valid angle (minutes and seconds must be below 60)"},
      {"35.5:30", AngleKind::Any, "'35.5:30' is not a valid angle (only the last number may have a fraction)"},
      {"35:40:37:1", AngleKind::Any, "'35:40:37:1' is not a valid angle"},
      {"35::37", AngleKind::Any, "'35::37' is not a valid angle"},
      {"35:", AngleKind::Any, "'35:' is not a valid angle"},
      {"35:-40", AngleKind::Any, "'35:-40' is not a valid angle"},
      {"-35S", AngleKind::Latitude, "'-35S' is not a valid angle (a sign and a hemisphere letter)"},
      {"N35S", AngleKind::Latitude, "'N35S' is not a valid angle (two hemisphere letters)"},
      {"35E", AngleKind::Latitude, "'35E' is a longitude where a latitude is expected"},
      {"51:22N", AngleKind::Longitude, "'51:22N' is a latitude where a longitude is expected"},
      {"40'35d", AngleKind::Any,
       "'40'35d' is not a valid angle (the units must come in the order degrees, minutes, seconds)"},
      {"35d40d", AngleKind::Any,
       "'35d40d' is not a valid angle (the units must come in the order degrees, minutes, seconds)"},
      {"35d40'37\"5", AngleKind::Any,
       "'35d40'37\"5' is not a valid angle (the units must come in the order degrees, minutes, seconds)"},
      {"35:40d", AngleKind::Any, "'35:40d' is not a valid angle"},
      {"35dx", AngleKind::Any, "'35dx' is not a valid angle"},
      {"1e3N", AngleKind::Any, "'1e3N' is not a valid angle"},
      {"35:4a", AngleKind::Any, "'35:4a' is not a valid angle"},
  };
  for (const auto& r : refused) {
    try {
      ParseAngle(r.text, r.kind);
      ADD_FAILURE() << r.text;
    } catch (const RecordError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  EXPECT_THROW(ParseAngle("1e400"), EOverflow);
}

TEST(AngleFields, WritesDegreesOrThreeFieldsWithTheSecondsRule) {
  EXPECT_EQ(AngleFields(35.5, false, true), "35.5");
  EXPECT_EQ(AngleFields(35.5, true, true), "35 30 0.00010");
  EXPECT_EQ(AngleFields(35.5, true, false), "35 30 0");
  EXPECT_EQ(AngleFields(-35.5, true, true), "-35 -30 0.00010");
  EXPECT_EQ(AngleFields(-10.51, true, true).substr(0, 8), "-10 -30 ");
  EXPECT_EQ(AngleFields(-0.5 / 3600 / 10000, true, true), "0 0 -0.00010");
}

TEST(SplitFields, SeparatesOnBlanksTabsAndCommas) {
  EXPECT_EQ(SplitFields("35:40:37 51:22:49"), (Fields{"35:40:37", "51:22:49"}));
  EXPECT_EQ(SplitFields("  1,2\t3 ,, 4  "), (Fields{"1", "2", "3", "4"}));
  EXPECT_TRUE(SplitFields(" , ").empty());
}

std::string CountLetters(const Fields& fields) {
  ExpectFieldCount(fields, 2, "a b");
  return std::to_string(fields[0].size() + fields[1].size());
}

TEST(ProcessRecords, CopiesCommentsAndBlankLinesAndReportsFailuresInPlace) {
  std::istringstream in("# header\nab c\n\n  # indented\r\n\t\nabc\r\nx,yz\n");
  std::ostringstream out;
  const int status = ProcessRecords(CommonOptions{}, in, out, CountLetters);
  EXPECT_EQ(out.str(), "# header\n3\n\n  # indented\n\t\nERROR: expected 2 fields (a b), found 1\n3\n");
  EXPECT_EQ(status, 1);

  std::istringstream good("1 2\n# only\n");
  std::ostringstream goodOut;
  EXPECT_EQ(ProcessRecords(CommonOptions{}, good, goodOut, [](const Fields&) { return std::string("ok"); }), 0);
  EXPECT_EQ(goodOut.str(), "ok\n# only\n");
}

TEST(ProcessRecords, ReadsTheInputFileAndRefusesOneThatCannotBeOpened) {
  const std::string path = ::testing::TempDir() + "gridwright_cli_points.txt";
  std::ofstream(path) << "1 2\n3 4";  // no line end after the last record
  CommonOptions options;
  options.inputFile = path;
  std::istringstream unused("9 9\n");
  std::ostringstream out;
  EXPECT_EQ(ProcessRecords(options, unused, out, [](const Fields& f) { return f[0] + f[1]; }), 0);
  EXPECT_EQ(out.str(), "12\n34\n");
  std::remove(path.c_str());
  options.inputFile = "/nonexistent/points.txt";
  EXPECT_THROW(ProcessRecords(options, unused, out, [](const Fields&) { return std::string(); }), UsageError);
}

CommonOptions ParseAll(std::vector<std::string> args) {
  Arguments cursor(std::move(args));
  CommonOptions options;
  while (!cursor.Done()) {
    if (!ParseCommonOption(cursor, options)) throw std::logic_error("not a common option: " + cursor.Peek());
  }
  return options;
}

TEST(CommonOptions, ParseValuesAndStopAtOtherOptions) {
  Arguments args({"--dms", "--input-file", "pts.txt", "--ellipsoid", "Airy     1849", "-r"});
  CommonOptions options;
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_FALSE(ParseCommonOption(args, options));
  EXPECT_EQ(args.Peek(), "-r");
  EXPECT_TRUE(options.dms);
  EXPECT_EQ(options.inputFile, "pts.txt");
  EXPECT_EQ(ChosenEllipsoid(options).a, 6377563.4);
  EXPECT_THROW(ParseAll({"--ellipsoid"}), UsageError);
  EXPECT_THROW(ParseAll({"-e", "6378137"}), UsageError);
  EXPECT_THROW(ParseAll({"--input-file"}), UsageError);
}

TEST(ChosenEllipsoid, LooksUpTheCatalogueOrOtherAndRefusesAsAUsageError) {
  EXPECT_EQ(ChosenEllipsoid(CommonOptions{}).Name, "WGS 84");
  const TEllipsoid other = ChosenEllipsoid(ParseAll({"-e", "6378137", "298.26"}));
  EXPECT_EQ(other.Name, "Other Ellipsoid");
  EXPECT_EQ(other.a, 6378137);
  EXPECT_EQ(other.f, ChosenEllipsoid(CommonOptions{}).f);
  EXPECT_EQ(ChosenEllipsoid(ParseAll({"--ellipsoid", "Other Ellipsoid"})).f, other.f);
  EXPECT_EQ(ChosenEllipsoid(ParseAll({"--ellipsoid", "Other Ellipsoid", "-e", "6378388", "297"})).a, 6378388);

  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"--ellipsoid", "wgs 84"}, "'wgs 84' is not a valid ellipsoid; the ellipsoids are \"Hayford\", \"WGS 84\""},
      {{"--ellipsoid", "Airy 1849"}, "'Airy 1849' is not a valid ellipsoid;"},
      {{"-e", "abc", "298"}, "option -e: 'abc' is not a valid floating point value"},
      {{"-e", "6378137", "0"}, "option -e: Floating point division by zero"},
      {{"--ellipsoid", "Hayford", "-e", "6378137", "298"}, "-e describes \"Other Ellipsoid\""},
  };
  for (const auto& r : refused) {
    try {
      ChosenEllipsoid(ParseAll(r.args));
      ADD_FAILURE() << r.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, r.message.size()), r.message);
    }
  }
}

TEST(OptionValues, NumbersAndAnglesAreUsageErrorsWhenBad) {
  Arguments args({"-k", "0.9996", "-l", "51:30E", "-k", "x", "-l", "35N"});
  EXPECT_EQ(args.NumberValue("-k"), 0.9996);
  EXPECT_EQ(AngleValue(args, "-l", AngleKind::Longitude), 51.5);
  try {
    args.NumberValue("-k");
    FAIL();
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "option -k: 'x' is not a valid floating point value");
  }
  EXPECT_THROW(AngleValue(args, "-l", AngleKind::Longitude), UsageError);
}

// A command that echoes its records, to drive the dispatcher.
int RunEcho(Arguments& args, std::istream& in, std::ostream& out) {
  CommonOptions options;
  while (!args.Done()) {
    if (!ParseCommonOption(args, options)) throw UsageError("unknown option '" + args.Peek() + "'");
  }
  return ProcessRecords(options, in, out, [](const Fields& f) { return f.at(0); });
}
const Command kEcho{"echo", "first field of each record", "Usage: gridwright-cli echo\n", RunEcho};
const Command* const kCommands[] = {&kEcho};

struct CliRun {
  int status;
  std::string out, err;
};

CliRun RunWith(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(kCommands, args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(RunCli, DispatchesHelpAndUsageErrors) {
  CliRun r = RunWith({"echo"}, "a b\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "a\n");
  r = RunWith({});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("echo"), std::string::npos);
  r = RunWith({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("  echo        first field of each record"), std::string::npos);
  EXPECT_NE(r.out.find("Exit status"), std::string::npos);
  r = RunWith({"echo", "--dms", "-h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: gridwright-cli echo\n", 0), 0u);
  EXPECT_NE(r.out.find("--ellipsoid NAME"), std::string::npos);
  r = RunWith({"nope"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "gridwright-cli: unknown command 'nope'\nTry 'gridwright-cli --help'.\n");
  r = RunWith({"echo", "-x"}, "a\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "gridwright-cli echo: unknown option '-x'\nTry 'gridwright-cli echo --help'.\n");
  r = RunWith({"echo", "--input-file", "/nonexistent/points.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot open the input file '/nonexistent/points.txt'"), std::string::npos);
}

TEST(RunCli, VersionPrintsTheProjectVersionInsteadOfACommand) {
  CliRun r = RunWith({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("gridwright-cli ") + GRIDWRIGHT_PROJECT_VERSION + "\n");
  EXPECT_EQ(r.err, "");
  r = RunWith({"--help"});
  EXPECT_NE(r.out.find("gridwright-cli --help | --version\n"), std::string::npos) << r.out;
  // After a command it is no option of the command's.
  r = RunWith({"echo", "--version"}, "a\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

// A stream buffer that takes nothing, as a full disk or a closed descriptor does.
class TFailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RunCli, AFailedWriteIsReportedOnStandardErrorWithStatus3) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"echo"}, {"--help"}, {"echo", "--help"}}) {
    std::istringstream in("a\nb\n");
    TFailingBuffer failing;
    std::ostream out(&failing);
    std::ostringstream err;
    EXPECT_EQ(RunCli(kCommands, args, in, out, err), 3) << args.back();
    const std::string message = err.str();
    EXPECT_NE(message.find("the results could not be written"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

TEST(ProcessRecords, LfCrLfAndCrEachEndALine) {
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"a\nb\n", "a\nb\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\rc", "a\nb\nc\n"},
      {"a\rb\r", "a\nb\n"},
      {"a\r\r\nb", "a\n\nb\n"},       // CR, then CR LF: a blank line between
      {"a\n\r\n#x\rb\n", "a\n\n#x\nb\n"},
      {"\r", "\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunWith({"echo"}, c.input);
    EXPECT_EQ(r.out, c.output) << c.input;
    EXPECT_EQ(r.status, 0);
  }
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
// input: the lines before it are converted, those after it not read. Endless input
// without a line end ends as soon as it passes the bound.
TEST(ProcessRecords, ALineLongerThanOneMebibyteEndsTheInput) {
  const auto count = [](const Fields& f) { return std::to_string(f.size()); };
  const std::string largest = "a" + std::string(kLongestLine - 2, ' ') + "b";
  std::istringstream fits("x y z\n" + largest + "\r\nc\n");
  std::ostringstream out;
  EXPECT_EQ(ProcessRecords(CommonOptions{}, fits, out, count), 0);
  EXPECT_EQ(out.str(), "3\n2\n1\n");

  std::istringstream tooLong("x y z\n" + largest + ",\nc\n");
  out.str("");
  EXPECT_EQ(ProcessRecords(CommonOptions{}, tooLong, out, count), 1);
  EXPECT_EQ(out.str(), std::string("3\nERROR: ") + kLineTooLong + "\n");

  for (char byte : {'\0', '7', ' '}) {
    EndlessBytes endless(byte);
    std::istream in(&endless);
    out.str("");
    EXPECT_EQ(ProcessRecords(CommonOptions{}, in, out, count), 1);
    EXPECT_EQ(out.str(), std::string("ERROR: ") + kLineTooLong + "\n");
  }
}

TEST(ProcessRecords, ANulByteIsShownEscapedInTheMessage) {
  const std::string input("35\0.5 51.3\n", 11);
  std::istringstream in(input);
  std::ostringstream out;
  const int status = ProcessRecords(CommonOptions{}, in, out, [](const Fields& f) -> std::string {
    return std::to_string(ParseNumber(f.at(0)));
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "ERROR: '35\\0.5' is not a valid floating point value\n");
}

TEST(ProcessRecords, AnInputFileThatCannotBeReadIsAnErrorWithItsReason) {
  CommonOptions options;
  std::istringstream in;
  std::ostringstream out;
  const auto convert = [](const Fields& f) { return f.at(0); };
  options.inputFile = ".";
  try {
    ProcessRecords(options, in, out, convert);
    ADD_FAILURE() << "a folder was read";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "cannot read the input file '.': Is a directory");
  }
  options.inputFile = "/nonexistent/points.txt";
  try {
    ProcessRecords(options, in, out, convert);
    ADD_FAILURE() << "a missing file was read";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "cannot open the input file '/nonexistent/points.txt': No such file or directory");
  }
  const CliRun r = RunWith({"echo", "--input-file", "."});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace gridwright::cli
