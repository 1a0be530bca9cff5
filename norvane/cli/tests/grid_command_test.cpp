// norvane-cli grid and the rows of the variation table it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "grid_field.h"
#include "grid_pipeline.h"
#include "grid_writer.h"
#include "variation_table.h"

namespace norvane::cli {
namespace {

// A text of the table read as gridwright's reader reads it: of the first 15 characters,
// blanks, "d" and "m" separate numbers; the numbers are added as degrees, minutes and
// seconds, each with its own sign; a number with no separator after it within the 15
// characters is dropped. This test's own reading, not gridwright's code.
double ReadAsGridwright(const std::string& column) {
  const std::string text = column.substr(0, 15);
  double value = 0, scale = 1;
  std::string number;
  for (char c : text) {
    if (c == ' ' || c == 'd' || c == 'm') {
      if (!number.empty()) {
        value += std::stod(number) / scale;
        scale *= 60;
      }
      number.clear();
    } else {
      number += c;
    }
  }
  return value;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr std::int64_t kTenthsPerDegree = 36000;

TEST(VariationTable, AnglesOfTheNodes) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {35 * 36000 + 33 * 600 + 450, "35 33 45"},       {-(51 * 36000 + 18 * 600 + 450), "-51 -18 -45"},
      {-(7 * 600 + 300), "-0 -7 -30"},                  {12 * 36000 + 225, "12 0 22.5"},
      {0, "0 0 0"},                                     {-35 * 36000, "-35 0 0"},
      {-5, "-0 0 -0.5"},                                {-(360 * 36000 - 1), "-359 -59 -59.9"},
      {90 * 36000, "90 0 0"},                           {-(179 * 36000 + 52 * 600 + 300), "-179 -52 -30"},
  };
  for (const auto& [tenths, text] : cases) {
    EXPECT_EQ(DmsText(tenths), text);
    EXPECT_NEAR(ReadAsGridwright(DmsText(tenths) + ' '), double(tenths) / kTenthsPerDegree, 1e-12) << text;
  }
}

TEST(VariationTable, DeclinationAndInclinationTexts) {
  const std::pair<double, const char*> cases[] = {
      {3.705, "3d 42.3m"},   {-3.705, "-3d -42.3m"},  {53.538333, "53d 32.3m"}, {-0.4 / 60, "-0d -0.4m"},
      {0.0001, "0d 0.0m"},   {-0.0001, "0d 0.0m"},    {59.999999, "60d 0.0m"},  {-90, "-90d 0.0m"},
      {179.99, "179d 59.4m"}, {-179.999, "-179d -59.9m"}, {10.00833, "10d 0.5m"},
  };
  for (const auto& [degrees, text] : cases) EXPECT_EQ(DegreesMinutesText(degrees), text) << degrees;
}

// Every row is four columns of 16 characters whose texts end before the 15th character,
// and reads back as the node and as the angles rounded to 0.1'.
TEST(VariationTable, RowsReadBackAsWritten) {
  std::mt19937_64 random(1006);
  std::uniform_int_distribution<std::int64_t> lat(-90 * kTenthsPerDegree, 90 * kTenthsPerDegree),
      lon(-360 * kTenthsPerDegree, 360 * kTenthsPerDegree);
  std::uniform_real_distribution<double> declination(-180, 180), inclination(-90, 90);
  for (int k = 0; k < 20000; ++k) {
    const std::int64_t la = lat(random), lo = lon(random);
    const double d = declination(random), i = inclination(random);
    const std::string row = VariationRow(la, lo, d, i);
    ASSERT_EQ(row.size(), 64u) << row;
    for (int column = 0; column < 4; ++column) {
      const std::string field = row.substr(16 * column, 16);
      EXPECT_EQ(field.substr(14), "  ") << row;
      EXPECT_NE(field[0] == ' ' ? field.find_first_not_of(' ') : 0, std::string::npos) << row;
    }
    EXPECT_NEAR(ReadAsGridwright(row.substr(0, 16)), double(la) / kTenthsPerDegree, 1e-12) << row;
    EXPECT_NEAR(ReadAsGridwright(row.substr(16, 16)), double(lo) / kTenthsPerDegree, 1e-12) << row;
    EXPECT_NEAR(ReadAsGridwright(row.substr(32, 16)), d, 0.05 / 60 + 1e-12) << row;
    EXPECT_NEAR(ReadAsGridwright(row.substr(48, 16)), i, 0.05 / 60 + 1e-12) << row;
  }
  // The example row of the table's description, as this writer writes it.
  const std::string row = VariationRow(35 * 36000 + 33 * 600 + 450, 51 * 36000 + 18 * 600 + 450, 3.705, 53.53833);
  EXPECT_EQ(row, "    35 33 45        51 18 45          3d 42.3m       53d 32.3m  ");
}

// The row as the texts above make it: each text right-aligned to end in its column (the
// node's angles in the 12th, the declination and inclination in the 14th) of a field of
// 16 characters.
std::string RowOfTexts(std::int64_t latitude, std::int64_t longitude, double declination, double inclination) {
  const auto field = [](const std::string& text, std::size_t end) {
    const std::size_t lead = text.size() < end ? end - text.size() : 0;
    std::string f = std::string(lead, ' ') + text;
    return f + std::string(f.size() < 16 ? 16 - f.size() : 0, ' ');
  };
  return field(DmsText(latitude), 12) + field(DmsText(longitude), 12) + field(DegreesMinutesText(declination), 14) +
         field(DegreesMinutesText(inclination), 14);
}

// The line writer (integer digits, no printf) writes what the texts of the table say,
// for random nodes and angles and for the angles on either side of every rounding
// edge of the minutes' tenths.
TEST(VariationTable, LineWriterWritesTheTexts) {
  char line[kVariationLine];
  const auto check = [&line](std::int64_t la, std::int64_t lo, double d, double i) {
    const char* const end = WriteVariationLine(line, la, lo, d, i);
    ASSERT_EQ(end - line, kVariationLine);
    ASSERT_EQ(std::string(line, std::size_t(end - line)), RowOfTexts(la, lo, d, i) + "\n") << la << ' ' << d;
  };
  std::mt19937_64 random(1906);
  std::uniform_int_distribution<std::int64_t> lat(-90 * kTenthsPerDegree, 90 * kTenthsPerDegree),
      lon(-360 * kTenthsPerDegree, 360 * kTenthsPerDegree);
  std::uniform_real_distribution<double> declination(-180, 180), inclination(-90, 90);
  for (int k = 0; k < 200000; ++k) check(lat(random), lon(random), declination(random), inclination(random));
  // Halfway between two tenths of a minute, and the doubles beside it; the whole-degree
  // and zero edges; the ends of the ranges.
  std::uniform_int_distribution<std::int64_t> tenths(0, 180 * 600);
  for (int k = 0; k < 20000; ++k) {
    const double half = (double(tenths(random)) + 0.5) / 600;
    for (const double d : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)}) {
      check(lat(random), lon(random), d, -d / 2);
      check(lat(random), lon(random), -d, d / 2);
    }
  }
  for (const double d : {0.0, -0.0, 0.05 / 60, -0.05 / 60, 0.0499999 / 60, -0.0499999 / 60, 59.95 / 60, -59.95 / 60,
                         1 - 0.05 / 60, -(1 - 0.05 / 60), 180.0, -180.0, 90.0, -90.0, 179.99999, -179.99999})
    for (const std::int64_t node : {std::int64_t(0), std::int64_t(-1), std::int64_t(5), std::int64_t(-5), std::int64_t(599),
                                    std::int64_t(-600), 90 * kTenthsPerDegree, -90 * kTenthsPerDegree,
                                    360 * kTenthsPerDegree, -360 * kTenthsPerDegree, -(360 * kTenthsPerDegree - 1)})
      check(node, -node, d, d);
}

