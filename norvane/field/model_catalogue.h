// The catalogue of built-in field models: which coefficient set a field model loads
// for a date, with its label, epoch, validity and companion set.
#pragma once

#include <span>

namespace norvane {

// Which rows of the catalogue a caller uses: the built-in models (1600 to 2015), or the
// current ones (the built-in rows and the later World Magnetic Model generations, 1600
// to 2030).
enum class Catalogue { builtin, current };

// The two kinds of field model. An interpolated model (magnet1) carries a set of one
// epoch and moves linearly toward the next epoch's set; an extrapolated model
// (magnet2) carries a main-field set and moves it with its secular variation.
enum class ModelKind { interpolated, extrapolated };

// The ellipsoid on which a model takes geodetic positions, by the squares of its
// semi-axes in km^2.
struct GeodeticEllipsoid {
  double a2;  // equatorial radius squared
  double b2;  // polar radius squared
};

// The ellipsoid of the built-in models' conversion: a^2 = 40680925 km^2, b^2 = 40408588 km^2
// (a = 6378.160 km, b = 6356.775 km, the IAU 1966 ellipsoid of the older synthesis programs).
inline constexpr GeodeticEllipsoid kBuiltinEllipsoid{40680925.0, 40408588.0};

// WGS 84 (a = 6378.137 km, f = 1/298.257223563), on which the World Magnetic Model of
// 2015 and later is defined and its test values are computed.
inline constexpr GeodeticEllipsoid kWgs84Ellipsoid{6378.137 * 6378.137,
                                                (6378.137 * (1 - 1 / 298.257223563)) *
                                                    (6378.137 * (1 - 1 / 298.257223563))};

// One loadable model. A later model generation is one more row.
struct CatalogueEntry {
  ModelKind kind;
  const wchar_t* label;     // "WMM2010", "DGRF45", "BGS1600", ...
  float epoch;              // decimal year of the main set
  float validFrom;          // first year of validity
  float validTo;            // end of validity; equal to validFrom for a single-epoch set,
                            // which then serves [epoch, epoch + epochStep)
  float epochStep;          // spacing of the epochs of the family, years
  int mainDegree;           // degree of the main set
  int svDegree;             // degree of the secular variation (0: none)
  std::span<const double> mainSet;    // main field of the epoch, nT, degree mainDegree
  std::span<const double> secondSet;  // the next epoch's set (nT, degree mainDegree) or the
                                      // secular variation (nT/year, degree svDegree)
  GeodeticEllipsoid ellipsoid = kBuiltinEllipsoid;  // of the geodetic positions
};

// The rows of CATALOGUE, extrapolated models newest first, then the interpolated ones in
// date order. The current catalogue is the built-in one with the later World Magnetic
// Model generations WMM2025, WMM2020 and WMM2015v2 in front; those carry their secular
// variation to degree 12, as published.
std::span<const CatalogueEntry> ModelCatalogue(Catalogue catalogue = Catalogue::builtin);

// The row a model of KIND loads for DATE from CATALOGUE (single precision, as the models
// hold it):
// - extrapolated: the newest set whose validity begins at or before DATE, else the
//   oldest set (so a date after every set keeps the newest, one before all the oldest);
// - interpolated: the set whose epoch is E = trunc(DATE / step) * step for its family's
//   step, or none when no set has that epoch (before 1600, from 2000 on).
const CatalogueEntry* SelectModel(ModelKind kind, float date, Catalogue catalogue = Catalogue::builtin);

}  // namespace norvane
