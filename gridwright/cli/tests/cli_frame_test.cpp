/*
 * Tests the layers a record passes through on its way from the command line to the output:
 * splitting into fields, reading angles and option values, choosing the ellipsoid, writing the
 * result line and dispatching a command. The lower layers are called directly and report bad input
 * by exceptions. The last tests drive ProcessRecords and RunCli over string streams with a small
 * echo command. There the same failures show up as ERROR lines with status 1 for a record, status
 * 2 for usage errors and status 3 when the output cannot be written.
 */
#include "cli_frame.h"
#include "records.h"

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

// The degrees are compared exactly, so an expected value has to be built with arithmetic that
// rounds as the parser's does; a shortened decimal would fail.
struct AngleCase {
  const char* text;
  AngleKind kind;
  double degrees;
};

TEST(ParseAngle, ReadsDecimalColonAndMarkedAnglesWithHemispheres) {
  // Taken from the same conversion the angle texts should go through, because 35°40′37″ has no
  // exact double to write down as a literal.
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
  // Exact equality, not a tolerance: 35:40.5 must equal 35 + 40.5 / 60 to the last bit, and every
  // spelling of 35°40′37″ must give the same double.
  for (const AngleCase& c : cases) EXPECT_EQ(ParseAngle(c.text, c.kind), c.degrees) << c.text;
}

