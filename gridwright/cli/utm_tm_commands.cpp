// gridwright-cli utm and tm: the conversions of the UTM and TM windows.
#include <optional>

#include "Angles.h"
#include "Numbers.h"
#include "TransverseMercator.h"
#include "Zones.h"
#include "commands.h"

namespace gridwright::cli {

namespace {

// The options of both commands: -r, -l LON0 and (tm) -k K0 besides the common ones.
struct TTmOptions {
  CommonOptions Common;
  bool Inverse = false;
  std::optional<double> Lon0;
  std::optional<double> K0;
};

TTmOptions ParseTmOptions(Arguments& args, bool scaleOption) {
  TTmOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options.Common)) continue;
    const std::string arg = args.Peek();
    if (arg == "-r") {
      options.Inverse = true;
      args.Skip();
    } else if (arg == "-l") {
      options.Lon0 = AngleValue(args, arg, AngleKind::Longitude);
    } else if (arg == "-k" && scaleOption) {
      options.K0 = args.NumberValue(arg);
      if (!(*options.K0 > 0)) throw UsageError("option -k: the scale factor K0 must be above 0");
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  return options;
}

int RunUtm(Arguments& args, std::istream& in, std::ostream& out) {
  const TTmOptions options = ParseTmOptions(args, false);
  if (options.Inverse && options.Lon0)
    throw UsageError("-l sets the central meridian of the forward conversion; -r takes it from the zone");
  const TEllipsoid ellipsoid = ChosenEllipsoid(options.Common);

  if (options.Inverse) {
    return ProcessRecords(options.Common, in, out, [&](const Fields& fields) {
      ExpectFieldCount(fields, 3, "x y zone");
      // The window reads the zone first, then X and Y.
      const double zone = ParseNumber(fields[2]);
      const double lon0 = ZoneCentralMeridian(zone);
      const double x = ParseNumber(fields[0]);
      const double y = ParseNumber(fields[1]);
      const TGeodetic p = TmInverse(ellipsoid, kUtmScaleFactor, lon0, UtmFalseEasting(lon0), x, y);
      const bool dms = options.Common.dms;
      return AngleFields(p.Lat, dms, true) + " " + AngleFields(p.Lon, dms, true);
    });
  }
  return ProcessRecords(options.Common, in, out, [&](const Fields& fields) {
    ExpectFieldCount(fields, 2, "lat lon");
    const double lat = ParseAngle(fields[0], AngleKind::Latitude);
    const double lon = ParseAngle(fields[1], AngleKind::Longitude);
    const double lon0 = options.Lon0 ? *options.Lon0 : UtmZoneOfLongitude(lon).CentralMeridian;
    const double zone = ZoneOf(lon0);
    const TTmGrid g = TmForward(ellipsoid, kUtmScaleFactor, lon0, UtmFalseEasting(lon0), lat, lon);
    return FormatNumber(g.X) + " " + FormatNumber(g.Y) + " " + FormatNumber(g.K) + " " + FormatNumber(zone);
  });
}

int RunTm(Arguments& args, std::istream& in, std::ostream& out) {
  const TTmOptions options = ParseTmOptions(args, true);
  if (!options.Lon0) throw UsageError("the central meridian is missing: -l LON0");
  const double lon0 = *options.Lon0;
  const double k0 = options.K0.value_or(kUtmScaleFactor);
  const TEllipsoid ellipsoid = ChosenEllipsoid(options.Common);

  if (options.Inverse) {
    return ProcessRecords(options.Common, in, out, [&](const Fields& fields) {
      ExpectFieldCount(fields, 2, "x y");
      const double x = ParseNumber(fields[0]);
      const double y = ParseNumber(fields[1]);
      const TGeodetic p = TmInverse(ellipsoid, k0, lon0, 0, x, y);
      const bool dms = options.Common.dms;
      return AngleFields(p.Lat, dms, true) + " " + AngleFields(p.Lon, dms, true);
    });
  }
  return ProcessRecords(options.Common, in, out, [&](const Fields& fields) {
    ExpectFieldCount(fields, 2, "lat lon");
    const double lat = ParseAngle(fields[0], AngleKind::Latitude);
    const double lon = ParseAngle(fields[1], AngleKind::Longitude);
    const TTmGrid g = TmForward(ellipsoid, k0, lon0, 0, lat, lon);
    return FormatNumber(g.X) + " " + FormatNumber(g.Y) + " " + FormatNumber(g.K);
  });
}

constexpr const char* kUtmHelp = R"(Usage: gridwright-cli utm [-l LON0] [COMMON OPTIONS]
       gridwright-cli utm -r [COMMON OPTIONS]

Universal Transverse Mercator with the scale factor 0.9996 on the central meridian,
as the UTM window converts.

Forward:       lat lon  ->  X Y K zone
  lat lon      latitude and longitude in degrees (see Angles below)
  X Y          easting and northing in metres
  K            point scale factor
  zone         the zone of the central meridian: trunc(LON0/6), plus 1 when LON0 >= 0,
               plus 30
  The central meridian is LON0 when -l is given (the window's "Lan 0" field);
  otherwise it follows from the longitude: 45, 51, 57 or 63 for the four zones over
  Iran (42 <= lon < 48, 48 <= lon < 54, 54 <= lon < 60, 60 <= lon <= 66), else the
  standard meridian of the 6-degree zone that holds the longitude.

Inverse (-r):  X Y zone  ->  lat lon
  The central meridian is the zone's standard meridian, (zone - 30)*6 - 3 degrees.
  Latitude and longitude are written in degrees, or with --dms as degrees minutes
  seconds where seconds below 0.00011 in size are written 0.00010 (-0.00010 when
  negative), as the window writes them.

  A point the series cannot place (a latitude beyond a pole, or a place whose
  forward conversion lands more than 1 km from X, Y: far from the central meridian
  near a pole) gives "Northing is out of range of the projection".

Both directions: the false easting is 500000 m when the central meridian is at or
east of Greenwich and 0 west of it (the easting is then the signed distance from
the central meridian). There is no false northing: the northing is measured from
the equator and is negative south of it.

Options:
  -r           inverse conversion
  -l LON0      central meridian of the forward conversion, in degrees
)";

constexpr const char* kTmHelp = R"(Usage: gridwright-cli tm -l LON0 [-k K0] [-r] [COMMON OPTIONS]

Transverse Mercator with a free central meridian and scale factor, no false easting
and no false northing, as the TM window converts.

Forward:       lat lon  ->  X Y K
  lat lon      latitude and longitude in degrees (see Angles below)
  X Y          easting from the central meridian and northing from the equator, in
               metres (negative west of the meridian and south of the equator)
  K            point scale factor

Inverse (-r):  X Y  ->  lat lon
  Latitude and longitude are written in degrees, or with --dms as degrees minutes
  seconds where seconds below 0.00011 in size are written 0.00010 (-0.00010 when
  negative), as the window writes them. A point the series cannot place gives
  "Northing is out of range of the projection", as in utm.

Options:
  -l LON0      central meridian in degrees (required; the window's Lon0 fields)
  -k K0        scale factor on the central meridian, above 0 (default 0.9996)
  -r           inverse conversion
)";

}  // namespace

const Command kUtmCommand{"utm", "latitude, longitude to and from UTM easting, northing, zone", kUtmHelp, RunUtm};
const Command kTmCommand{"tm", "latitude, longitude to and from Transverse Mercator X, Y", kTmHelp, RunTm};

}  // namespace gridwright::cli
