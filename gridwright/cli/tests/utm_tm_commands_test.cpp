#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Angles.h"
#include "Numbers.h"
#include "TransverseMercator.h"
#include "cli_test_support.h"
#include "commands.h"

namespace gridwright::cli {
namespace {

const Command* const kCommands[] = {&kUtmCommand, &kTmCommand};

CliRun RunWith(std::vector<std::string> args, const std::string& input) {
  return gridwright::cli::RunWith(kCommands, std::move(args), input);
}

TEST(UtmCommand, ForwardGivesTheWindowsTexts) {
  const CliRun r = RunWith({"utm"}, "35:40:37 51:22:49\n35.676944444444444,51.380277777777778\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "534412.851982185 3948184.64318727 0.999614592693803 39\n"
            "534412.851982185 3948184.64318727 0.999614592693803 39\n");
  EXPECT_EQ(r.err, "");
}

TEST(UtmCommand, ZoneAndFalseEastingFollowTheWindowsRules) {
  const TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  const struct {
    std::vector<std::string> args;
    double lat, lon;
    double lon0;  // the central meridian the window would use
    const char* zone;
  } cases[] = {
      {{"utm"}, 40, 10, 9, "32"},           // the standard meridian of the zone
      {{"utm"}, 30, 45, 45, "38"},          // an Iran row
      {{"utm"}, 30, 66, 63, "41"},          // 66 belongs to the last Iran row
      {{"utm"}, 30, 41.99, 39, "37"},       // just west of the table
      {{"utm"}, 40, -75.5, -75, "18"},      // west: no false easting
      {{"utm"}, -33, -6, -9, "29"},         // -6 belongs to the zone west of it
      {{"utm", "-l", "-75"}, 40, -74.5, -75, "18"},
      {{"utm", "-l", "0"}, 10, 1, 0, "31"},  // 0 counts as east: offset added
      {{"utm", "-l", "52"}, 35, 51, 52, "39"},
      {{"utm", "-l", "51:30E"}, 35, 51, 51.5, "39"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunWith(c.args, FormatNumber(c.lat) + " " + FormatNumber(c.lon) + "\n");
    const TTmGrid g = TmForward(wgs84, 0.9996, c.lon0, c.lon0 >= 0 ? 500000 : 0, c.lat, c.lon);
    EXPECT_EQ(r.out, FormatNumber(g.X) + " " + FormatNumber(g.Y) + " " + FormatNumber(g.K) + " " + c.zone + "\n")
        << c.lat << " " << c.lon;
  }
  // West of Greenwich the easting is signed, without 500000.
  EXPECT_LT(Numbers(RunWith({"utm", "-l", "-75"}, "40 -75.5\n").out)[0], 0);
}

TEST(UtmCommand, InverseReturnsTheDefaultPoint) {
  CliRun r = RunWith({"utm", "-r"}, "534412.851982185 3948184.64318727 39\n");
  EXPECT_EQ(r.status, 0);
  std::vector<double> v = Numbers(r.out);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR((v[0] - DmsToDegrees("35", "40", "37")) * 3600, 0, 1e-6);
  EXPECT_NEAR((v[1] - DmsToDegrees("51", "22", "49")) * 3600, 0, 1e-6);

  r = RunWith({"utm", "-r", "--dms"}, "534412.851982185, 3948184.64318727, 39\n");
  v = Numbers(r.out);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(r.out.substr(0, 6), "35 40 ");
  EXPECT_NEAR(v[2], 37, 1e-6);
  EXPECT_EQ(v[3], 51);
  EXPECT_EQ(v[4], 22);
  EXPECT_NEAR(v[5], 49, 1e-6);

  // Zone 18: central meridian -75 and no false easting; the seconds rule with signs.
  r = RunWith({"utm", "-r", "--dms"}, "0 0 18\n");
  EXPECT_EQ(r.out, "0 0 0.00010 -75 0 0.00010\n");
  const TTmGrid g = TmForward(*LookupEllipsoid("WGS 84"), 0.9996, -75, 0, -35.5, -75.5);
  r = RunWith({"utm", "-r", "--dms"}, FormatNumber(g.X) + " " + FormatNumber(g.Y) + " 18\n");
  v = Numbers(r.out);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], -35);  // every part of a southern, western angle is negative
  EXPECT_LE(v[1], 0);
  EXPECT_LE(v[2], 0);
  EXPECT_NEAR((DmsToDegrees(TDmsAngle{v[0], v[1], v[2]}) + 35.5) * 3600, 0, 1e-6);
  EXPECT_EQ(v[3], -75);
  EXPECT_NEAR((DmsToDegrees(TDmsAngle{v[3], v[4], v[5]}) + 75.5) * 3600, 0, 1.1e-4);  // "-0.00010" at worst
}

TEST(UtmCommand, FailedRecordsPrintTheWindowsMessagesAndTheRunGoesOn) {
  const CliRun r = RunWith({"utm"},
                           "abc 51\n"
                           "35 51:22:49\n"
                           "35\n"
                           "# comment\n"
                           "\n"
                           "35E 51\n"
                           "1e308 51\n"
                           "35 1e308\n");
  EXPECT_EQ(r.status, 1);
  const std::string firstGood = RunWith({"utm"}, "35 51:22:49\n").out;
  EXPECT_EQ(r.out,
            "ERROR: 'abc' is not a valid floating point value\n" + firstGood +
                "ERROR: expected 2 fields (lat lon), found 1\n"
                "# comment\n"
                "\n"
                "ERROR: '35E' is a longitude where a latitude is expected\n"
                "ERROR: latitude 1e308 is outside -90..90 degrees\n"
                "ERROR: longitude 1e308 is outside -360..360 degrees\n");
}

TEST(UtmCommand, InverseReadsTheZoneFirstAndRefusesARunawayNorthing) {
  const CliRun r = RunWith({"utm", "-r"}, "x y z\nx 0 39\n500000 1e15 39\n500000 0 39\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "ERROR: 'z' is not a valid floating point value\n"
            "ERROR: 'x' is not a valid floating point value\n"
            "ERROR: Northing is out of range of the projection\n"
            "0 51\n");
}

// The pole's own grid position, on the central meridian at k0 times the quarter
// meridian, gives the pole, as do northings up to 10 km past it within 1 km of the
// meridian (10002000 m, the quarter meridian unscaled, among them); a grid position
// farther past, or whose place converted forward lands more than 1 km from it, is
// refused. 277748 -10000000 in zone 30 (277748 m east of its meridian) is 87.5 S
// 87.4 E by GeographicLib's exact inverse.
TEST(UtmCommand, InverseGivesThePoleOnlyNearItsOwnGridPosition) {
  const CliRun r = RunWith({"utm", "-r"},
                           "500000 9997965.09917361 31\n"   // WGS 84: the pole
                           "0 -9997965.09917361 30\n"       // west of Greenwich no false easting
                           "500000 10002000 31\n"           // 4 km past it
                           "500000 10008000 31\n"           // 10 km past it: 89.91 N on the far meridian
                           "277748 -10000000 30\n"
                           "480000 9995000 31\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "90 3\n"
            "-90 -3\n"
            "90 3\n"
            "ERROR: Northing is out of range of the projection\n"
            "ERROR: Northing is out of range of the projection\n"
            "ERROR: Northing is out of range of the projection\n");
}

TEST(UtmCommand, EllipsoidOptions) {
  const std::string point = "35:40:37 51:22:49\n";
  const std::string wgs84 = RunWith({"utm"}, point).out;
  EXPECT_EQ(RunWith({"utm", "-e", "6378137", "298.26"}, point).out, wgs84);
  EXPECT_EQ(RunWith({"utm", "--ellipsoid", "WGS 84"}, point).out, wgs84);
  EXPECT_NE(RunWith({"utm", "--ellipsoid", "WGS 72"}, point).out, wgs84);
  const TTmGrid airy = TmForward(*LookupEllipsoid("Airy     1849"), 0.9996, 51, 500000,
                                 DmsToDegrees("35", "40", "37"), DmsToDegrees("51", "22", "49"));
  EXPECT_EQ(RunWith({"utm", "--ellipsoid", "Airy     1849"}, point).out.substr(0, 16), FormatNumber(airy.X));

  // Values that fail only in the series fail each record.
  CliRun r = RunWith({"utm", "-e", "6378137", "0.4"}, point + point);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "ERROR: Invalid floating point operation\nERROR: Invalid floating point operation\n");
  // A semi-major axis that is not above 0 is a usage error.
  for (const char* a : {"0", "-1", "-6378137"}) {
    r = RunWith({"utm", "-r", "-e", a, "298.26"}, "534412 3948184 39\n");
    EXPECT_EQ(r.status, 2) << a;
    EXPECT_EQ(r.out, "") << a;
    EXPECT_EQ(r.err.rfind("gridwright-cli utm: option -e: the semi-major axis A must be above 0\n", 0), 0u) << r.err;
  }

