#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Angles.h"
#include "Numbers.h"
#include "cli_test_support.h"
#include "commands.h"

namespace gridwright::cli {
namespace {

const Command* const kCommands[] = {&kLccCommand, &kAzimuthCommand, &kVariationCommand};

CliRun RunWith(std::vector<std::string> args, const std::string& input) {
  return gridwright::cli::RunWith(kCommands, std::move(args), input);
}

TEST(LccCommand, DefaultConeBothWays) {
  const CliRun f = RunWith({"lcc"}, "35:40:37 51:22:49\n");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, "-237072.200769969 1299725.29346395\n");

  const CliRun r = RunWith({"lcc", "-r", "--dms"}, "-237072.200769969 1299725.29346395\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<double> v = Numbers(r.out);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], 35);
  EXPECT_EQ(v[1], 40);
  EXPECT_NEAR(v[2], 37, 1e-9);
  EXPECT_EQ(v[3], 51);
  EXPECT_EQ(v[4], 22);
  EXPECT_NEAR(v[5], 49, 1e-9);
}

TEST(LccCommand, ConeOptions) {
  // The defaults written out give the same numbers; the origin maps to 0 0.
  const CliRun same = RunWith({"lcc", "--origin", "24", "54", "--parallels", "30", "36"}, "35:40:37 51:22:49\n");
  EXPECT_EQ(same.out, "-237072.200769969 1299725.29346395\n");
  const CliRun origin = RunWith({"lcc", "--origin", "40N", "10:30W", "--parallels", "35", "45"}, "40 -10.5\n");
  EXPECT_EQ(origin.out, "0 0\n");
  // Another ellipsoid changes the result.
  const CliRun hayford = RunWith({"lcc", "--ellipsoid", "Hayford"}, "35:40:37 51:22:49\n");
  EXPECT_NE(hayford.out, same.out);

  const CliRun equal = RunWith({"lcc", "--parallels", "33", "33"}, "35 51\n");
  EXPECT_EQ(equal.status, 1);
  EXPECT_EQ(equal.out, "ERROR: Invalid floating point operation\n");

  // The south pole lies at infinity on the default (northern) cone.
  const CliRun pole = RunWith({"lcc"}, "-90 54\n90 54\n");
  EXPECT_EQ(pole.status, 1);
  EXPECT_EQ(pole.out.substr(0, pole.out.find('\n') + 1), "ERROR: Floating point overflow\n");
  EXPECT_EQ(pole.out.substr(pole.out.find('\n') + 1).rfind("ERROR", 0), std::string::npos);

  EXPECT_EQ(RunWith({"lcc", "--origin", "24"}, "").status, 2);
  EXPECT_EQ(RunWith({"lcc", "--parallels", "30", "x"}, "").status, 2);
  EXPECT_EQ(RunWith({"lcc", "--origin", "24E", "54"}, "").status, 2);  // a longitude as latitude
}

TEST(AzimuthCommand, DefaultsAndQibla) {
  const std::string defaults = "35:40:37 51:22:49 21:24:59.042525 39:50:01.347236 3:42\n";
  const CliRun r = RunWith({"azimuth"}, defaults);
  EXPECT_EQ(r.status, 0);
  const std::vector<double> v = Numbers(r.out);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0], 218 + 30.0 / 60 + 39.737 / 3600, 0.001 / 3600);
  EXPECT_NEAR(v[1], v[0] - 3.7, 1e-12);
  EXPECT_NEAR(v[2], -0.0973068, 1e-7);
  EXPECT_NEAR(v[3], 32.9355075, 1e-7);

  // --qibla puts point j at the Kaaba, exactly the window's default texts.
  const CliRun q = RunWith({"azimuth", "--qibla"}, "35:40:37 51:22:49 3:42\n");
  EXPECT_EQ(q.out, r.out);

  const CliRun dms = RunWith({"azimuth", "--qibla", "--dms"}, "35:40:37 51:22:49 3:42\n");
  const std::vector<double> d = Numbers(dms.out);
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[0], 218);
  EXPECT_EQ(d[1], 30);
  EXPECT_NEAR(d[2], 39.737, 0.001);
  EXPECT_EQ(d[3], 214);
  EXPECT_EQ(d[4], 48);
}

