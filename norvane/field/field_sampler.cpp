/*
 * Copies a model's arranged coefficients, ellipsoid, pole rule and limits once, then answers
 * queries from that copy alone. Each query first checks the date and elevation, then turns the
 * geodetic position into a synthesis point, sums the field there and reduces its north, east and
 * down components to declination and total intensity. The batch form runs the same stages over
 * local arrays, with one elevation for all points.
 */
#include "field_sampler.h"

#include <algorithm>

#include "field_elements.h"
#include "magnet1.h"

namespace norvane {

FieldSampler::FieldSampler(const magnet1& model)
    : ellipsoidA2_(model.ellipsoidA2),
      ellipsoidB2_(model.ellipsoidB2),
      poleRule_(model.poleRule),
      minElevation_(model.minElevation),
      maxElevation_(model.maxElevation),
      dateAccepted_(model.acceptsDate()) {
  model.arrangeForDate(coefficients_);
}

bool FieldSampler::sample(double longitude, double latitude, double elevationKm,
                          double& declination, double& total) const {
  if (!accepts(elevationKm)) return false;
  // ToSynthesisPoint takes latitude before longitude, the reverse of this method's parameters;
  // both are doubles, so a swap would compile unnoticed.
  const FieldComponents field =
      SynthesizeField(coefficients_, ToSynthesisPoint(latitude, longitude, elevationKm, ellipsoidA2_, ellipsoidB2_, poleRule_));
  const DeclinationAndTotal elements = DeriveDeclinationAndTotal(field.x, field.y, field.z);
  declination = elements.declination;
  total = elements.total;
  return true;
}

bool FieldSampler::sample(const PointTrigonometry& trig, double elevationKm, double& declination,
                          double& total) const {
  if (!accepts(elevationKm)) return false;
  // The ready sines and cosines spare this path their computation; the latitude itself still
  // decides whether the guarded pole rule replaces the cosine.
  const FieldComponents field =
      SynthesizeField(coefficients_, ToSynthesisPoint(trig, elevationKm, ellipsoidA2_, ellipsoidB2_, poleRule_));
  const DeclinationAndTotal elements = DeriveDeclinationAndTotal(field.x, field.y, field.z);
  declination = elements.declination;
  total = elements.total;
  return true;
}

bool FieldSampler::sampleBatch(const PointTrigonometry* trig, int count, double elevationKm, double* declinations,
                               double* totals) const {
  if (!accepts(elevationKm)) return false;
  SynthesisPoint points[kBatchPoints] = {};
  FieldComponents fields[kBatchPoints];
  // A larger count is cut to the arrays' size: entries beyond kBatchPoints stay unwritten, and the
  // result is still true.
  count = std::min(count, kBatchPoints);
  for (int k = 0; k < count; ++k) points[k] = ToSynthesisPoint(trig[k], elevationKm, ellipsoidA2_, ellipsoidB2_, poleRule_);
  SynthesizeBatch(coefficients_, points, count, fields);
  for (int k = 0; k < count; ++k) {
    const DeclinationAndTotal elements = DeriveDeclinationAndTotal(fields[k].x, fields[k].y, fields[k].z);
    declinations[k] = elements.declination;
    totals[k] = elements.total;
  }
  return true;
}

}  // namespace norvane
