// Longitude, central meridian and UTM zone, with the fixed table of the four zones
// over Iran (38 to 41, central meridians 45, 51, 57 and 63).
#pragma once

namespace gridwright {

// The central meridian of the Iran table row holding LON (degrees): 42 <= lon < 48
// gives 45, ... , 60 <= lon <= 66 gives 63; any other longitude is returned as it is.
double CentralMeridianFor(double lon);

// The UTM zone of a central meridian LON0 (degrees): trunc(lon0/6), plus 1 when
// lon0 >= 0, plus 30. No wrap-around: 183 gives 61, -183 gives 0.
double ZoneOf(double lon0);

// The standard central meridian of ZONE in degrees: (zone - 30)*6 - 3.
double ZoneCentralMeridian(double zone);

}  // namespace gridwright