TEST(ParseAngle, RefusesMalformedAnglesNamingTheText) {
  // No digit at all, or a plain number that is not one: the windows' message.
  for (const char* text : {"abc", "12a", "- 3", "NaN", "1,5"}) {
    // ParseAngle must throw here; the line after it runs only when the text was wrongly accepted.
    // An exception of another type passes the catch and fails the test as well.
    try {
      ParseAngle(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  // These texts look like angles but break a rule, so they raise RecordError with a message of
  // their own. The kind matters: 35E is a good longitude and is refused only where a latitude is
  // asked for. The limit of 60 holds only below a larger unit, so 35d60' is refused while 90'
  // alone is 1.5 degrees.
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
  // The text is a well-formed number, but beyond the largest double (about 1.8e308), so it has its
  // own exception type instead of the invalid-number message.
  EXPECT_THROW(ParseAngle("1e400"), EOverflow);
}

// The fields one RecordWriter call writes under OPTIONS.
std::string Written(const CommonOptions& options, const std::function<void(RecordWriter&)>& write) {
  // The inner writer gets the options and the outer one, built on it, gets the call under test.
  // Line() is read last, once the fields are in.
  records::RecordWriter line(options);
  RecordWriter writer(line);
  write(writer);
  return writer.Line();
}

// Builds options through the real parser, so the tests spell them as a user would. A UsageError
// from a missing or bad value passes through to the caller, which the EXPECT_THROW checks on With
// rely on.
CommonOptions With(std::vector<std::string> args) {
  Arguments cursor(std::move(args));
  CommonOptions options;
  while (!cursor.Done()) {
    // A refused option stays under the cursor, so without this throw the loop would never reach
    // Done().
    if (!ParseCommonOption(cursor, options)) throw std::logic_error("not a common option: " + cursor.Peek());
  }
  return options;
}

TEST(RecordWriter, WritesAnglesPlacesAndNumbersAsTheOptionsAsk) {
  // With --dms each nonzero part carries the minus sign: -35.51 is -35 -30 -36.0. Rounding comes
  // before the split is final: 10°29′59.9999″ at two decimals rounds to 60.00 seconds and becomes
  // 10 30 0.00. Passing true to Angle turns zero seconds into 0.00010, but not when -p sets the
  // decimals. A value that rounds to zero loses its sign, so -0.0004 at three decimals is 0.000.
  const struct {
    std::vector<std::string> options;
    std::function<void(RecordWriter&)> write;
    const char* text;
  } cases[] = {
      {{}, [](RecordWriter& w) { w.Angle(35.5, true); }, "35.5"},
      {{"--dms"}, [](RecordWriter& w) { w.Angle(35.5, true); }, "35 30 0.00010"},
      {{"--dms"}, [](RecordWriter& w) { w.Angle(35.5); }, "35 30 0"},
      {{"--dms"}, [](RecordWriter& w) { w.Angle(-35.5, true); }, "-35 -30 0.00010"},
      {{"--dms"}, [](RecordWriter& w) { w.Angle(-0.5 / 3600 / 10000, true); }, "0 0 -0.00010"},
      {{"--csv", "--dms"}, [](RecordWriter& w) { w.Angle(-35.5); }, "-35,-30,0"},
      {{}, [](RecordWriter& w) { w.Place(35.5, -75.25); }, "35.5 -75.25"},
      {{"-w"}, [](RecordWriter& w) { w.Place(35.5, -75.25); }, "-75.25 35.5"},
      {{"--lon-first", "--csv"}, [](RecordWriter& w) { w.Place(35.5, -75.25); }, "-75.25,35.5"},
      {{"-w", "--dms"}, [](RecordWriter& w) { w.Place(35.5, -75.25); }, "-75 -15 0 35 30 0"},
      // -p: lengths and angles with N decimals; zones, ratios, radians as they are.
      {{"-p", "0"}, [](RecordWriter& w) { w.Number(534412.8519821853); }, "534413"},
      {{"-p", "3"}, [](RecordWriter& w) { w.Number(-0.0004); }, "0.000"},
      {{"-p", "9"}, [](RecordWriter& w) { w.Number(534412.8519821853); }, "534412.851982185"},
      {{"-p", "2"}, [](RecordWriter& w) { w.Plain(0.9996145926938026); }, "0.999614592693803"},
      {{"-p", "2"}, [](RecordWriter& w) { w.Plain(39); }, "39"},
      {{"-p", "4"}, [](RecordWriter& w) { w.Angle(35.5); }, "35.5000"},
      // With --dms the seconds get the decimals; seconds that round to 60 carry.
      {{"-p", "3", "--dms"}, [](RecordWriter& w) { w.Angle(35.5, true); }, "35 30 0.000"},
      {{"-p", "2", "--dms"}, [](RecordWriter& w) { w.Angle(35 + 59.0 / 60 + 59.999 / 3600); }, "36 0 0.00"},
      {{"-p", "2", "--dms"}, [](RecordWriter& w) { w.Angle(-(10 + 29.0 / 60 + 59.9999 / 3600)); }, "-10 -30 0.00"},
      {{"-p", "1", "--dms"}, [](RecordWriter& w) { w.Angle(-35.51); }, "-35 -30 -36.0"},
      {{"-p", "0"}, [](RecordWriter& w) { w.Dms(-3.705); }, "-3 -42 -18"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(With(c.options), c.write), c.text) << c.text;
  }
}

TEST(SplitFields, SeparatesOnBlanksTabsAndCommas) {
  EXPECT_EQ(SplitFields("35:40:37 51:22:49"), (Fields{"35:40:37", "51:22:49"}));
  // A run of separators counts as one, so two commas in a row do not make an empty field and a
  // value cannot be left out that way.
  EXPECT_EQ(SplitFields("  1,2\t3 ,, 4  "), (Fields{"1", "2", "3", "4"}));
  EXPECT_TRUE(SplitFields(" , ").empty());
}

// One column in and one out, the smallest layout ProcessRecords can be driven with here; the
// callbacks therefore need only f[0].
const Column kOne[] = {{"a"}};
const RecordLayout kOneToOne{kOne, kOne};

TEST(CommonOptions, ParseValuesAndStopAtOtherOptions) {
  // Each successful call takes one option with its value. The fourth returns false and leaves -r
  // in place, so that a command can try its own options next. The run of blanks in the Airy name
  // belongs to the catalogue name; with a single blank it is refused below.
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
  EXPECT_THROW(With({"--ellipsoid"}), UsageError);
  EXPECT_THROW(With({"-e", "6378137"}), UsageError);
  EXPECT_THROW(With({"--input-file"}), UsageError);
}

TEST(ChosenEllipsoid, LooksUpTheCatalogueOrOtherAndRefusesAsAUsageError) {
  EXPECT_EQ(ChosenEllipsoid(CommonOptions{}).Name, "WGS 84");
  const TEllipsoid other = ChosenEllipsoid(With({"-e", "6378137", "298.26"}));
  EXPECT_EQ(other.Name, "Other Ellipsoid");
  EXPECT_EQ(other.a, 6378137);
  // Exact equality holds because 298.26 gives the same flattening as the default ellipsoid's.
  EXPECT_EQ(other.f, ChosenEllipsoid(CommonOptions{}).f);
  EXPECT_EQ(ChosenEllipsoid(With({"--ellipsoid", "Other Ellipsoid"})).f, other.f);
  // Naming "Other Ellipsoid" together with -e is allowed and the -e values win; any catalogue name
  // such as Hayford contradicts -e and is refused below.
  EXPECT_EQ(ChosenEllipsoid(With({"--ellipsoid", "Other Ellipsoid", "-e", "6378388", "297"})).a, 6378388);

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
      // Parsing and choosing share one try, so the test does not depend on which of the two finds
      // the fault; both must report it as UsageError.
      ChosenEllipsoid(With(r.args));
      ADD_FAILURE() << r.message;
    } catch (const UsageError& e) {
      // Only the start is compared, since some expected texts stop before the end of the message,
      // such as before the list of names.
      EXPECT_EQ(std::string(e.what()).substr(0, r.message.size()), r.message);
    }
  }
}

TEST(OptionValues, NumbersAndAnglesAreUsageErrorsWhenBad) {
  // The values are read in the order given here, each call naming the option it expects at the
  // cursor, so the calls below must keep this order.
  Arguments args({"-k", "0.9996", "-l", "51:30E", "-k", "x", "-l", "35N"}, ReadFieldNumber);
  EXPECT_EQ(args.NumberValue("-k"), 0.9996);
  EXPECT_EQ(AngleValue(args, "-l", AngleKind::Longitude), 51.5);
  try {
    args.NumberValue("-k");
    FAIL();
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "option -k: 'x' is not a valid floating point value");
  }
  // ParseAngle alone raises RecordError for a latitude given as a longitude; as an option value it
  // must become a usage error, which stops the command instead of spoiling one record.
  EXPECT_THROW(AngleValue(args, "-l", AngleKind::Longitude), UsageError);
}