TEST(VariationTable, GridAxisIncludesBothEnds) {
  std::vector<std::int64_t> axis = GridAxis(30, 36, 7.5);
  ASSERT_EQ(axis.size(), 49u);
  EXPECT_EQ(axis.front(), 30 * kTenthsPerDegree);
  EXPECT_EQ(axis.back(), 36 * kTenthsPerDegree);
  for (std::size_t k = 1; k < axis.size(); ++k) EXPECT_EQ(axis[k] - axis[k - 1], 4500);
  EXPECT_EQ(GridAxis(30, 36.1, 7.5).size(), 49u);  // the last node not beyond MAX
  EXPECT_EQ(GridAxis(30, 36.125, 7.5).size(), 50u);
  EXPECT_EQ(GridAxis(12.25, 12.25, 7.5).size(), 1u);
  axis = GridAxis(-1, 1, 15);
  ASSERT_EQ(axis.size(), 9u);
  EXPECT_EQ(axis.front(), -axis.back());
  EXPECT_EQ(axis[4], 0);
  axis = GridAxis(0, 1, 0.01);  // 0.6" steps
  ASSERT_EQ(axis.size(), 6001u);
  EXPECT_EQ(axis[1], 6);
  EXPECT_EQ(axis.back(), kTenthsPerDegree);
  EXPECT_EQ(GridAxis(10, 10.5, 0.1).size(), 301u);  // 0.1' does not add up exactly in binary
}

