/*
 * Turns a published error model and a horizontal intensity into 1-sigma uncertainties, converting
 * degrees to radians on return, and grades compass reliability from that intensity alone.
 */
#include "field_uncertainty.h"

#include <cmath>
#include <numbers>

#include "magnet1.h"

namespace norvane {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

FieldUncertainty UncertaintyOf(const ErrorModel& errors, double horizontal) {
  const double weak = errors.declinationScale / horizontal;  // degrees; +inf at H = 0
  // Summed in quadrature while still in degrees: an offset of 0.3 and a scale of 4000 at 10000 nT
  // give sqrt(0.09 + 0.16) = 0.5.
  const double declinationDegrees = std::sqrt(errors.declinationOffset * errors.declinationOffset + weak * weak);
  return {errors.x,
          errors.y,
          errors.z,
          errors.horizontal,
          errors.total,
          errors.inclination * kRadiansPerDegree,
          declinationDegrees * kRadiansPerDegree};
}

std::optional<FieldUncertainty> UncertaintyOf(const magnet1& model) {
  // The row is null while no set is loaded, so it is tested before its error model.
  if (!model.catalogueRow || !model.catalogueRow->errorModel) return std::nullopt;
  return UncertaintyOf(*model.catalogueRow->errorModel, model.horizontal);
}

CompassZone CompassZoneOf(double horizontal) {
  // NaN fails both comparisons and so falls through to blackout; exactly 6000 is ok.
  if (horizontal >= kCautionZoneNt) return CompassZone::ok;
  if (horizontal >= kBlackoutZoneNt) return CompassZone::caution;
  return CompassZone::blackout;
}

const char* CompassZoneWord(CompassZone zone) {
  switch (zone) {
    case CompassZone::ok:
      return "ok";
    case CompassZone::caution:
      return "caution";
    case CompassZone::blackout:
      return "blackout";
  }
  // Reached only by a value outside the enumerators.
  return "blackout";
}

}  // namespace norvane
