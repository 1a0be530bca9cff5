// The official test values of WMM2025 (tests/data/WMM2025_test_values.txt, as published
// with the model), whose longitudes run 0..360 (240 for 120 degrees west), through
// norvane-cli field as they stand: the file's own columns, joined by commas under a
// header naming them, in the file's order (date, height, latitude, longitude, then the
// published values, carried through beside the results).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  if (separator == ' ') {
    for (std::string word; in >> word;) parts.push_back(word);
  } else {
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  }
  return parts;
}

// D and I to the published 0.01 degree, the components to the published 0.1 nT (a value
// half-way between two printed ones may round either way); their annual changes to the
// published 0.01 degree and 0.1 nT a year.
TEST(FieldCommand, WorldMagneticModel2025TestValuesWithLongitudes0To360) {
  std::ifstream file(NORVANE_CLI_TEST_DATA "/WMM2025_test_values.txt");
  ASSERT_TRUE(file.good());
  std::string input = "date,height,lat,lon,X_pub,Y_pub,Z_pub,H_pub,F_pub,I_pub,D_pub,GV_pub,"
                      "Xdot_pub,Ydot_pub,Zdot_pub,Hdot_pub,Fdot_pub,Idot_pub,Ddot_pub\n";
  int east = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = Split(line, ' ');
    ASSERT_EQ(w.size(), 19u) << line;
    east += std::stod(w[3]) > 180;
    std::string record;
    for (const std::string& word : w) record += (record.empty() ? "" : ",") + word;
    input += record + '\n';
  }
  ASSERT_EQ(east, 4);  // the table's points at 240 degrees
  const CliRun r = RunCommand({"field", "--csv", "-r", "-p", "6"}, input);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0].rfind("declination,inclination,horizontal,x,y,z,total,declination_rate,", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(",model,X_pub,Y_pub,"), std::string::npos) << lines[0];
  const double angle = 0.005 + 1e-6, intensity = 0.05 + 1e-6;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> w = Split(lines[k], ',');
    ASSERT_EQ(w.size(), 15u + 15u) << lines[k];
    SCOPED_TRACE(lines[k]);
    EXPECT_EQ(w[14], "WMM2025");
    auto ours = [&](int i) { return std::stod(w[static_cast<std::size_t>(i)]); };
    auto published = [&](int i) { return std::stod(w[static_cast<std::size_t>(15 + i)]); };
    // Published: X Y Z H F I D GV, then the rates of X Y Z H F I D.
    EXPECT_NEAR(ours(0), published(6), angle);       // D
    EXPECT_NEAR(ours(1), published(5), angle);       // I
    EXPECT_NEAR(ours(2), published(3), intensity);   // H
    EXPECT_NEAR(ours(3), published(0), intensity);   // X
    EXPECT_NEAR(ours(4), published(1), intensity);   // Y
    EXPECT_NEAR(ours(5), published(2), intensity);   // Z
    EXPECT_NEAR(ours(6), published(4), intensity);   // F
    EXPECT_NEAR(ours(7), published(14), angle);      // D'
    EXPECT_NEAR(ours(8), published(13), angle);      // I'
    EXPECT_NEAR(ours(9), published(11), intensity);  // H'
    EXPECT_NEAR(ours(10), published(8), intensity);  // X'
    EXPECT_NEAR(ours(11), published(9), intensity);  // Y'
    EXPECT_NEAR(ours(12), published(10), intensity); // Z'
    EXPECT_NEAR(ours(13), published(12), intensity); // F'
  }
  // The same records by position, longitudes as published: the same results.
  std::string positional;
  for (const std::string& line : Lines(input)) {
    const std::vector<std::string> w = Split(line, ',');
    if (w[0] == "date") continue;
    positional += w[0] + ' ' + w[2] + ' ' + w[3] + ' ' + w[1] + '\n';
  }
  const CliRun byPosition = RunCommand({"field", "-r", "-p", "6"}, positional);
  ASSERT_EQ(byPosition.status, 0) << byPosition.out;
  const std::vector<std::string> plain = Lines(byPosition.out);
  ASSERT_EQ(plain.size(), 12u);
  for (std::size_t k = 0; k < plain.size(); ++k) {
    std::string commas = plain[k];
    for (char& c : commas) c = c == ' ' ? ',' : c;
    EXPECT_EQ(lines[k + 1].rfind(commas + ",", 0), 0u) << plain[k];
  }
}

}  // namespace
}  // namespace norvane::cli