// The table of a small region: header, the rows in order, and at every node the
// declination and inclination of norvane-cli field rounded to 0.1'.
TEST(GridCommand, TableAgreesWithTheFieldCommand) {
  const CliRun r = RunCommand({"grid", "--lat", "-0.25", "0.25", "--lon", "-0.125", "0.375", "--step", "7.5", "--date",
                               "2026.5", "--models", "current", "--height", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u + 5 * 5);
  EXPECT_EQ(lines[0].rfind("Model WMM2025 of norvane's current models", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "Date 2026.5 (decimal year), height 2 km above the ellipsoid");
  EXPECT_EQ(lines[2].rfind("Grid latitude -0 -15 0 to 0 15 0, longitude -0 -7 -30 to 0 22 30, step 7.5'", 0), 0u)
      << lines[2];

  std::string nodes;
  double previousLat = -1e9, previousLon = -1e9;
  for (std::size_t k = 3; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].size(), 64u) << lines[k];
    const double lat = ReadAsGridwright(lines[k].substr(0, 16)), lon = ReadAsGridwright(lines[k].substr(16, 16));
    // Sorted by latitude, then longitude.
    EXPECT_TRUE(lat > previousLat || (lat == previousLat && lon > previousLon)) << lines[k];
    if (lat > previousLat) previousLon = -1e9;
    previousLat = lat;
    previousLon = lon;
    char record[64];
    std::snprintf(record, sizeof record, "%.9f %.9f 2\n", lat, lon);
    nodes += record;
  }
  const CliRun field = RunCommand({"field", "-t", "2026.5", "--models", "current", "-p", "9"}, nodes);
  const std::vector<std::string> elements = Lines(field.out);
  ASSERT_EQ(elements.size(), 25u);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    std::istringstream words(elements[k]);
    double d = 0, i = 0;
    words >> d >> i;
    EXPECT_EQ(Trim(lines[3 + k].substr(32, 16)), DegreesMinutesText(d)) << elements[k];
    EXPECT_EQ(Trim(lines[3 + k].substr(48, 16)), DegreesMinutesText(i)) << elements[k];
  }
}