  // A name outside the catalogue is a usage error: nothing is converted.
  r = RunWith({"utm", "--ellipsoid", "wgs 84"}, point);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("gridwright-cli utm: 'wgs 84' is not a valid ellipsoid", 0), 0u);
}

TEST(UtmCommand, UsageErrors) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"utm", "-r", "-l", "51"}, {"utm", "-k", "1"}, {"utm", "-l"}, {"utm", "-l", "x"}, {"utm", "51"},
           {"utm", "-e", "1", "x"}}) {
    const CliRun r = RunWith(args, "35 51\n");
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_NE(r.err.find("Try 'gridwright-cli utm --help'."), std::string::npos) << args.back();
  }
  const CliRun help = RunWith({"utm", "--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("lat lon  ->  X Y K zone"), std::string::npos);
  EXPECT_NE(help.out.find("X Y [K] zone  ->  lat lon"), std::string::npos);
}

TEST(TmCommand, DefaultsOfTheTmWindow) {
  for (const char* lon0 : {"51", "51:00:00", "51d", "51E"}) {
    const CliRun r = RunWith({"tm", "-l", lon0}, "35:40:37 51:22:49\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "34412.8519821852 3948184.64318727 0.999614592693803\n") << lon0;
  }
  CliRun r = RunWith({"tm", "-l", "51", "-r", "--dms"}, "34412.8519821852 3948184.64318727\n");
  std::vector<double> v = Numbers(r.out);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], 35);
  EXPECT_EQ(v[1], 40);
  EXPECT_NEAR(v[2], 37, 1e-6);
  EXPECT_NEAR(v[5], 49, 1e-6);
  // A negative central meridian changes nothing about X: no false easting at all.
  r = RunWith({"tm", "-l", "-75"}, "40 -74.5\n");
  EXPECT_EQ(r.out.substr(0, 16), "42679.944476744 ");
}

