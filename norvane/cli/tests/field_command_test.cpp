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
// printed to 0.01 degree. WMM2010 is one of the built-in models.
TEST(FieldCommand, WorldMagneticModel2010ReferencePoints) {
  // 240 E, as the table gives it, is written -120: longitudes are taken within -180..180.
  const CliRun r = RunCommand({"field", "--models", "builtin", "-t", "2010"}, "80 0\n0 120\n-80 -120 0\n");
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
  const CliRun leading = RunCommand({"field", "--models", "builtin"}, "2010.0 80 0\n2010 0 120 0\n2010 -80 -120\n");
  EXPECT_EQ(leading.out, r.out);
  EXPECT_TRUE(r.err.empty());
}

// The built-in models by date.
TEST(FieldCommand, ModelChosenByDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"1600", "BGS1600"},     {"1649.99", "BGS1600"}, {"1875", "BGS1850"},    {"1899.9", "BGS1850"},
      {"1900", "IGRF00"},      {"1947.5", "DGRF45"},   {"1999.5", "DGRF95"},   {"2000", "WMM2000"},
      {"2004.5", "WMM2000"},   {"2005", "WMM2005"},    {"2009.999", "WMM2005"}, {"2010.0", "WMM2010"},
      {"2014.99", "WMM2010"},
  };
  std::string input;
  for (const auto& c : cases) input += std::string(c.first) + " 45 10\n";
  const CliRun r = RunCommand({"field", "--models", "builtin"}, input);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Words(lines[i]).back(), cases[i].second) << cases[i].first;
}

TEST(FieldCommand, DatesOutsideTheModelsAreRefused) {
  const CliRun r = RunCommand({"field", "--models", "builtin"},
                              "1599.99 45 10\n2015 45 10\n2015.0 45 10 0\n-40 45 10\n1e30 45 10\n2014.9999999 45 10\n");
  EXPECT_EQ(r.status, 1);
  for (const std::string& line : Lines(r.out)) EXPECT_EQ(line, "ERROR: Date out of range, try again.");
  EXPECT_EQ(Lines(r.out).size(), 6u);
  // The current models, the default, end with 2030.0 (FieldCommand.TheModelsServe2030).
  const CliRun current = RunCommand({"field"}, "1599.99 45 10\n2030.0001 45 10\n2031 45 10\n-40 45 10\n");
  EXPECT_EQ(current.status, 1);
  for (const std::string& line : Lines(current.out)) EXPECT_EQ(line, "ERROR: Date out of range, try again.");
  EXPECT_EQ(Lines(current.out).size(), 4u);
  const CliRun fixed = RunCommand({"field", "-t", "1500"}, "45 10\n");
  EXPECT_EQ(fixed.out, "ERROR: Date out of range, try again.\n");
}

TEST(FieldCommand, HeightLimitsAndTheirMessage) {
  const CliRun r = RunCommand({"field", "-t", "1960"}, "45 10 600\n45 10 -1\n45 10 600.001\n45 10 -1.5\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Words(lines[0]).back(), "DGRF1960");
  EXPECT_EQ(Words(lines[1]).back(), "DGRF1960");
  EXPECT_EQ(lines[2], "ERROR: Elevation out of range, try again.");
  EXPECT_EQ(lines[3], "ERROR: Elevation out of range, try again.");
  EXPECT_EQ(r.status, 1);
  // A height out of range wins over a date out of range, as in the model.
  EXPECT_EQ(RunCommand({"field"}, "2020 45 10 700\n").out, "ERROR: Elevation out of range, try again.\n");
}

TEST(FieldCommand, BadRecordsAreReportedInPlace) {
  const CliRun r = RunCommand(
      {"field"}, "# places\n2010 45\n\n2010 45 10 0 7\n2010 x 10\n2010 90.5 10\n2010 90 10\n2010 45 360.5\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "# places");
  EXPECT_EQ(lines[1], "ERROR: expected 3 fields (date lat lon [height]), found 2");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], RunCommand({"field"}, "2010 45 10 0\n").out.substr(0, lines[3].size() - 2) + " 7");
  EXPECT_EQ(lines[4], "ERROR: 'x' is not a number");
  EXPECT_EQ(lines[5], "ERROR: latitude 90.5 is outside -90..90 degrees");
  EXPECT_EQ(Words(lines[6]).size(), 8u);  // the pole itself is a place
  EXPECT_EQ(lines[7], "ERROR: longitude 360.5 is outside -360..360 degrees");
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
            "model DGRF2010, epoch 2010.0, valid from 2010.0 to before 2015.0\n"
            "model IGRF1935, epoch 1935.0, valid from 1935.0 to before 1940.0\n"
            "model BGS1700, epoch 1700.0, valid from 1700.0 to before 1750.0\n");
  // A model defined up to and including its last date says so.
  EXPECT_EQ(RunCommand({"field", "-v"}, "2026 10 10\n").err,
            "model WMM2025, epoch 2025.0, valid from 2025.0 to 2030.0\n");
  EXPECT_TRUE(RunCommand({"field"}, "2011 10 10\n").err.empty());
}

