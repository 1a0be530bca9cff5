// A UTM projection chosen by zone number instead of by a place.
#pragma once

#include <memory>

#include "utm.h"

namespace norvane {

// The longitude (radians) just east of the western edge of zone |ZONE| (1 .. 60):
// (|ZONE| - 31) * 6 degrees + 0.0001 rad, so that a projection built there takes that
// zone.
double ZoneWestEdge(int zone);

// A new utm for the datum DATUM in zone |ZONE|, on the side of the equator of LATITUDE
// (radians; 0 counts as north, as utm::setupZone takes it): built at ZoneWestEdge(ZONE).
// The sign of ZONE does not choose the hemisphere; callers that mean the zone's own
// hemisphere pass a latitude of that sign.
std::unique_ptr<utm> MakeZoneProjection(int datum, int zone, double latitude);

}  // namespace norvane
