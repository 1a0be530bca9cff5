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

// The error models published with the World Magnetic Models (1-sigma). WMM2015v2, the
// revision of WMM2015, is given WMM2015's.
constexpr ErrorModel kWmm2015Errors{138, 89, 165, 133, 152, 0.22, 0.23, 5430};
constexpr ErrorModel kWmm2020Errors{131, 94, 157, 128, 148, 0.21, 0.26, 5625};
constexpr ErrorModel kWmm2025Errors{137, 89, 141, 133, 138, 0.20, 0.26, 5417};
constexpr ErrorModel kWmmhr2025Errors{135, 85, 134, 130, 134, 0.19, 0.25, 5205};

// A historical row: the set of its 50-year epoch, interpolated toward the next one; no
// secular variation of its own.
constexpr CatalogueEntry Historical(const wchar_t* label, float epoch, std::span<const double> set,
                                    std::span<const double> next) {
  return {kInterpolated, label, epoch, epoch, epoch, 50.0f, 10, 0, set, next, kBuiltinEllipsoid, nullptr, false};
}

// An IGRF-14 row of 5-year epoch EPOCH, interpolated toward the next epoch's set, on WGS 84.
constexpr CatalogueEntry Igrf14(const wchar_t* label, float epoch, int degree, std::span<const double> set,
                                std::span<const double> next) {
  return {kInterpolated, label, epoch, epoch, epoch, 5.0f, degree, 0, set, next, kWgs84Ellipsoid};
}

// ROW with the first conventions: a row of the built-in catalogue.
constexpr CatalogueEntry FirstConventions(CatalogueEntry row) {
  row.firstConventions = true;
  return row;
}

// ROW serving its validTo too.
constexpr CatalogueEntry ServingValidTo(CatalogueEntry row) {
  row.servesValidTo = true;
  return row;
}

