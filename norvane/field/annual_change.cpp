/*
 * Synthesizes a model's coefficient rates at its point and combines them with the components it
 * already holds, giving yearly element changes. Each thread keeps one arranged set, so consecutive
 * calls on the same catalogue row skip the arranging. The model's components are read, not
 * recomputed, so evaluate must come first.
 */
#include "annual_change.h"

#include <cmath>
#include <limits>

#include "field_synthesis.h"
#include "magnet1.h"

namespace norvane {

namespace {

// The rates of the last set arranged on the calling thread.
struct RatesMemo {
  const CatalogueEntry* row = nullptr;
  bool available = false;
  ArrangedSet rates;
};

thread_local RatesMemo ratesMemo;

// Below this (nT) the horizontal and total intensities determine no angle, as in
// DeriveFieldElements.
constexpr double kSmallest = 1e-4;

}  // namespace

AnnualChange ElementRates(double x, double y, double z, double dx, double dy, double dz) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double h2 = x * x + y * y;
  const double f2 = h2 + z * z;
  const double h = std::sqrt(h2);
  const double f = std::sqrt(f2);
  AnnualChange change{dx, dy, dz, kNaN, kNaN, kNaN, kNaN};
  if (f < kSmallest) return change;
  change.total = (x * dx + y * dy + z * dz) / f;
  // The total's rate is already set here: X = Y = 0, Z = 50000, dz = 20 gives 20, while the other
  // three stay NaN.
  if (h < kSmallest) return change;
  change.horizontal = (x * dx + y * dy) / h;
  change.declination = (x * dy - y * dx) / h2;
  change.inclination = (h * dz - z * change.horizontal) / f2;
  return change;
}

std::optional<AnnualChange> AnnualChangeOf(const magnet1& model) {
  if (!model.catalogueRow || !model.acceptsDate() ||
      !ElevationWithinLimits(model.elevation, model.minElevation, model.maxElevation))
    return std::nullopt;
  RatesMemo& memo = ratesMemo;
  // The initial null never matches, since a null row has returned above.
  if (memo.row != model.catalogueRow) {
    memo.available = model.arrangeAnnualRates(memo.rates);
    // Stored even when arranging failed, so that answer is reused too.
    memo.row = model.catalogueRow;
  }
  if (!memo.available) return std::nullopt;
  const FieldComponents rate = SynthesizeField(
      memo.rates, ToSynthesisPoint(model.latitude, model.longitude, model.elevation, model.ellipsoidA2, model.ellipsoidB2,
                                   model.poleRule));
  return ElementRates(model.x, model.y, model.z, rate.x, rate.y, rate.z);
}

}  // namespace norvane
