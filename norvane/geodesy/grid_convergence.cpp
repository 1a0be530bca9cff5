/*
 * Projects both ends of a short west-east chord and takes its slope with atan2, which accepts
 * equal eastings without dividing by zero.
 */
#include "grid_convergence.h"

#include <cmath>

namespace norvane {

double GridConvergence(const geo& projection, double longitude, double latitude) {
  const double lonDeg = longitude * degreesPerRadian;
  double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
  projection.forward((lonDeg - 0.0625) * radiansPerDegree, latitude, e1, n1);
  projection.forward((lonDeg + 0.0625) * radiansPerDegree, latitude, e2, n2);
  return std::atan2(n2 - n1, e2 - e1) * degreesPerRadian;
}

}  // namespace norvane
