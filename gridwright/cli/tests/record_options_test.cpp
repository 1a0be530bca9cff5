// Every command of gridwright-cli under the options every command shares: text carried
// through after the fields, -w, --csv, -p, and the refused latitudes; each case's
// default output is the one the commands' own tests hold, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "commands.h"

namespace gridwright::cli {
namespace {

const Command* const kCommands[] = {&kUtmCommand, &kTmCommand, &kLccCommand, &kAzimuthCommand, &kVariationCommand};

CliRun RunCommand(std::vector<std::string> args, const std::string& input) {
  return gridwright::cli::RunWith(kCommands, std::move(args), input);
}

std::vector<std::string> Plus(std::vector<std::string> args, std::initializer_list<const char*> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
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
  std::string tooFar;       // the record with a latitude of 91 ("" where no latitude is read)
};

const std::vector<CommandCase>& Cases() {
  static const std::vector<CommandCase> cases = {
      {{"utm"}, "35:40:37 51:22:49", "534412.851982185 3948184.64318727 0.999614592693803 39",
       "51:22:49 35:40:37", "534412.851982185 3948184.64318727 0.999614592693803 39",
       "easting,northing,scale,zone", "534413 3948185 0.999614592693803 39",
       "534412.851982185 3948184.643187269 0.999614592693803 39", "91 51:22:49"},
      {{"utm", "-r"}, "534412.851982185 3948184.64318727 39", "35.6769444444443 51.3802777777778",
       "534412.851982185 3948184.64318727 39", "51.3802777777778 35.6769444444443", "lat,lon", "36 51",
       "35.676944444 51.380277778", ""},
      // The forward results read back as they are: K between Y and the zone.
      {{"utm", "-r"}, "534412.851982185 3948184.64318727 0.999614592693803 39", "35.6769444444443 51.3802777777778",
       "534412.851982185 3948184.64318727 0.999614592693803 39", "51.3802777777778 35.6769444444443", "lat,lon",
       "36 51", "35.676944444 51.380277778", ""},
      {{"tm", "-l", "51"}, "35:40:37 51:22:49", "34412.8519821852 3948184.64318727 0.999614592693803",
       "51:22:49 35:40:37", "34412.8519821852 3948184.64318727 0.999614592693803", "easting,northing,scale",
       "34413 3948185 0.999614592693803", "34412.851982185 3948184.643187269 0.999614592693803", "91 51:22:49"},
      {{"tm", "-l", "51", "-r"}, "34412.8519821852 3948184.64318727", "35.6769444444443 51.3802777777778",
       "34412.8519821852 3948184.64318727", "51.3802777777778 35.6769444444443", "lat,lon", "36 51",
       "35.676944444 51.380277778", ""},
      {{"lcc"}, "35:40:37 51:22:49", "-237072.200769969 1299725.29346395", "51:22:49 35:40:37",
       "-237072.200769969 1299725.29346395", "easting,northing", "-237072 1299725",
       "-237072.200769969 1299725.293463955", "-90.5 51"},
      {{"lcc", "-r"}, "-237072.200769969 1299725.29346395", "35.6769444444444 51.3802777777778",
       "-237072.200769969 1299725.29346395", "51.3802777777778 35.6769444444444", "lat,lon", "36 51",
       "35.676944444 51.380277778", ""},
      {{"azimuth", "--qibla", "--dms"}, "35:40:37 51:22:49 3:42",
       "218 30 39.7367460508576 214 48 39.7367460508985 -0.0973068301396296 32 56 7.82710731711177",
       "51:22:49 35:40:37 3:42",
       "218 30 39.7367460508576 214 48 39.7367460508985 -0.0973068301396296 32 56 7.82710731711177",
       "aij_deg,aij_min,aij_sec,aij_magnetic_deg,aij_magnetic_min,aij_magnetic_sec,gamma,aji_deg,aji_min,aji_sec",
       "218 30 40 214 48 40 -0.0973068301396296 32 56 8",
       "218 30 39.736746051 214 48 39.736746051 -0.0973068301396296 32 56 7.827107317", "91 51:22:49 3:42"},
      {{"azimuth"}, "35 51 36 51", "0 0 0 180", "51 35 51 36", "0 0 0 180", "aij,aij_magnetic,gamma,aji", "0 0 0 180",
       "0.000000000 0.000000000 0 180.000000000", "35 51 -90.5 51"},
      {{"variation", "--table", VARIATION_FIXTURE}, "35:40:37 51:22:49", "3 42 0", "51:22:49 35:40:37", "3 42 0",
       "declination_deg,declination_min,declination_sec", "3 42 0", "3 42 0.000000000", "91 51:22:49"},
  };
  return cases;
}

std::string Name(const CommandCase& c) {
  std::string name;
  for (const std::string& arg : c.args) name += arg + " ";
  return name;
}

TEST(EveryCommand, WritesTodaysOutputByteForByte) {
  for (const CommandCase& c : Cases()) {
    const CliRun r = RunCommand(c.args, c.record + "\n");
    EXPECT_EQ(r.status, 0) << Name(c);
    EXPECT_EQ(r.out, c.output + "\n") << Name(c);
  }
}

TEST(EveryCommand, CarriesTheTextAfterTheFieldsThrough) {
  for (const CommandCase& c : Cases()) {
    for (const char* tail : {" well-17", "\tGate 3\tnorth ", "  \"Gate 3, north\" 'B' ; 7", ", x , y"}) {
      const CliRun r = RunCommand(c.args, c.record + tail + "\n");
      EXPECT_EQ(r.out, c.output + tail + "\n") << Name(c) << tail;
    }
  }
}

TEST(EveryCommand, ReadsAndWritesPlacesLongitudeFirstWithW) {
  for (const CommandCase& c : Cases()) {
    for (const char* w : {"-w", "--lon-first"}) {
      const CliRun r = RunCommand(Plus(c.args, {w}), c.lonFirst + " id\n");
      EXPECT_EQ(r.out, c.lonFirstOut + " id\n") << Name(c) << w;
    }
  }
}

// The names of each case's fields in a header of the input's own, in the order of its
// record (by the command's own names, or the other names of their columns).
const std::vector<std::string> kInputHeaders = {
    "Latitude,Longitude",  "x,y,zone",  "Easting,Northing,scale,Zone", "lat,lng", "easting,northing",
    "LAT,LON",             "X,Y",       "lat,lon,eij",                 "lati,loni,latj,lonj", "lat,long",
};

TEST(EveryCommand, CsvWritesTheHeaderAndCommaSeparatedRecords) {
  ASSERT_EQ(kInputHeaders.size(), Cases().size());
  for (std::size_t k = 0; k < Cases().size(); ++k) {
    const CommandCase& c = Cases()[k];
    // Without a header of its own; then with one, whose other names are kept.
    const std::string record = Commas(c.record) + ",\"Gate 3, north\"\n";
    const std::string result = Commas(c.output) + ",\"Gate 3, north\"\n";
    CliRun r = RunCommand(Plus(c.args, {"--csv"}), record);
    EXPECT_EQ(r.out, c.header + "\n" + result) << Name(c);
    r = RunCommand(Plus(c.args, {"--csv"}), "# points\n" + kInputHeaders[k] + ",name\n" + record + record);
    EXPECT_EQ(r.out, "# points\n" + c.header + ",name\n" + result + result) << Name(c);
    EXPECT_EQ(r.status, 0) << Name(c);
  }
}

TEST(EveryCommand, PrecisionGivesLengthsAndAnglesNDecimals) {
  for (const CommandCase& c : Cases()) {
    EXPECT_EQ(RunCommand(Plus(c.args, {"-p", "0"}), c.record + "\n").out, c.p0 + "\n") << Name(c);
    EXPECT_EQ(RunCommand(Plus(c.args, {"-p", "9"}), c.record + "\n").out, c.p9 + "\n") << Name(c);
    // The digits of -p 9 are those of the default output where both have them.
    const std::vector<double> plain = Numbers(c.output), nine = Numbers(c.p9);
    ASSERT_EQ(plain.size(), nine.size()) << Name(c);
    for (std::size_t k = 0; k < plain.size(); ++k)
      EXPECT_NEAR(nine[k], plain[k], 5e-10 + std::abs(plain[k]) * 1e-14) << Name(c) << k;
  }
  for (const char* p : {"-1", "18", "x", "1.5", ""}) {
    const CliRun r = RunCommand({"utm", "-p", p}, "35 51\n");
    EXPECT_EQ(r.status, 2) << p;
    EXPECT_EQ(r.out, "") << p;
  }
  EXPECT_EQ(RunCommand({"utm", "-p", "18"}, "").err.rfind("gridwright-cli utm: option -p: the number of decimals must be 0 to 17\n", 0), 0u);
  EXPECT_EQ(RunCommand({"utm", "-p", "x"}, "").err.rfind("gridwright-cli utm: option -p: 'x' is not a whole number\n", 0), 0u);
}

TEST(EveryCommand, RefusesLatitudesBeyondThePoles) {
  for (const CommandCase& c : Cases()) {
    if (c.tooFar.empty()) continue;  // an inverse conversion reads no latitude
    const std::string bad = c.tooFar.find("-90.5") != std::string::npos ? "-90.5" : "91";
    const CliRun r = RunCommand(c.args, c.tooFar + " id\n" + c.record + "\n");
    EXPECT_EQ(r.status, 1) << Name(c);
    EXPECT_EQ(r.out, "ERROR: latitude " + bad + " is outside -90..90 degrees\n" + c.output + "\n") << Name(c);
  }
  // Both latitudes in every position that reads one, and longitudes beyond 360.
  const struct {
    std::vector<std::string> args;
    const char* record;
    const char* message;
  } refused[] = {
      {{"utm"}, "-90.5 0", "latitude -90.5 is outside -90..90 degrees"},
      {{"utm", "-w"}, "0 91", "latitude 91 is outside -90..90 degrees"},
      {{"tm", "-l", "0"}, "-90.5 0", "latitude -90.5 is outside -90..90 degrees"},
      {{"lcc"}, "91 0", "latitude 91 is outside -90..90 degrees"},
      {{"azimuth"}, "35 51 91 51", "latitude 91 is outside -90..90 degrees"},
      {{"azimuth", "--qibla"}, "-90.5 51", "latitude -90.5 is outside -90..90 degrees"},
      {{"variation", "--table", VARIATION_FIXTURE}, "-90.5 51", "latitude -90.5 is outside -90..90 degrees"},
      {{"utm"}, "35 360.5", "longitude 360.5 is outside -360..360 degrees"},
      {{"azimuth"}, "35 51 36 -361", "longitude -361 is outside -360..360 degrees"},
      {{"lcc"}, "35 370:00:00E", "longitude 370:00:00E is outside -360..360 degrees"},
      {{"tm", "-l", "0"}, "35 W360:00:01", "longitude W360:00:01 is outside -360..360 degrees"},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(RunCommand(r.args, std::string(r.record) + "\n").out, std::string("ERROR: ") + r.message + "\n") << r.record;
  }
  // Option values too: a mistake in the command line.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"utm", "-l", "361"}, {"tm", "-l", "-400"}, {"lcc", "--origin", "91", "0"}, {"lcc", "--origin", "0", "370"},
           {"lcc", "--parallels", "30", "-95"}}) {
    const CliRun r = RunCommand(args, "35 51\n");
    EXPECT_EQ(r.status, 2) << args[1];
    EXPECT_NE(r.err.find("is outside"), std::string::npos) << r.err;
  }
}


