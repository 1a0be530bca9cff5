#include "Zones.h"

#include <cmath>

#include "FloatingPoint.h"
#include "Numbers.h"

namespace gridwright {

namespace {

// The four zones over Iran: From <= lon < To (lon <= To for the last, so that 66
// itself belongs to zone 41) and the central meridian.
struct TIranZone {
  double From;
  double To;
  bool ToIncluded;
  double CentralMeridian;
};

constexpr TIranZone kIranZones[] = {
    {42, 48, false, 45},
    {48, 54, false, 51},
    {54, 60, false, 57},
    {60, 66, true, 63},
};

}  // namespace

double CentralMeridianFor(double lon) {
  for (const TIranZone& row : kIranZones) {
    if (lon >= row.From && (lon < row.To || (row.ToIncluded && lon == row.To))) return row.CentralMeridian;
  }
  return lon;
}

double ZoneOf(double lon0) {
  FpuReset();
  double zone = std::trunc(lon0 / 6);
  if (lon0 >= 0) zone += 1;
  zone += 30;
  FpuCheck(zone);
  return zone;
}

double ZoneCentralMeridian(double zone) {
  FpuReset();
  const double lon0 = (zone - 30) * 6 - 3;
  FpuCheck(lon0);
  return lon0;
}

double AsShownInField(double value) {
  // A whole number of at most 15 digits is written exactly and read back as itself.
  if (std::fabs(value) < 1e15 && std::trunc(value) == value) return value;
  return ParseNumber(FormatNumber(value));
}

double UtmZoneShown(double lon) { return AsShownInField(ZoneOf(CentralMeridianFor(lon))); }

TUtmZone UtmZoneOfLongitude(double lon) {
  TUtmZone result;
  result.Zone = UtmZoneShown(lon);
  result.CentralMeridian = AsShownInField(ZoneCentralMeridian(result.Zone));
  return result;
}

}  // namespace gridwright
