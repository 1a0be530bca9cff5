// The annual change of the field elements at a place and date, from the model's own
// secular variation: how much each element changes in a year.
//
// The rates of the components are the synthesis of the rates of the coefficients (the
// synthesis is linear in them): the secular variation of a World Magnetic Model or of
// IGRF 2025, the change from an IGRF/DGRF epoch's set to the next over the five years
// between them. The rates of the other elements follow from the components and their
// rates, as the World Magnetic Model's software derives them:
//   H' = (X X' + Y Y') / H,  F' = (X X' + Y Y' + Z Z') / F,
//   D' = (X Y' - Y X') / H^2,  I' = (H Z' - Z H') / F^2.
// They hold at the date; the models' own coefficients change linearly, so the rates of the
// components stay the same over the set's years, those of D, I, H and F do not quite.
#pragma once

#include <optional>

namespace norvane {

class magnet1;

// Rates per year: the components and intensities in nT/year, the angles in radians/year.
// An angle rate is NaN where the angle itself is undefined (the declination's where
// H < 1e-4 nT, both where F < 1e-4 nT), and so is H' where H < 1e-4 nT.
struct AnnualChange {
  double x, y, z;
  double horizontal, total;
  double inclination, declination;
};

// The annual change at MODEL's point and date, with MODEL's elements as its last
// evaluate computed them there. Nothing when MODEL's set has no secular variation (the
// historical models 1600-1850, or no set loaded), or when MODEL refuses its date or
// elevation. Allocates only for the first rates of a set on the calling thread, which
// keeps them arranged.
std::optional<AnnualChange> AnnualChangeOf(const magnet1& model);

// The elements' rates from the components X, Y, Z (nT) and their rates DX, DY, DZ
// (nT/year).
AnnualChange ElementRates(double x, double y, double z, double dx, double dy, double dz);

}  // namespace norvane
