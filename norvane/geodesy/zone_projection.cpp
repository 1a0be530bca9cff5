/*
 * Selects a utm zone by passing a longitude inside it.
 */
#include "zone_projection.h"

#include <cstdlib>

namespace norvane {

// Without the 0.0001, an edge rounded low would truncate into the previous zone.
double ZoneWestEdge(int zone) { return (std::abs(zone) - 31) * 0.10471975511965978 + 0.0001; }

std::unique_ptr<utm> MakeZoneProjection(int datum, int zone, double latitude) {
  return std::make_unique<utm>(datum, ZoneWestEdge(zone), latitude);
}

}  // namespace norvane