// The catalogues are runs of this one table (see ModelCatalogue):
// - WMMHR2025, the high-resolution model of 2025.0 to 2030.0 (main field to degree 133,
//   secular variation to degree 15, as published);
// - the later World Magnetic Model generations WMM2025, WMM2020, WMM2015v2, serving
//   2015.0 to 2030.0, each the five years from its epoch, with the main field and the
//   secular variation to degree 12 (WMM2015v2 is the revised WMM2015 of 2018);
// - IGRF-14: the sets of 1900 to 2010, each interpolated toward the next (the 1995 set,
//   of degree 10, toward the 2000 set of degree 13), the historical rows for the dates
//   before 1900, then the sets of 2015 and 2020 interpolated toward the next and the 2025
//   set moved with its secular variation to 2030 (the current catalogue stops before
//   them, where the World Magnetic Models take over);
// - the built-in rows, of the first conventions: the World Magnetic Model sets of 2000 to
//   2010 carry the main field to degree 12 and the secular variation to degree 8; the
//   historical sets (degree 4 stored as degree 10) and the IGRF/DGRF sets form one
//   sequence in date order, each taking the next one as its companion, the 1850 set the
//   IGRF 1900 set, and the 1995 set the provisional IGRF 2000 set, which is loaded only
//   as a companion.
// The later generations, WMMHR2025 and IGRF-14 take positions on WGS 84, as they are
// defined (on the older ellipsoid of the built-in rows their field would differ from the
// published test values by up to 0.7 nT).
constexpr CatalogueEntry kCatalogue[] = {
    ServingValidTo({kExtrapolated, L"WMMHR2025", 2025.0f, 2025.0f, 2030.0f, 5.0f, 133, 15, kWmmhr2025Main,
                    kWmmhr2025Secular, kWgs84Ellipsoid, &kWmmhr2025Errors}),

    ServingValidTo({kExtrapolated, L"WMM2025", 2025.0f, 2025.0f, 2030.0f, 5.0f, 12, 12, kWmm2025Main,
                    kWmm2025Secular, kWgs84Ellipsoid, &kWmm2025Errors}),
    {kExtrapolated, L"WMM2020", 2020.0f, 2020.0f, 2025.0f, 5.0f, 12, 12, kWmm2020Main, kWmm2020Secular,
     kWgs84Ellipsoid, &kWmm2020Errors},
    {kExtrapolated, L"WMM2015v2", 2015.0f, 2015.0f, 2020.0f, 5.0f, 12, 12, kWmm2015v2Main, kWmm2015v2Secular,
     kWgs84Ellipsoid, &kWmm2015Errors},

    Igrf14(L"IGRF1900", 1900.0f, 10, kIgrf14_1900, kIgrf14_1905),
    Igrf14(L"IGRF1905", 1905.0f, 10, kIgrf14_1905, kIgrf14_1910),
    Igrf14(L"IGRF1910", 1910.0f, 10, kIgrf14_1910, kIgrf14_1915),
    Igrf14(L"IGRF1915", 1915.0f, 10, kIgrf14_1915, kIgrf14_1920),
    Igrf14(L"IGRF1920", 1920.0f, 10, kIgrf14_1920, kIgrf14_1925),
    Igrf14(L"IGRF1925", 1925.0f, 10, kIgrf14_1925, kIgrf14_1930),
    Igrf14(L"IGRF1930", 1930.0f, 10, kIgrf14_1930, kIgrf14_1935),
    Igrf14(L"IGRF1935", 1935.0f, 10, kIgrf14_1935, kIgrf14_1940),
    Igrf14(L"IGRF1940", 1940.0f, 10, kIgrf14_1940, kIgrf14_1945),
    Igrf14(L"DGRF1945", 1945.0f, 10, kIgrf14_1945, kIgrf14_1950),
    Igrf14(L"DGRF1950", 1950.0f, 10, kIgrf14_1950, kIgrf14_1955),
    Igrf14(L"DGRF1955", 1955.0f, 10, kIgrf14_1955, kIgrf14_1960),
    Igrf14(L"DGRF1960", 1960.0f, 10, kIgrf14_1960, kIgrf14_1965),
    Igrf14(L"DGRF1965", 1965.0f, 10, kIgrf14_1965, kIgrf14_1970),
    Igrf14(L"DGRF1970", 1970.0f, 10, kIgrf14_1970, kIgrf14_1975),
    Igrf14(L"DGRF1975", 1975.0f, 10, kIgrf14_1975, kIgrf14_1980),
    Igrf14(L"DGRF1980", 1980.0f, 10, kIgrf14_1980, kIgrf14_1985),
    Igrf14(L"DGRF1985", 1985.0f, 10, kIgrf14_1985, kIgrf14_1990),
    Igrf14(L"DGRF1990", 1990.0f, 10, kIgrf14_1990, kIgrf14_1995),
    Igrf14(L"DGRF1995", 1995.0f, 10, kIgrf14_1995, kIgrf14_2000),
    Igrf14(L"DGRF2000", 2000.0f, 13, kIgrf14_2000, kIgrf14_2005),
    Igrf14(L"DGRF2005", 2005.0f, 13, kIgrf14_2005, kIgrf14_2010),
    Igrf14(L"DGRF2010", 2010.0f, 13, kIgrf14_2010, kIgrf14_2015),

    Historical(L"BGS1600", 1600.0f, kHistorical1600, kHistorical1650),
    Historical(L"BGS1650", 1650.0f, kHistorical1650, kHistorical1700),
    Historical(L"BGS1700", 1700.0f, kHistorical1700, kHistorical1750),
    Historical(L"BGS1750", 1750.0f, kHistorical1750, kHistorical1800),
    Historical(L"BGS1800", 1800.0f, kHistorical1800, kHistorical1850),
    Historical(L"BGS1850", 1850.0f, kHistorical1850, kIgrf1900),

    Igrf14(L"DGRF2015", 2015.0f, 13, kIgrf14_2015, kIgrf14_2020),
    Igrf14(L"DGRF2020", 2020.0f, 13, kIgrf14_2020, kIgrf14_2025),
    ServingValidTo({kExtrapolated, L"IGRF2025", 2025.0f, 2025.0f, 2030.0f, 5.0f, 13, 8, kIgrf14_2025,
                    kIgrf14Secular, kWgs84Ellipsoid}),

    FirstConventions({kExtrapolated, L"WMM2010", 2010.0f, 2010.0f, 2015.0f, 5.0f, 12, 8, kWmm2010Main,
                      kWmm2010Secular}),
    FirstConventions({kExtrapolated, L"WMM2005", 2005.0f, 2005.0f, 2010.0f, 5.0f, 12, 8, kWmm2005Main,
                      kWmm2005Secular}),
    FirstConventions({kExtrapolated, L"WMM2000", 2000.0f, 2000.0f, 2005.0f, 5.0f, 12, 8, kWmm2000Main,
                      kWmm2000Secular}),

    FirstConventions(Historical(L"BGS1600", 1600.0f, kHistorical1600, kHistorical1650)),
    FirstConventions(Historical(L"BGS1650", 1650.0f, kHistorical1650, kHistorical1700)),
    FirstConventions(Historical(L"BGS1700", 1700.0f, kHistorical1700, kHistorical1750)),
    FirstConventions(Historical(L"BGS1750", 1750.0f, kHistorical1750, kHistorical1800)),
    FirstConventions(Historical(L"BGS1800", 1800.0f, kHistorical1800, kHistorical1850)),
    FirstConventions(Historical(L"BGS1850", 1850.0f, kHistorical1850, kIgrf1900)),

    FirstConventions({kInterpolated, L"IGRF00", 1900.0f, 1900.0f, 1900.0f, 5.0f, 10, 0, kIgrf1900, kIgrf1905}),
    FirstConventions({kInterpolated, L"IGRF05", 1905.0f, 1905.0f, 1905.0f, 5.0f, 10, 0, kIgrf1905, kIgrf1910}),
    FirstConventions({kInterpolated, L"IGRF10", 1910.0f, 1910.0f, 1910.0f, 5.0f, 10, 0, kIgrf1910, kIgrf1915}),
    FirstConventions({kInterpolated, L"IGRF15", 1915.0f, 1915.0f, 1915.0f, 5.0f, 10, 0, kIgrf1915, kIgrf1920}),
    FirstConventions({kInterpolated, L"IGRF20", 1920.0f, 1920.0f, 1920.0f, 5.0f, 10, 0, kIgrf1920, kIgrf1925}),
    FirstConventions({kInterpolated, L"IGRF25", 1925.0f, 1925.0f, 1925.0f, 5.0f, 10, 0, kIgrf1925, kIgrf1930}),
    FirstConventions({kInterpolated, L"IGRF30", 1930.0f, 1930.0f, 1930.0f, 5.0f, 10, 0, kIgrf1930, kIgrf1935}),
    FirstConventions({kInterpolated, L"IGRF35", 1935.0f, 1935.0f, 1935.0f, 5.0f, 10, 0, kIgrf1935, kIgrf1940}),
    FirstConventions({kInterpolated, L"IGRF40", 1940.0f, 1940.0f, 1940.0f, 5.0f, 10, 0, kIgrf1940, kIgrf1945}),
    FirstConventions({kInterpolated, L"DGRF45", 1945.0f, 1945.0f, 1945.0f, 5.0f, 10, 0, kIgrf1945, kIgrf1950}),
    FirstConventions({kInterpolated, L"DGRF50", 1950.0f, 1950.0f, 1950.0f, 5.0f, 10, 0, kIgrf1950, kIgrf1955}),
    FirstConventions({kInterpolated, L"DGRF55", 1955.0f, 1955.0f, 1955.0f, 5.0f, 10, 0, kIgrf1955, kIgrf1960}),
    FirstConventions({kInterpolated, L"DGRF60", 1960.0f, 1960.0f, 1960.0f, 5.0f, 10, 0, kIgrf1960, kIgrf1965}),
    FirstConventions({kInterpolated, L"DGRF65", 1965.0f, 1965.0f, 1965.0f, 5.0f, 10, 0, kIgrf1965, kIgrf1970}),
    FirstConventions({kInterpolated, L"DGRF70", 1970.0f, 1970.0f, 1970.0f, 5.0f, 10, 0, kIgrf1970, kIgrf1975}),
    FirstConventions({kInterpolated, L"DGRF75", 1975.0f, 1975.0f, 1975.0f, 5.0f, 10, 0, kIgrf1975, kIgrf1980}),
    FirstConventions({kInterpolated, L"DGRF80", 1980.0f, 1980.0f, 1980.0f, 5.0f, 10, 0, kIgrf1980, kIgrf1985}),
    FirstConventions({kInterpolated, L"DGRF85", 1985.0f, 1985.0f, 1985.0f, 5.0f, 10, 0, kIgrf1985, kIgrf1990}),
    FirstConventions({kInterpolated, L"DGRF90", 1990.0f, 1990.0f, 1990.0f, 5.0f, 10, 0, kIgrf1990, kIgrf1995}),
    FirstConventions({kInterpolated, L"DGRF95", 1995.0f, 1995.0f, 1995.0f, 5.0f, 10, 0, kIgrf1995, kIgrf2000}),
};

