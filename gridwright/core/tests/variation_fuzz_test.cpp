// Random variation tables, half of them nearly well formed and half arbitrary bytes,
// searched at random points: the search either returns a cell whose four nodes are
// real rows around the point or raises one of the calculator's errors, and never
// touches memory it should not (run under the address and undefined-behaviour
// sanitizers).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Errors.h"
#include "VariationFile.h"

namespace gridwright {
namespace {

class TableGenerator {
 public:
  explicit TableGenerator(std::uint64_t seed) : rng_(seed) {}

  std::string Next() {
    switch (Pick(4)) {
      case 0:
      case 1: return Grid();
      case 2: return Structured();
      default: return Bytes();
    }
  }

  double Coordinate() {
    switch (Pick(16)) {
      case 0: return std::numeric_limits<double>::quiet_NaN();
      case 1: return Pick(2) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
      case 2:
      case 3: return static_cast<double>(Pick(4));  // on a node
      default: return std::uniform_real_distribution<double>(-0.5, 3.5)(rng_);
    }
  }

 private:
  unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }

  // A small sorted grid with nodes at whole degrees, some rows missing or spoilt.
  std::string Grid() {
    std::string text = Pick(4) ? "h1\nh2\nh3\n" : "h1\n";
    const unsigned lats = 2 + Pick(3), lons = 2 + Pick(3);
    for (unsigned i = 0; i < lats; ++i) {
      for (unsigned j = 0; j < lons; ++j) {
        if (Pick(12) == 0) continue;
        std::string line = Field("  " + std::to_string(i) + " 0 0") + Field("  " + std::to_string(j) + " 00 00") +
                           Field("  " + std::string(Pick(2) ? "-" : "") + std::to_string(Pick(9)) + "d " +
                                 std::to_string(Pick(60)) + "." + std::to_string(Pick(10)) + "m") +
                           Field("  53d 1.0m");
        if (Pick(15) == 0) line[Pick(static_cast<unsigned>(line.size()))] = static_cast<char>(Pick(256));
        if (Pick(15) == 0) line.resize(Pick(static_cast<unsigned>(line.size())));
        text += line + (Pick(2) ? "\r\n" : "\n");
      }
    }
    return text;
  }

  // Lines close to the file's form: fields of separators, digits, signs, points, an
  // exponent, with their lengths and line ends shaken up.
  std::string Structured() {
    static const char kAlphabet[] = "   0123456789dm-+.eE\t\r\x1Ax";
    std::string text;
    const unsigned lines = Pick(14);
    for (unsigned l = 0; l < lines; ++l) {
      const unsigned length = Pick(90);
      for (unsigned i = 0; i < length; ++i) text += kAlphabet[Pick(sizeof kAlphabet - 1)];
      text += Pick(3) == 0 ? "\r\n" : "\n";
    }
    if (Pick(2) && !text.empty()) text.pop_back();  // a last line without its end
    return text;
  }

  std::string Bytes() {
    std::string text(Pick(400), '\0');
    for (char& c : text) c = static_cast<char>(Pick(256));
    return text;
  }

  static std::string Field(std::string s) {
    s.resize(16, ' ');
    return s;
  }

  std::mt19937_64 rng_;
};

bool IsFieldOf(const std::vector<TVariationRow>& rows, const std::string& text) {
  for (const TVariationRow& r : rows)
    if (r.Lat == text || r.Lon == text || r.Declination == text || r.Inclination == text) return true;
  return false;
}

TEST(VariationFuzzTest, RandomTablesAndPoints) {
  TableGenerator gen(0x6A5E11);
  int cells = 0, refusals = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string table = gen.Next();
    const double lat = gen.Coordinate();
    const double lon = gen.Coordinate();
    std::vector<TVariationRow> rows;
    try {
      rows = ReadVariationRows(table);
    } catch (...) {
      ADD_FAILURE() << "reading rows raised";
    }
    for (const TVariationRow& r : rows) {
      ASSERT_LE(r.Lat.size(), 15u);
      ASSERT_LE(r.Inclination.size(), 15u);
      try {
        ParseDmsText(r.Declination);
      } catch (const ECalcError&) {
      }
    }
    try {
      const TVariationCell c = LookupVariationIn(table, lat, lon);
      ++cells;
      // Every text is a field of a row, and the nodes lie around the point.
      for (const std::string* t : {&c.pmax, &c.pmin, &c.pmalma, &c.pmalmi, &c.pmilma, &c.pmilmi,
                                   &c.pmalmad, &c.pmalmid, &c.pmilmad, &c.pmilmid, &c.pmalmai,
                                   &c.pmalmii, &c.pmilmai, &c.pmilmii})
        ASSERT_TRUE(IsFieldOf(rows, *t)) << *t;
      EXPECT_LT(ParseDmsText(c.pmin), lat);
      EXPECT_GE(ParseDmsText(c.pmax), lat);
      EXPECT_LT(ParseDmsText(c.pmalmi), lon);
      EXPECT_GE(ParseDmsText(c.pmalma), lon);
      EXPECT_LT(ParseDmsText(c.pmilmi), lon);
      EXPECT_GE(ParseDmsText(c.pmilma), lon);
      try {
        const TDeclinationTexts e = DeclinationTexts(c);
        EXPECT_FALSE(e.Degrees.empty() || e.Minutes.empty() || e.Seconds.empty());
      } catch (const ECalcError&) {
      }
    } catch (const ECalcError&) {
      ++refusals;
    }
  }
  // Both outcomes occur, so the generator reaches the whole search.
  EXPECT_GT(cells, 1000);
  EXPECT_GT(refusals, 1000);
  RecordProperty("cells", cells);
}

}  // namespace
}  // namespace gridwright