// A command that echoes its records, to drive the dispatcher.
int RunEcho(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  // All options are parsed before any record is read, so an unknown option leaves the output
  // empty.
  CommonOptions options;
  while (!args.Done()) {
    if (!ParseCommonOption(args, options)) throw UsageError("unknown option '" + args.Peek() + "'");
  }
  return ProcessRecords(options, kOneToOne, in, out, [](const Fields& f, RecordWriter& w) { w.Text(f[0]); });
}
const Command kEcho{"echo", "first field of each record", "Usage: gridwright-cli echo\n", RunEcho, true};
const Command* const kCommands[] = {&kEcho};

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the dispatcher in-process with separate streams for results and messages, so a test can
// tell which of the two a text went to.
CliRun RunWith(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(kCommands, args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(RunCli, DispatchesHelpAndUsageErrors) {
  CliRun r = RunWith({"echo"}, "a b\n");
  EXPECT_EQ(r.status, 0);
  // The callback writes only the first field; the b lies beyond the layout's single column and is
  // carried over to the end of the output line.
  EXPECT_EQ(r.out, "a b\n");
  r = RunWith({});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("echo"), std::string::npos);
  r = RunWith({"--help"});
  EXPECT_EQ(r.status, 0);
  // The command name is padded to twelve characters, so the summaries line up.
  EXPECT_NE(r.out.find("  echo        first field of each record"), std::string::npos);
  EXPECT_NE(r.out.find("Exit status"), std::string::npos);
  r = RunWith({"echo", "--dms", "-h"});
  EXPECT_EQ(r.status, 0);
  // rfind with position 0 tests whether the text starts with the usage line.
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
  // Returning eof, or zero characters from xsputn, makes the ostream set badbit. Both are
  // overridden because single characters and whole strings reach the buffer by different routes.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RunCli, AFailedWriteIsReportedOnStandardErrorWithStatus3) {
  // Covers results and both kinds of help, since each writes to standard output. Echo has two
  // records to write, yet the message must appear only once.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"echo"}, {"--help"}, {"echo", "--help"}}) {
    std::istringstream in("a\nb\n");
    TFailingBuffer failing;
    std::ostream out(&failing);
    std::ostringstream err;
    EXPECT_EQ(RunCli(kCommands, args, in, out, err), 3) << args.back();
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("gridwright-cli: cannot write the results", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

TEST(ProcessRecords, ANulByteIsShownEscapedInTheMessage) {
  // The length is given because a plain C string would end at the NUL; the eleven characters
  // include the NUL and the newline.
  const std::string input("35\0.5 51.3\n", 11);
  std::istringstream in(input);
  std::ostringstream out;
  const int status = ProcessRecords(CommonOptions{}, kOneToOne, in, out,
                                    [](const Fields& f, RecordWriter& w) { w.Plain(ParseNumber(f[0])); });
  // The exception thrown in the callback is caught per record: it becomes an ERROR line among the
  // results and status 1, not an exception for the caller.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "ERROR: '35\\0.5' is not a valid floating point value\n");
}

TEST(ProcessRecords, AnInputFileThatCannotBeReadIsAnErrorWithItsReason) {
  CommonOptions options;
  std::istringstream in;
  std::ostringstream out;
  const auto convert = [](const Fields& f, RecordWriter& w) { w.Text(f[0]); };
  // A folder can be opened for reading on Linux and fails only at the first read, hence "cannot
  // read" here and "cannot open" for the missing file.
  options.inputFile = ".";
  try {
    ProcessRecords(options, kOneToOne, in, out, convert);
    ADD_FAILURE() << "a folder was read";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "cannot read the input file '.': Is a directory");
  }
  options.inputFile = "/nonexistent/points.txt";
  try {
    ProcessRecords(options, kOneToOne, in, out, convert);
    ADD_FAILURE() << "a missing file was read";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "cannot open the input file '/nonexistent/points.txt': No such file or directory");
  }
  // ProcessRecords throws for an unreadable file; through the dispatcher the same failure must
  // come out as status 2 with nothing among the results.
  const CliRun r = RunWith({"echo", "--input-file", "."});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace gridwright::cli
