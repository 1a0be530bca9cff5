// The geodesy commands of norvane-cli: UTM coordinates of places on a datum and
// back, the shift of places between datums, and the list of datums.
#include <charconv>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "commands.h"
#include "records.h"
#include "datum_tables.h"
#include "grid_convergence.h"
#include "utm.h"
#include "zone_projection.h"

namespace norvane::cli {

namespace {

// The ranges stated here are enforced in ReadZone and GridToPlace, and the default decimals are
// set where the results are written, so a change to one needs the other.
const char kUtmHelp[] =
    "Usage: norvane-cli utm [--datum D] [-r] [COMMON OPTIONS]\n"
    "\n"
    "Converts places on a datum to UTM coordinates, or back with -r.\n"
    "\n"
    "  --datum D   the datum: its index 0 to 23 or its name exactly as listed by\n"
    "              'norvane-cli datums' (quote names with blanks); default 23,\n"
    "              WGS 84, which gives standard UTM as a GPS receiver or a GIS has it\n"
    "              (the dialog itself starts on North American 1927)\n"
    "  -r          reverse: UTM coordinates to places\n"
    "\n"
    "Records:\n"
    "  lat lon                    ->  zone easting northing convergence\n"
    "  easting northing zone (-r) ->  lat lon\n"
    "\n"
    "lat and lon are decimal degrees, north and east positive, within -90..90 and\n"
    "-360..360 (a longitude past 180 is read a whole turn back: 240 is -120). The\n"
    "zone is the one of the place (180 degrees falls in zone 61, which\n"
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
    "'ERROR: Latitude failed to converge'. The pole's own grid position (easting\n"
    "500000 m, northing k0 times the quarter meridian: 9997965 m on WGS 84) gives\n"
    "the pole, and so does a northing up to 10 km past it within 1 km of the central\n"
    "meridian, such as 10002000 m (the quarter meridian unscaled).\n"
    "Degrees are written with 6 decimals and metres with 3 unless -p N is given.\n";

const char kShiftHelp[] =
    "Usage: norvane-cli shift [--from D1] [--to D2] [COMMON OPTIONS]\n"
    "\n"
    "Moves places from one datum to another by the standard Molodensky\n"
    "transformation through WGS 84. Its first-order formulas are good to a few\n"
    "decimetres up to 60 degrees of latitude and to metres up to 85; within a few\n"
    "kilometres of a pole the shifted longitude has no meaning.\n"
    "\n"
    "  --from D1, --to D2   the datums: an index 0 to 23 or a name exactly as\n"
    "                       listed by 'norvane-cli datums'; each 23, WGS 84, by\n"
    "                       default\n"
    "\n"
    "Records:\n"
    "  lat lon [height]  ->  lat lon height\n"
    "\n"
    "lat and lon are decimal degrees within -90..90 and -360..360 (a longitude past\n"
    "180 is read a whole turn back: 240 is -120); height is in\n"
    "kilometres above the ellipsoid, 0 when left out, within -1000..100000; a number\n"
    "after the place is the height, so an ID that is a number needs the height before\n"
    "it. The shifted longitude is written within -180..180. At a pole the longitude\n"
    "is kept and a place moved across the pole is written on the opposite meridian.\n"
    "Degrees are written with 6 decimals and kilometres with 3 unless -p N is given.\n";

// The count of 24 here and the range 0 to 23 in the other texts are written out, while the code
// goes by datumCount; a new datum needs both brought into step.
const char kDatumsHelp[] =
    "Usage: norvane-cli datums [-p N] [--csv]\n"
    "\n"
    "Lists the 24 datums: index, name, ellipsoid and the shift dx, dy, dz in metres\n"
    "that carries geocentric coordinates on the datum to WGS 84. The shifts are\n"
    "written with 3 decimals unless -p N is given; --csv writes the list as\n"
    "comma-separated values with the header index,name,ellipsoid,dx,dy,dz.\n";

// The datum of utm and shift when no option names one: WGS 84, the datum of GPS
// receivers and of standard UTM.
constexpr int kDefaultDatum = 23;

// A datum given by its index or by its long name exactly.
int ReadDatum(const std::string& option, const std::string& text) {
  // The whole text must be a number to count as an index: "23" is one, while "23x" leaves a
  // character over and is looked up as a name.
  int index = -1;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) {
    // A number outside the table, such as 24 or -1, goes straight to the error below without being
    // tried as a name.
    if (index >= 0 && index < datumCount) return index;
  } else {
    // The comparison is exact, so case and blanks count. If two entries shared a name, the lower
    // index would win.
    for (int i = 0; i < datumCount; ++i)
      if (text == datumTable[i].name) return i;
  }
  // A usage error, because datums come from options: the command stops before it reads a record.
  throw UsageError("option " + option + ": unknown datum '" + text +
                   "'; give an index 0 to 23 or a name as listed by 'norvane-cli datums'");
}

// A signed UTM zone: a whole number from 1 to 61 in size (61 is the zone the
// meridian of 180 degrees opens).
int ReadZone(const std::string& text) {
  double value = ParseField(text);
  // The first test turns away fractions such as 10.5, and also nan, which equals nothing. The size
  // tests turn away 0 and infinity, so the cast below has a small whole number to convert.
  if (value != std::trunc(value) || std::abs(value) < 1.0 || std::abs(value) > 61.0)
    throw RecordError("zone " + text + " is not a whole number from -61 to -1 or 1 to 61");
  return static_cast<int>(value);
}

// The columns of the records.
RecordLayout PlaceToGridLayout() {
  // The order is a contract with PlaceToGrid, which reads its fields by index and writes its
  // results in the order of the second list.
  return {{{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}},
          {{"zone"}, {"easting"}, {"northing"}, {"convergence"}}};
}
RecordLayout GridToPlaceLayout() {
  // The zone comes last here but first in the output of the forward direction, so that output
  // needs its columns rearranged before it can be fed back with -r.
  return {{{"easting"}, {"northing"}, {"zone"}}, {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}}};
}
RecordLayout ShiftLayout() {
  // ReadsAsNumber lets the height be left out: the field then arrives empty, which ShiftPlace
  // tests for.
  return {{{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"height", ColumnKind::Number, ReadsAsNumber}},
          {{"lat", ColumnKind::Latitude}, {"lon", ColumnKind::Longitude}, {"height"}}};
}

