// norvane-cli field: records in, field elements out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int Decimals(const std::string& number) {
  const auto point = number.find('.');
  return point == std::string::npos ? 0 : int(number.size() - point - 1);
}

// D and I: the test values published with WMM2010 (NOAA NGDC and BGS, "The US/UK
// World Magnetic Model for 2010-2015", table of test values: date 2010.0, height 0 km),
// printed to 0.01 degree.
TEST(FieldCommand, WorldMagneticModel2010ReferencePoints) {
  // 240 E, as the table gives it, is written -120: longitudes are taken within -180..180.
  const CliRun r = RunCommand({"field", "-t", "2010"}, "80 0\n0 120\n-80 -120 0\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  const double expected[3][2] = {{-6.13, 82.98}, {0.97, -16.50}, {70.21, -72.62}};
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> w = Words(lines[i]);
    ASSERT_EQ(w.size(), 8u) << lines[i];
    EXPECT_NEAR(std::stod(w[0]), expected[i][0], 0.005) << lines[i];
    EXPECT_NEAR(std::stod(w[1]), expected[i][1], 0.005) << lines[i];
    // D I with 6 decimals, H X Y Z F with 1, then the label.
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Decimals(w[k]), 6) << w[k];
    for (int k = 2; k < 7; ++k) EXPECT_EQ(Decimals(w[k]), 1) << w[k];
    EXPECT_EQ(w[7], "WMM2010");
    // H = hypot(X, Y) and F = hypot(H, Z) to the printed rounding.
    const double H = std::stod(w[2]), X = std::stod(w[3]), Y = std::stod(w[4]), Z = std::stod(w[5]), F = std::stod(w[6]);
    EXPECT_NEAR(H, std::hypot(X, Y), 0.1);
    EXPECT_NEAR(F, std::hypot(H, Z), 0.1);
  }
  // The date as the first field of each record gives the same lines; the height
  // defaults to 0.
  const CliRun leading = RunCommand({"field"}, "2010.0 80 0\n2010 0 120 0\n2010 -80 -120\n");
  EXPECT_EQ(leading.out, r.out);
  EXPECT_TRUE(r.err.empty());
}

TEST(FieldCommand, ModelChosenByDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"1600", "BGS1600"},     {"1649.99", "BGS1600"}, {"1875", "BGS1850"},    {"1899.9", "BGS1850"},
      {"1900", "IGRF00"},      {"1947.5", "DGRF45"},   {"1999.5", "DGRF95"},   {"2000", "WMM2000"},
      {"2004.5", "WMM2000"},   {"2005", "WMM2005"},    {"2009.999", "WMM2005"}, {"2010.0", "WMM2010"},
      {"2014.99", "WMM2010"},
  };
  std::string input;
  for (const auto& c : cases) input += std::string(c.first) + " 45 10\n";
  const CliRun r = RunCommand({"field"}, input);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Words(lines[i]).back(), cases[i].second) << cases[i].first;
}

TEST(FieldCommand, DatesOutsideTheModelsAreRefused) {
  const CliRun r = RunCommand({"field"}, "1599.99 45 10\n2015 45 10\n2015.0 45 10 0\n-40 45 10\n1e30 45 10\n2014.9999999 45 10\n");
  EXPECT_EQ(r.status, 1);
  for (const std::string& line : Lines(r.out)) EXPECT_EQ(line, "ERROR: Date out of range, try again.");
  EXPECT_EQ(Lines(r.out).size(), 6u);
  const CliRun fixed = RunCommand({"field", "-t", "1500"}, "45 10\n");
  EXPECT_EQ(fixed.out, "ERROR: Date out of range, try again.\n");
}