TEST(GridCommand, CurrentModelsByDefault) {
  const CliRun r = RunCommand({"grid", "--lat", "50", "50", "--lon", "0", "0", "--date", "2012.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("Model DGRF2010 of norvane's current models", 0), 0u) << lines[0];
  // Before 2015 the current models are IGRF-14's: the same nodes as from the igrf
  // catalogue; the built-in models have their own.
  const CliRun igrf = RunCommand({"grid", "--lat", "50", "50", "--lon", "0", "0", "--date", "2012.5", "--models", "igrf"});
  EXPECT_EQ(Lines(igrf.out)[3], lines[3]);
  const CliRun builtin =
      RunCommand({"grid", "--lat", "50", "50", "--lon", "0", "0", "--date", "2012.5", "--models", "builtin"});
  EXPECT_EQ(Lines(builtin.out)[0].rfind("Model WMM2010 of norvane's built-in models", 0), 0u) << builtin.out;
  // A calendar date is the decimal year of the start of that day: 2012-07-02 is day 183
  // of 366, 2012.5.
  const CliRun calendar = RunCommand({"grid", "--lat", "50", "50", "--lon", "0", "0", "--date", "2012-07-02"});
  EXPECT_EQ(calendar.out, r.out);
  EXPECT_EQ(Lines(RunCommand({"grid", "--lat", "50", "50", "--lon", "0", "0", "--date", "2026.5", "--models", "igrf"})
                      .out)[0]
                .rfind("Model IGRF2025 of norvane's IGRF-14 models", 0),
            0u);
  const CliRun field = RunCommand({"field", "-p", "9"}, "2012.5 50 0\n");
  double d = 0;
  std::istringstream(field.out) >> d;
  EXPECT_EQ(Trim(lines[3].substr(32, 16)), DegreesMinutesText(d));
  // 1975 is served by the interpolated DGRF1975 set of IGRF-14.
  EXPECT_EQ(Lines(RunCommand({"grid", "--lat", "50", "50", "--lon", "0", "0", "--date", "1975"}).out)[0].rfind(
                "Model DGRF1975", 0),
            0u);
}

TEST(GridCommand, RefusedOptions) {
  const std::vector<std::string> region = {"--lat", "30", "31", "--lon", "50", "51"};
  auto run = [&](std::vector<std::string> extra, bool withRegion = true) {
    std::vector<std::string> args = {"grid"};
    if (withRegion) args.insert(args.end(), region.begin(), region.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCommand(args);
  };
  struct Case {
    std::vector<std::string> args;
    bool withRegion;
    const char* message;
  };
  const Case cases[] = {
      {{}, true, "option --date D is required"},
      {{"--date", "2010", "--lon", "50", "51"}, false, "option --lat MIN MAX is required"},
      {{"--date", "2010", "--lat", "30", "31"}, false, "option --lon MIN MAX is required"},
      {{"--date", "2010", "--lat", "31", "30", "--lon", "50", "51"}, false, "option --lat: expected"},
      {{"--date", "2010", "--lat", "30", "91", "--lon", "50", "51"}, false, "option --lat: expected"},
      {{"--date", "2010", "--lat", "30", "31", "--lon", "-180", "180.5"}, false, "option --lon: expected"},
      {{"--date", "2010", "--lat", "30", "--lon", "50", "51"}, false, "option --lat: '--lon' is not a number"},
      {{"--date", "2010", "--lat", "30"}, false, "option --lat needs two values"},
      {{"--date", "2010", "--step", "0"}, true, "option --step: the step must be at least 0.01 minutes"},
      {{"--date", "2010", "--step", "-7.5"}, true, "option --step"},
      {{"--date", "2010", "--step", "0.001"}, true, "option --step"},
      {{"--date", "2010", "--step", "0.01"}, true, "nodes; at most 10000000"},
      {{"--date", "2020", "--models", "builtin"}, true, "Date out of range, try again."},
      {{"--date", "2030.01"}, true, "Date out of range, try again."},
      {{"--date", "2030.01", "--models", "hr"}, true, "Date out of range, try again."},
      {{"--date", "2024-02-30"}, true, "option --date: '2024-02-30' is not a day of the calendar"},
      {{"--date", "2024-7-2x"}, true, "option --date: '2024-7-2x' is not a number"},
      {{"--date", "1599"}, true, "Date out of range, try again."},
      {{"--date", "2010", "--height", "600.5"}, true, "Elevation out of range, try again."},
      {{"--date", "2010", "--models", "later"}, true, "none of builtin, current, igrf, hr"},
      {{"--date", "2010", "-x"}, true, "unknown option '-x'"},
      {{"--date", "2010", "-o", ""}, true, "the file name is empty"},
      {{"--date", "2010", "--format", "tiff"}, true, "option --format: 'tiff' is none of outdat, xyz, gtiff, netcdf"},
      {{"--date", "2010", "--format"}, true, "option --format needs a value"},
      {{"--date", "2010", "--format", "gtiff"}, true, "option --format gtiff writes a binary file: give it with -o FILE"},
      {{"--date", "2010", "--format", "netcdf"}, true, "option --format netcdf writes a binary file"},
      {{"--date", "2010", "--contours", "5"}, true, "option --contours writes a file: give it with -o FILE"},
      {{"--date", "2010", "--contours", "5", "-o", "x.shp"}, true, "must end in .gpkg, .geojson or .json"},
      {{"--date", "2010", "--contours", "0.05", "-o", "x.gpkg"}, true, "option --contours: expected 0.1 <= DEG <= 180"},
      {{"--date", "2010", "--contours", "181", "-o", "x.gpkg"}, true, "option --contours: expected"},
      {{"--date", "2010", "--contours", "nan", "-o", "x.gpkg"}, true, "option --contours"},
      {{"--date", "2010", "--contours", "5", "--format", "xyz", "-o", "x.gpkg"}, true,
       "options --contours and --format exclude each other"},
      {{"--date", "2010", "--threads", "0"}, true, "option --threads: expected 1 <= N <= 256"},
      {{"--date", "2010", "--threads", "257"}, true, "option --threads: expected 1 <= N <= 256"},
      {{"--date", "2010", "--threads", "two"}, true, "option --threads"},
      {{"--date", "2020", "--models", "builtin", "--format", "gtiff", "-o", "never.tif"}, true,
       "Date out of range, try again."},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args, c.withRegion);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << c.message;
  }
  EXPECT_EQ(run({"--date", "2025", "--models", "current"}).status, 0);
  // WMM2025, WMMHR2025 and IGRF-14 are defined up to and including 2030.0.
  for (const char* models : {"current", "hr", "igrf"})
    EXPECT_EQ(run({"--date", "2030", "--models", models}).status, 0) << models;
}

TEST(GridCommand, WritesTheFileGiven) {
  // Named by the process, so that runs at the same time on the machine keep apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("norvane_grid_command_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "out.dat").string();
  const CliRun r = RunCommand({"grid", "--lat", "30", "36", "--lon", "50", "51", "--date", "2010", "-o", path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  EXPECT_EQ(contents.str(), RunCommand({"grid", "--lat", "30", "36", "--lon", "50", "51", "--date", "2010"}).out);
  EXPECT_EQ(Lines(contents.str()).size(), 3u + 49 * 9);
  // A folder is no file to write.
  const CliRun folderRun =
      RunCommand({"grid", "--lat", "30", "36", "--lon", "50", "51", "--date", "2010", "-o", folder.string()});
  EXPECT_EQ(folderRun.status, 3);
  EXPECT_NE(folderRun.err.find("cannot write"), std::string::npos) << folderRun.err;
  std::filesystem::remove_all(folder);
}

// The date of the rasters' and layers' metadata: the fewest decimals that read back as
// the date given (in double precision, as the current models take it), never an
// exponent.
TEST(GridWriter, DateText) {
  const std::pair<double, const char*> cases[] = {{2010.0, "2010"},     {2026.5, "2026.5"},   {2026.99, "2026.99"},
                                                  {1600.0, "1600"},     {2003.25, "2003.25"}, {1975.1, "1975.1"},
                                                  {2029.99, "2029.99"}, {1900.0, "1900"},     {2030.0, "2030"},
                                                  {2026.9616438356165, "2026.9616438356165"}};
  for (const auto& [date, text] : cases) EXPECT_EQ(GridDateText(date), text);
}

// Tables written before the rows were spread over threads and written by the line
// writer (tests/data/grid/README.md): the same bytes today, on one thread and on several.
TEST(GridCommand, OutdatUnchangedByteForByte) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"south_america_2026.dat",
       {"--lat", "-60", "-40", "--lon", "-80", "-40", "--step", "120", "--date", "2026.5", "--models", "current"}},
      {"arctic_2012.dat",
       {"--lat", "70", "90", "--lon", "-180", "180", "--step", "300", "--date", "2012.5", "--height", "350", "--models",
        "builtin"}},
      {"antarctic_1975.dat",
       {"--lat", "-90", "-75", "--lon", "-360", "-0", "--step", "450", "--date", "1975", "--models", "builtin"}},
      {"tehran_1700.dat",
       {"--lat", "35.5", "35.7", "--lon", "51.25", "51.45", "--step", "1.5", "--date", "1700", "--models", "builtin"}},
      {"dateline_2003.dat",
       {"--lat", "-0.003", "0.003", "--lon", "179.997", "180.003", "--step", "0.013", "--date", "2003.25", "--height", "-1",
        "--models", "builtin"}},
      {"east_1900.dat",
       {"--lat", "10", "12", "--lon", "200", "360", "--step", "600", "--date", "1900", "--models", "builtin"}},
      {"equator_2026.dat",
       {"--lat", "-3", "3", "--lon", "-3", "3", "--step", "60", "--date", "2026.99", "--models", "current", "--height", "600"}},
  };
  for (const Case& c : cases) {
    std::ifstream file(std::string(NORVANE_CLI_TEST_DATA) + "/grid/" + c.file, std::ios::binary);
    ASSERT_TRUE(file) << c.file;
    std::stringstream expected;
    expected << file.rdbuf();
    for (const char* threads : {"1", "3", "16"}) {
      std::vector<std::string> args = {"grid", "--threads", threads};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const CliRun r = RunCommand(args);
      EXPECT_EQ(r.status, 0) << c.file << r.err;
      EXPECT_TRUE(r.out == expected.str()) << c.file << " on " << threads << " threads";
    }
  }
}

// A node whose declination the field does not determine stops the table, naming the
// node, after the rows before it. (The models give no such node on a grid; the bands
// here are made up.)
TEST(GridCommand, OutdatRefusesAnUndefinedDirection) {
  const GridNodes nodes{GridAxis(10, 12, 60), GridAxis(-1, 1, 60), 60};
  const GridField field(2010.0f, 0.0, Catalogue::builtin);
  std::ostringstream out;
  const std::unique_ptr<GridWriter> writer = MakeOutdatWriter(nodes, field, out);
  const GridPieceWorkFactory makeWork = [&]() -> GridPieceWork {
    return [&](GridPieceBuffer& buffer) {
      for (std::size_t k = 0; k < buffer.piece.count; ++k) {
        buffer.Band(0)[k] = buffer.piece.row == 1 && buffer.piece.first + k == 2 ? std::nan("") : 1.5;
        buffer.Band(1)[k] = 60.25;
      }
      writer->Encode(buffer);
    };
  };
  GridPipeline pipeline(GridPieceOrder(3, 3, false), 2, 7, makeWork);
  try {
    writer->Write(pipeline);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the field has no direction at 11 0 0, 1 0 0");
  }
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 3u + 3);  // the header and the first row
  EXPECT_EQ(lines[3], "      10 0 0          -1 0 0          1d 30.0m       60d 15.0m  ");
}