void PlaceToGrid(int datum, const Fields& fields, RecordWriter& result) {
  // The projection works in radians, so degrees are converted once on the way in.
  const double lat = ReadLatitude(fields[0]) * radiansPerDegree;
  const double lon = ReadLongitude(fields[1]) * radiansPerDegree;
  // The projection of the place's own zone and hemisphere, as the dialog builds it.
  const utm projection(datum, lon, lat);
  double easting = 0, northing = 0;
  // The coordinates mean nothing when forward returns false; the reason is then in the
  // projection's error text, and the record ends here with nothing written.
  if (!projection.forward(lon, lat, easting, northing)) throw RecordError(Narrow(projection.errorText()));
  result.Whole(projection.zone());
  result.Number(easting, 3);
  result.Number(northing, 3);
  // Uses the projection built above, so the angle refers to the same zone's grid as the easting
  // and northing just written.
  result.Number(GridConvergence(projection, lon, lat), 6);
}

void GridToPlace(int datum, const Fields& fields, RecordWriter& result) {
  const double easting = ParseField(fields[0]);
  const double northing = ParseField(fields[1]);
  // The sign does two jobs: it is part of the zone number handed to the projection, and it picks
  // the side of the equator. Zone -33 is thus zone 33 in the south.
  const int zone = ReadZone(fields[2]);
  // Both limits are themselves accepted, as they are for the northing.
  if (easting < 0.0 || easting > 1e6) throw RecordError("easting " + fields[0] + " is outside 0..1000000 m");
  // Twice the quadrant: a northing past a pole is the inverse's to refuse.
  if (std::abs(northing) > 2e7)
    throw RecordError("northing " + fields[1] + " is outside -20000000..20000000 m");
  // The projection of the zone picked by number, on the zone's side of the equator.
  const std::unique_ptr<utm> projection = MakeZoneProjection(datum, zone, zone < 0 ? -0.5 : 0.5);
  double lon = 0, lat = 0;
  // inverse fills lon and lat in radians, and they are used only when it succeeds.
  if (!projection->inverse(easting, northing, lon, lat)) throw RecordError(Narrow(projection->errorText()));
  // A pole comes back on the central meridian as it is, 183 degrees in zone 61.
  lon = utm::adjustLongitude(lon);
  // The longitude is already back within half a turn here: the 183 degrees of zone 61 are written
  // as 183 - 360 = -177.
  result.Place(lat * degreesPerRadian, lon * degreesPerRadian, kDegreeDecimals);
}

// Carries a place from one datum to the other in place: lat, lon and height start as the input and
// are overwritten by the shift, so the input checks have to come first.
void ShiftPlace(int from, int to, const Fields& fields, RecordWriter& result) {
  double lat = ReadLatitude(fields[0]) * radiansPerDegree;
  double lon = ReadLongitude(fields[1]) * radiansPerDegree;
  double height = 0.0;
  // An empty field is a height left out and keeps the 0 set above.
  if (!fields[2].empty()) {
    height = ParseField(fields[2]);
    if (height < -1000.0 || height > 100000.0)
      throw RecordError("height " + fields[2] + " is outside -1000..100000 km");
  }
  // The object stands for the datum shifted to, while the datum the place is on goes to datumShift
  // as an argument; swapping the two would reverse the shift.
  const utm target(to, lon, lat);
  target.datumShift(from, lon, lat, height);
  // A place at a pole keeps its longitude and may be carried across the pole
  // along its meridian; write it on the meridian opposite instead.
  if (std::abs(lat) > pi / 2) {
    // Reflects the latitude at the pole: 90.00002 degrees becomes 180 - 90.00002 = 89.99998, and
    // -90.00002 becomes -89.99998.
    lat = (lat > 0 ? pi : -pi) - lat;
    // Half a turn reaches the opposite meridian and may pass 180 degrees: 51.39 becomes 231.39,
    // which adjustLongitude below brings back to -128.61. The wrap therefore has to follow this
    // step.
    lon += pi;
  }
  lon = utm::adjustLongitude(lon);
  result.Place(lat * degreesPerRadian, lon * degreesPerRadian, kDegreeDecimals);
  // The height is in kilometres, so three decimals resolve one metre.
  result.Number(height, 3);
}

