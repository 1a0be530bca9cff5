// The utm, shift and datums commands of norvane-cli.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "utm.h"

namespace norvane::cli {
namespace {

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream in(line);
  for (double v; in >> v;) numbers.push_back(v);
  return numbers;
}

double rad(double degrees) { return degrees * radiansPerDegree; }

TEST(UtmCommand, PlacesToZoneEastingNorthingConvergence) {
  const CliRun r = RunCommand({"utm", "--datum", "13"},
                       "# lat lon\n"
                       "0 0\n"
                       "-0.0001 0\n"
                       "0 180\n"
                       "0 -180\n"
                       "\n"
                       "35, 51\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 7u) << r.out;
  EXPECT_EQ(lines[0], "# lat lon");
  EXPECT_EQ(lines[1], "31 166017.798 0.000 0.000000");
  // Just south of the equator: negative zone, northing under the false northing,
  // and west of the central meridian the parallel rises eastward.
  EXPECT_EQ(lines[2], "-31 166017.798 9999988.932 0.000005");
  // 180 degrees opens zone 61, whose central meridian 183 is that of zone 1.
  EXPECT_EQ(lines[3], "61 166017.798 0.000 0.000000");
  EXPECT_EQ(lines[4], "1 166017.798 0.000 0.000000");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6].substr(0, 14), "39 500000.000 ");
}

TEST(UtmCommand, ConvergenceIsTheAngleOfTheParallelAndAgreesWithTheProjection) {
  std::string input;
  for (double lat = -84; lat <= 84; lat += 12)
    for (double lon = -2.75; lon <= 2.75; lon += 1.375)
      input += std::to_string(lat) + " " + std::to_string(33 + lon) + "\n";
  const CliRun r = RunCommand({"utm", "--datum", "17", "-p", "9"}, input);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  const std::vector<std::string> places = Lines(input);
  ASSERT_EQ(lines.size(), places.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<double> place = Numbers(places[i]);
    const std::vector<double> got = Numbers(lines[i]);
    ASSERT_EQ(got.size(), 4u) << lines[i];
    const double lat = rad(place[0]), lon = rad(place[1]);
    const utm projection(17, lon, lat);
    double x = 0, y = 0;
    ASSERT_TRUE(projection.forward(lon, lat, x, y));
    EXPECT_EQ(got[0], projection.zone());
    EXPECT_EQ(got[0], place[0] < 0 ? -36 : 36);
    EXPECT_NEAR(got[1], x, 1e-6);
    EXPECT_NEAR(got[2], y, 1e-6);
    // The chord of the parallel over 0.125 degrees turns with the tangent to 1e-6 degree.
    EXPECT_NEAR(got[3], projection.convergence(lon, lat) * degreesPerRadian, 2e-6) << places[i];
    if (place[1] > 33 && place[0] != 0) {
      EXPECT_EQ(got[3] > 0, place[0] > 0) << places[i];
    }
  }
}

TEST(UtmCommand, ReverseReadsTheGivenSignedZone) {
  const CliRun r = RunCommand({"utm", "-r", "--datum", "13"},
                       "166017.798 0 31\n"
                       "166017.798 0 32\n"          // the same grid point read in the next zone
                       "166017.798 9999988.932 -31\n"
                       "833982.202 0 61\n"         // 3 degrees east of 183
                       "500000 2112.712 -1\n");     // the south pole, 2112.712 m north of the false origin
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "0.000000 0.000000\n"
            "0.000000 6.000000\n"
            "-0.000100 0.000000\n"
            "0.000000 -174.000000\n"
            "-90.000000 -177.000000\n");
}

TEST(UtmCommand, ForwardThenReverseReturnsThePlace) {
  for (const char* datum : {"0", "Ordnance Survey 1936", "WGS 1984"}) {
    std::string places;
    for (double lat = -80; lat <= 84; lat += 8)
      for (double lon = -177; lon < 180; lon += 29.5) places += std::to_string(lat) + " " + std::to_string(lon) + "\n";
    const CliRun grid = RunCommand({"utm", "--datum", datum, "-p", "9"}, places);
    ASSERT_EQ(grid.status, 0) << grid.out;
    std::string reverseInput;
    for (const std::string& line : Lines(grid.out)) {
      const std::vector<double> v = Numbers(line);
      reverseInput += std::to_string(v[1]) + " " + std::to_string(v[2]) + " " + std::to_string(int(v[0])) + "\n";
    }
    const CliRun back = RunCommand({"utm", "--datum", datum, "-r", "-p", "9"}, reverseInput);
    ASSERT_EQ(back.status, 0) << back.out;
    const std::vector<std::string> in = Lines(places), out = Lines(back.out);
    ASSERT_EQ(in.size(), out.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      const std::vector<double> a = Numbers(in[i]), b = Numbers(out[i]);
      EXPECT_NEAR(b[0], a[0], 1e-7) << datum << ": " << in[i];
      EXPECT_NEAR(b[1], a[1], 1e-7) << datum << ": " << in[i];
    }
  }
}

