// The geodesy commands of norvane-cli: UTM coordinates of places on a datum and
// back, the shift of places between datums, and the list of datums.
#include <charconv>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "commands.h"
#include "datum_tables.h"
#include "grid_convergence.h"
#include "utm.h"
#include "zone_projection.h"

namespace norvane::cli {

namespace {

const char kUtmHelp[] =
    "Usage: norvane-cli utm [--datum D] [-r] [-p N] [--input-file F]\n"
    "\n"
    "Converts places on a datum to UTM coordinates, or back with -r.\n"
    "\n"
    "  --datum D   the datum: its index 0 to 23 or its name exactly as listed by\n"
    "              'norvane-cli datums' (quote names with blanks); default 13,\n"
    "              North American 1927\n"
    "  -r          reverse: UTM coordinates to places\n"
    "\n"
    "Records:\n"
    "  lat lon                    ->  zone easting northing convergence\n"
    "  easting northing zone (-r) ->  lat lon\n"
    "\n"
    "lat and lon are decimal degrees, north and east positive, within -90..90 and\n"
    "-180..180. The zone is the one of the place (180 degrees falls in zone 61, which\n"
    "has the meridians of zone 1), negative south of the equator, where the false\n"
    "northing is 10000000 m. The convergence is the angle in degrees from grid east\n"
    "to the image of the parallel through the place, found from the places 0.0625\n"
    "degrees of longitude either side; it is positive where the parallel rises\n"
    "eastward, east of the central meridian in the north. With -r the zone is a\n"
    "whole number from -61 to -1 or 1 to 61 and its sign gives the hemisphere;\n"
    "easting is within 0..1000000 m and northing within -20000000..20000000 m.\n"
    "A grid position whose place the conversion cannot find, so that the place\n"
    "converted forward again lands more than 1 km from it (past a pole, or near a\n"
    "pole away from the central meridian, or far from it), gives\n"
    "'ERROR: Latitude failed to converge'. The pole's own grid position, on the\n"
    "central meridian, gives the pole.\n"
    "Degrees are written with 6 decimals and metres with 3 unless -p N is given.\n";

const char kShiftHelp[] =
    "Usage: norvane-cli shift --from D1 --to D2 [-p N] [--input-file F]\n"
    "\n"
    "Moves places from one datum to another by the standard Molodensky\n"
    "transformation through WGS 84. Its first-order formulas are good to a few\n"
    "decimetres up to 60 degrees of latitude and to metres up to 85; within a few\n"
    "kilometres of a pole the shifted longitude has no meaning.\n"
    "\n"
    "  --from D1, --to D2   the datums: an index 0 to 23 or a name exactly as\n"
    "                       listed by 'norvane-cli datums'\n"
    "\n"
    "Records:\n"
    "  lat lon [height]  ->  lat lon height\n"
    "\n"
    "lat and lon are decimal degrees within -90..90 and -180..180; height is in\n"
    "kilometres above the ellipsoid, 0 when left out, within -1000..100000. The\n"
    "shifted longitude is written within -180..180. At a pole the longitude is kept\n"
    "and a place moved across the pole is written on the opposite meridian.\n"
    "Degrees are written with 6 decimals and kilometres with 3 unless -p N is given.\n";

const char kDatumsHelp[] =
    "Usage: norvane-cli datums [-p N]\n"
    "\n"
    "Lists the 24 datums: index, name, ellipsoid and the shift dx, dy, dz in metres\n"
    "that carries geocentric coordinates on the datum to WGS 84. The shifts are\n"
    "written with 3 decimals unless -p N is given.\n";

// A datum given by its index or by its long name exactly.
int ReadDatum(const std::string& option, const std::string& text) {
  int index = -1;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) {
    if (index >= 0 && index < datumCount) return index;
  } else {
    for (int i = 0; i < datumCount; ++i)
      if (text == datumTable[i].name) return i;
  }
  throw UsageError("option " + option + ": unknown datum '" + text +
                   "'; give an index 0 to 23 or a name as listed by 'norvane-cli datums'");
}

double ReadLatitude(const std::string& text) {
  double value = ParseField(text);
  if (std::abs(value) > 90.0) throw RecordError("latitude " + text + " is outside -90..90 degrees");
  return value;
}

double ReadLongitude(const std::string& text) {
  double value = ParseField(text);
  if (std::abs(value) > 180.0) throw RecordError("longitude " + text + " is outside -180..180 degrees");
  return value;
}

// A signed UTM zone: a whole number from 1 to 61 in size (61 is the zone the
// meridian of 180 degrees opens).
int ReadZone(const std::string& text) {
  double value = ParseField(text);
  if (value != std::trunc(value) || std::abs(value) < 1.0 || std::abs(value) > 61.0)
    throw RecordError("zone " + text + " is not a whole number from -61 to -1 or 1 to 61");
  return static_cast<int>(value);
}

std::string PlaceToGrid(int datum, const NumberWriter& write, const Fields& fields) {
  ExpectFieldCount(fields, 2, 2);
  const double lat = ReadLatitude(fields[0]) * radiansPerDegree;
  const double lon = ReadLongitude(fields[1]) * radiansPerDegree;
  // The projection of the place's own zone and hemisphere, as the dialog builds it.
  const utm projection(datum, lon, lat);
  double easting = 0, northing = 0;
  if (!projection.forward(lon, lat, easting, northing)) throw RecordError(Narrow(projection.errorText()));
  return std::to_string(projection.zone()) + ' ' + write(easting, 3) + ' ' + write(northing, 3) + ' ' +
         write(GridConvergence(projection, lon, lat), 6);
}

std::string GridToPlace(int datum, const NumberWriter& write, const Fields& fields) {
  ExpectFieldCount(fields, 3, 3);
  const double easting = ParseField(fields[0]);
  const double northing = ParseField(fields[1]);
  const int zone = ReadZone(fields[2]);
  if (easting < 0.0 || easting > 1e6) throw RecordError("easting " + fields[0] + " is outside 0..1000000 m");
  // Twice the quadrant: a northing past a pole is the inverse's to refuse.
  if (std::abs(northing) > 2e7)
    throw RecordError("northing " + fields[1] + " is outside -20000000..20000000 m");
  // The projection of the zone picked by number, on the zone's side of the equator.
  const std::unique_ptr<utm> projection = MakeZoneProjection(datum, zone, zone < 0 ? -0.5 : 0.5);
  double lon = 0, lat = 0;
  if (!projection->inverse(easting, northing, lon, lat)) throw RecordError(Narrow(projection->errorText()));
  // A pole comes back on the central meridian as it is, 183 degrees in zone 61.
  lon = utm::adjustLongitude(lon);
  return write(lat * degreesPerRadian, 6) + ' ' + write(lon * degreesPerRadian, 6);
}

std::string ShiftPlace(int from, int to, const NumberWriter& write, const Fields& fields) {
  ExpectFieldCount(fields, 2, 3);
  double lat = ReadLatitude(fields[0]) * radiansPerDegree;
  double lon = ReadLongitude(fields[1]) * radiansPerDegree;
  double height = 0.0;
  if (fields.size() == 3) {
    height = ParseField(fields[2]);
    if (height < -1000.0 || height > 100000.0)
      throw RecordError("height " + fields[2] + " is outside -1000..100000 km");
  }
  const utm target(to, lon, lat);
  target.datumShift(from, lon, lat, height);
  // A place at a pole keeps its longitude and may be carried across the pole
  // along its meridian; write it on the meridian opposite instead.
  if (std::abs(lat) > pi / 2) {
    lat = (lat > 0 ? pi : -pi) - lat;
    lon += pi;
  }
  lon = utm::adjustLongitude(lon);
  return write(lat * degreesPerRadian, 6) + ' ' + write(lon * degreesPerRadian, 6) + ' ' + write(height, 3);
}

void RejectInputFile(const CommonOptions& options, const char* command) {
  if (!options.inputFile.empty())
    throw UsageError(std::string("option --input-file: ") + command + " reads no records");
}

int RunUtm(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  CommonOptions options;
  int datum = 13;
  bool reverse = false;
  while (!args.Done()) {
    if (ParseCommonOption(args, options)) continue;
    const std::string arg = args.Peek();
    if (arg == "--datum") {
      datum = ReadDatum(arg, args.Value(arg));
    } else if (arg == "-r") {
      reverse = true;
      args.Skip();
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  const NumberWriter write(options.precision);
  return ProcessRecords(options, in, out, [&](const Fields& fields) {
    return reverse ? GridToPlace(datum, write, fields) : PlaceToGrid(datum, write, fields);
  });
}

int RunShift(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  CommonOptions options;
  int from = -1, to = -1;
  while (!args.Done()) {
    if (ParseCommonOption(args, options)) continue;
    const std::string arg = args.Peek();
    if (arg == "--from") {
      from = ReadDatum(arg, args.Value(arg));
    } else if (arg == "--to") {
      to = ReadDatum(arg, args.Value(arg));
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  if (from < 0) throw UsageError("option --from is required");
  if (to < 0) throw UsageError("option --to is required");
  const NumberWriter write(options.precision);
  return ProcessRecords(options, in, out,
                        [&](const Fields& fields) { return ShiftPlace(from, to, write, fields); });
}

int RunDatums(Arguments& args, std::istream&, std::ostream& out, std::ostream&) {
  CommonOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options)) continue;
    throw UsageError("unknown option '" + args.Peek() + "'");
  }
  RejectInputFile(options, "datums");
  const NumberWriter write(options.precision);
  auto left = [](std::string text, std::size_t width) {
    return text.append(width > text.size() ? width - text.size() : 0, ' ');
  };
  auto right = [](std::string text, std::size_t width) {
    return text.insert(0, width > text.size() ? width - text.size() : 0, ' ');
  };
  out << "# idx " << left("name", 21) << ' ' << left("ellipsoid", 21) << ' ' << right("dx (m)", 9) << ' '
            << right("dy (m)", 9) << ' ' << right("dz (m)", 9) << '\n';
  for (int i = 0; i < datumCount; ++i) {
    const DatumEntry& d = datumTable[i];
    out << right(std::to_string(i), 5) << ' ' << left(d.name, 21) << ' '
              << left(ellipsoidTable[d.ellipsoid].name, 21) << ' ' << right(write(d.dx, 3), 9) << ' '
              << right(write(d.dy, 3), 9) << ' ' << right(write(d.dz, 3), 9) << '\n';
  }
  return 0;
}

}  // namespace

const Command kUtmCommand{"utm", "place to UTM zone, easting, northing, convergence", kUtmHelp, RunUtm};
const Command kShiftCommand{"shift", "place from one datum to another", kShiftHelp, RunShift};
const Command kDatumsCommand{"datums", "list the datums", kDatumsHelp, RunDatums};

}  // namespace norvane::cli
