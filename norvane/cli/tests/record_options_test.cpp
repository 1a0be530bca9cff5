// Every command of norvane-cli that converts records, under the options they all
// share: text carried through after the fields, -w, --csv, -p, and the refused
// latitudes; each case's default output is the one the commands' own tests hold, byte
// for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

std::vector<std::string> Plus(std::vector<std::string> args, std::initializer_list<const char*> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The numbers at the start of LINE.
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream in(line);
  for (double v; in >> v;) numbers.push_back(v);
  return numbers;
}

std::string Commas(std::string text) {
  std::replace(text.begin(), text.end(), ' ', ',');
  return text;
}

struct CommandCase {
  std::vector<std::string> args;
  std::string record;       // one record, latitude first
  std::string output;       // its result, as the commands' own tests have it
  std::string lonFirst;     // the record with -w (longitude first)
  std::string lonFirstOut;  // its result with -w
  std::string header;       // the --csv header
  std::string p0, p9;       // the result with -p 0 and -p 9
  std::string tooFar;       // the record with a latitude of 91 or -90.5 ("" where none is read)
};

const std::vector<CommandCase>& Cases() {
  static const std::vector<CommandCase> cases = {
      {{"field"}, "2010.0 80 0", "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010", "2010.0 0 80",
       "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010",
       "declination,inclination,horizontal,x,y,z,total,model", "-6 83 6688 6649 -715 54346 54756 WMM2010",
       "-6.133613339 82.984490827 6687.747729226 6649.463261101 -714.568421528 54345.715564689 54755.664272546 "
       "WMM2010",
       "2010.0 91 0"},
      {{"field", "-t", "2010"}, "80 0 0", "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010",
       "0 80 0", "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010",
       "declination,inclination,horizontal,x,y,z,total,model", "-6 83 6688 6649 -715 54346 54756 WMM2010",
       "-6.133613339 82.984490827 6687.747729226 6649.463261101 -714.568421528 54345.715564689 54755.664272546 "
       "WMM2010",
       "-90.5 0"},
      // London in standard UTM (GeographicLib's GeoConvert gives 30n 699330.984 5710142.067).
      {{"utm"}, "51.5072 -0.1276", "30 699330.984 5710142.067 2.248924", "-0.1276 51.5072",
       "30 699330.984 5710142.067 2.248924", "zone,easting,northing,convergence", "30 699331 5710142 2",
       "30 699330.983953837 5710142.067056607 2.248924484", "91 -0.1276"},
      {{"utm", "-r"}, "699330.984 5710142.067 30", "51.507200 -0.127600", "699330.984 5710142.067 30",
       "-0.127600 51.507200", "lat,lon", "52 0", "51.507199999 -0.127599995", ""},
      {{"shift", "--from", "North American 1927", "--to", "23"}, "40 -100", "40.000009 -100.000418 -0.035",
       "-100 40", "-100.000418 40.000009 -0.035", "lat,lon,height", "40 -100 0",
       "40.000009468 -100.000417609 -0.035215874", "-90.5 -100"},
  };
  return cases;
}

std::string Name(const CommandCase& c) {
  std::string name;
  for (const std::string& arg : c.args) name += arg + " ";
  return name;
}

TEST(EveryRecordCommand, WritesTodaysOutputByteForByte) {
  for (const CommandCase& c : Cases()) {
    const CliRun r = RunCommand(c.args, c.record + "\n");
    EXPECT_EQ(r.status, 0) << Name(c);
    EXPECT_EQ(r.out, c.output + "\n") << Name(c);
  }
}

TEST(EveryRecordCommand, CarriesTheTextAfterTheFieldsThrough) {
  for (const CommandCase& c : Cases()) {
    for (const char* tail : {" well-17", "\tGate 3\tnorth ", "  \"Gate 3, north\" 'B' ; 7", ", x , y"}) {
      const CliRun r = RunCommand(c.args, c.record + tail + "\n");
      EXPECT_EQ(r.out, c.output + tail + "\n") << Name(c) << tail;
    }
  }
}

TEST(EveryRecordCommand, ReadsAndWritesPlacesLongitudeFirstWithW) {
  for (const CommandCase& c : Cases()) {
    for (const char* w : {"-w", "--lon-first"}) {
      const CliRun r = RunCommand(Plus(c.args, {w}), c.lonFirst + " id\n");
      EXPECT_EQ(r.out, c.lonFirstOut + " id\n") << Name(c) << w;
    }
  }
}