TEST(FieldCommand, HeightLimitsAndTheirMessage) {
  const CliRun r = RunCommand({"field", "-t", "1960"}, "45 10 600\n45 10 -1\n45 10 600.001\n45 10 -1.5\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Words(lines[0]).back(), "DGRF60");
  EXPECT_EQ(Words(lines[1]).back(), "DGRF60");
  EXPECT_EQ(lines[2], "ERROR: Elevation out of range, try again.");
  EXPECT_EQ(lines[3], "ERROR: Elevation out of range, try again.");
  EXPECT_EQ(r.status, 1);
  // A height out of range wins over a date out of range, as in the model.
  EXPECT_EQ(RunCommand({"field"}, "2020 45 10 700\n").out, "ERROR: Elevation out of range, try again.\n");
}

TEST(FieldCommand, BadRecordsAreReportedInPlace) {
  const CliRun r = RunCommand(
      {"field"}, "# places\n2010 45\n\n2010 45 10 0 7\n2010 x 10\n2010 90.5 10\n2010 90 10\n2010 45 180.5\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "# places");
  EXPECT_EQ(lines[1], "ERROR: expected 3 fields (date lat lon [height]), found 2");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], RunCommand({"field"}, "2010 45 10 0\n").out.substr(0, lines[3].size() - 2) + " 7");
  EXPECT_EQ(lines[4], "ERROR: 'x' is not a number");
  EXPECT_EQ(lines[5], "ERROR: latitude 90.5 is outside -90..90 degrees");
  EXPECT_EQ(Words(lines[6]).size(), 8u);  // the pole itself is a place
  EXPECT_EQ(lines[7], "ERROR: longitude 180.5 is outside -180..180 degrees");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(RunCommand({"field", "-t", "2010"}, "45\n45 10 0 0\n").out)[0],
            "ERROR: expected 2 fields (lat lon [height]), found 1");
}

// One model serves the records of one date: the results are those of a model made
// for each record alone, whatever the order of the dates and heights.
TEST(FieldCommand, AModelKeptForItsDateGivesWhatAFreshModelGives) {
  std::string records;
  std::vector<std::string> alone;
  for (int k = 0; k < 60; ++k) {
    const char* date = k % 7 < 4 ? "2012.5" : (k % 7 < 6 ? "1987.25" : "1700");
    const std::string record = std::string(date) + " " + std::to_string(-85 + (k * 37) % 171) + " " +
                               std::to_string(-179 + (k * 53) % 359) + " " + std::to_string(k % 3 * 100) + "\n";
    records += record;
    alone.push_back(RunCommand({"field", "-p", "9"}, record).out);
  }
  const std::vector<std::string> together = Lines(RunCommand({"field", "-p", "9"}, records).out);
  ASSERT_EQ(together.size(), alone.size());
  for (std::size_t k = 0; k < alone.size(); ++k) EXPECT_EQ(together[k] + "\n", alone[k]) << k;
  // With -t every record shares the one model.
  const CliRun t = RunCommand({"field", "-t", "2012.5", "-p", "9"}, "10 20 0\n-30 40 600\n10 20 0\n");
  const std::vector<std::string> lines = Lines(t.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], lines[2]);
  EXPECT_EQ(lines[1] + "\n", RunCommand({"field", "-p", "9"}, "2012.5 -30 40 600\n").out);
}

TEST(FieldCommand, PrecisionOptionAppliesToEveryNumber) {
  const CliRun r = RunCommand({"field", "-p", "3", "-t", "2012.5"}, "-33.9 18.4 0.05\n");
  const std::vector<std::string> w = Words(r.out);
  ASSERT_EQ(w.size(), 8u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Decimals(w[k]), 3) << w[k];
  const CliRun whole = RunCommand({"field", "-p", "0", "-t", "2012.5"}, "-33.9 18.4 0.05\n");
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Decimals(Words(whole.out)[k]), 0);
}