// The producers of the grid (the field along each row's circle of latitude) against the
// model's evaluation at every node, as norvane-cli field evaluates a record: rows of
// every kind of model and degree, at heights from -1 to 600 km, the poles among them,
// the seven elements and their annual changes within 1e-9 (components and intensities
// relative to the total intensity, angles in degrees).
TEST(GridField, RowsAgreeWithTheEvaluationOfEachNode) {
  constexpr double kDegreesPerRadian = 57.29577951308232;
  struct Case {
    float date;
    Catalogue catalogue;
    double height;
  };
  const Case cases[] = {
      {2026.5f, Catalogue::current, 0.0}, {2012.5f, Catalogue::builtin, 600.0}, {1987.25f, Catalogue::builtin, 35.0},
      {1700.0f, Catalogue::builtin, 0.0}, {2003.0f, Catalogue::igrf, -1.0},     {2027.5f, Catalogue::igrf, 12.0},
      {2027.5f, Catalogue::hr, 5.0},      {2025.0f, Catalogue::hr, 400.0},
  };
  std::vector<double> longitudes;
  for (int k = 0; k <= 72; ++k) longitudes.push_back((-180.0 + 5 * k) / kDegreesPerRadian);
  for (const Case& c : cases) {
    const GridField field(c.date, c.height, c.catalogue, true);
    const std::unique_ptr<RowProducer> rows = field.MakeProducer();
    const std::unique_ptr<RowProducer> points = field.MakePointByPointProducer();
    const std::size_t n = longitudes.size();
    std::vector<double> a(14 * n), b(14 * n);
    double worst = 0;
    for (double latitudeDegrees : {-90.0, -61.3, -0.5, 23.4375, 77.0, 89.999, 90.0}) {
      const double latitude = latitudeDegrees / kDegreesPerRadian;
      rows->Fill(latitude, longitudes, ElementRows{a.data(), n});
      points->Fill(latitude, longitudes, ElementRows{b.data(), n});
      for (std::size_t k = 0; k < n; ++k) {
        const double F = b[6 * n + k];
        for (std::size_t band = 0; band < 14; ++band) {
          const double x = a[band * n + k], y = b[band * n + k];
          ASSERT_EQ(std::isnan(x), std::isnan(y)) << field.ModelName() << " band " << band;
          if (std::isnan(x)) continue;
          // Angles (bands 0, 1, 7, 8) in degrees; the rest relative to F.
          const bool angle = band == 0 || band == 1 || band == 7 || band == 8;
          double difference = std::fabs(x - y);
          if (band == 0 && difference > 180) difference = 360 - difference;
          worst = std::max(worst, angle ? difference : difference / F);
        }
      }
    }
    EXPECT_LT(worst, 1e-9) << field.ModelName() << ' ' << c.date;
  }
}