// The names of each case's fields in a header of the input's own, in the order of its
// record (by the command's own names, or the other names of their columns).
const std::vector<std::string> kInputHeaders = {"Year,Latitude,Longitude", "lat,lon,h", "LAT,LNG", "x,y,Zone",
                                                "latitude,longitude"};

TEST(EveryRecordCommand, CsvWritesTheHeaderAndCommaSeparatedRecords) {
  ASSERT_EQ(kInputHeaders.size(), Cases().size());
  for (std::size_t k = 0; k < Cases().size(); ++k) {
    const CommandCase& c = Cases()[k];
    const std::string record = Commas(c.record) + ",\"Gate 3, north\"\n";
    const std::string result = Commas(c.output) + ",\"Gate 3, north\"\n";
    CliRun r = RunCommand(Plus(c.args, {"--csv"}), record);
    EXPECT_EQ(r.out, c.header + "\n" + result) << Name(c);
    // With a header of its own, whose other names are kept.
    r = RunCommand(Plus(c.args, {"--csv"}), "# points\n" + kInputHeaders[k] + ",name\n" + record + record);
    EXPECT_EQ(r.out, "# points\n" + c.header + ",name\n" + result + result) << Name(c);
    EXPECT_EQ(r.status, 0) << Name(c);
  }
}

TEST(EveryRecordCommand, PrecisionGivesEveryNumberNDecimals) {
  for (const CommandCase& c : Cases()) {
    EXPECT_EQ(RunCommand(Plus(c.args, {"-p", "0"}), c.record + "\n").out, c.p0 + "\n") << Name(c);
    EXPECT_EQ(RunCommand(Plus(c.args, {"-p", "9"}), c.record + "\n").out, c.p9 + "\n") << Name(c);
    // -p 9 agrees with the default output to its rounding.
    const std::vector<double> plain = Numbers(c.output), nine = Numbers(c.p9);
    ASSERT_EQ(plain.size(), nine.size()) << Name(c);
    for (std::size_t k = 0; k < plain.size(); ++k) EXPECT_NEAR(nine[k], plain[k], 0.05) << Name(c) << k;
  }
  for (const char* p : {"-1", "18", "x", "1.5", ""}) {
    const CliRun r = RunCommand({"utm", "-p", p}, "35 51\n");
    EXPECT_EQ(r.status, 2) << p;
    EXPECT_EQ(r.out, "") << p;
  }
  EXPECT_EQ(RunCommand({"utm", "-p", "18"}).err.rfind("norvane-cli utm: option -p: the number of decimals must be 0 to 17\n", 0), 0u);
  EXPECT_EQ(RunCommand({"utm", "-p", "x"}).err.rfind("norvane-cli utm: option -p: 'x' is not a whole number\n", 0), 0u);
}

TEST(EveryRecordCommand, RefusesLatitudesBeyondThePoles) {
  for (const CommandCase& c : Cases()) {
    if (c.tooFar.empty()) continue;  // an inverse conversion reads no latitude
    const std::string bad = c.tooFar.find("-90.5") != std::string::npos ? "-90.5" : "91";
    const CliRun r = RunCommand(c.args, c.tooFar + " id\n" + c.record + "\n");
    EXPECT_EQ(r.status, 1) << Name(c);
    EXPECT_EQ(r.out, "ERROR: latitude " + bad + " is outside -90..90 degrees\n" + c.output + "\n") << Name(c);
  }
  const struct {
    std::vector<std::string> args;
    const char* record;
    const char* message;
  } refused[] = {
      {{"field"}, "2010 -90.5 0", "latitude -90.5 is outside -90..90 degrees"},
      {{"field", "-w"}, "2010 0 91", "latitude 91 is outside -90..90 degrees"},
      {{"field", "-t", "2010"}, "0 361", "longitude 361 is outside -360..360 degrees"},
      {{"utm"}, "-90.5 0", "latitude -90.5 is outside -90..90 degrees"},
      {{"shift"}, "91 0", "latitude 91 is outside -90..90 degrees"},
      {{"shift", "-w"}, "-360.5 0", "longitude -360.5 is outside -360..360 degrees"},
  };
  for (const auto& r : refused)
    EXPECT_EQ(RunCommand(r.args, std::string(r.record) + "\n").out, std::string("ERROR: ") + r.message + "\n") << r.record;
}

}  // namespace
}  // namespace norvane::cli
