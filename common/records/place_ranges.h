// The ranges of the latitudes and longitudes the command-line programs read, and their
// messages, alike in both programs.
#pragma once

#include <string>

namespace records {

// LAT (in degrees, read from TEXT) when it lies within -90..90; a RecordError
// "latitude TEXT is outside -90..90 degrees" otherwise.
double CheckLatitude(double lat, const std::string& text);

// LON (in degrees, read from TEXT) when it lies within -360..360, as given (a zone across
// the antimeridian, or a file of longitudes 0..360, has them beyond 180); a RecordError
// "longitude TEXT is outside -360..360 degrees" otherwise.
double CheckLongitude(double lon, const std::string& text);

// LON (degrees, within -360..360) brought into -180..180 by a whole turn when it lies
// beyond: 240 is -120, -190 is 170; -180 and 180 stay as they are. Exact: the turn is
// added to a value of at most 360 in size.
double WithinHalfTurn(double lon);

}  // namespace records
