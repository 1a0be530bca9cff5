// The uncertainty of a model's field elements and the zones where a compass is
// unreliable.
//
// The uncertainty is the World Magnetic Model's published error model (1-sigma, over the
// Earth and the model's five years; ErrorModel in model_catalogue.h): constant for X, Y,
// Z, H, F and I, and for D growing as the horizontal field weakens,
//   sigma(D) = sqrt(d0^2 + (c / H)^2) degrees, H in nT.
// Only the World Magnetic Model sets it was published for carry one (WMM2015v2, with the
// error model of WMM2015, WMM2020, WMM2025, WMMHR2025).
//
// The zones depend on the horizontal intensity alone, whatever the model: where H is
// below 6000 nT a compass is unreliable (the caution zone), below 2000 nT it is useless
// (the blackout zone). They surround the magnetic poles.
#pragma once

#include <optional>

#include "model_catalogue.h"

namespace norvane {

class magnet1;

// 1-sigma uncertainties: the components and intensities in nT, the angles in radians.
struct FieldUncertainty {
  double x, y, z;
  double horizontal, total;
  double inclination, declination;
};

// The uncertainties of ERRORS where the horizontal intensity is HORIZONTAL (nT); the
// declination's is infinite where HORIZONTAL is 0.
FieldUncertainty UncertaintyOf(const ErrorModel& errors, double horizontal);

// The uncertainties of MODEL's elements at its point (its horizontal intensity as last
// evaluated); nothing when its set has no published error model.
std::optional<FieldUncertainty> UncertaintyOf(const magnet1& model);

// Where a compass can be trusted, by the horizontal intensity.
enum class CompassZone {
  ok,        // H >= 6000 nT
  caution,   // 2000 <= H < 6000 nT: compass readings may be unreliable
  blackout,  // H < 2000 nT: compass readings are unreliable
};

inline constexpr double kCautionZoneNt = 6000.0;
inline constexpr double kBlackoutZoneNt = 2000.0;

// The zone where the horizontal intensity is HORIZONTAL (nT); NaN counts as blackout.
CompassZone CompassZoneOf(double horizontal);

// "ok", "caution" or "blackout".
const char* CompassZoneWord(CompassZone zone);

}  // namespace norvane