TEST(FieldCommand, UsageErrorsAndHelp) {
  EXPECT_EQ(RunCommand({"field", "-x"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "-t"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "-t", "soon"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "-p", "-1"}, "").status, 2);
  const CliRun help = RunCommand({"field", "--help"}, "2010 10 10\n");
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"-t DATE", "-v", "-r", "-u", "-p N", "--input-file", "D I H X Y Z F", "MODEL", "nT",
                           "km", "degrees", "YYYY-MM-DD", "builtin", "current", "igrf", "hr"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  // The command's description, then the exit statuses common to all commands.
  EXPECT_EQ(help.out.rfind(kFieldCommand.help, 0), 0u);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  // The example in the help is what the command writes.
  EXPECT_NE(help.out.find("  " + RunCommand({"field", "--models", "builtin"}, "2010.0 80 0\n").out), std::string::npos);
}

// The official test values of WMM2025 (twelve points at two dates and two heights,
// tests/data/WMM2025_test_values.txt as published with the model) through --models
// current, to the published rounding: 0.01 degree in D and I, 0.1 nT in the components
// (a value half-way between two printed ones may round either way); and with -r their
// annual changes, to the published 0.01 degree and 0.1 nT a year.
TEST(FieldCommand, WorldMagneticModel2025TestValues) {
  std::ifstream file(NORVANE_CLI_TEST_DATA "/WMM2025_test_values.txt");
  ASSERT_TRUE(file.good());
  struct Published {
    double x, y, z, h, f, i, d;
    double dx, dy, dz, dh, df, di, dd;
  };
  std::vector<Published> published;
  std::string input;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = Words(line);
    ASSERT_EQ(w.size(), 19u) << line;
    // Date, height, latitude, longitude, X, Y, Z, H, F, I, D, grid variation, then the
    // rates of X, Y, Z, H, F, I, D. Longitudes east of 180 (the table's 240) are given
    // within -180..180.
    const double lon = std::stod(w[3]);
    input += w[0] + ' ' + w[2] + ' ' + (lon > 180 ? std::to_string(lon - 360) : w[3]) + ' ' + w[1] + '\n';
    published.push_back({std::stod(w[4]), std::stod(w[5]), std::stod(w[6]), std::stod(w[7]), std::stod(w[8]),
                         std::stod(w[9]), std::stod(w[10]), std::stod(w[12]), std::stod(w[13]), std::stod(w[14]),
                         std::stod(w[15]), std::stod(w[16]), std::stod(w[17]), std::stod(w[18])});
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
  // The annual changes, with -r (the default catalogue is the current one).
  const CliRun rates = RunCommand({"field", "-r", "-p", "6"}, input);
  ASSERT_EQ(rates.status, 0) << rates.out;
  const std::vector<std::string> rateLines = Lines(rates.out);
  ASSERT_EQ(rateLines.size(), published.size());
  for (std::size_t k = 0; k < rateLines.size(); ++k) {
    const std::vector<std::string> w = Words(rateLines[k]);
    ASSERT_EQ(w.size(), 15u) << rateLines[k];
    EXPECT_EQ(Words(lines[k]).front(), w.front());  // the elements as without -r
    const Published& p = published[k];
    SCOPED_TRACE(rateLines[k]);
    EXPECT_NEAR(std::stod(w[7]), p.dd, angle);
    EXPECT_NEAR(std::stod(w[8]), p.di, angle);
    EXPECT_NEAR(std::stod(w[9]), p.dh, intensity);
    EXPECT_NEAR(std::stod(w[10]), p.dx, intensity);
    EXPECT_NEAR(std::stod(w[11]), p.dy, intensity);
    EXPECT_NEAR(std::stod(w[12]), p.dz, intensity);
    EXPECT_NEAR(std::stod(w[13]), p.df, intensity);
  }
}

