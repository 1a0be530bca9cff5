// magnet2: the field model of the World Magnetic Model sets, moved to the date with
// their secular variation.
#pragma once

#include "magnet1.h"

namespace norvane {

// The extrapolating field model: WMM2010 for dates from 2010, WMM2005 from 2005,
// WMM2000 before that. Each set serves the five years from its epoch; the degree 1-8
// coefficients move with the secular variation, the degree 9-12 ones keep their epoch
// values. Same members and layout as magnet1.
class magnet2 : public magnet1 {
 public:
  // Loads the set for DATE (any date: before 2000 WMM2000 is loaded, from 2015 on
  // WMM2010, and evaluate reports the date as out of range), stores the point and
  // evaluates. Arguments as for magnet1.
  magnet2(float date, double longitude, double latitude, double elevation, std::wstring* message);

  // The coefficients and degree for date by the secular variation from the epoch.
  void computeCoefficients(double (&out)[kCoefficientCount], std::int32_t& degreeOut) const override;
};

}  // namespace norvane
