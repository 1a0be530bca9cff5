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

// A value as a field of the windows holds it: VALUE written with FormatNumber (15
// significant digits) and read back with ParseNumber. Whole numbers below 1e15 in
// size come back unchanged without passing through a text.
double AsShownInField(double value);

// The zone rule of the UTM conversions, for a longitude LON in degrees: the zone of the
// Iran table row or 6-degree zone that holds LON (ZoneOf(CentralMeridianFor(lon))), and
// the zone's standard central meridian. Both are the values the UTM window's fields
// show (AsShownInField), so that a command-line conversion uses the very numbers the
// window would read back from its fields. Raises the errors of ZoneOf and
// ZoneCentralMeridian.
struct TUtmZone {
  double Zone = 0;
  double CentralMeridian = 0;
};
TUtmZone UtmZoneOfLongitude(double lon);

// The first step of UtmZoneOfLongitude, for the window, which writes the zone into its
// fields before it derives the meridian from it with ZoneCentralMeridian: the zone of
// LON as shown.
double UtmZoneShown(double lon);

}  // namespace gridwright
