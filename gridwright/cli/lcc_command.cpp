// gridwright-cli lcc: the conversions of the Lambert window.
#include "Lambert.h"
#include "Numbers.h"
#include "commands.h"
#include "records.h"

namespace gridwright::cli {

namespace {

// The angles are in degrees and already range-checked by the parser when given; the defaults stand
// for options left out.
struct TLccOptions {
  CommonOptions Common;
  bool Inverse = false;
  double Lat0 = 24, Lon0 = 54;  // the Lambert window's origin
  double Lat1 = 30, Lat2 = 36;  // and its standard parallels
};

// The second value of a two-value OPTION, after AngleValue has read the first.
double SecondAngle(Arguments& args, const std::string& option, const char* values, AngleKind kind) {
  // Tested first because AngleValue may have taken the last argument, leaving Peek nothing to
  // read.
  if (args.Done()) throw UsageError("option " + option + " needs two values, " + values);
  const std::string text = args.Peek();
  args.Skip();
  return OptionAngle(option, text, kind);
}

// Each pass must move the cursor or throw, or the loop would not end: ParseCommonOption, Skip and
// the angle readers do so. An option given twice keeps its last value.
TLccOptions ParseLccOptions(Arguments& args) {
  TLccOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options.Common)) continue;
    const std::string arg = args.Peek();
    if (arg == "-r") {
      options.Inverse = true;
      args.Skip();
    } else if (arg == "--origin") {
      // The two calls must stay in this order, as SecondAngle reads from where AngleValue left the
      // cursor. The kinds differ, so an origin given as W75 N35 is refused.
      options.Lat0 = AngleValue(args, arg, AngleKind::Latitude);
      options.Lon0 = SecondAngle(args, arg, "LAT0 and LON0", AngleKind::Longitude);
    } else if (arg == "--parallels") {
      options.Lat1 = AngleValue(args, arg, AngleKind::Latitude);
      options.Lat2 = SecondAngle(args, arg, "LAT1 and LAT2", AngleKind::Latitude);
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  return options;
}

const Column kPlace[] = {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}};
const Column kGrid[] = {{"easting"}, {"northing"}};

int RunLcc(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  const TLccOptions options = ParseLccOptions(args);
  // Built once before any record is read, so an error here ends the command instead of marking one
  // record; both lambdas then borrow the cone by reference.
  const TLambertParams cone =
      MakeLambertParams(ChosenEllipsoid(options.Common), options.Lat0, options.Lon0, options.Lat1, options.Lat2);

  if (options.Inverse) {
    return ProcessRecords(options.Common, {kGrid, kPlace}, in, out, [&](const Fields& fields, RecordWriter& result) {
      // Metres are read with ParseNumber, so 35:30 fails here although the layer's number test,
      // which tries angles, would accept it.
      const double x = ParseNumber(fields[0]);
      const double y = ParseNumber(fields[1]);
      const TGeodetic p = LambertInverse(cone, x, y);
      result.Place(p.Lat, p.Lon);
    });
  }
  return ProcessRecords(options.Common, {kPlace, kGrid}, in, out, [&](const Fields& fields, RecordWriter& result) {
    // Fields arrive in layout order, so with -w the latitude is still fields[0]; only Place on the
    // inverse side has to swap.
    const double lat = ReadLatitude(fields[0]);
    const double lon = ReadLongitude(fields[1]);
    const TLambertGrid g = LambertForward(cone, lat, lon);
    result.Number(g.X);
    result.Number(g.Y);
  });
}

constexpr const char* kLccHelp = R"(Usage: gridwright-cli lcc [--origin LAT0 LON0] [--parallels LAT1 LAT2] [-r] [COMMON OPTIONS]

Lambert conformal conic projection with two standard parallels, as the Lambert
window converts. The origin maps to X = 0, Y = 0: there is no false easting or
northing.

Forward:       lat lon  ->  X Y
  lat lon      latitude and longitude in degrees (see Angles below)
  X Y          east and north of the origin, in metres

Inverse (-r):  X Y  ->  lat lon
  Latitude and longitude in degrees, or with --dms as degrees minutes seconds (no
  seconds rule). The latitude is solved from the isometric latitude to full
  precision: forward then inverse returns a point to 1e-9 arc-seconds. The
  longitude uses the plain arctangent of X / (rho0 - Y), rho0 the radius of the
  origin's parallel, so it is meant for points on the origin's side of the apex.

Neither lon - LON0 nor the longitude that comes back is brought into -180..180.

Options:
  --origin LAT0 LON0       latitude and longitude of the origin (default 24 54)
  --parallels LAT1 LAT2    the two standard parallels (default 30 36)
  -r                       inverse conversion

Failures: equal standard parallels define no cone ("Invalid floating point
operation"); a cone whose parallels lie south of the equator converts forward only
(the inverse fails with "Invalid floating point operation"); the apex itself has no
inverse; the pole opposite the apex (-90 on a northern cone) lies at infinity
("Floating point overflow").
)";

}  // namespace

// A const object at namespace scope is private to its file unless declared extern first; the
// declaration in commands.h, included above, is what lets main.cpp link to it.
const Command kLccCommand{"lcc", "latitude, longitude to and from Lambert conformal conic X, Y", kLccHelp, RunLcc,
                          true};

}  // namespace gridwright::cli