TEST(AzimuthCommand, SpecialDirectionsAndFailures) {
  const CliRun r = RunWith({"azimuth", "--dms"},
                           "35 51 36 51\n"           // due north
                           "35 51 -10 51 2\n"        // due south, e = 2
                           "35 51 35 51\n"           // identical
                           "10 179.5 10 -179.5\n"    // across the 180 degree meridian
                           "95 51 36 51\n"           // no such latitude
                           "35 51 36\n");            // too few fields
  EXPECT_EQ(r.status, 1);
  std::istringstream lines(r.out);
  std::string north, south, identical, across, beyond, few;
  std::getline(lines, north);
  std::getline(lines, south);
  std::getline(lines, identical);
  std::getline(lines, across);
  std::getline(lines, beyond);
  std::getline(lines, few);
  EXPECT_EQ(north, "0 0 0 0 0 0 0 180 0 0");
  EXPECT_EQ(south, "180 0 0 178 0 0 0 0 0 0");
  EXPECT_EQ(identical, "ERROR: Invalid floating point operation");
  const std::vector<double> a = Numbers(across);
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a[0], 89);  // east, the short way
  EXPECT_EQ(beyond, "ERROR: latitude 95 is outside -90..90 degrees");
  EXPECT_EQ(few, "ERROR: expected 4 fields (lati loni latj lonj [eij]), found 3");

  const CliRun refused = RunWith({"azimuth", "-e", "0", "298.26"}, "35 51 36 52\n");
  EXPECT_EQ(refused.status, 2);  // no axis, no ellipsoid: a usage error
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(RunWith({"azimuth", "--to", "1"}, "").status, 2);
}

TEST(VariationCommand, LooksUpTheTable) {
  const CliRun r = RunWith({"variation", "--table", VARIATION_FIXTURE},
                           "35:40:37 51:22:49\n"   // the window's point i
                           "35:41:15 51:26:15\n"   // on a node: its own row is the upper corner
                           "35:20 51:22:49\n"      // below the first latitude
                           "35:40:37 51:40\n");    // east of the grid
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "3 42 0\n"
            "3 42 0\n"
            "ERROR: The point lies outside the magnetic variation table\n"
            "ERROR: The point lies outside the magnetic variation table\n");
}

// A table of LATS x LONS nodes 1' apart, in the columns of the file.
std::string GridTable(int lats, int lons, bool swapTwo) {
  std::string text = "h\nh\nh\n";
  char line[80];
  for (int i = 0; i < lats; ++i) {
    for (int j = 0; j < lons; ++j) {
      const int lon = swapTwo && i == lats / 2 && (j == 5 || j == 6) ? 11 - j : j;
      std::snprintf(line, sizeof line, "%5d %2d 00     %5d %2d 00     %5dd %2d.0m    %5dd %2d.0m\n", 30 + i / 60,
                    i % 60, 50 + lon / 60, lon % 60, 3, (i + lon) % 60, 53, lon % 60);
      text += line;
    }
  }
  return text;
}

TEST(VariationCommand, ReadsALargeTableOnceAndRefusesOneOutOfOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gw_cli_variation_big_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // 240,000 nodes, about 15 MB; 200 records searched in memory.
  std::ofstream(dir / "big.dat") << GridTable(400, 600, false);
  std::string records;
  for (int k = 0; k < 200; ++k)
    records += std::to_string(30 + (1 + k % 390) / 60.0 + 0.001) + " " + std::to_string(50 + (1 + k) / 60.0 + 0.001) + "\n";
  const std::clock_t start = std::clock();
  const CliRun big = RunWith({"variation", "--table", (dir / "big.dat").string()}, records);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_EQ(big.status, 0) << big.out.substr(0, 200);
  EXPECT_EQ(std::count(big.out.begin(), big.out.end(), '\n'), 200);
  // Processor time, so that a busy machine does not count: about 0.5 s in a plain
  // build, most of it reading the table; it was 36 s when every record read it. The
  // bound leaves room for the sanitizers.
  EXPECT_LT(seconds, 8.0);
  RecordProperty("seconds", std::to_string(seconds));

  // Two nodes of one band swapped: every record is refused, naming the line.
  std::ofstream(dir / "swapped.dat") << GridTable(20, 20, true);
  const CliRun swapped = RunWith({"variation", "--table", (dir / "swapped.dat").string()}, "30.1 50.1\n30.2 50.2\n");
  EXPECT_EQ(swapped.status, 1);
  EXPECT_EQ(swapped.out, "ERROR: The magnetic variation table is not sorted at line 210\n"
                         "ERROR: The magnetic variation table is not sorted at line 210\n");
  fs::remove_all(dir);
}

TEST(VariationCommand, DefaultTableAndFileErrors) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gw_cli_variation_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  const CliRun missing = RunWith({"variation"}, "35:40:37 51:22:49\n");
  std::ofstream("out.dat") << "h\nh\nh\n"
                           << "   10 00 00        20 00 00         -3d 10.0m\n"
                           << "   10 00 00        21 00 00         -3d 42.3m\n"
                           << "   11 00 00        20 00 00         -3d 30.0m\n"
                           << "   11 00 00        21 00 00         -3d 40.0m";
  const CliRun minus = RunWith({"variation"}, "10.5 20.5\n");
  const CliRun folder = RunWith({"variation", "--table", dir.string()}, "10.5 20.5\n");
  fs::current_path(saved);
  fs::remove_all(dir);

  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "ERROR: File not found\n");
  EXPECT_EQ(minus.status, 0);
  EXPECT_EQ(minus.out, "-2 -17 -42\n");
  EXPECT_EQ(folder.out, "ERROR: File access denied\n");
}

}  // namespace
}  // namespace gridwright::cli
