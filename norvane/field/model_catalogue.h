// The catalogue of built-in field models: which coefficient set a field model loads
// for a date, with its label, epoch, validity and companion set.
#pragma once

#include <span>

namespace norvane {

// The two kinds of field model. An interpolated model (magnet1) carries a set of one
// epoch and moves linearly toward the next epoch's set; an extrapolated model
// (magnet2) carries a main-field set and moves it with its secular variation.
enum class ModelKind { interpolated, extrapolated };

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
};

// Every row, extrapolated models newest first, then the interpolated ones in date order.
std::span<const CatalogueEntry> ModelCatalogue();

// The row a model of KIND loads for DATE (single precision, as the models hold it):
// - extrapolated: the newest set whose validity begins at or before DATE, else the
//   oldest set (so a date after every set keeps the newest, one before all the oldest);
// - interpolated: the set whose epoch is E = trunc(DATE / step) * step for its family's
//   step, or none when no set has that epoch (before 1600, from 2000 on).
const CatalogueEntry* SelectModel(ModelKind kind, float date);

}  // namespace norvane
