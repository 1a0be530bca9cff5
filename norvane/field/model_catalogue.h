// The catalogue of built-in field models: which coefficient set a field model loads
// for a date, with its label, epoch, validity and companion set.
#pragma once

#include <limits>
#include <span>

#include "field_synthesis.h"

namespace norvane {

// Which rows of the catalogue a caller uses:
// - builtin: the built-in models, 1600 to 2015;
// - current: the built-in rows and the later World Magnetic Model generations (WMM2015v2,
//   WMM2020, WMM2025), 1600 to 2030;
// - igrf: IGRF-14, 1900 to 2030 (its 5-yearly sets interpolated, the 2025 set moved with
//   its secular variation), and the built-in historical rows before 1900;
// - hr: the high-resolution World Magnetic Model WMMHR2025 (degree 133) for 2025 to 2030,
//   and the current rows before 2025.
enum class Catalogue { builtin, current, igrf, hr };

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

// The error model published with a World Magnetic Model: the 1-sigma uncertainty of each
// element over the Earth and the model's five years, nT for the intensities and degrees
// for the angles. The declination's grows where the horizontal field H (nT) is weak:
// sqrt(declinationOffset^2 + (declinationScale / H)^2) degrees.
struct ErrorModel {
  double x, y, z, horizontal, total;  // nT
  double inclination;                 // degrees
  double declinationOffset;           // degrees
  double declinationScale;            // nT degrees
};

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
  const ErrorModel* errorModel = nullptr;  // the model's published uncertainty, if any
  // Whether the row has a secular variation (its own, or the change between its epoch
  // and the next, for IGRF): the historical rows, fitted 50 years apart, have none.
  bool secularVariation = true;
  // Whether the row keeps the conventions of the models norvane first carried, on which
  // their values depend (the rows of the built-in catalogue): the date held and
  // computed in single precision, and within 1e-4 rad of a pole the cosine of the
  // latitude taken 1e-4 rad away (PoleRule::guarded). The other rows take the date in
  // double precision and evaluate the pole itself (PoleRule::exact).
  bool firstConventions = false;
  // Whether validTo itself is served: the models defined up to and including their last
  // date (WMM2025, WMMHR2025 and IGRF-14 to 2030.0).
  bool servesValidTo = false;
};

// The pole rule of ROW.
inline PoleRule PoleRuleOf(const CatalogueEntry& row) {
  return row.firstConventions ? PoleRule::guarded : PoleRule::exact;
}

// DATE (decimal year) in single precision: rounded to the nearest float, a date beyond
// the floats' range to an infinity of its sign.
inline float SingleDate(double date) {
  if (date > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (date < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(date);
}

// DATE (decimal year) as ROW holds it: in single precision for a row of the first
// conventions (SingleDate), DATE itself for the others.
inline double HeldDate(const CatalogueEntry& row, double date) {
  return row.firstConventions ? static_cast<double>(SingleDate(date)) : date;
}

// The rows of CATALOGUE, extrapolated models newest first, and the interpolated ones in
// date order. The built-in catalogue is the World Magnetic Model sets WMM2010, WMM2005
// and WMM2000, the historical rows BGS1600 ... BGS1850 and the IGRF/DGRF sets IGRF00 ...
// DGRF95, all of the first conventions. The igrf catalogue is IGRF-14: the 5-yearly sets
// IGRF1900 ... IGRF1940, DGRF1945 ... DGRF2020 (degree 10 to 1995, 13 from 2000, each
// interpolated toward the next) and IGRF2025 (degree 13, secular variation to degree
// 8), with the historical rows BGS1600 ... BGS1850 before 1900. The current catalogue
// is the World Magnetic Models WMM2025, WMM2020 and WMM2015v2 (secular variation to
// degree 12, as published) and before 2015 the interpolated rows of the igrf catalogue,
// the most accurate published model for each date. The hr catalogue is the current one
// with WMMHR2025 in front (main field to degree 133, secular variation to degree 15).
// The rows of WMM2015v2 and later and of IGRF-14 take positions on WGS 84.
std::span<const CatalogueEntry> ModelCatalogue(Catalogue catalogue = Catalogue::builtin);

// The row a model of KIND loads for DATE from CATALOGUE (the date as each row holds it,
// HeldDate):
// - extrapolated: the newest set whose validity begins at or before DATE, else the
//   oldest set (so a date after every set keeps the newest, one before all the oldest);
// - interpolated: the set whose epoch is E = trunc(DATE / step) * step for its family's
//   step, or none when no set has that epoch (before 1600, and from the catalogue's
//   last interpolated epoch plus its step on).
const CatalogueEntry* SelectModel(ModelKind kind, double date, Catalogue catalogue = Catalogue::builtin);

}  // namespace norvane