// The official test values of WMMHR2025 (tests/data/WMMHR2025_test_values.txt, as
// published with the model: 100 points, 2025.0 to 2029.5, 0 to 98 km, the elements and
// their annual changes) through --models hr -r: D and I to their printed rounding
// (0.005 degree), the components within 0.05 nT, the annual changes of D, I, Y and Z to
// their printed rounding (5e-7 a year). Those of X, H and F come within 1.5e-6 nT a year:
// the published X carries an error of its own synthesis of some 3e-8 of its value (up to
// 7e-4 nT in X, where Y and Z agree to 1e-6 nT), which the independent summation of the
// same coefficients (GeographicLib, in the field's cross-check) does not share.
TEST(FieldCommand, HighResolutionModelTestValues) {
  std::ifstream file(NORVANE_CLI_TEST_DATA "/WMMHR2025_test_values.txt");
  ASSERT_TRUE(file.good());
  std::vector<std::vector<double>> published;  // D I H X Y Z F and their rates
  std::string input;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = Words(line);
    ASSERT_EQ(w.size(), 18u) << line;
    // Date, height, latitude, longitude, D, I, H, X, Y, Z, F, their rates. Longitudes
    // east of 180 are given within -180..180.
    const double lon = std::stod(w[3]);
    input += w[0] + ' ' + w[2] + ' ' + (lon > 180 ? std::to_string(lon - 360) : w[3]) + ' ' + w[1] + '\n';
    std::vector<double> values;
    for (std::size_t i = 4; i < 18; ++i) values.push_back(std::stod(w[i]));
    published.push_back(values);
  }
  ASSERT_GE(published.size(), 12u);
  const CliRun r = RunCommand({"field", "--models", "hr", "-r", "-p", "9"}, input);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), published.size());
  const double printedAngle = 0.005 + 1e-9, printedRate = 5e-7 + 2e-9;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::string> w = Words(lines[k]);
    ASSERT_EQ(w.size(), 15u) << lines[k];
    EXPECT_EQ(w[14], "WMMHR2025");
    const std::vector<double>& p = published[k];
    SCOPED_TRACE(lines[k]);
    EXPECT_NEAR(std::stod(w[0]), p[0], printedAngle);
    EXPECT_NEAR(std::stod(w[1]), p[1], printedAngle);
    for (int i = 2; i < 7; ++i) EXPECT_NEAR(std::stod(w[i]), p[i], 0.05) << i;
    for (int i : {7, 8, 11, 12}) EXPECT_NEAR(std::stod(w[i]), p[i], printedRate) << i;     // D' I' Y' Z'
    for (int i : {9, 10, 13}) EXPECT_NEAR(std::stod(w[i]), p[i], printedRate + 1.5e-6) << i;  // H' X' F'
  }
}

