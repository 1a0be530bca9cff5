#include "model_catalogue.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "coefficient_sets.h"

namespace norvane {

namespace {

using namespace coefficient_sets;
constexpr auto kExtrapolated = ModelKind::extrapolated;
constexpr auto kInterpolated = ModelKind::interpolated;

// Values per set of degree N: N(N + 2).
constexpr int Count(int degree) { return degree * (degree + 2); }

// The World Magnetic Model sets carry the main field to degree 12 and the secular
// variation to degree 8. The historical sets (degree 4 stored as degree 10) and the
// IGRF/DGRF sets form one sequence in date order; each takes the next one as its
// companion, the 1850 set the IGRF 1900 set, and the 1995 set the provisional IGRF 2000
// set, which is loaded only as a companion.
//
// The later generations come first, so that the built-in catalogue is the table without
// them. They serve 2015.0 to 2030.0, each the five years from its epoch, with the main
// field and the secular variation to degree 12; WMM2015v2 is the revised WMM2015 of 2018.
// They take positions on WGS 84, as they are defined (on the older ellipsoid of the
// built-in rows their field would differ from the published test values by up to 0.7 nT).
constexpr CatalogueEntry kCatalogue[] = {
    {kExtrapolated, L"WMM2025", 2025.0f, 2025.0f, 2030.0f, 5.0f, 12, 12, kWmm2025Main, kWmm2025Secular,
     kWgs84Ellipsoid},
    {kExtrapolated, L"WMM2020", 2020.0f, 2020.0f, 2025.0f, 5.0f, 12, 12, kWmm2020Main, kWmm2020Secular,
     kWgs84Ellipsoid},
    {kExtrapolated, L"WMM2015v2", 2015.0f, 2015.0f, 2020.0f, 5.0f, 12, 12, kWmm2015v2Main, kWmm2015v2Secular,
     kWgs84Ellipsoid},

    {kExtrapolated, L"WMM2010", 2010.0f, 2010.0f, 2015.0f, 5.0f, 12, 8, kWmm2010Main, kWmm2010Secular},
    {kExtrapolated, L"WMM2005", 2005.0f, 2005.0f, 2010.0f, 5.0f, 12, 8, kWmm2005Main, kWmm2005Secular},
    {kExtrapolated, L"WMM2000", 2000.0f, 2000.0f, 2005.0f, 5.0f, 12, 8, kWmm2000Main, kWmm2000Secular},

    {kInterpolated, L"BGS1600", 1600.0f, 1600.0f, 1600.0f, 50.0f, 10, 0, kHistorical1600, kHistorical1650},
    {kInterpolated, L"BGS1650", 1650.0f, 1650.0f, 1650.0f, 50.0f, 10, 0, kHistorical1650, kHistorical1700},
    {kInterpolated, L"BGS1700", 1700.0f, 1700.0f, 1700.0f, 50.0f, 10, 0, kHistorical1700, kHistorical1750},
    {kInterpolated, L"BGS1750", 1750.0f, 1750.0f, 1750.0f, 50.0f, 10, 0, kHistorical1750, kHistorical1800},
    {kInterpolated, L"BGS1800", 1800.0f, 1800.0f, 1800.0f, 50.0f, 10, 0, kHistorical1800, kHistorical1850},
    {kInterpolated, L"BGS1850", 1850.0f, 1850.0f, 1850.0f, 50.0f, 10, 0, kHistorical1850, kIgrf1900},

    {kInterpolated, L"IGRF00", 1900.0f, 1900.0f, 1900.0f, 5.0f, 10, 0, kIgrf1900, kIgrf1905},
    {kInterpolated, L"IGRF05", 1905.0f, 1905.0f, 1905.0f, 5.0f, 10, 0, kIgrf1905, kIgrf1910},
    {kInterpolated, L"IGRF10", 1910.0f, 1910.0f, 1910.0f, 5.0f, 10, 0, kIgrf1910, kIgrf1915},
    {kInterpolated, L"IGRF15", 1915.0f, 1915.0f, 1915.0f, 5.0f, 10, 0, kIgrf1915, kIgrf1920},
    {kInterpolated, L"IGRF20", 1920.0f, 1920.0f, 1920.0f, 5.0f, 10, 0, kIgrf1920, kIgrf1925},
    {kInterpolated, L"IGRF25", 1925.0f, 1925.0f, 1925.0f, 5.0f, 10, 0, kIgrf1925, kIgrf1930},
    {kInterpolated, L"IGRF30", 1930.0f, 1930.0f, 1930.0f, 5.0f, 10, 0, kIgrf1930, kIgrf1935},
    {kInterpolated, L"IGRF35", 1935.0f, 1935.0f, 1935.0f, 5.0f, 10, 0, kIgrf1935, kIgrf1940},
    {kInterpolated, L"IGRF40", 1940.0f, 1940.0f, 1940.0f, 5.0f, 10, 0, kIgrf1940, kIgrf1945},
    {kInterpolated, L"DGRF45", 1945.0f, 1945.0f, 1945.0f, 5.0f, 10, 0, kIgrf1945, kIgrf1950},
    {kInterpolated, L"DGRF50", 1950.0f, 1950.0f, 1950.0f, 5.0f, 10, 0, kIgrf1950, kIgrf1955},
    {kInterpolated, L"DGRF55", 1955.0f, 1955.0f, 1955.0f, 5.0f, 10, 0, kIgrf1955, kIgrf1960},
    {kInterpolated, L"DGRF60", 1960.0f, 1960.0f, 1960.0f, 5.0f, 10, 0, kIgrf1960, kIgrf1965},
    {kInterpolated, L"DGRF65", 1965.0f, 1965.0f, 1965.0f, 5.0f, 10, 0, kIgrf1965, kIgrf1970},
    {kInterpolated, L"DGRF70", 1970.0f, 1970.0f, 1970.0f, 5.0f, 10, 0, kIgrf1970, kIgrf1975},
    {kInterpolated, L"DGRF75", 1975.0f, 1975.0f, 1975.0f, 5.0f, 10, 0, kIgrf1975, kIgrf1980},
    {kInterpolated, L"DGRF80", 1980.0f, 1980.0f, 1980.0f, 5.0f, 10, 0, kIgrf1980, kIgrf1985},
    {kInterpolated, L"DGRF85", 1985.0f, 1985.0f, 1985.0f, 5.0f, 10, 0, kIgrf1985, kIgrf1990},
    {kInterpolated, L"DGRF90", 1990.0f, 1990.0f, 1990.0f, 5.0f, 10, 0, kIgrf1990, kIgrf1995},
    {kInterpolated, L"DGRF95", 1995.0f, 1995.0f, 1995.0f, 5.0f, 10, 0, kIgrf1995, kIgrf2000},
};

// Every row fits a model's arrays (168 values, degree 12), and its sets hold exactly the
// values of their degrees.
constexpr bool FitsTheModel(const CatalogueEntry& e) {
  const int second = e.kind == kExtrapolated ? e.svDegree : e.mainDegree;
  return e.mainDegree <= 12 && second <= 12 && e.mainSet.size() == std::size_t(Count(e.mainDegree)) &&
         e.secondSet.size() == std::size_t(Count(second));
}
constexpr bool AllFit() {
  for (const auto& e : kCatalogue)
    if (!FitsTheModel(e)) return false;
  return true;
}
static_assert(AllFit(), "a catalogue row does not match its degrees");

// Rows of the current catalogue in front of the built-in ones.
constexpr std::size_t kLaterRows = 3;
static_assert(kCatalogue[kLaterRows].epoch == 2010.0f && kCatalogue[kLaterRows - 1].epoch == 2015.0f,
              "the built-in rows begin with WMM2010, right after the later generations");

}  // namespace

std::span<const CatalogueEntry> ModelCatalogue(Catalogue catalogue) {
  const std::span<const CatalogueEntry> all = kCatalogue;
  return catalogue == Catalogue::current ? all : all.subspan(kLaterRows);
}

const CatalogueEntry* SelectModel(ModelKind kind, float date, Catalogue catalogue) {
  const CatalogueEntry* oldest = nullptr;
  for (const CatalogueEntry& entry : ModelCatalogue(catalogue)) {
    if (entry.kind != kind) continue;
    if (kind == ModelKind::extrapolated) {
      if (date >= entry.validFrom) return &entry;
      oldest = &entry;
    } else {
      // Truncation toward zero in single precision, as the model's own interpolation
      // finds its epoch.
      const float epoch = std::trunc(date / entry.epochStep) * entry.epochStep;
      if (epoch == entry.epoch) return &entry;
    }
  }
  return oldest;
}

}  // namespace norvane