// Every row's sets hold exactly the values of their degrees: the main set of its degree;
// the secular variation of its degree, or the next epoch's set of the degree of that
// epoch (its own, or for the IGRF-14 1995 set that of 2000).
constexpr bool SetsMatchDegrees(const CatalogueEntry& e) {
  if (e.mainSet.size() != std::size_t(Count(e.mainDegree))) return false;
  if (e.kind == kExtrapolated) return e.secondSet.size() == std::size_t(Count(e.svDegree));
  return e.secondSet.size() == std::size_t(Count(e.mainDegree)) ||
         (e.mainDegree == 10 && e.secondSet.size() == std::size_t(Count(13)));
}
constexpr bool AllMatch() {
  for (const auto& e : kCatalogue)
    if (!SetsMatchDegrees(e)) return false;
  return true;
}
static_assert(AllMatch(), "a catalogue row does not match its degrees");

// The runs of the table: [first, end) of each catalogue.
struct Run {
  std::size_t first, end;
};
constexpr Run kHrRun{0, 33};
constexpr Run kCurrentRun{1, 33};
constexpr Run kIgrfRun{4, 36};
constexpr Run kBuiltinRun{36, std::size(kCatalogue)};
static_assert(kCatalogue[kCurrentRun.first].epoch == 2025.0f && kCatalogue[kHrRun.first].mainDegree == 133 &&
                  kCatalogue[kIgrfRun.first].epoch == 1900.0f && kCatalogue[kCurrentRun.end - 1].epoch == 1850.0f &&
                  kCatalogue[kIgrfRun.end - 1].mainDegree == 13 && kCatalogue[kBuiltinRun.first].epoch == 2010.0f &&
                  kCatalogue[kBuiltinRun.end - 1].epoch == 1995.0f,
              "the runs of the catalogues");