// The grid takes the date in double precision from the models other than the built-in
// ones: two grids 30 minutes apart differ at every node, and the rows along the poles'
// circles are the field at the poles themselves.
TEST(GridField, DatesThirtyMinutesApartDiffer) {
  const double thirtyMinutes = 30.0 / (60 * 24 * 365);
  const std::vector<double> longitudes = {-3.0, -1.0, 0.0, 0.5, 2.0};
  const std::size_t n = longitudes.size();
  for (Catalogue catalogue : {Catalogue::current, Catalogue::igrf, Catalogue::hr}) {
    const GridField early(2026.25, 0.0, catalogue), late(2026.25 + thirtyMinutes, 0.0, catalogue);
    EXPECT_EQ(late.Date(), 2026.25 + thirtyMinutes);
    std::vector<double> a(7 * n), b(7 * n);
    for (double latitude : {-1.5707963267948966, -0.4, 0.7, 1.5707963267948966}) {
      early.MakeProducer()->Fill(latitude, longitudes, ElementRows{a.data(), n});
      late.MakeProducer()->Fill(latitude, longitudes, ElementRows{b.data(), n});
      for (std::size_t k = 0; k < n; ++k)
        EXPECT_NE(a[6 * n + k], b[6 * n + k]) << early.ModelName() << ' ' << latitude << ' ' << longitudes[k];
    }
  }
}

