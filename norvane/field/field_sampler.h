// FieldSampler: the declination and total intensity of one field model, for one date,
// at many points, fast and without touching the model.
#pragma once

#include "field_synthesis.h"

namespace norvane {

class magnet1;

// A snapshot of a field model (magnet1 or magnet2) at the model's current date: its
// coefficients for that date, their degree and the model's accepted ranges. sample then
// gives the declination and the total intensity at any point, the same values (to
// rounding, about 1e-15 of the field) that the model's evaluate would store for that
// point: the same synthesis (SynthesizeField) and the same element rules
// (DeriveFieldElements), undefined-angle marker included.
//
// Meant for pictures of the field: thousands of points per drawing with one model, date
// and elevation. The model's own place, elements, coefficients and message are never
// read after construction nor written. sample is const, allocates nothing and touches
// no shared state, so one sampler may serve several threads at once; it holds about
// 3.5 kB (and for a set above degree 12 its arrangement, some 220 kB at degree 133) and
// may be copied.
class FieldSampler {
 public:
  // Snapshots MODEL at its date (model.date) with the model's own coefficient rule
  // (arrangeForDate). Later changes to MODEL do not reach the sampler.
  explicit FieldSampler(const magnet1& model);

  // The declination DECLINATION (radians, positive east of north; kUndefinedAngle when
  // the horizontal field is below 1e-4 nT) and the total intensity TOTAL (nT) at geodetic
  // LONGITUDE and LATITUDE (radians, any values; within 1e-4 rad of a pole the model's
  // pole guard applies) and ELEVATION_KM (km above the model's ellipsoid, which the
  // snapshot keeps).
  //
  // Returns false, and leaves DECLINATION and TOTAL unchanged, exactly when the model's
  // evaluate would refuse the point: ELEVATION_KM outside the model's elevation limits
  // (or NaN), or the snapshot's date outside the model's range.
  bool sample(double longitude, double latitude, double elevationKm, double& declination,
              double& total) const;

  // Whether the snapshot's date is within the model's range (otherwise sample refuses
  // every point).
  bool acceptsDate() const { return dateAccepted_; }

 private:
  ArrangedSet coefficients_;
  double ellipsoidA2_;  // the model's ellipsoid, km^2
  double ellipsoidB2_;
  float minElevation_;
  float maxElevation_;
  bool dateAccepted_;
};

}  // namespace norvane
