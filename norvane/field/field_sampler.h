// FieldSampler: the declination and total intensity of one field model, for one date,
// at many points, fast and without touching the model.
#pragma once

#include "batch_synthesis.h"
#include "field_synthesis.h"
#include "magnet1.h"

namespace norvane {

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
// 3.5 kB and its set's records (some 2.6 kB at degree 12, 220 kB at degree 133) and may
// be copied.
class FieldSampler {
 public:
  // Snapshots MODEL at its date (model.date) with the model's own coefficient rule
  // (arrangeForDate). Later changes to MODEL do not reach the sampler.
  explicit FieldSampler(const magnet1& model);

  // The declination DECLINATION (radians, positive east of north; kUndefinedAngle when
  // the horizontal field is below 1e-4 nT) and the total intensity TOTAL (nT) at geodetic
  // LONGITUDE and LATITUDE (radians; near a pole the model's pole rule applies) and
  // ELEVATION_KM (km above the model's ellipsoid, which the snapshot keeps).
  //
  // Returns false, and leaves DECLINATION and TOTAL unchanged, exactly when the model's
  // evaluate would refuse the point: ELEVATION_KM outside the model's elevation limits
  // (or NaN), or the snapshot's date outside the model's range.
  bool sample(double longitude, double latitude, double elevationKm, double& declination,
              double& total) const;

  // The same at the point of TRIG (latitude, and the sines and cosines of the latitude
  // and longitude): the values of sample at that latitude and longitude to rounding.
  bool sample(const PointTrigonometry& trig, double elevationKm, double& declination, double& total) const;

  // sample at TRIG[0 .. COUNT - 1] (COUNT at most kBatchPoints) into DECLINATIONS and
  // TOTALS, the points summed side by side (batch_synthesis.h): the same values to
  // rounding. False, and nothing written, when sample would refuse ELEVATION_KM.
  bool sampleBatch(const PointTrigonometry* trig, int count, double elevationKm, double* declinations,
                   double* totals) const;

  // Whether the snapshot's date is within the model's range (otherwise sample refuses
  // every point).
  bool acceptsDate() const { return dateAccepted_; }

  // Whether sample accepts ELEVATION_KM at the snapshot's date: the date within the
  // model's range and the elevation within its limits.
  bool accepts(double elevationKm) const {
    return dateAccepted_ && ElevationWithinLimits(elevationKm, minElevation_, maxElevation_);
  }

  // The snapshot's coefficients, arranged for the synthesis, the ellipsoid of its
  // geodetic positions (squared semi-axes, km^2) and its pole rule: for a synthesis of
  // many points at once (circle_synthesis.h) with the same values.
  const ArrangedSet& coefficients() const { return coefficients_; }
  double ellipsoidA2() const { return ellipsoidA2_; }
  double ellipsoidB2() const { return ellipsoidB2_; }
  PoleRule poleRule() const { return poleRule_; }

 private:
  ArrangedSet coefficients_;
  double ellipsoidA2_;  // the model's ellipsoid, km^2
  double ellipsoidB2_;
  PoleRule poleRule_;
  float minElevation_;
  float maxElevation_;
  bool dateAccepted_;
};

}  // namespace norvane