// The rows of the first conventions are exactly those of the built-in catalogue.
constexpr bool FirstConventionsExactlyBuiltin() {
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
    if (kCatalogue[i].firstConventions != (i >= kBuiltinRun.first)) return false;
  return true;
}
static_assert(FirstConventionsExactlyBuiltin(), "the first conventions belong to the built-in rows");

}  // namespace

std::span<const CatalogueEntry> ModelCatalogue(Catalogue catalogue) {
  const Run run = catalogue == Catalogue::hr        ? kHrRun
                  : catalogue == Catalogue::current ? kCurrentRun
                  : catalogue == Catalogue::igrf    ? kIgrfRun
                                                    : kBuiltinRun;
  return std::span<const CatalogueEntry>(kCatalogue).subspan(run.first, run.end - run.first);
}

const CatalogueEntry* SelectModel(ModelKind kind, double date, Catalogue catalogue) {
  const CatalogueEntry* oldest = nullptr;
  for (const CatalogueEntry& entry : ModelCatalogue(catalogue)) {
    if (entry.kind != kind) continue;
    if (kind == ModelKind::extrapolated) {
      if (HeldDate(entry, date) >= entry.validFrom) return &entry;
      oldest = &entry;
    } else if (entry.firstConventions) {
      // Truncation toward zero in single precision, as the model's own interpolation
      // finds its epoch.
      const float held = SingleDate(date);
      const float epoch = std::trunc(held / entry.epochStep) * entry.epochStep;
      if (epoch == entry.epoch) return &entry;
    } else {
      const double epoch = std::trunc(date / entry.epochStep) * entry.epochStep;
      if (epoch == entry.epoch) return &entry;
    }
  }
  return oldest;
}

}  // namespace norvane