// Commands without records share the common options, so an input file would parse and then be
// silently ignored; this raises a usage error instead.
void RejectInputFile(const CommonOptions& options, const char* command) {
  if (!options.inputFile.empty())
    throw UsageError(std::string("option --input-file: ") + command + " reads no records");
}

int RunUtm(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  CommonOptions options;
  int datum = kDefaultDatum;
  bool reverse = false;
  while (!args.Done()) {
    if (ParseCommonOption(args, options)) continue;
    // Peek does not consume the argument. Each branch has to move on through Value or Skip, or the
    // loop would meet the same argument for ever.
    const std::string arg = args.Peek();
    if (arg == "--datum") {
      // A repeated option simply overwrites the earlier value, so the last one counts.
      datum = ReadDatum(arg, args.Value(arg));
    } else if (arg == "-r") {
      reverse = true;
      args.Skip();
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // The direction is chosen only after all options are read, so -r and --datum may come in either
  // order.
  if (reverse)
    return ProcessRecords(options, GridToPlaceLayout(), in, out,
                          [&](const Fields& fields, RecordWriter& result) { GridToPlace(datum, fields, result); });
  return ProcessRecords(options, PlaceToGridLayout(), in, out,
                        [&](const Fields& fields, RecordWriter& result) { PlaceToGrid(datum, fields, result); });
}

int RunShift(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  CommonOptions options;
  // With neither option given, both ends are WGS 84.
  int from = kDefaultDatum, to = kDefaultDatum;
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
  return ProcessRecords(options, ShiftLayout(), in, out,
                        [&](const Fields& fields, RecordWriter& result) { ShiftPlace(from, to, fields, result); });
}

int RunDatums(Arguments& args, std::istream&, std::ostream& out, std::ostream&) {
  CommonOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options)) continue;
    // Only the common options are known here, so whatever ParseCommonOption declines is an error.
    throw UsageError("unknown option '" + args.Peek() + "'");
  }
  // ParseCommonOption also accepts options that make no sense for a list, so those are turned away
  // before the first line is written.
  RejectInputFile(options, "datums");
  if (options.lonFirst) throw UsageError("option -w: datums writes no places");
  if (options.csv) {
    RecordWriter row(options);
    out << "index,name,ellipsoid,dx,dy,dz\n";
    for (int i = 0; i < datumCount; ++i) {
      const DatumEntry& d = datumTable[i];
      // One writer serves all rows; without this each line would still carry the fields of the
      // rows before it.
      row.Clear();
      row.Whole(i);
      row.Text(d.name);
      row.Text(ellipsoidTable[d.ellipsoid].name);
      // The order has to match the dx,dy,dz of the header written above.
      for (double shift : {d.dx, d.dy, d.dz}) row.Number(shift, 3);
      out << row.Line() << '\n';
    }
    return 0;
  }
  // The table pads its own columns, so it needs only the number format. The 3 passed with each
  // number below is the count of decimals used when -p is not given.
  const NumberWriter write(options.precision);
  // Pads on the right: a name of 6 characters in a width of 21 gets 15 blanks. The sizes are
  // unsigned, so the comparison keeps the subtraction from wrapping round; a text that is too long
  // is written whole and pushes its line out of step.
  auto left = [](std::string text, std::size_t width) {
    return text.append(width > text.size() ? width - text.size() : 0, ' ');
  };
  // Pads on the left so that numbers line up at their ends: "-8.000" in a width of 9 gets 3 blanks
  // before it.
  auto right = [](std::string text, std::size_t width) {
    return text.insert(0, width > text.size() ? width - text.size() : 0, ' ');
  };
  // "# idx" is five characters wide, the width given to the index below; the other widths have to
  // agree with the rows in the same way.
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

const Command kUtmCommand{"utm", "place to UTM zone, easting, northing, convergence", kUtmHelp, RunUtm, true};
const Command kShiftCommand{"shift", "place from one datum to another", kShiftHelp, RunShift, true};
const Command kDatumsCommand{"datums", "list the datums", kDatumsHelp, RunDatums};

}  // namespace norvane::cli
