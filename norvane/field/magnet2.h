// magnet2: the field model of the World Magnetic Model sets, moved to the date with
// their secular variation.
#pragma once

#include "magnet1.h"
#include "model_catalogue.h"

namespace norvane {

// The extrapolating field model: WMM2010 for dates from 2010, WMM2005 from 2005,
// WMM2000 before that. Each set serves the five years from its epoch; the degree 1-8
// coefficients move with the secular variation, the degree 9-12 ones keep their epoch
// values. With the current catalogue WMM2015v2, WMM2020 and WMM2025 serve 2015 to 2030,
// all their coefficients moving with their secular variation. Same members and layout
// as magnet1.
class magnet2 : public magnet1 {
 public:
  // Loads the set of CATALOGUE for DATE (any date: before 2000 WMM2000 is loaded, after
  // the catalogue's last date its newest set, and evaluate reports the date as out of
  // range), stores the point and evaluates. Arguments as for magnet1.
  magnet2(float date, double longitude, double latitude, double elevation, std::wstring* message,
          Catalogue catalogue = Catalogue::builtin);

  // Fills coefficients and degree for date by the secular variation from the epoch.
  void prepareCoefficients() override;
};

}  // namespace norvane
