#include "field_sampler.h"

#include "field_elements.h"
#include "magnet1.h"

namespace norvane {

FieldSampler::FieldSampler(const magnet1& model)
    : ellipsoidA2_(model.ellipsoidA2),
      ellipsoidB2_(model.ellipsoidB2),
      minElevation_(model.minElevation),
      maxElevation_(model.maxElevation),
      dateAccepted_(model.acceptsDate()) {
  model.arrangeForDate(coefficients_);
}

bool FieldSampler::sample(double longitude, double latitude, double elevationKm,
                          double& declination, double& total) const {
  if (!ElevationWithinLimits(elevationKm, minElevation_, maxElevation_) || !dateAccepted_)
    return false;
  const FieldComponents field =
      SynthesizeField(coefficients_, ToSynthesisPoint(latitude, longitude, elevationKm, ellipsoidA2_, ellipsoidB2_));
  const FieldElements elements = DeriveFieldElements(field.x, field.y, field.z);
  declination = elements.declination;
  total = elements.total;
  return true;
}

}  // namespace norvane
