/*
 * Turns the results of an evaluated model into display strings: UTF-8 texts for the dialog and
 * ASCII lines for the report. Both sets take the annual change and the uncertainty from the same
 * two helpers, which give degrees or nothing, so dialog and report agree on when a figure is
 * missing. The zone texts depend on the horizontal intensity alone and still appear where the
 * declination is undefined. The model is taken as const, so the caller must evaluate it for the
 * wanted place and date first.
 */
#include "declination_texts.h"

#include <cmath>
#include <optional>

#include "annual_change.h"
#include "edit_text.h"
#include "field_uncertainty.h"
#include "magnet1.h"

namespace norvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Gate for both helpers below: the declination counts unless it is the model's undefined marker,
// infinite or NaN.
bool DeclinationDefined(const magnet1& model) {
  return model.declination != kUndefinedAngle && std::isfinite(model.declination);
}

// The declination's annual change in degrees a year, when there is one.
std::optional<double> ChangeDegrees(const magnet1& model) {
  if (!DeclinationDefined(model)) return std::nullopt;
  const std::optional<AnnualChange> change = AnnualChangeOf(model);
  if (!change || !std::isfinite(change->declination)) return std::nullopt;
  return change->declination * kDegreesPerRadian;
}

// The declination's uncertainty in degrees, when there is one.
std::optional<double> UncertaintyDegrees(const magnet1& model) {
  if (!DeclinationDefined(model)) return std::nullopt;
  const std::optional<FieldUncertainty> uncertainty = UncertaintyOf(model);
  // Infinity passes here, unlike in ChangeDegrees, and ends up as the over-90 text; NaN alone
  // counts as missing.
  if (!uncertainty || std::isnan(uncertainty->declination)) return std::nullopt;
  return uncertainty->declination * kDegreesPerRadian;
}

}  // namespace

std::string DeclinationChangeText(const magnet1& model) {
  const std::optional<double> degrees = ChangeDegrees(model);
  if (!degrees) return "---/yr";
  // Whole minutes; beyond a million degrees a year (which no model gives) the count is
  // held where an int holds it.
  const double minutes = std::round(std::fmin(std::fabs(*degrees) * 60, 6e7));
  const long whole = static_cast<long>(minutes);
  // A minus needs at least one whole minute after rounding: -1.2 degrees makes 72 minutes and
  // reads -1° 12′, while -0.004 makes 0 and reads +0° 0′.
  return CFormat("%c%ld\u00B0 %ld\u2032/yr", *degrees < 0 && whole > 0 ? '-' : '+', whole / 60, whole % 60);
}

std::string DeclinationUncertaintyText(const magnet1& model) {
  const std::optional<double> degrees = UncertaintyDegrees(model);
  if (!degrees) return "\u00B1 ---";
  if (!(*degrees < 90)) return "\u00B1 >90\u00B0";
  return CFormat("\u00B1 %.2f\u00B0", *degrees);
}

std::string CompassZoneWarning(const magnet1& model) {
  switch (CompassZoneOf(model.horizontal)) {
    case CompassZone::ok:
      return std::string();
    case CompassZone::caution:
      return "Caution zone: compass may be unreliable";
    case CompassZone::blackout:
      break;
  }
  // Blackout arrives here through its break, so the function returns a text on every path.
  return "Blackout zone: compass is unreliable";
}

std::string CompassZoneExplanation(const magnet1& model) {
  const CompassZone zone = CompassZoneOf(model.horizontal);
  if (zone == CompassZone::ok) return std::string();
  const std::string field = CFormat("The horizontal field here is %.0f nT, ", model.horizontal);
  const std::string why =
      "Near the magnetic poles the horizontal field is weak: a compass needle turns "
      "sluggishly, is easily pulled aside by iron and local magnetism, and the declination "
      "changes fast from place to place and hour to hour.";
  if (zone == CompassZone::caution)
    return field + "below 6000 nT (the caution zone of the World Magnetic Model). " + why +
           " Check the compass against another direction.";
  return field + "below 2000 nT (the blackout zone of the World Magnetic Model). " + why +
         " Do not navigate by a magnetic compass here.";
}

std::string ReportChangeLine(const magnet1& model) {
  const std::optional<double> degrees = ChangeDegrees(model);
  if (!degrees) return "Declination Change, unavailable";
  // Thousandths of a degree keep small changes visible: -0.004 shows its minus here, though the
  // dialog's whole minutes round it to zero.
  return CFormat("Declination Change, %+8.3f degrees/year", *degrees);
}

std::string ReportUncertaintyLine(const magnet1& model) {
  const std::optional<double> degrees = UncertaintyDegrees(model);
  if (!degrees) return "Declination Uncertainty, unavailable";
  if (!(*degrees < 90)) return "Declination Uncertainty, over 90 degrees";
  return CFormat("Declination Uncertainty, %6.2f degrees", *degrees);
}

std::string ReportZoneLine(const magnet1& model) {
  // The horizontal intensity to the nearest nT, within what the line holds.
  const double horizontal = std::isfinite(model.horizontal) ? std::fmin(std::fabs(model.horizontal), 1e9) : 0;
  // The zone is judged on the raw intensity, while the printed number is the bounded one: a
  // non-finite field prints as H 0 whatever the zone word.
  return CFormat("Compass Zone, %s, H %.0f nT", CompassZoneWord(CompassZoneOf(model.horizontal)), horizontal);
}

}  // namespace norvane