TEST(FieldCommand, VerboseNamesEachModelOnStandardError) {
  const CliRun r = RunCommand({"field", "-v"}, "2011 10 10\n2012 10 10\n1937 10 10\n1700 10 10\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out).size(), 4u);
  EXPECT_EQ(r.err,
            "model WMM2010, epoch 2010.0, valid from 2010.0 to before 2015.0\n"
            "model IGRF35, epoch 1935.0, valid from 1935.0 to before 1940.0\n"
            "model BGS1700, epoch 1700.0, valid from 1700.0 to before 1750.0\n");
  EXPECT_TRUE(RunCommand({"field"}, "2011 10 10\n").err.empty());
}

TEST(FieldCommand, UsageErrorsAndHelp) {
  EXPECT_EQ(RunCommand({"field", "-x"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "-t"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "-t", "soon"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "-p", "-1"}, "").status, 2);
  const CliRun help = RunCommand({"field", "--help"}, "2010 10 10\n");
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"-t DATE", "-v", "-p N", "--input-file", "D I H X Y Z F MODEL", "nT", "km", "degrees"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  // The command's description, then the exit statuses common to all commands.
  EXPECT_EQ(help.out.rfind(kFieldCommand.help, 0), 0u);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  // The example in the help is what the command writes.
  EXPECT_NE(help.out.find("  " + RunCommand({"field"}, "2010.0 80 0\n").out), std::string::npos);
}

// The official test values of WMM2025 (twelve points at two dates and two heights,
// tests/data/WMM2025_test_values.txt as published with the model) through --models
// current, to the published rounding: 0.01 degree in D and I, 0.1 nT in the components
// (a value half-way between two printed ones may round either way).
TEST(FieldCommand, WorldMagneticModel2025TestValues) {
  std::ifstream file(NORVANE_CLI_TEST_DATA "/WMM2025_test_values.txt");
  ASSERT_TRUE(file.good());
  struct Published {
    double x, y, z, h, f, i, d;
  };
  std::vector<Published> published;
  std::string input;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = Words(line);
    ASSERT_GE(w.size(), 11u) << line;
    // Date, height, latitude, longitude, X, Y, Z, H, F, I, D, ...
    // Longitudes east of 180 (the table's 240) are given within -180..180.
    const double lon = std::stod(w[3]);
    input += w[0] + ' ' + w[2] + ' ' + (lon > 180 ? std::to_string(lon - 360) : w[3]) + ' ' + w[1] + '\n';
    published.push_back({std::stod(w[4]), std::stod(w[5]), std::stod(w[6]), std::stod(w[7]), std::stod(w[8]),
                         std::stod(w[9]), std::stod(w[10])});
  }
  ASSERT_EQ(published.size(), 12u);
  const CliRun r = RunCommand({"field", "--models", "current", "-p", "6"}, input);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), published.size());
  const double angle = 0.005 + 1e-6, intensity = 0.05 + 1e-6;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::string> w = Words(lines[k]);
    ASSERT_EQ(w.size(), 8u) << lines[k];
    const Published& p = published[k];
    SCOPED_TRACE(lines[k]);
    EXPECT_NEAR(std::stod(w[0]), p.d, angle);
    EXPECT_NEAR(std::stod(w[1]), p.i, angle);
    EXPECT_NEAR(std::stod(w[2]), p.h, intensity);
    EXPECT_NEAR(std::stod(w[3]), p.x, intensity);
    EXPECT_NEAR(std::stod(w[4]), p.y, intensity);
    EXPECT_NEAR(std::stod(w[5]), p.z, intensity);
    EXPECT_NEAR(std::stod(w[6]), p.f, intensity);
    EXPECT_EQ(w[7], "WMM2025");
  }
}

// The current models: the built-in ones until 2015, then the later generations until
// 2030. Every date before 2015 gives the same line from both.
TEST(FieldCommand, CurrentModelsByDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"1600", "BGS1600"},      {"1947.5", "DGRF45"},     {"2000", "WMM2000"},  {"2014.99", "WMM2010"},
      {"2015", "WMM2015v2"},    {"2019.99", "WMM2015v2"}, {"2020", "WMM2020"},  {"2024.99", "WMM2020"},
      {"2025", "WMM2025"},      {"2029.99", "WMM2025"},
  };
  std::string input, earlier;
  for (const auto& c : cases) {
    input += std::string(c.first) + " 45 10\n";
    if (std::stod(c.first) < 2015) earlier += std::string(c.first) + " 45 10\n";
  }
  const CliRun r = RunCommand({"field", "--models", "current"}, input);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Words(lines[i]).back(), cases[i].second) << cases[i].first;
  EXPECT_EQ(RunCommand({"field", "--models", "current"}, earlier).out, RunCommand({"field"}, earlier).out);
  EXPECT_EQ(RunCommand({"field", "--models", "builtin"}, earlier).out, RunCommand({"field"}, earlier).out);

  const CliRun refused = RunCommand({"field", "--models", "current"}, "2030 45 10\n1599.99 45 10\n2029.99999 45 10\n");
  EXPECT_EQ(refused.status, 1);
  for (const std::string& line : Lines(refused.out)) EXPECT_EQ(line, "ERROR: Date out of range, try again.");
  EXPECT_EQ(RunCommand({"field", "--models", "builtin"}, "2020 45 10\n").out, "ERROR: Date out of range, try again.\n");

  const CliRun verbose = RunCommand({"field", "--models", "current", "-v"}, "2017 10 10\n2021 10 10\n2026 10 10\n");
  EXPECT_EQ(verbose.err,
            "model WMM2015v2, epoch 2015.0, valid from 2015.0 to before 2020.0\n"
            "model WMM2020, epoch 2020.0, valid from 2020.0 to before 2025.0\n"
            "model WMM2025, epoch 2025.0, valid from 2025.0 to before 2030.0\n");

  EXPECT_EQ(RunCommand({"field", "--models", "newest"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "--models"}, "").status, 2);
  EXPECT_NE(RunCommand({"field", "--help"}).out.find("--models"), std::string::npos);
}

}  // namespace
}  // namespace norvane::cli
