// The UTM grid convergence as norvane shows and reports it: the angle from grid east to
// the image of the parallel through the place, taken from two forward conversions.
#pragma once

#include "geo.h"

namespace norvane {

// The angle in degrees from grid east to the chord between the images of the points
// 0.0625 degrees of longitude west and east of LONGITUDE on the parallel LATITUDE
// (radians), in PROJECTION: positive when the parallel rises eastward (east of the
// central meridian in the northern hemisphere). It differs from the meridian
// convergence at the place by the curvature of the parallel's image over the chord,
// below 1e-4 degrees within a zone. A forward conversion that fails leaves its point at
// the origin, as the dialog has always read it.
double GridConvergence(const geo& projection, double longitude, double latitude);

}  // namespace norvane
