/*
 * Checks latitudes and longitudes against their limits and folds longitudes into a half turn.
 */
#include "records/place_ranges.h"

#include <cmath>

#include "records/record_errors.h"

namespace records {

double CheckLatitude(double lat, const std::string& text) {
  // Written as a negated <= so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(lat) <= 90)) throw RecordError("latitude " + text + " is outside -90..90 degrees");
  return lat;
}

double CheckLongitude(double lon, const std::string& text) {
  if (!(std::fabs(lon) <= 360)) throw RecordError("longitude " + text + " is outside -360..360 degrees");
  return lon;
}

double WithinHalfTurn(double lon) {
  if (lon > 180) return lon - 360;
  if (lon < -180) return lon + 360;
  return lon;
}

}  // namespace records
