// The compiled-in coefficient sets against the coefficient files they were generated
// from (norvane/field/data), value for value. The files are read here with a parser of
// this test's own, so that a fault of the generator or a hand edit of the generated
// header shows up, and so does a catalogue row that loads the wrong file as companion.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "model_catalogue.h"

namespace norvane {
namespace {

const std::string kDataDir = NORVANE_FIELD_DATA_DIR;

// Position of g(n,m) (H false) or h(n,m) (H true) in the order g(1,0), g(1,1), h(1,1), ...
int Index(int n, int m, bool h) { return n * n - 1 + (m == 0 ? 0 : 2 * m - 1 + (h ? 1 : 0)); }

std::vector<std::string> DataLines(const std::string& path) {
  std::ifstream file(kDataDir + "/" + path);
  EXPECT_TRUE(file.good()) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// A file of rows "n m g h [sv_g sv_h]": the columns g, h (SECULAR false) or sv_g, sv_h
// (SECULAR true) up to degree DEGREE, N(N+2) values. Every term must be present once.
std::vector<double> ReadRows(const std::string& path, bool secular, int degree) {
  std::vector<double> values(degree * (degree + 2));
  std::vector<int> seen(values.size(), 0);
  for (const std::string& line : DataLines(path)) {
    if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
      continue;
    std::istringstream row(line);
    int n = 0, m = 0;
    double g = 0, h = 0, svg = 0, svh = 0;
    row >> n >> m >> g >> h;
    if (secular) row >> svg >> svh;
    EXPECT_FALSE(row.fail()) << path << ": " << line;
    if (n > degree) continue;
    const double first = secular ? svg : g, second = secular ? svh : h;
    values[Index(n, m, false)] = first;
    ++seen[Index(n, m, false)];
    if (m > 0) {
      values[Index(n, m, true)] = second;
      ++seen[Index(n, m, true)];
    } else {
      EXPECT_EQ(second, 0.0) << path << ": " << line;
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << path << " term " << i;
  return values;
}

// A World Magnetic Model coefficient file as published (.COF): the first line names the
// epoch, the model and its release date, then come rows "n m g h sv_g sv_h" to degree 12,
// then two lines of 9s. The columns g, h or sv_g, sv_h, 168 values.
std::vector<double> ReadPublished(const std::string& path, float epoch, bool secular) {
  std::vector<std::string> lines = DataLines(path);
  std::vector<double> values(168);
  std::vector<int> seen(values.size(), 0);
  EXPECT_GE(lines.size(), 93u) << path;
  if (lines.size() < 93) return values;
  std::istringstream header(lines[0]);
  float fileEpoch = 0;
  header >> fileEpoch;
  EXPECT_EQ(fileEpoch, epoch) << path;
  EXPECT_EQ(lines[91], std::string(48, '9')) << path;
  EXPECT_EQ(lines[92], std::string(48, '9')) << path;
  for (std::size_t k = 1; k < 91; ++k) {
    std::istringstream row(lines[k]);
    int n = 0, m = 0;
    double g = 0, h = 0, svg = 0, svh = 0;
    row >> n >> m >> g >> h >> svg >> svh;
    EXPECT_FALSE(row.fail()) << path << ": " << lines[k];
    if (row.fail() || n < 1 || n > 12 || m < 0 || m > n) continue;
    values[Index(n, m, false)] = secular ? svg : g;
    ++seen[Index(n, m, false)];
    if (m > 0) {
      values[Index(n, m, true)] = secular ? svh : h;
      ++seen[Index(n, m, true)];
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << path << " term " << i;
  return values;
}

// The six historical sets of historical.txt ("kind n m v1600 ... v1850"), as degree 10
// sets with zeros above degree 4.
std::map<int, std::vector<double>> ReadHistorical() {
  std::map<int, std::vector<double>> sets;
  for (int year = 1600; year <= 1850; year += 50) sets[year].assign(120, 0.0);
  int rows = 0;
  for (const std::string& line : DataLines("historical.txt")) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string kind;
    int n = 0, m = 0;
    row >> kind >> n >> m;
    for (int year = 1600; year <= 1850; year += 50) row >> sets[year][Index(n, m, kind == "h")];
    EXPECT_FALSE(row.fail()) << line;
    EXPECT_TRUE(kind == "g" || (kind == "h" && m > 0)) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 24);
  return sets;
}

void ExpectSameValues(std::span<const double> compiled, const std::vector<double>& file, const std::string& what) {
  ASSERT_EQ(compiled.size(), file.size()) << what;
  for (std::size_t i = 0; i < file.size(); ++i) EXPECT_EQ(compiled[i], file[i]) << what << " index " << i;
}

std::string Narrow(const wchar_t* text) { return std::string(text, text + std::wcslen(text)); }

TEST(CoefficientFiles, EveryCompiledSetEqualsItsFileValueForValue) {
  const std::map<int, std::vector<double>> historical = ReadHistorical();
  auto file = [&](int year) {
    if (year < 1900) return historical.at(year);
    char name[32];
    std::snprintf(name, sizeof name, "igrf8/igrf8_%d.txt", year);
    return ReadRows(name, false, 10);
  };

  int rows = 0;
  for (const CatalogueEntry& e : ModelCatalogue()) {
    const std::string label = Narrow(e.label);
    const int year = static_cast<int>(e.epoch);
    if (e.kind == ModelKind::extrapolated) {
      const std::string path = "wmm" + std::to_string(year) + ".txt";
      ExpectSameValues(e.mainSet, ReadRows(path, false, 12), label + " main field");
      ExpectSameValues(e.secondSet, ReadRows(path, true, 8), label + " secular variation");
    } else {
      // The companion is the next set of the sequence 1600, 1650, ..., 1850, 1900, 1905, ..., 2000.
      const int next = year < 1900 ? year + 50 : year + 5;
      ExpectSameValues(e.mainSet, file(year), label + " main field");
      ExpectSameValues(e.secondSet, file(next), label + " companion");
    }
    ++rows;
  }
  EXPECT_EQ(rows, 29);
}

// The later generations of the current catalogue: main field and secular variation,
// both to degree 12, from the published files.
TEST(CoefficientFiles, LaterGenerationsEqualTheirPublishedFiles) {
  int rows = 0;
  for (const CatalogueEntry& e : ModelCatalogue(Catalogue::current)) {
    if (e.kind != ModelKind::extrapolated || e.epoch < 2015.0f) continue;
    const std::string label = Narrow(e.label);
    const std::string path = label + ".COF";
    ExpectSameValues(e.mainSet, ReadPublished(path, e.epoch, false), label + " main field");
    ExpectSameValues(e.secondSet, ReadPublished(path, e.epoch, true), label + " secular variation");
    ++rows;
  }
  EXPECT_EQ(rows, 3);
}

// The IGRF-14 table as published (igrf14coeffs.txt): comment lines, a line of kinds, a
// line of epochs (1900.0 ... 2025.0 and the secular variation's "2025-30"), then rows
// "g|h n m value ...". Column k of every row, to degree DEGREE.
std::map<std::string, std::vector<double>> ReadIgrfTable() {
  std::map<std::string, std::vector<double>> columns;
  std::vector<std::string> names;
  for (const std::string& line : DataLines("igrf14coeffs.txt")) {
    if (line.empty() || line[0] == '#' || line.rfind("c/s", 0) == 0) continue;
    std::istringstream row(line);
    std::string kind;
    row >> kind;
    if (kind == "g/h") {
      std::string word;
      row >> word >> word;  // n m
      while (row >> word) names.push_back(word);
      continue;
    }
    int n = 0, m = 0;
    row >> n >> m;
    EXPECT_FALSE(names.empty()) << line;
    for (const std::string& name : names) {
      double value = 0;
      row >> value;
      std::vector<double>& column = columns[name];
      column.resize(13 * 15, 0.0);
      column[Index(n, m, kind == "h")] = value;
    }
    EXPECT_FALSE(row.fail()) << line;
  }
  EXPECT_EQ(names.size(), 27u);
  return columns;
}

std::vector<double> Degree(const std::vector<double>& column, int degree) {
  return std::vector<double>(column.begin(), column.begin() + degree * (degree + 2));
}

// The rows of the igrf catalogue: each epoch's set and its companion (the next epoch's
// set, or for 2025 the secular variation to degree 8) from the table, value for value;
// the historical rows as in the built-in catalogue.
TEST(CoefficientFiles, Igrf14RowsEqualThePublishedTable) {
  const auto table = ReadIgrfTable();
  int rows = 0;
  for (const CatalogueEntry& e : ModelCatalogue(Catalogue::igrf)) {
    const std::string label = Narrow(e.label);
    if (label.rfind("BGS", 0) == 0) continue;
    const int year = static_cast<int>(e.epoch);
    const int degree = year < 2000 ? 10 : 13;
    char name[16];
    std::snprintf(name, sizeof name, "%d.0", year);
    ExpectSameValues(e.mainSet, Degree(table.at(name), degree), label + " main field");
    EXPECT_EQ(e.ellipsoid.a2, kWgs84Ellipsoid.a2) << label;
    if (e.kind == ModelKind::extrapolated) {
      EXPECT_EQ(label, "IGRF2025");
      ExpectSameValues(e.secondSet, Degree(table.at("2025-30"), 8), label + " secular variation");
      // Above degree 8 the published secular variation is zero.
      for (double value : std::vector<double>(table.at("2025-30").begin() + 80, table.at("2025-30").end()))
        EXPECT_EQ(value, 0.0);
    } else {
      std::snprintf(name, sizeof name, "%d.0", year + 5);
      ExpectSameValues(e.secondSet, Degree(table.at(name), year + 5 < 2000 ? 10 : 13), label + " companion");
    }
    ++rows;
  }
  EXPECT_EQ(rows, 26);
  // Telling values: g(1,0) of 1900 and of 2025, h(13,13) of 2025.
  EXPECT_EQ(table.at("1900.0")[0], -31543.0);
  EXPECT_EQ(table.at("2025.0")[0], -29350.0);
  EXPECT_EQ(table.at("2025.0")[194], -0.5);
}

}  // namespace
}  // namespace norvane
