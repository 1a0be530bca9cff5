// The built-in coefficient sets and the catalogue rows that load them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "model_catalogue.h"

namespace norvane {
namespace {

// Searches the default catalogue from the front, comparing label text, not pointers. The row is
// returned by reference into the catalogue, so callers can compare the addresses of its
// coefficient data as well as its values.
const CatalogueEntry& Entry(const std::wstring& label) {
  for (const CatalogueEntry& e : ModelCatalogue())
    if (label == e.label) return e;
  // A reference return leaves no null to hand back, so an unknown label ends the calling test with
  // an exception instead of letting it read a wrong row.
  throw std::runtime_error("no catalogue row for the label");
}

TEST(Catalogue, HoldsEveryLabelOnceWithItsEpochRangeAndDegrees) {
  const std::vector<std::wstring> expected = {
      L"WMM2010", L"WMM2005", L"WMM2000", L"BGS1600", L"BGS1650", L"BGS1700", L"BGS1750", L"BGS1800",
      L"BGS1850", L"IGRF00",  L"IGRF05",  L"IGRF10",  L"IGRF15",  L"IGRF20",  L"IGRF25",  L"IGRF30",
      L"IGRF35",  L"IGRF40",  L"DGRF45",  L"DGRF50",  L"DGRF55",  L"DGRF60",  L"DGRF65",  L"DGRF70",
      L"DGRF75",  L"DGRF80",  L"DGRF85",  L"DGRF90",  L"DGRF95"};
  std::vector<std::wstring> labels;
  for (const CatalogueEntry& e : ModelCatalogue()) labels.push_back(e.label);
  // Comparing whole vectors pins the order as well as the content: a missing, repeated or moved
  // row fails here.
  EXPECT_EQ(labels, expected);

  for (const CatalogueEntry& e : ModelCatalogue()) {
    // Narrows character by character, which is enough because the labels listed above are plain
    // ASCII.
    SCOPED_TRACE(std::string(e.label, e.label + std::wcslen(e.label)));
    if (e.kind == ModelKind::extrapolated) {
      EXPECT_EQ(e.validFrom, e.epoch);
      EXPECT_EQ(e.validTo, e.epoch + 5.0f);
      EXPECT_EQ(e.epochStep, 5.0f);
      EXPECT_EQ(e.mainDegree, 12);
      EXPECT_EQ(e.svDegree, 8);
      // A set of degree N holds N(N+2) values, there being no n = 0 term: 12 * 14 = 168 here, 8 *
      // 10 = 80 for the secular variation, and 10 * 12 = 120 for the interpolated rows.
      EXPECT_EQ(e.mainSet.size(), 168u);
      EXPECT_EQ(e.secondSet.size(), 80u);  // secular variation to degree 8 only
    } else {
      EXPECT_EQ(e.validFrom, e.epoch);
      // An interpolated row is valid at a single date; the distance to its companion is in
      // epochStep, so 1850 has 50 years to reach 1900.
      EXPECT_EQ(e.validTo, e.epoch);
      EXPECT_EQ(e.epochStep, e.epoch < 1900.0f ? 50.0f : 5.0f);
      EXPECT_EQ(e.mainDegree, 10);
      EXPECT_EQ(e.svDegree, 0);
      EXPECT_EQ(e.mainSet.size(), 120u);
      // The second set is a complete main field of the next epoch, not a rate of change, hence
      // full size although svDegree is 0.
      EXPECT_EQ(e.secondSet.size(), 120u);
    }
  }
}

TEST(Catalogue, EachInterpolatedSetTakesTheNextSetOfTheSequenceAsCompanion) {
  std::vector<const CatalogueEntry*> sequence;
  for (const CatalogueEntry& e : ModelCatalogue())
    if (e.kind == ModelKind::interpolated) sequence.push_back(&e);
  ASSERT_EQ(sequence.size(), 26u);
  // The last row has no successor in the sequence, so its companion is checked by value after the
  // loop. Writing i + 1 < size() also avoids unsigned wrap-around.
  for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
    EXPECT_LT(sequence[i]->epoch, sequence[i + 1]->epoch);
    // Equal data pointers mean both rows view the same storage; a separate copy with equal values
    // would fail.
    EXPECT_EQ(sequence[i]->secondSet.data(), sequence[i + 1]->mainSet.data()) << i;
  }
  // BGS1850 moves toward the IGRF 1900 set; DGRF95 toward the provisional IGRF 2000 set.
  EXPECT_EQ(Entry(L"BGS1850").secondSet.data(), Entry(L"IGRF00").mainSet.data());
  EXPECT_EQ(Entry(L"DGRF95").secondSet[0], -29615.0);
}

TEST(CoefficientSets, WorldMagneticModelTellingRows) {
  struct Row {
    const wchar_t* label;
    // Degrees 1 and 2 complete, 2 * 4 = 8 values, in the order g(1,0), g(1,1), h(1,1), g(2,0),
    // g(2,1), h(2,1), g(2,2), h(2,2).
    double main[8];
    double secular[8];
  };
  const Row rows[] = {
      {L"WMM2010",
       {-29496.6, -1586.3, 4944.4, -2396.6, 3026.1, -2707.7, 1668.6, -576.1},
       {11.6, 16.5, -25.9, -12.1, -4.4, -22.5, 1.9, -11.8}},
      {L"WMM2005",
       {-29556.8, -1671.7, 5079.8, -2340.6, 3046.9, -2594.7, 1657.0, -516.7},
       {8.0, 10.6, -20.9, -15.1, -7.8, -23.2, -0.8, -14.6}},
      {L"WMM2000",
       {-29616.0, -1722.7, 5194.5, -2266.7, 3070.2, -2484.8, 1677.6, -467.9},
       {14.7, 11.1, -20.4, -13.6, -0.7, -21.5, -1.8, -9.6}},
  };
  for (const Row& row : rows) {
    const CatalogueEntry& e = Entry(row.label);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(e.mainSet[i], row.main[i]) << i;
      EXPECT_EQ(e.secondSet[i], row.secular[i]) << i;
    }
  }
  // The last coefficients of degree 12 and of the degree-8 secular variation,
  // h(12,12) and h(8,8) of WMM2010.
  EXPECT_EQ(Entry(L"WMM2010").mainSet[167], 0.9);
  // h(n,m) sits at n * n - 1 + 2m, so h(12,12) is at 143 + 24 = 167 and h(8,8) at 63 + 16 = 79.
  EXPECT_EQ(Entry(L"WMM2010").secondSet[79], 0.3);
}

