// norvane-cli field: records in, field elements out.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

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

TEST(FieldCommand, WorldMagneticModel2010ReferencePoints) {
  const CliRun r = RunCommand({"field", "-t", "2010"}, "80 0\n0 120\n-80 240 0\n");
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
  const CliRun leading = RunCommand({"field"}, "2010.0 80 0\n2010 0 120 0\n2010 -80 240\n");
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
  const CliRun r = RunCommand({"field"}, "# places\n2010 45\n\n2010 45 10 0 7\n2010 x 10\n2010 90.5 10\n2010 90 10\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "# places");
  EXPECT_EQ(lines[1], "ERROR: expected 3 to 4 fields, found 2");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "ERROR: expected 3 to 4 fields, found 5");
  EXPECT_EQ(lines[4], "ERROR: 'x' is not a number");
  EXPECT_EQ(lines[5], "ERROR: latitude must be between -90 and 90 degrees");
  EXPECT_EQ(Words(lines[6]).size(), 8u);  // the pole itself is a place
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(RunCommand({"field", "-t", "2010"}, "45\n45 10 0 0\n").out),
            (std::vector<std::string>{"ERROR: expected 2 to 3 fields, found 1", "ERROR: expected 2 to 3 fields, found 4"}));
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

}  // namespace
}  // namespace norvane::cli