TEST(UtmCommand, RefusesRecordsOutsideTheirRanges) {
  const CliRun forward =
      RunCommand({"utm", "--datum", "13"}, "91 0\n-90.5 0\n0 360.1\n0 -361\nx 0\n1\n1 2 3\n90 0\n-90 0\n");
  EXPECT_EQ(forward.status, 1);
  EXPECT_EQ(forward.out,
            "ERROR: latitude 91 is outside -90..90 degrees\n"
            "ERROR: latitude -90.5 is outside -90..90 degrees\n"
            "ERROR: longitude 360.1 is outside -360..360 degrees\n"
            "ERROR: longitude -361 is outside -360..360 degrees\n"
            "ERROR: 'x' is not a number\n"
            "ERROR: expected 2 fields (lat lon), found 1\n"
            "31 388734.975 110540.044 -0.017454 3\n"  // a third field is carried through
            "31 500000.000 9997887.288 0.000000\n"   // Clarke 1866 quadrant, scaled
            "-31 500000.000 2112.712 0.000000\n");

  const CliRun reverse = RunCommand({"utm", "-r", "--datum", "13"},
                                    "1 2 0\n1 2 99\n1 2 62\n1 2 -62\n1 2 31.5\n1 2 z\n"
                                    "-1 0 31\n1000001 0 31\n0 20000001 31\n0 -20000001 -31\n"
                                    "500000 0 61\n500000 2112.712 -61\n500000 9997887.288 31\n"
                                    "500000 10002000 31\n777748 0 -30\n500000 0 -61\n");
  EXPECT_EQ(reverse.status, 1);
  const std::vector<std::string> lines = Lines(reverse.out);
  ASSERT_EQ(lines.size(), 16u) << reverse.out;
  for (int i : {0, 1, 2, 3, 4})
    EXPECT_EQ(lines[i].rfind("ERROR: zone ", 0), 0u) << lines[i];
  EXPECT_EQ(lines[0], "ERROR: zone 0 is not a whole number from -61 to -1 or 1 to 61");
  EXPECT_EQ(lines[5], "ERROR: 'z' is not a number");
  EXPECT_EQ(lines[6], "ERROR: easting -1 is outside 0..1000000 m");
  EXPECT_EQ(lines[7], "ERROR: easting 1000001 is outside 0..1000000 m");
  EXPECT_EQ(lines[8], "ERROR: northing 20000001 is outside -20000000..20000000 m");
  EXPECT_EQ(lines[9], "ERROR: northing -20000001 is outside -20000000..20000000 m");
  EXPECT_EQ(lines[10], "0.000000 -177.000000");  // zone 61 reads as the meridians of zone 1
  // The poles' own grid positions (Clarke 1866 quadrant, scaled; see the forward
  // conversion above) give the poles, on the central meridian: 183 E in zone 61.
  EXPECT_EQ(lines[11], "-90.000000 -177.000000");
  EXPECT_EQ(lines[12], "90.000000 3.000000");
  // A little past a pole on the central meridian is still the pole: 10002000 m, the
  // quarter meridian unscaled, lies 4.1 km past the north pole's own northing, and
  // 0 m in a southern zone 2.1 km past the south pole's. 777748 0 in zone -30 is
  // 87.5 S 87.4 E (GeographicLib's exact inverse), not the pole the footpoint reaches.
  EXPECT_EQ(lines[13], "90.000000 3.000000");
  EXPECT_EQ(lines[14], "ERROR: Latitude failed to converge");
  EXPECT_EQ(lines[15], "-90.000000 -177.000000");
}

TEST(UtmCommand, ReverseRefusesADivergedSeries) {
  // Two reports of a hostile-input run: -60.12 -118.64 where the place is 89.82 N
  // 78.57 W, and a latitude of -2.86e8 degrees.
  EXPECT_EQ(RunCommand({"utm", "-r", "--datum", "23"}, "480000 9995000 31\n").out,
            "ERROR: Latitude failed to converge\n");
  const CliRun r = RunCommand({"utm", "-r"}, "1000000 9990000 31\n500000 9990000 31\n");
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ERROR: Latitude failed to converge");
  EXPECT_EQ(lines[1].substr(0, 3), "89.");
}

