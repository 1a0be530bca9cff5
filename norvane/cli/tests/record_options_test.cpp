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
      // The built-in models, whose values at 2010 (WMM2010) these are.
      {{"field", "--models", "builtin"}, "2010.0 80 0", "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010", "2010.0 0 80",
       "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010",
       "declination,inclination,horizontal,x,y,z,total,model", "-6 83 6688 6649 -715 54346 54756 WMM2010",
       "-6.133613339 82.984490827 6687.747729226 6649.463261101 -714.568421528 54345.715564689 54755.664272546 "
       "WMM2010",
       "2010.0 91 0"},
      {{"field", "--models", "builtin", "-t", "2010"}, "80 0 0", "-6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010",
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


// The positional results of RECORD under ARGS (no header), comma-separated.
std::string Positional(const std::vector<std::string>& args, const std::string& record) {
  const CliRun r = RunCommand(args, record + "\n");
  EXPECT_EQ(r.status, 0) << record << r.out;
  return Commas(r.out.substr(0, r.out.find('\n')));
}

// With --csv and a header line, the columns are found by their names in any order and
// case; every other column is carried through in its place, numeric or not; a header
// that names none of the command's columns, or a file separated by blanks, is exit
// status 2 with a message that says why.
TEST(CsvHeader, FindsTheColumnsByTheirNamesInAnyOrder) {
  const std::string kField = "declination,inclination,horizontal,x,y,z,total,model";
  const std::string kUtm = "zone,easting,northing,convergence";
  const std::string tehran = Positional({"field"}, "2025.5 35.7 51.4");
  const std::string high = Positional({"field"}, "2025.5 35.7 51.4 1.2");
  const std::string fixedDate = Positional({"field", "-t", "2025.5"}, "35.7 51.4");
  const std::string utm = Positional({"utm"}, "35.7 51.4");
  const std::string back = Positional({"utm", "-r"}, "536211.6 3950560.9 39");
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string output;  // standard output, or standard error for status 2
  } cases[] = {
      {{"field", "-t", "2025.5"}, "id,lat,lon\n7,35.7,51.4\n", 0, "id," + kField + "\n7," + fixedDate + "\n"},
      {{"field", "-t", "2025.5"}, "lon,lat,name\n51.4,35.7,Tehran\n", 0, kField + ",name\n" + fixedDate + ",Tehran\n"},
      {{"field"}, "Latitude,Longitude,Height,Date\n35.7,51.4,1.2,2025.5\n", 0, kField + "\n" + high + "\n"},
      {{"field"}, "YEAR, Lng ,lat\r\n2025.5,51.4,35.7\r\n", 0, kField + "\n" + tehran + "\n"},
      {{"field"}, "\xEF\xBB\xBF" "date,lat,lon\n2025.5,35.7,51.4\n", 0, kField + "\n" + tehran + "\n"},
      // A numeric ID after the place is carried through, never read as the height.
      {{"field"}, "date,lat,lon,id\n2025.5,35.7,51.4,17\n", 0, kField + ",id\n" + tehran + ",17\n"},
      {{"field"}, "date,lat,lon,elevation,id\n2025.5,35.7,51.4,1.2,17\n", 0, kField + ",id\n" + high + ",17\n"},
      {{"utm"}, "name,lon,lat\nTehran,51.4,35.7\n", 0, "name," + kUtm + "\nTehran," + utm + "\n"},
      {{"utm", "-r"}, "Zone,Northing,Easting\n39,3950560.9,536211.6\n", 0, "lat,lon\n" + back + "\n"},
      {{"shift", "-w"}, "h,lat,lon\n0,35.7,51.4\n", 0,
       "lon,lat,height\n" + Positional({"shift", "-w"}, "51.4 35.7 0") + "\n"},
      {{"field"}, "a,b,c\n2025.5,35.7,x\n", 2,
       "norvane-cli field: the CSV header names none of the columns this command reads; it looks for date (or "
       "time, year); lat (or latitude); lon (or long, lng, longitude); height (or h, alt, altitude, elevation)\n"},
      {{"field"}, "lat,lon\n35.7,51.4\n", 2, "norvane-cli field: the CSV header has no column for date (or time, year)\n"},
      {{"field"}, "date lat lon\n2025.5 35.7 51.4\n", 2,
       "norvane-cli field: line 1: with --csv the fields are separated by commas, and it holds blanks but no comma "
       "(leave out --csv to read fields separated by blanks)\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCommand(Plus(c.args, {"--csv"}), c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(c.status == 2 ? r.err : r.out, c.output) << c.input;
  }
  // Without a header the positional rules stay: the number after the place is the height.
  EXPECT_EQ(RunCommand({"field", "--csv"}, "2025.5,35.7,51.4,1.2\n").out, kField + "\n" + high + "\n");
}

// Longitudes within -360..360 are brought into -180..180 before use: 240 is -120, in
// every command that reads a longitude; beyond 360 they are refused.
TEST(EveryRecordCommand, ReadsLongitudesFrom0To360) {
  const struct {
    std::vector<std::string> args;
    const char* beyond;  // a record with a longitude past 180
    const char* within;  // the same place within -180..180
  } cases[] = {
      {{"field"}, "2025.5 -80 240", "2025.5 -80 -120"},
      {{"field", "-t", "2020"}, "45 359.5 100", "45 -0.5 100"},
      {{"field"}, "2025.5 10 -300", "2025.5 10 60"},
      {{"utm"}, "-33.4 289.3307", "-33.4 -70.6693"},
      {{"utm"}, "60 -190", "60 170"},
      {{"shift", "--from", "13"}, "40 260", "40 -100"},
      {{"shift", "-w"}, "-360 0", "0 0"},
  };
  for (const auto& c : cases) {
    const CliRun a = RunCommand(c.args, std::string(c.beyond) + " id\n");
    EXPECT_EQ(a.status, 0) << c.beyond << a.out;
    EXPECT_EQ(a.out, RunCommand(c.args, std::string(c.within) + " id\n").out) << c.beyond;
  }
  // -180 and 180 stay as they are (both are the same meridian).
  EXPECT_EQ(RunCommand({"shift"}, "0 -180\n0 180\n").out, "0.000000 -180.000000 0.000\n0.000000 180.000000 0.000\n");
}

}  // namespace
}  // namespace norvane::cli
