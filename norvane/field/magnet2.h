// magnet2: the field model of the World Magnetic Model sets (and of IGRF 2025), moved to
// the date with their secular variation.
//
// Units, the geodetic conversion, the domain of the point, the accuracy of the
// evaluation and the errors are those of magnet1 (magnet1.h). Dates: 2000 <= date <
// 2015 with the built-in catalogue, 2015 <= date <= 2030 with current and hr, each set
// serving the five years from its epoch (the last one 2030.0 too), 2025 <= date <= 2030
// with igrf. The World Magnetic Model is defined for geodetic positions on WGS84.
// The built-in sets (2000 to 2010) use magnet1's older ellipsoid, as the programs of
// their time did; the test values published with WMM2010 (2010.0, height 0: D -6.13 and
// I 82.98 degrees at 80 N 0 E, for instance) are reproduced to their printed 0.005
// degree all the same. The later sets (WMM2015v2, WMM2020, WMM2025) are evaluated on
// WGS84 and reproduce their test values to the printed 0.1 nT and 0.01 degree, WMMHR2025
// its test values to 1e-6 nT.
#pragma once

#include "magnet1.h"
#include "model_catalogue.h"

namespace norvane {

// The extrapolating field model: WMM2010 for dates from 2010, WMM2005 from 2005,
// WMM2000 before that (the built-in catalogue). Each set serves the five years from its
// epoch; the degree 1-8 coefficients move with the secular variation, the degree 9-12
// ones keep their epoch values. With the current catalogue WMM2015v2, WMM2020 and
// WMM2025 serve 2015 to 2030.0, all their coefficients moving with their secular
// variation; with the hr catalogue WMMHR2025 serves 2025 to 2030.0 (degrees 1-15
// moving, 16-133 at their epoch values); with the igrf catalogue IGRF2025 serves 2025 to
// 2030.0 (degrees 1-8 moving, 9-13 at their epoch values). Same members and layout as
// magnet1.
class magnet2 : public magnet1 {
 public:
  // Loads the set of CATALOGUE for EVALUATIONDATE (any date: before the catalogue's first
  // extrapolated set, WMM2000, WMM2015v2, or IGRF2025 with the igrf catalogue, that set
  // is loaded, after the catalogue's last date its newest set, from 2015 on WMM2010 with
  // the built-in catalogue, and evaluate reports the date as out of range), stores the
  // point and evaluates. Arguments as for magnet1.
  magnet2(double evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
          std::wstring* ownerMessage, Catalogue catalogue = Catalogue::builtin);

  // The coefficients and degree for date by the secular variation from the epoch:
  // g(date) = g + (date - epoch) g' for the degrees the secular variation covers, the
  // epoch values above them.
  void computeCoefficients(double (&out)[kCoefficientCount], std::int32_t& degreeOut) const override;

 protected:
  // computeCoefficients and the comparison in one pass over the arrays. A class that
  // overrides computeCoefficients overrides this too (magnet1's version serves).
  bool prepareCoefficientsComparing(const double* reference) override;

 private:
  // What computeCoefficients needs for date: the years from the epoch (in the precision
  // the set holds the date in), the number of coefficients moved with the secular
  // variation, those of the main field and of the secular variation, and the degree of
  // the result.
  struct CoefficientCounts {
    double years;
    int moved, main, sv, degree;
  };
  CoefficientCounts coefficientCounts() const;
};

}  // namespace norvane
