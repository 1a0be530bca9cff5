// gridwright-cli azimuth and variation: the computations of the Azimuth window, its
// "Azimuth" button and its " Magnetic" table lookup.
#include <optional>

#include "Azimuth.h"
#include "Errors.h"
#include "Numbers.h"
#include "VariationFile.h"
#include "commands.h"
#include "records.h"

namespace gridwright::cli {

namespace {

// The records: two points and the declination at the first, or one point and the
// declination with --qibla; the declination (eij) may be left out.
const Column kTwoPoints[] = {{"lati", ColumnKind::Latitude},
                                 {"loni", ColumnKind::Longitude},
                                 {"latj", ColumnKind::Latitude},
                                 {"lonj", ColumnKind::Longitude},
                                 {"eij", ColumnKind::Angle, ReadsAsNumber}};
// Without a second point the declination is field 2, not 4. ReadsAsNumber decides whether a field
// is the declination: in "35 51 17" it is 17, in "35 51 well" it is left out and "well" is carried
// through.
const Column kQiblaColumns[] = {
    {"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"eij", ColumnKind::Angle, ReadsAsNumber}};
// The order must match the writes at the end of the converter in RunAzimuth, because the CSV
// header is made from these names. gamma has no angle kind, so --dms leaves it one field.
const Column kAzimuthResults[] = {
    {"aij", ColumnKind::Angle}, {"aij_magnetic", ColumnKind::Angle}, {"gamma"}, {"aji", ColumnKind::Angle}};

const Column kVariationColumns[] = {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}};
// One Dms column stands for three fields, degrees, minutes and seconds, so both branches of the
// converter in RunVariation have to write three.
const Column kVariationResults[] = {{"declination", ColumnKind::Dms}};

struct TAzimuthOptions {
  CommonOptions Common;
  bool Qibla = false;
};

// Reads the options to the end, settles the ellipsoid and the record layout, then hands the record
// loop a converter that works on one record at a time.
int RunAzimuth(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  TAzimuthOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options.Common)) continue;
    const std::string arg = args.Peek();
    if (arg == "--qibla") {
      options.Qibla = true;
      // Peek does not move the cursor, so without this Skip the loop would meet --qibla again
      // forever.
      args.Skip();
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // Chosen after the last option, so the order of options does not matter, and once for all
  // records.
  const TEllipsoid ellipsoid = ChosenEllipsoid(options.Common);
  // Turns degrees, minutes and seconds into decimal degrees once, before the loop. The latitude
  // given in the help, 21 24 59.042525, is 21 + 24/60 + 59.042525/3600, about 21.4164007.
  const double kaabaLat = DmsToDegrees(kKaabaLatitude);
  const double kaabaLon = DmsToDegrees(kKaabaLongitude);

  // The arrays have three and five columns and so differ in type; without the explicit spans the
  // choice would decay to a bare pointer and lose the length.
  const RecordLayout layout{options.Qibla ? std::span<const Column>(kQiblaColumns) : std::span<const Column>(kTwoPoints),
                            kAzimuthResults};
  // The lambda holds references to locals of RunAzimuth, which stay alive because the loop
  // finishes before this function returns.
  return ProcessRecords(options.Common, layout, in, out, [&](const Fields& fields, RecordWriter& result) {
    // In the window's order: point i, point j, the declination.
    const std::size_t eijColumn = options.Qibla ? 2 : 4;
    const double latI = ReadLatitude(fields[0]);
    const double lonI = ReadLongitude(fields[1]);
    // Only the chosen side is evaluated. With --qibla fields[2] is the declination and there is no
    // fields[3], so neither may be read as part of point j.
    const double latJ = options.Qibla ? kaabaLat : ReadLatitude(fields[2]);
    const double lonJ = options.Qibla ? kaabaLon : ReadLongitude(fields[3]);
    // A declination left out comes as an empty field and counts as 0, which makes the magnetic
    // azimuth equal to the true one.
    const double eij = fields[eijColumn].empty() ? 0 : ParseAngle(fields[eijColumn]);
    const TAzimuthResult r = ComputeAzimuth(ellipsoid, latI, lonI, latJ, lonJ, eij);
    result.Angle(r.Aij);
    // Written as computed, outside 0..360 if need be: a true azimuth of 2 with a declination of 3
    // gives -1, not 359.
    result.Angle(r.AijMagnetic);
    // In radians, so it goes through Plain and not through the angle format that the other three
    // results share.
    result.Plain(r.Gamma);
    result.Angle(r.Aji);
  });
}

// Loads the table before the first record and looks up each point in memory. A table that cannot
// be read does not end the command here: its message is kept and raised again for each record that
// gets as far as the lookup.
int RunVariation(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  CommonOptions common;
  std::string table = kVariationFileName;
  while (!args.Done()) {
    if (ParseCommonOption(args, common)) continue;
    const std::string arg = args.Peek();
    if (arg == "--table") {
      // Value takes the option together with its argument, so no Skip is needed. A later --table
      // replaces an earlier one.
      table = args.Value(arg);
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // The table is read and checked once and searched in memory; a table that cannot be
  // read fails every record with its message, as the window's button fails at every
  // press.
  std::optional<TVariationTable> loaded;
  // Has a meaning only while loaded is empty; the converter therefore tests loaded and not this
  // text.
  std::string readError;
  try {
    // Only ECalcError is turned into a message for the records; any other exception leaves
    // RunVariation and ends the command.
    loaded.emplace(ReadVariationTable(table));
  } catch (const ECalcError& e) {
    // The text is copied because the exception is gone once the handler ends.
    readError = e.what();
  }
  return ProcessRecords(common, {kVariationColumns, kVariationResults}, in, out,
                        [&](const Fields& fields, RecordWriter& result) {
                          // The point is read before the table is looked at, so a bad coordinate
                          // is reported as such even when the table could not be read.
                          const double lat = ReadLatitude(fields[0]);
                          const double lon = ReadLongitude(fields[1]);
                          if (!loaded) throw ECalcError(readError);
                          const TVariationCell cell = loaded->Find(lat, lon);
                          // With -p the corner's text is parsed to a number and its seconds are
                          // rounded; without it they are cut as in the window. Seconds of 41.9
                          // come out as 42 with -p 0 and as 41 without -p.
                          if (common.precision) {
                            // The declination of the cell's corner as the table gives it.
                            result.Dms(ParseDmsText(cell.pmilmad));
                          } else {
                            const TDeclinationTexts e = DeclinationTexts(cell);
                            // These three texts together fill the single Dms result column, so
                            // their order and number must stay as they are.
                            result.Text(e.Degrees);
                            result.Text(e.Minutes);
                            result.Text(e.Seconds);
                          }
                        });
}

// The text repeats facts set in the code above, which must change with it: the field order, the
// default of 0 for eij and the position of the Kaaba. By its formula, two points at latitude 35
// one degree of longitude apart have R = sin(35) = 0.5736 and a gamma of about 0.01001 radians.
constexpr const char* kAzimuthHelp = R"(Usage: gridwright-cli azimuth [COMMON OPTIONS]
       gridwright-cli azimuth --qibla [COMMON OPTIONS]

The azimuth from point i to point j on the ellipsoid, relative to true and to
magnetic north, as the Azimuth window computes it.

Records:       lati loni latj lonj [eij]  ->  Aij AijMagnetic gamma Aji
  --qibla:     lat lon [eij]              ->  the same, with point j the Kaaba
                                              (21 24 59.042525 N, 39 50 01.347236 E)
  lati loni    point i, latj lonj point j, in degrees (see Angles below)
  eij          magnetic declination at i in degrees, east positive (default 0); the
               field after the points is eij when it reads as an angle, else the
               first of the text carried through: an ID that is a number needs eij
               before it (0)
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
direction; an ellipsoid without a usable polar axis (a flattening outside -99 ..
0.99). A semi-major axis that is not above 0 is a mistake in the command line.
)";

// An example of the cell rule in the text: with nodes at latitudes 35 and 36 and longitudes 51 and
// 52, the point 35.5 51.5 has upper latitude 36 and lower latitude 35, and takes the declination
// of the node at 35 52, the first in the lower band not west of it.
constexpr const char* kVariationHelp = R"(Usage: gridwright-cli variation [--table FILE] [COMMON OPTIONS]

The magnetic declination at a point, taken from a table of magnetic variation as the
Azimuth window's " Magnetic" button takes it for its e_ij fields.

Records:       lat lon  ->  deg min sec
  lat lon      the point in degrees (see Angles below)
  deg min sec  the declination in whole degrees, minutes and seconds, each carrying
               the sign; the seconds are cut toward zero, not rounded, as the window
               shows them (with -p N they are rounded to N decimals instead)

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

// Being const, this object can be used from another file only through an extern declaration seen
// before it. The last value, true, marks a command that reads records, whose help gets the shared
// sections on records and numbers.
const Command kAzimuthCommand{"azimuth", "azimuth between two points, true and magnetic (the Qibla)", kAzimuthHelp,
                              RunAzimuth, true};
const Command kVariationCommand{"variation", "magnetic declination at a point from a variation table",
                                kVariationHelp, RunVariation, true};

}  // namespace gridwright::cli