TEST(DatumOption, IndexOrExactLongName) {
  const std::string place = "40 -100\n";
  const std::string byIndex = RunCommand({"utm", "--datum", "17"}, place).out;
  EXPECT_EQ(RunCommand({"utm", "--datum", "Ordnance Survey 1936"}, place).out, byIndex);
  EXPECT_NE(RunCommand({"utm", "--datum", "23"}, place).out, byIndex);
  // Without --datum the command works on North American 1927, as the application starts.
  // Standard UTM on WGS 84 unless the datum is named.
  EXPECT_EQ(RunCommand({"utm"}, place).out, RunCommand({"utm", "--datum", "23"}, place).out);
  for (const char* bad : {"24", "-1", "ordnance survey 1936", "NAD27 CONUS", "", "1x", "WGS 84"})
    EXPECT_EQ(RunCommand({"utm", "--datum", bad}, place).status, 2) << bad;
  EXPECT_EQ(RunCommand({"utm", "--datum"}, place).status, 2);
  EXPECT_EQ(RunCommand({"utm", "--zone", "3"}, place).status, 2);
}

TEST(ShiftCommand, MovesPlacesBetweenDatums) {
  const CliRun r = RunCommand({"shift", "--from", "North American 1927", "--to", "23"},
                       "40 -100\n"
                       "40 -100 0\n"
                       "40 -100 1.5\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "40.000009 -100.000418 -0.035");  // +0.034", -1.503", -35.216 m
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(lines[2], "40.000009 -100.000418 1.465");

  const CliRun precise = RunCommand({"shift", "--from", "17", "--to", "23", "-p", "9"}, "52 -1\n");
  const std::vector<double> v = Numbers(precise.out);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR((v[0] - 52) * 3600, 1.433, 0.0006);
  EXPECT_NEAR((v[1] + 1) * 3600, -5.475, 0.0006);
  EXPECT_NEAR(v[2] * 1000, 46.553, 0.0006);

  // And back again, to the few centimetres by which the first-order formulas
  // fail to invert each other exactly.
  const CliRun back = RunCommand({"shift", "--from", "23", "--to", "17", "-p", "9"}, precise.out);
  const std::vector<double> w = Numbers(back.out);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR((w[0] - 52.0) * 111000, 0.0, 0.05);
  EXPECT_NEAR((w[1] + 1.0) * 111000 * std::cos(rad(52)), 0.0, 0.05);
  EXPECT_NEAR(w[2] * 1000, 0.0, 0.05);
}

TEST(ShiftCommand, WritesValidPlacesAtThePolesAndTheAntimeridian) {
  // At the north pole the shift moves the place 8 m along the meridian of 0,
  // past the pole: it is written on the meridian of 180, 8 m / (a^2/b) from the pole.
  const CliRun pole = RunCommand({"shift", "--from", "13", "--to", "23", "-p", "7"}, "90 0\n-90 45\n");
  const std::vector<std::string> lines = Lines(pole.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 23), "89.9999284 180.0000000 ");
  const std::vector<double> south = Numbers(lines[1]);
  EXPECT_GE(south[0], -90.0);
  EXPECT_EQ(south[1], 45.0);
  // Old Hawaiian to WGS 1984 moves east across 180 degrees.
  const std::vector<double> east = Numbers(RunCommand({"shift", "--from", "15", "--to", "23"}, "0 180\n").out);
  ASSERT_EQ(east.size(), 3u);
  EXPECT_GT(east[1], -180.0);
  EXPECT_LT(east[1], -179.99);
}