// -r and -u add their columns between the elements and the model: seven rates, seven
// uncertainties and the zone; a model without secular variation or error model gives nan
// in their place. The output without them is unchanged.
TEST(FieldCommand, AnnualChangeUncertaintyAndZoneColumns) {
  const std::string input = "2026.5 45 -90\n2012.5 45 -90\n1720 45 -90\n2026.5 86 150\n2026.5 80 -70\n";
  const CliRun plain = RunCommand({"field"}, input);
  const CliRun both = RunCommand({"field", "-r", "-u"}, input);
  ASSERT_EQ(both.status, 0) << both.out;
  const std::vector<std::string> lines = Lines(both.out);
  const std::vector<std::string> plainLines = Lines(plain.out);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::string> w = Words(lines[k]), p = Words(plainLines[k]);
    ASSERT_EQ(w.size(), 8u + 7u + 8u) << lines[k];
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w[i], p[i]);
    EXPECT_EQ(w.back(), p.back());
    if (k == 1 || k == 2) continue;  // the models with nan columns
    EXPECT_EQ(Decimals(w[7]), 6);   // D' degrees a year
    EXPECT_EQ(Decimals(w[9]), 1);   // H' nT a year
    EXPECT_EQ(Decimals(w[14]), 6);  // sD degrees
    EXPECT_EQ(Decimals(w[16]), 1);  // sH nT
  }
  const std::vector<std::string> wmm2025 = Words(lines[0]), wmm2010 = Words(lines[1]), bgs = Words(lines[2]),
                                  pole = Words(lines[3]), caution = Words(lines[4]);
  EXPECT_EQ(wmm2025[16], "133.0");    // sH of WMM2025
  EXPECT_EQ(wmm2025[15], "0.200000");  // sI
  EXPECT_EQ(wmm2025[21], "ok");
  EXPECT_NE(wmm2010[7], "nan");       // WMM2010: its secular variation, no error model
  for (int i = 14; i < 21; ++i) EXPECT_EQ(wmm2010[i], "nan");
  for (int i = 7; i < 21; ++i) EXPECT_EQ(bgs[i], "nan");  // BGS1700: neither
  EXPECT_EQ(bgs.back(), "BGS1700");
  EXPECT_EQ(pole[21], "blackout");
  EXPECT_GT(std::stod(pole[14]), 10.0);  // the declination's uncertainty near the pole
  EXPECT_EQ(caution[21], "caution");
  // -r alone and -u alone.
  EXPECT_EQ(Words(Lines(RunCommand({"field", "-r"}, "2026.5 45 -90\n").out)[0]).size(), 15u);
  EXPECT_EQ(Words(Lines(RunCommand({"field", "-u"}, "2026.5 45 -90\n").out)[0]).size(), 16u);
  // The examples of the help are what the command writes.
  const CliRun help = RunCommand({"field", "--help"});
  const std::vector<std::string> tehran = Words(Lines(RunCommand({"field", "-r"}, "2026-12-15 35.69 51.39\n").out)[0]);
  EXPECT_NE(help.out.find("  " + tehran[0] + ' ' + tehran[7] + ' ' + tehran[14] + '\n'), std::string::npos);
  const std::vector<std::string> north = Words(Lines(RunCommand({"field", "-u"}, "2026-12-15 86 150\n").out)[0]);
  EXPECT_NE(help.out.find("  " + north[0] + ' ' + north[7] + ' ' + north[14] + ' ' + north[15] + '\n'),
            std::string::npos);
}

// A calendar date YYYY-MM-DD is the start of that day over its year's real length:
// 2024-07-02 is 2024 + 183/366 = 2024.5, 2025-01-01 is 2025.0, 2023-12-31 is
// 2023 + 364/365 (written to the 17 digits of a double: the current models take the
// date in double precision). It serves in the records and in -t; a day the calendar lacks is refused.
TEST(FieldCommand, CalendarDates) {
  const std::pair<const char*, const char*> same[] = {
      {"2024-07-02", "2024.5"},           {"2025-01-01", "2025"},       {"2023-12-31", "2023.9972602739726"},
      {"2024-2-29", "2024.1612021857923"}, {"1600-01-01", "1600"},      {"1900-03-01", "1900.1616438356164"},
  };
  for (const auto& [calendar, decimal] : same) {
    const CliRun a = RunCommand({"field", "-p", "9"}, std::string(calendar) + " 35.7 51.4\n");
    const CliRun b = RunCommand({"field", "-p", "9"}, std::string(decimal) + " 35.7 51.4\n");
    EXPECT_EQ(a.status, 0) << calendar << a.out;
    EXPECT_EQ(a.out, b.out) << calendar;
    EXPECT_EQ(RunCommand({"field", "-p", "9", "-t", calendar}, "35.7 51.4\n").out, b.out) << calendar;
  }
  const CliRun bad = RunCommand({"field"}, "2023-02-29 35 51\n2024-13-01 35 51\n2024-00-10 35 51\n0000-01-01 35 51\n"
                                           "2024-07-02x 35 51\n24-07-02 35 51\n");
  EXPECT_EQ(bad.status, 1);
  const std::vector<std::string> lines = Lines(bad.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "ERROR: '2023-02-29' is not a day of the calendar");
  EXPECT_EQ(lines[1], "ERROR: '2024-13-01' is not a day of the calendar");
  EXPECT_EQ(lines[2], "ERROR: '2024-00-10' is not a day of the calendar");
  EXPECT_EQ(lines[3], "ERROR: '0000-01-01' is not a day of the calendar");
  EXPECT_EQ(lines[4], "ERROR: '2024-07-02x' is not a number");
  EXPECT_EQ(lines[5], "ERROR: '24-07-02' is not a number");
  const CliRun badOption = RunCommand({"field", "-t", "2023-02-29"}, "35 51\n");
  EXPECT_EQ(badOption.status, 2);
  EXPECT_NE(badOption.err.find("'2023-02-29' is not a day of the calendar"), std::string::npos);
}

