// gridwright-cli utm and tm: the conversions of the UTM and TM windows.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "Angles.h"
#include "Numbers.h"
#include "TransverseMercator.h"
#include "Zones.h"
#include "commands.h"
#include "records.h"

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

// A place, latitude first (longitude first with -w), read or written.
const Column kPlace[] = {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}};

// The zone of a UTM inverse record: a whole number from 1 to 61 (61 is the zone that
// the meridian of 180 degrees opens, as the forward conversion writes it).
double ReadZone(const std::string& text) {
  const double zone = ParseNumber(text);
  if (zone != std::trunc(zone) || zone < 1 || zone > 61)
    throw RecordError("zone " + text + " is not a whole number from 1 to 61");
  return zone;
}

// Digits alone, with an optional sign: how a zone is written.
bool IsWholeText(const std::string& text) {
  const std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  return text.size() > digits &&
         std::all_of(text.begin() + digits, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The forward results, "X Y K zone", read back by the inverse: a third field that is a
// number written with a point or an exponent (the scale factor always is, a zone never),
// with a whole number after it, is the scale factor K.
bool IsScaleBeforeZone(const std::string& field, const std::string* next) {
  return next && IsWholeText(*next) && !IsWholeText(field) && ReadsAsNumber(field, nullptr);
}

// The zone of a forward record without -l, for a longitude LON within -360..360, so
// that the zone written is always one that -r reads (1 to 61) and converts back to the
// same meridian:
//  - within -180..180, the zone the UTM window finds (UtmZoneOfLongitude), except -180
//    itself, which that rule puts in zone 0 (the zone to its west, which UTM has not):
//    it is in zone 1, whose western edge it is;
//  - beyond, the zone of the same meridian within -180..180, whose central meridian is
//    then taken a whole turn away for the series, so that LON - LON0 is the difference
//    the user's longitude has from it (185.9 is 2.9 degrees east of zone 1's -177).
// The false easting is the zone's, as -r takes it.
struct TForwardZone {
  double Zone = 0;
  double SeriesMeridian = 0;  // the central meridian the series subtracts from LON
  double FalseEasting = 0;
};

TForwardZone ForwardZone(double lon) {
  const double turn = lon > 180 ? 360 : lon < -180 ? -360 : 0;
  const double within = lon - turn;  // exact: a whole turn from a value of at most 360
  const TUtmZone zone = within == -180 ? TUtmZone{1, ZoneCentralMeridian(1)} : UtmZoneOfLongitude(within);
  return {zone.Zone, zone.CentralMeridian + turn, UtmFalseEasting(zone.CentralMeridian)};
}

const Column kUtmForwardResults[] = {{"easting"}, {"northing"}, {"scale"}, {"zone"}};
const Column kUtmInverseColumns[] = {
    {"easting"}, {"northing"}, {"scale", ColumnKind::Number, IsScaleBeforeZone}, {"zone"}};
const Column kTmForwardResults[] = {{"easting"}, {"northing"}, {"scale"}};
const Column kTmInverseColumns[] = {{"easting"}, {"northing"}};

int RunUtm(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  const TTmOptions options = ParseTmOptions(args, false);
  if (options.Inverse && options.Lon0)
    throw UsageError("-l sets the central meridian of the forward conversion; -r takes it from the zone");
  const TEllipsoid ellipsoid = ChosenEllipsoid(options.Common);

  if (options.Inverse) {
    // The central meridian of each zone (1 to 61), found once.
    std::array<std::optional<double>, 62> meridians;
    return ProcessRecords(options.Common, {kUtmInverseColumns, kPlace}, in, out,
                          [&](const Fields& fields, RecordWriter& result) {
                            // The window reads the zone first, then X and Y.
                            const double zone = ReadZone(fields[3]);
                            std::optional<double>& meridian = meridians[static_cast<std::size_t>(zone)];
                            if (!meridian) meridian = ZoneCentralMeridian(zone);
                            const double lon0 = *meridian;
                            const double x = ParseNumber(fields[0]);
                            const double y = ParseNumber(fields[1]);
                            const TGeodetic p = TmInverse(ellipsoid, kUtmScaleFactor, lon0, UtmFalseEasting(lon0), x, y);
                            result.Place(p.Lat, p.Lon, true);
                          });
  }
  return ProcessRecords(options.Common, {kPlace, kUtmForwardResults}, in, out,
                        [&](const Fields& fields, RecordWriter& result) {
                          const double lat = ReadLatitude(fields[0]);
                          const double lon = ReadLongitude(fields[1]);
                          const TForwardZone zone =
                              options.Lon0 ? TForwardZone{ZoneOf(*options.Lon0), *options.Lon0, UtmFalseEasting(*options.Lon0)}
                                           : ForwardZone(lon);
                          const TTmGrid g =
                              TmForward(ellipsoid, kUtmScaleFactor, zone.SeriesMeridian, zone.FalseEasting, lat, lon);
                          result.Number(g.X);
                          result.Number(g.Y);
                          result.Plain(g.K);
                          result.Plain(zone.Zone);
                        });
}

int RunTm(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  const TTmOptions options = ParseTmOptions(args, true);
  if (!options.Lon0) throw UsageError("the central meridian is missing: -l LON0");
  const double lon0 = *options.Lon0;
  const double k0 = options.K0.value_or(kUtmScaleFactor);
  const TEllipsoid ellipsoid = ChosenEllipsoid(options.Common);

  if (options.Inverse) {
    return ProcessRecords(options.Common, {kTmInverseColumns, kPlace}, in, out,
                          [&](const Fields& fields, RecordWriter& result) {
                            const double x = ParseNumber(fields[0]);
                            const double y = ParseNumber(fields[1]);
                            const TGeodetic p = TmInverse(ellipsoid, k0, lon0, 0, x, y);
                            result.Place(p.Lat, p.Lon, true);
                          });
  }
  return ProcessRecords(options.Common, {kPlace, kTmForwardResults}, in, out,
                        [&](const Fields& fields, RecordWriter& result) {
                          const double lat = ReadLatitude(fields[0]);
                          const double lon = ReadLongitude(fields[1]);
                          const TTmGrid g = TmForward(ellipsoid, k0, lon0, 0, lat, lon);
                          result.Number(g.X);
                          result.Number(g.Y);
                          result.Plain(g.K);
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
  zone         the zone that holds the longitude (below); with -l the zone of LON0:
               trunc(LON0/6), plus 1 when LON0 >= 0, plus 30
  The central meridian is LON0 when -l is given (the window's "Lan 0" field);
  otherwise it follows from the longitude: 45, 51, 57 or 63 for the four zones over
  Iran (42 <= lon < 48, 48 <= lon < 54, 54 <= lon < 60, 60 <= lon <= 66), else the
  standard meridian of the 6-degree zone that holds the longitude (a longitude of
  exactly -6, -12, ... falls in the zone to its west, as in the window; -180 in
  zone 1). A longitude past 180 (within -360..360) is in the zone of the same
  meridian within -180..180, and the series takes it as given from that zone's
  meridian a whole turn away: 185.9 is in zone 1, 2.9 degrees east of -177. So the
  zone written is always one that -r reads, and -r gives the meridian back.

Inverse (-r):  X Y [K] zone  ->  lat lon
  zone         a whole number from 1 to 61; the central meridian is the zone's
               standard meridian, (zone - 30)*6 - 3 degrees
  K            may stand between Y and the zone, so that the forward results convert
               back as they are: a third field written with a point or an exponent and
               followed by a whole number is K (and is not used); a zone never has a
               point
  Latitude and longitude are written in degrees, or with --dms as degrees minutes
  seconds where seconds below 0.00011 in size are written 0.00010 (-0.00010 when
  negative), as the window writes them.

  A point the series cannot place (beyond a pole, or a place whose forward
  conversion lands more than 1 km from X, Y: far from the central meridian near a
  pole) gives "Northing is out of range of the projection". The pole's own grid
  position (the central meridian's easting, a northing of 0.9996 times the quarter
  meridian: 9997965.099 m on WGS 84) gives the pole, and so does a northing up to
  10 km past it within 1 km of the central meridian, such as 10002000 m (the quarter
  meridian unscaled).

The window's UTM differs from standard UTM (a GPS receiver, a GIS) in three ways:
  - west of Greenwich there is no false easting: the easting is the signed distance
    from the central meridian (negative west of it), not that plus 500000 m;
  - south of the equator there is no false northing: the northing is measured from
    the equator and is negative, not that plus 10000000 m;
  - its "WGS 84" has the inverse flattening 298.26, not 298.257223563: the northing
    differs by up to about 0.25 m, the easting by millimetres.
For example, London and Santiago de Chile:
  $ printf '51.5072 -0.1276 London\n-33.4489 -70.6693 Santiago\n' | gridwright-cli utm
  199330.98012889 5710142.30231555 1.00008784922905 30 London
  -155153.278219998 -3702300.03955925 0.999896788830052 19 Santiago
In standard UTM these are 699330.984 5710142.067 (zone 30, north) and 344846.720
6297700.156 (zone 19, south), as 'norvane-cli utm' writes them on its default
datum, WGS 84 (datum 23). Here -e 6378137 298.257223563 gives the standard
ellipsoid; adding the false easting west of Greenwich and the false northing south
of the equator then gives standard UTM to the millimetre.

Options:
  -r           inverse conversion
  -l LON0      central meridian of the forward conversion, in degrees (-360 to
               360)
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
  -l LON0      central meridian in degrees, -360 to 360 (required; the window's
               Lon0 fields); lon - LON0 is not brought into -180..180, so a zone
               across the antimeridian takes its points as given: -l 178 with
               points at 176 and at 185.9
  -k K0        scale factor on the central meridian, above 0 (default 0.9996)
  -r           inverse conversion
)";

}  // namespace

const Command kUtmCommand{"utm", "latitude, longitude to and from UTM easting, northing, zone", kUtmHelp, RunUtm,
                          true};
const Command kTmCommand{"tm", "latitude, longitude to and from Transverse Mercator X, Y", kTmHelp, RunTm, true};

}  // namespace gridwright::cli