TEST(ShiftCommand, RefusesBadRecordsAndMissingDatums) {
  const CliRun r = RunCommand({"shift", "--from", "0", "--to", "1"},
                       "95 0\n0 -360.5\n0 0 -1001\n0 0 100001\n0 0 km\n0\n0 0 0 0\n0 0 -1000\n");
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "ERROR: latitude 95 is outside -90..90 degrees");
  EXPECT_EQ(lines[1], "ERROR: longitude -360.5 is outside -360..360 degrees");
  EXPECT_EQ(lines[2], "ERROR: height -1001 is outside -1000..100000 km");
  EXPECT_EQ(lines[3], "ERROR: height 100001 is outside -1000..100000 km");
  // A text after the place is carried through, not read as the height.
  EXPECT_EQ(lines[4], RunCommand({"shift", "--from", "0", "--to", "1"}, "0 0\n").out.substr(0, lines[4].size() - 3) + " km");
  EXPECT_EQ(lines[5], "ERROR: expected 2 fields (lat lon [height]), found 1");
  EXPECT_EQ(lines[6], RunCommand({"shift", "--from", "0", "--to", "1"}, "0 0 0\n").out.substr(0, lines[6].size() - 2) + " 0");
  EXPECT_EQ(lines[7].rfind("ERROR", 0), std::string::npos);
  // A datum left out is WGS 84.
  EXPECT_EQ(RunCommand({"shift", "--from", "0"}, "10 20\n").out, RunCommand({"shift", "--from", "0", "--to", "23"}, "10 20\n").out);
  EXPECT_EQ(RunCommand({"shift", "--to", "0"}, "10 20\n").out, RunCommand({"shift", "--from", "23", "--to", "0"}, "10 20\n").out);
  EXPECT_EQ(RunCommand({"shift"}, "10 20 1\n").out, "10.000000 20.000000 1.000\n");
  EXPECT_EQ(RunCommand({"shift", "--from", "0", "--to", "99"}, "").status, 2);
}

TEST(DatumsCommand, ListsTheTwentyFourDatums) {
  const CliRun r = RunCommand({"datums"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0][0], '#');
  EXPECT_EQ(lines[1], "    0 Adindan               Clarke 1880            -162.000   -12.000   206.000");
  EXPECT_EQ(lines[14], "   13 North American 1927   Clarke 1866              -8.000   160.000   176.000");
  EXPECT_EQ(lines[23], "   22 WGS 1972              WGS 72                    0.000     0.000    -4.500");
  EXPECT_EQ(lines[24], "   23 WGS 1984              WGS 84                    0.000     0.000     0.000");
  EXPECT_EQ(Lines(RunCommand({"datums", "-p", "1"}).out)[23],
            "   22 WGS 1972              WGS 72                      0.0       0.0      -4.5");
  EXPECT_EQ(RunCommand({"datums", "--input-file", "points.txt"}).status, 2);
  EXPECT_EQ(RunCommand({"datums", "13"}).status, 2);
  EXPECT_EQ(RunCommand({"datums", "-w"}).status, 2);  // it writes no places

  // --csv: the same rows as comma-separated values under a header.
  const std::vector<std::string> csv = Lines(RunCommand({"datums", "--csv"}).out);
  ASSERT_EQ(csv.size(), 25u);
  EXPECT_EQ(csv[0], "index,name,ellipsoid,dx,dy,dz");
  EXPECT_EQ(csv[14], "13,North American 1927,Clarke 1866,-8.000,160.000,176.000");
  EXPECT_EQ(csv[24], "23,WGS 1984,WGS 84,0.000,0.000,0.000");
  EXPECT_EQ(Lines(RunCommand({"datums", "--csv", "-p", "1"}).out)[23], "22,WGS 1972,WGS 72,0.0,0.0,-4.5");
}

TEST(GeodesyCommands, HelpDescribesEachCommand) {
  for (const Command* c : {&kUtmCommand, &kShiftCommand, &kDatumsCommand}) {
    const CliRun r = RunCommand({c->name, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(std::string("Usage: norvane-cli ") + c->name, 0), 0u) << r.out;
  }
}

// The exit status of the program itself: 0, 1 for a failed record, 2 for a usage error.
int ProgramStatus(const std::string& arguments, const std::string& input) {
  const std::string command = "printf '" + input + "' | " NORVANE_CLI_PROGRAM " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GeodesyCommands, ProgramExitStatus) {
  EXPECT_EQ(ProgramStatus("utm --datum 23", "0 0\\n"), 0);
  EXPECT_EQ(ProgramStatus("utm -r", "500000 0 0\\n"), 1);
  EXPECT_EQ(ProgramStatus("shift --from 13 --to 23", "0 0 0\\n"), 0);
  EXPECT_EQ(ProgramStatus("shift --from 13", "0 0\\n"), 0);
  EXPECT_EQ(ProgramStatus("shift --from 25", "0 0\\n"), 2);
  EXPECT_EQ(ProgramStatus("utm --datum 24", "0 0\\n"), 2);
  EXPECT_EQ(ProgramStatus("datums", ""), 0);
}

}  // namespace
}  // namespace norvane::cli