// g(1,0), g(1,1), h(1,1) of every IGRF/DGRF epoch as the published tables give them to
// 0.1 nT (1900-1940) or whole nT (1945-2000).
TEST(CoefficientSets, IgrfTellingRows) {
  struct Row {
    float epoch;
    double g10, g11, h11;
  };
  const Row rows[] = {
      {1900, -31543.2, -2298.2, 5922.4}, {1905, -31464.0, -2297.5, 5909.2}, {1910, -31353.9, -2297.0, 5897.6},
      {1915, -31211.8, -2306.3, 5875.3}, {1920, -31059.6, -2317.2, 5845.2}, {1925, -30925.5, -2317.8, 5817.1},
      {1930, -30804.9, -2315.6, 5807.9}, {1935, -30715.2, -2305.6, 5811.9}, {1940, -30654.2, -2291.6, 5820.5},
      {1945, -30594, -2285, 5810},       {1950, -30554, -2250, 5815},       {1955, -30500, -2215, 5820},
      {1960, -30421, -2169, 5791},       {1965, -30334, -2119, 5776},       {1970, -30220, -2068, 5737},
      {1975, -30100, -2013, 5675},       {1980, -29992, -1956, 5604},       {1985, -29873, -1905, 5500},
      {1990, -29775, -1848, 5406},       {1995, -29682, -1789, 5318},       {2000, -29615, -1728, 5186},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.epoch);
    // The 2000 set has no interpolated row of its own; it is reached as the companion of the 1995
    // row.
    const CatalogueEntry* e = SelectModel(ModelKind::interpolated, row.epoch == 2000 ? 1995.0f : row.epoch);
    ASSERT_NE(e, nullptr);
    std::span<const double> set = row.epoch == 2000 ? e->secondSet : e->mainSet;
    // The bound must include 0.5 itself: g(1,1) of 1905 is -2297.5, exactly half a unit from
    // either whole neighbour.
    if (row.epoch < 1945) {
      // Held as the published whole-nT values: within half a nanotesla.
      EXPECT_LE(std::abs(set[0] - row.g10), 0.5);
      EXPECT_LE(std::abs(set[1] - row.g11), 0.5);
      EXPECT_LE(std::abs(set[2] - row.h11), 0.5);
      // Covers the whole set, since the tolerance above would also accept fractional values in the
      // first three places.
      for (std::size_t i = 0; i < set.size(); ++i) EXPECT_EQ(set[i], std::round(set[i])) << i;
    } else {
      EXPECT_EQ(set[0], row.g10);
      EXPECT_EQ(set[1], row.g11);
      EXPECT_EQ(set[2], row.h11);
    }
  }
  // Last values of two sets: g(10,10), h(10,10) of 1945 and 1990.
  EXPECT_EQ(Entry(L"DGRF45").mainSet[118], -2.0);
  EXPECT_EQ(Entry(L"DGRF45").mainSet[119], -2.0);
  EXPECT_EQ(Entry(L"DGRF90").mainSet[118], 0.0);
  EXPECT_EQ(Entry(L"DGRF90").mainSet[119], -6.0);
}

TEST(CoefficientSets, HistoricalSetsAreDegreeFourAndZeroAbove) {
  const wchar_t* labels[] = {L"BGS1600", L"BGS1650", L"BGS1700", L"BGS1750", L"BGS1800", L"BGS1850"};
  const double g10[] = {-35965, -35192, -34419, -33646, -32873, -32222};
  const double h22[] = {-3282, -2147, -872, 294, 1108, 1472};
  const double h44[] = {-125, -256, -342, -222, -200, -247};
  for (int k = 0; k < 6; ++k) {
    std::span<const double> set = Entry(labels[k]).mainSet;
    EXPECT_EQ(set[0], g10[k]) << k;
    EXPECT_EQ(set[7], h22[k]) << k;
    EXPECT_EQ(set[23], h44[k]) << k;
    // Degree 4 ends at index 4 * 6 - 1 = 23, where h(4,4) was just checked, so everything from 24
    // on belongs to degrees 5 to 10.
    EXPECT_TRUE(std::all_of(set.begin() + 24, set.end(), [](double v) { return v == 0.0; })) << k;
  }
  // Spot checks inside the set: degree n starts at index n * n - 1, giving 3 for g(2,0) and 15 for
  // g(4,0), while h(3,1) is at 8 + 2 = 10.
  const CatalogueEntry& bgs1700 = Entry(L"BGS1700");
  EXPECT_EQ(bgs1700.mainSet[3], 1094.0);   // g(2,0)
  EXPECT_EQ(bgs1700.mainSet[10], -596.0);  // h(3,1)
  EXPECT_EQ(bgs1700.mainSet[15], 807.0);   // g(4,0)
}

}  // namespace
}  // namespace norvane