// A region of 10 by 20 degrees at 7'30" (13041 nodes) takes well under a second (about
// 0.05 s in an optimised build). The sanitizers' build is several times slower and is
// not timed.
TEST(GridCommand, TenByTwentyDegreesInUnderASecond) {
  const auto start = std::chrono::steady_clock::now();
  const CliRun r = RunCommand({"grid", "--lat", "30", "40", "--lon", "40", "60", "--date", "2026.5", "--models", "current"});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out).size(), 3u + 81 * 161);
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LT(seconds, 1.0);
#endif
  std::printf("10 x 20 degrees at 7.5': %.3f s\n", seconds);
}

TEST(GridCommand, HelpAndItsExample) {
  const CliRun help = RunCommand({"grid", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"--lat MIN MAX", "--lon MIN MAX", "--step MINUTES", "--date D", "--height KM", "--models",
                           "-o FILE", "2030", "--format F", "outdat", "xyz", "gtiff", "netcdf", "--contours DEG",
                           "--threads N"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  // The rows of the example are what the command writes.
  const std::vector<std::string> lines = Lines(RunCommand({"grid", "--lat", "35.5625", "35.6875", "--lon", "51.3125",
                                                           "51.4375", "--date", "2026.5", "--models", "current"})
                                                   .out);
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t k = 3; k < lines.size(); ++k) EXPECT_NE(help.out.find("\n" + lines[k] + "\n"), std::string::npos);
}

}  // namespace
}  // namespace norvane::cli