TEST(TmCommand, ScaleFactorOption) {
  const std::string point = "35:40:37 51:22:49\n";
  const std::vector<double> unit = Numbers(RunWith({"tm", "-l", "51", "-k", "1"}, point).out);
  const std::vector<double> utm = Numbers(RunWith({"tm", "-l", "51", "-k", "0.9996"}, point).out);
  EXPECT_NEAR(utm[0], unit[0] * 0.9996, 1e-6);
  EXPECT_NEAR(utm[1], unit[1] * 0.9996, 1e-6);
  // A scale factor that is not above 0 describes no projection: a usage error, in
  // both directions, before any record is read.
  for (const char* k0 : {"0", "-1", "-0"}) {
    for (bool inverse : {false, true}) {
      std::vector<std::string> args = {"tm", "-l", "51", "-k", k0};
      if (inverse) args.push_back("-r");
      const CliRun refused = RunWith(args, inverse ? "34412 3948184\n" : point);
      EXPECT_EQ(refused.status, 2) << k0;
      EXPECT_EQ(refused.out, "") << k0;
      EXPECT_EQ(refused.err.rfind("gridwright-cli tm: option -k: the scale factor K0 must be above 0\n", 0), 0u)
          << refused.err;
    }
  }
  const CliRun bad = RunWith({"tm", "-l", "51", "-k", "0,9996"}, point);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "gridwright-cli tm: option -k: '0,9996' is not a valid floating point value\n"
                     "Try 'gridwright-cli tm --help'.\n");
  EXPECT_EQ(RunWith({"tm"}, point).status, 2);
  EXPECT_EQ(RunWith({"tm", "-l", "35N"}, point).status, 2);
}

}  // namespace
}  // namespace gridwright::cli