// The catalogues other than builtin take the date in double precision (two dates 30
// minutes apart give different fields), serve 2030.0, and evaluate the poles themselves:
// WMM2020 at 2020.0, 90 N, 180 E gives X -1824.14, Y -116.58, Z 56727.77 nT (the
// published reference, from two independent syntheses). The built-in models keep the
// date in single precision.
TEST(FieldCommand, DatesInDoublePrecision2030AndThePoles) {
  for (const char* models : {"current", "igrf", "hr"}) {
    const CliRun a = RunCommand({"field", "-p", "9", "--models", models}, "2026.25 45 10\n");
    const CliRun b = RunCommand({"field", "-p", "9", "--models", models}, "2026.250057078 45 10\n");
    EXPECT_EQ(a.status, 0) << models;
    EXPECT_NE(a.out, b.out) << models;
    const CliRun end = RunCommand({"field", "--models", models}, "2030 45 10\n2030.0 -90 0\n");
    EXPECT_EQ(end.status, 0) << models << end.out;
    EXPECT_EQ(Lines(end.out).size(), 2u) << models;
  }
  EXPECT_EQ(RunCommand({"field", "-p", "9", "--models", "builtin"}, "2012.25 45 10\n").out,
            RunCommand({"field", "-p", "9", "--models", "builtin"}, "2012.250057078 45 10\n").out);
  EXPECT_EQ(RunCommand({"field", "--models", "builtin"}, "2030 45 10\n").out, "ERROR: Date out of range, try again.\n");
  const std::vector<std::string> pole = Words(RunCommand({"field", "-p", "2"}, "2020.0 90 180\n").out);
  ASSERT_EQ(pole.size(), 8u);
  EXPECT_EQ(pole[3], "-1824.14");
  EXPECT_EQ(pole[4], "-116.58");
  EXPECT_EQ(pole[5], "56727.77");
}

// The current models: IGRF-14 from 1900 to 2015 (its historical rows before), then the
// World Magnetic Models up to and including 2030.0. Every date before 2015 gives the
// same line as igrf; the built-in models keep their own values.
TEST(FieldCommand, CurrentModelsByDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"1600", "BGS1600"},      {"1947.5", "DGRF1945"},   {"2000", "DGRF2000"}, {"2014.99", "DGRF2010"},
      {"2015", "WMM2015v2"},    {"2019.99", "WMM2015v2"}, {"2020", "WMM2020"},  {"2024.99", "WMM2020"},
      {"2025", "WMM2025"},      {"2029.99", "WMM2025"},   {"2030", "WMM2025"},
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
  EXPECT_EQ(RunCommand({"field", "--models", "igrf", "-p", "9"}, earlier).out,
            RunCommand({"field", "-p", "9"}, earlier).out);
  EXPECT_NE(RunCommand({"field", "--models", "builtin"}, "2012.5 45 10\n").out,
            RunCommand({"field"}, "2012.5 45 10\n").out);

  const CliRun refused = RunCommand({"field", "--models", "current"}, "2030.0001 45 10\n1599.99 45 10\n2031 45 10\n");
  EXPECT_EQ(refused.status, 1);
  for (const std::string& line : Lines(refused.out)) EXPECT_EQ(line, "ERROR: Date out of range, try again.");
  EXPECT_EQ(Lines(refused.out).size(), 3u);
  EXPECT_EQ(RunCommand({"field", "--models", "builtin"}, "2020 45 10\n").out, "ERROR: Date out of range, try again.\n");

  const CliRun verbose = RunCommand({"field", "--models", "current", "-v"}, "2017 10 10\n2021 10 10\n2026 10 10\n");
  EXPECT_EQ(verbose.err,
            "model WMM2015v2, epoch 2015.0, valid from 2015.0 to before 2020.0\n"
            "model WMM2020, epoch 2020.0, valid from 2020.0 to before 2025.0\n"
            "model WMM2025, epoch 2025.0, valid from 2025.0 to 2030.0\n");

  EXPECT_EQ(RunCommand({"field", "--models", "newest"}, "").status, 2);
  EXPECT_EQ(RunCommand({"field", "--models"}, "").status, 2);
  EXPECT_NE(RunCommand({"field", "--help"}).out.find("--models"), std::string::npos);
}

}  // namespace
}  // namespace norvane::cli
