// gridwright-cli azimuth and variation: the computations of the Azimuth window, its
// "Azimuth" button and its " Magnetic" table lookup.
#include <optional>

#include "Azimuth.h"
#include "Errors.h"
#include "Numbers.h"
#include "VariationFile.h"
#include "commands.h"

namespace gridwright::cli {

namespace {

struct TAzimuthOptions {
  CommonOptions Common;
  bool Qibla = false;
};

int RunAzimuth(Arguments& args, std::istream& in, std::ostream& out) {
  TAzimuthOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options.Common)) continue;
    const std::string arg = args.Peek();
    if (arg == "--qibla") {
      options.Qibla = true;
      args.Skip();
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  const TEllipsoid ellipsoid = ChosenEllipsoid(options.Common);
  const double kaabaLat = DmsToDegrees(kKaabaLatitude);
  const double kaabaLon = DmsToDegrees(kKaabaLongitude);

  return ProcessRecords(options.Common, in, out, [&](const Fields& fields) {
    const std::size_t points = options.Qibla ? 2 : 4;
    if (fields.size() != points && fields.size() != points + 1)
      throw RecordError("expected " + std::to_string(points) + " or " + std::to_string(points + 1) + " fields (" +
                        (options.Qibla ? "lat lon [eij]" : "lati loni latj lonj [eij]") + "), found " +
                        std::to_string(fields.size()));
    // In the window's order: point i, point j, the declination.
    const double latI = ParseAngle(fields[0], AngleKind::Latitude);
    const double lonI = ParseAngle(fields[1], AngleKind::Longitude);
    const double latJ = options.Qibla ? kaabaLat : ParseAngle(fields[2], AngleKind::Latitude);
    const double lonJ = options.Qibla ? kaabaLon : ParseAngle(fields[3], AngleKind::Longitude);
    const double eij = fields.size() > points ? ParseAngle(fields[points]) : 0;
    const TAzimuthResult r = ComputeAzimuth(ellipsoid, latI, lonI, latJ, lonJ, eij);
    const bool dms = options.Common.dms;
    return AngleFields(r.Aij, dms, false) + " " + AngleFields(r.AijMagnetic, dms, false) + " " +
           FormatNumber(r.Gamma) + " " + AngleFields(r.Aji, dms, false);
  });
}

int RunVariation(Arguments& args, std::istream& in, std::ostream& out) {
  CommonOptions common;
  std::string table = kVariationFileName;
  while (!args.Done()) {
    if (ParseCommonOption(args, common)) continue;
    const std::string arg = args.Peek();
    if (arg == "--table") {
      table = args.Value(arg);
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // The table is read and checked once and searched in memory; a table that cannot be
  // read fails every record with its message, as the window's button fails at every
  // press.
  std::optional<TVariationTable> loaded;
  std::string readError;
  try {
    loaded.emplace(ReadVariationTable(table));
  } catch (const ECalcError& e) {
    readError = e.what();
  }
  return ProcessRecords(common, in, out, [&](const Fields& fields) {
    ExpectFieldCount(fields, 2, "lat lon");
    const double lat = ParseAngle(fields[0], AngleKind::Latitude);
    const double lon = ParseAngle(fields[1], AngleKind::Longitude);
    if (!loaded) throw ECalcError(readError);
    const TDeclinationTexts e = DeclinationTexts(loaded->Find(lat, lon));
    return e.Degrees + " " + e.Minutes + " " + e.Seconds;
  });
}

constexpr const char* kAzimuthHelp = R"(Usage: gridwright-cli azimuth [COMMON OPTIONS]
       gridwright-cli azimuth --qibla [COMMON OPTIONS]

The azimuth from point i to point j on the ellipsoid, relative to true and to
magnetic north, as the Azimuth window computes it.

Records:       lati loni latj lonj [eij]  ->  Aij AijMagnetic gamma Aji
  --qibla:     lat lon [eij]              ->  the same, with point j the Kaaba
                                              (21 24 59.042525 N, 39 50 01.347236 E)
  lati loni    point i, latj lonj point j, in degrees (see Angles below)
  eij          magnetic declination at i in degrees, east positive (default 0)
  Aij          azimuth at i of the geodesic (the shortest path on the ellipsoid)
               toward j, in degrees clockwise from true north, 0 <= Aij < 360;
               across the 180 degree meridian the geodesic takes the short way
  AijMagnetic  Aij - eij, in degrees from magnetic north, not brought into 0..360
  gamma        convergence of the meridians between i and j, in radians:
               R = sin(phim) / cos(dphi / 2), gamma = dl R + (dl^3 / 12) (R - R^3),
               phim the mean latitude, dphi = latj - lati, dl = lonj - loni brought
               into -180..180 degrees, all as radians
  Aji          azimuth at j of the same geodesic back toward i, in degrees,
               0 <= Aji < 360
  With --dms, Aij, AijMagnetic and Aji are each written as three fields.

Failures ("Invalid floating point operation"): identical points, which have no
direction; a latitude beyond 90 degrees; an ellipsoid without a usable polar axis
(a flattening outside -99 .. 0.99). A semi-major axis that is not above 0 is a
mistake in the command line.
)";

constexpr const char* kVariationHelp = R"(Usage: gridwright-cli variation [--table FILE] [COMMON OPTIONS]

The magnetic declination at a point, taken from a table of magnetic variation as the
Azimuth window's " Magnetic" button takes it for its e_ij fields.

Records:       lat lon  ->  deg min sec
  lat lon      the point in degrees (see Angles below)
  deg min sec  the declination in whole degrees, minutes and seconds, each carrying
               the sign; the seconds are cut toward zero, not rounded

The table, FILE or by default out.dat in the current directory, is read once, before
the first record. It is a text file of three header lines (skipped) and then one grid
node a line, in four columns of 16 characters of which the first 15 are read:
  latitude and longitude as degrees minutes seconds ("   35 33 45"), declination
  and inclination as degrees and minutes ("      3d 42.3m")
Lines end with LF or CR LF; a Ctrl-Z ends the file; a line that ends early reads as
if padded with blanks; a line whose four columns are blank is skipped. The nodes
must be sorted by latitude, then by longitude (latitudes never decrease, longitudes
increase within a latitude); a table out of order is refused with "The magnetic
variation table is not sorted at line N". In a column, blanks, "d" and "m" separate
the numbers; a number keeps its first 6 characters; the first three numbers are
degrees, minutes and seconds, each with its own sign ("-3d 42.3m" is -3 + 42.3/60 =
-2.295 degrees); a fourth number and any after it are ignored, and a number at the
very end of the 15 characters, with no separator after it, is dropped.

The cell around the point: the upper latitude is the first node whose latitude is
>= lat and the lower latitude the node before it; in the band of the lower latitude
the first node whose longitude is >= lon gives the declination. No value is
interpolated. A point without a complete cell of four nodes around it (on or below
the first latitude, above the last, on or west of a band's first longitude, east of
its last) gives "The point lies outside the magnetic variation table".

Errors reading the table, given for every record: "File not found", "Invalid
filename", "Too many open files", "File access denied", "I/O error N", "The magnetic
variation table is too large for memory"; a latitude or longitude column that is not
a number: "'TEXT' is not a valid floating point value"; the order above.

Options:
  --table FILE  the table of magnetic variation (default out.dat)
The ellipsoid options have no effect here.
)";

}  // namespace

const Command kAzimuthCommand{"azimuth", "azimuth between two points, true and magnetic (the Qibla)", kAzimuthHelp,
                              RunAzimuth};
const Command kVariationCommand{"variation", "magnetic declination at a point from a variation table",
                                kVariationHelp, RunVariation};

}  // namespace gridwright::cli