// One row of a CSV header table: a command, an input with a header of its own and what
// it must give, written with {R}, {S}: the results of the command on the positional
// records R and S (without a header), with commas for blanks.
struct HeaderCase {
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string output;  // standard output, or the message on standard error for status 2
};

// The positional results of RECORD under ARGS, comma-separated.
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
  const std::string tehran = Positional({"utm"}, "35.5 51.3");
  const std::string qibla = Positional({"azimuth", "--qibla"}, "35.5 51.3");
  const std::string back = Positional({"utm", "-r"}, "534412.85 3948184.64 39");
  const std::string kUtmHeader = "easting,northing,scale,zone";
  const HeaderCase cases[] = {
      {{"utm"}, "id,lat,lon\n7,35.5,51.3\n", 0, "id," + kUtmHeader + "\n7," + tehran + "\n"},
      {{"utm"}, "lon,lat,name\n51.3,35.5,Tehran\n", 0, kUtmHeader + ",name\n" + tehran + ",Tehran\n"},
      {{"utm"}, "Latitude,Longitude,Height,Date\n35.5,51.3,1.2,2020\n", 0,
       kUtmHeader + ",Height,Date\n" + tehran + ",1.2,2020\n"},
      {{"utm", "-w"}, "name, LONG ,\"Lat\"\r\nA,51.3,35.5\r\n", 0, "name," + kUtmHeader + "\nA," + tehran + "\n"},
      {{"utm"}, "\xEF\xBB\xBFlat,lng\n35.5,51.3\n", 0, kUtmHeader + "\n" + tehran + "\n"},
      {{"utm", "-r"}, "ZONE,y,x,id\n39,3948184.64,534412.85,w\n", 0, "lat,lon,id\n" + back + ",w\n"},
      // A numeric ID after the place: never read as the declination eij.
      {{"azimuth", "--qibla"}, "lat,lon,id\n35.5,51.3,17\n", 0, "aij,aij_magnetic,gamma,aji,id\n" + qibla + ",17\n"},
      {{"azimuth", "--qibla"}, "lat,lon,eij,id\n35.5,51.3,0,17\n", 0, "aij,aij_magnetic,gamma,aji,id\n" + qibla + ",17\n"},
      {{"utm"}, "a,b,c\n35.5,51.3,x\n", 2,
       "gridwright-cli utm: the CSV header names none of the columns this command reads; it looks for lat (or "
       "latitude); lon (or long, lng, longitude)\n"},
      {{"utm"}, "lat,height\n35.5,1\n", 2,
       "gridwright-cli utm: the CSV header has no column for lon (or long, lng, longitude)\n"},
      {{"utm"}, "lat lon name\n35.5 51.3 Tehran\n", 2,
       "gridwright-cli utm: line 1: with --csv the fields are separated by commas, and it holds blanks but no comma "
       "(leave out --csv to read fields separated by blanks)\n"},
  };
  for (const HeaderCase& c : cases) {
    const CliRun r = RunCommand(Plus(c.args, {"--csv"}), c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(c.status == 2 ? r.err : r.out, c.output) << c.input;
  }
  // Without a header the positional rules stay: the number after the place is eij.
  EXPECT_NE(RunCommand({"azimuth", "--qibla", "--csv"}, "35.5,51.3,17\n").out,
            "aij,aij_magnetic,gamma,aji\n" + qibla + ",17\n");
}

// Control characters of a record are escaped in its ERROR line, and with --csv the
// line is one quoted CSV field.
TEST(EveryCommand, EscapesControlCharactersInErrorLines) {
  const struct {
    std::vector<std::string> args;
    std::string input, output;
  } cases[] = {
      {{"utm"}, "\x1b[31m35 51\n", "ERROR: '\\x1b[31m35' is not a valid floating point value\n"},
      {{"tm", "-l", "51"}, "35\x07 51\n", "ERROR: '35\\x07' is not a valid floating point value\n"},
      {{"utm", "--csv"}, "35,\"51, \x1b\"\n",
       "easting,northing,scale,zone\n\"ERROR: '51, \\x1b' is not a valid floating point value\"\n"},
      {{"lcc", "--csv"}, "91,51\n", "easting,northing\n\"ERROR: latitude 91 is outside -90..90 degrees\"\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCommand(c.args, c.input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.output) << c.input;
  }
}

}  // namespace
}  // namespace gridwright::cli
