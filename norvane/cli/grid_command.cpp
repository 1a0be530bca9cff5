// norvane-cli grid: the field over a latitude/longitude grid, as the table of magnetic
// variation that gridwright's Azimuth window reads, as text columns, as a GeoTIFF or a
// netCDF raster, or as isogonic lines.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "commands.h"
#include "gdal_writers.h"
#include "grid_field.h"
#include "grid_pipeline.h"
#include "grid_writer.h"
#include "model_choice.h"
#include "model_options.h"
#include "replacing_file.h"
#include "variation_table.h"

namespace norvane::cli {

namespace {

// A grid larger than this is surely a mistake in the options (its table would take
// gigabytes); the limit is far above any region gridwright's lookup is used for.
constexpr std::int64_t kMaxNodes = 10'000'000;

// The spacing of isogonic lines, degrees: below the least, a whole-globe grid would
// draw tens of thousands of levels.
constexpr double kLeastContourInterval = 0.1;
// At this interval the levels left within a declination's range are 0 and the two ends, -180 and
// 180; a wider one would leave 0 alone.
constexpr double kGreatestContourInterval = 180;

// The check of --threads and its message both take the number from here; the help text spells it
// out by itself and has to be changed along with it.
constexpr int kMostThreads = 256;

// The limits, defaults and format names in this text are typed in, not built from the constants
// above or the checks in ParseOptions, so a change to any of those needs the same change here.
const char kHelp[] =
    "Usage: norvane-cli grid --lat MIN MAX --lon MIN MAX --date D [--step MINUTES]\n"
    "                        [--height KM] [--models builtin|current|igrf|hr]\n"
    "                        [--cof FILE]\n"
    "                        [--format outdat|xyz|gtiff|netcdf [-r] | --contours DEG]\n"
    "                        [--threads N] [-o FILE]\n"
    "\n"
    "Writes the magnetic field over a grid of latitudes and longitudes: by default a\n"
    "table of magnetic variation (declination and inclination) in the layout of the\n"
    "table that gridwright's Azimuth window reads as out.dat; or the seven elements as\n"
    "text columns, as a GeoTIFF or netCDF raster for a map program; or isogonic lines.\n"
    "The field is that of 'norvane-cli field' at each node, with the model chosen by\n"
    "the date as there, to about 1e-14 of the field: the sums of the model are taken\n"
    "once for each row of nodes along its circle of latitude, so that even the\n"
    "high-resolution model (--models hr, degree 133) gives a whole globe at 7.5' in a\n"
    "few seconds. The rows are computed on all processors at once and written in\n"
    "order as they come, so a grid of any size takes little memory.\n"
    "\n"
    "Options:\n"
    "  --lat MIN MAX    geodetic latitudes of the grid, decimal degrees, north positive,\n"
    "                   -90 <= MIN <= MAX <= 90\n"
    "  --lon MIN MAX    longitudes of the grid, decimal degrees, east positive,\n"
    "                   -360 <= MIN <= MAX <= 360 and MAX - MIN <= 360\n"
    "  --step MINUTES   spacing of the grid in minutes of arc, at least 0.01 (default\n"
    "                   7.5). The nodes are MIN, MIN + step, ... up to MAX, both ends\n"
    "                   included when MAX lies on the grid (30 to 36 at 7.5 gives 49\n"
    "                   latitudes); each node is rounded to 0.1 second of arc. At most\n"
    "                   10000000 nodes\n"
    "  --date D         date of the field: a decimal year or a calendar date YYYY-MM-DD\n"
    "                   (as for 'norvane-cli field'), 1600 <= D <= 2030, with --models\n"
    "                   builtin 1600 <= D < 2015 (held in single precision); required\n"
    "  --height KM      height above the ellipsoid in km, -1 to 600 (default 0)\n"
    "  --models C       the models to choose from: current (the default, to 2030),\n"
    "                   builtin (to 2015), igrf (IGRF-14) or hr (WMMHR2025 from 2025),\n"
    "                   as for 'norvane-cli field'\n"
    "  --cof FILE       a World Magnetic Model coefficient file, whose model serves\n"
    "                   the dates from its epoch to five years after (the catalogue\n"
    "                   the others), as for 'norvane-cli field'; a file that is no\n"
    "                   such model is refused with exit status 2. The table's header\n"
    "                   names its model as the file does (WMM-2030); the gtiff and\n"
    "                   netcdf metadata name the file, its model and release date\n"
    "  --format F       what to write (below): outdat (the default), xyz, gtiff or\n"
    "                   netcdf; gtiff and netcdf need -o\n"
    "  -r               with --format xyz, gtiff or netcdf: seven more columns or\n"
    "                   bands after the elements, their annual changes D_rate I_rate\n"
    "                   H_rate X_rate Y_rate Z_rate F_rate (degrees and nT a year, as\n"
    "                   'norvane-cli field -r' gives them; NaN for the historical\n"
    "                   models, which have none)\n"
    "  --contours DEG   write isogonic lines instead, every DEG degrees of declination,\n"
    "                   0.1 <= DEG <= 180, into the file of -o: a GeoPackage when its\n"
    "                   name ends in .gpkg, GeoJSON when it ends in .geojson or .json\n"
    "  --threads N      compute on N threads, 1 to 256 (default: every processor the\n"
    "                   program may use)\n"
    "  -o FILE          write to FILE instead of standard output. The file is written\n"
    "                   under a temporary name beside it and takes FILE's place only\n"
    "                   when complete: a failed run leaves FILE as it was\n"
    "  --help           show this description\n"
    "\n"
    "Formats:\n"
    "  outdat   three header lines naming the model, the date and height, and the\n"
    "           grid; then one line a node, sorted by latitude and, within a latitude,\n"
    "           by longitude, both ascending. A line is four columns of 16 characters,\n"
    "           each text right-aligned and ending before the 15th character of its\n"
    "           column:\n"
    "             latitude     degrees, minutes and seconds separated by blanks\n"
    "                          '    35 33 45'\n"
    "             longitude    the same                      '    51 18 45'\n"
    "             declination  degrees east of north, 'd', minutes to 0.1, 'm'\n"
    "                          '      3d 42.3m'\n"
    "             inclination  degrees downward, the same form '     53d 32.3m'\n"
    "           A negative angle carries the minus sign on each of its parts, as the\n"
    "           reader adds the parts with their own signs: '-3d -42.3m' is -3.705\n"
    "           degrees, '-0 -7 -30' is -0.125 degrees. Lines end with LF. A node where\n"
    "           the field has no direction stops the table with an error.\n"
    "  xyz      one line a node, 'LON LAT D I H X Y Z F' separated by blanks (with -r\n"
    "           the seven annual changes after F), rows from\n"
    "           north to south and each from west to east, as GDAL's XYZ driver reads\n"
    "           them (its band is D): LON and LAT in degrees with 8 decimals, the\n"
    "           elements as 'norvane-cli field' writes them (an undefined angle nan).\n"
    "  gtiff    a GeoTIFF (deflate-compressed) of seven 64-bit float bands, D I H X Y\n"
    "           Z F in degrees and nT (with -r fourteen, the annual changes after\n"
    "           them), each with its name and unit; the nodes are the\n"
    "           pixels' points (AREA_OR_POINT=Point) on WGS 84 longitude and latitude,\n"
    "           EPSG:4326; NaN is the no-data value, where an angle is undefined; the\n"
    "           model, date, height and step are in the metadata.\n"
    "  netcdf   a netCDF file (classic format with 64-bit offsets) of the CF-1.8\n"
    "           conventions: the 64-bit float variables D I H X Y Z F (with -r also\n"
    "           D_rate ... F_rate) (long_name,\n"
    "           units, _FillValue NaN, grid_mapping WGS 84) over the coordinate\n"
    "           variables lat and lon, ascending; the model, date, height and step as\n"
    "           global attributes. GDAL shows each variable as a subdataset\n"
    "           (NETCDF:\"FILE\":D), or all seven as bands with its open option\n"
    "           VARIABLES_AS_BANDS=YES.\n"
    "  --contours: a layer 'isogonic' of lines, each with its declination in degrees\n"
    "           (the field 'declination') and 'agonic' true for the lines of\n"
    "           declination 0; on WGS 84 longitude and latitude, within the grid.\n"
    "           Near a magnetic pole the lines end where the declination passes\n"
    "           +-180 degrees.\n"
    "\n"
    "A date or height the model refuses is a usage error with the model's message, such\n"
    "as 'Date out of range, try again.'.\n"
    "\n"
    "Examples:\n"
    "  $ norvane-cli grid --lat 35.5625 35.6875 --lon 51.3125 51.4375 --date 2026.5\n"
    "  (three header lines)\n"
    "    35 33 45        51 18 45          4d 56.1m       54d 40.3m  \n"
    "    35 33 45        51 26 15          4d 55.6m       54d 40.6m  \n"
    "    35 41 15        51 18 45          4d 58.2m       54d 49.3m  \n"
    "    35 41 15        51 26 15          4d 57.8m       54d 49.7m  \n"
    "  $ norvane-cli grid --lat -90 90 --lon -180 180 --date 2026.5 --format gtiff \\\n"
    "      -o declination.tif\n"
    "  $ norvane-cli grid --lat -90 90 --lon -180 180 --step 30 --date 2026.5 \\\n"
    "      --contours 5 -o isogonic.gpkg\n";

// Isogonic lines are not among these: they are asked for by a contour interval, which excludes a
// format.
enum class GridFormat { outdat, xyz, gtiff, netcdf };

// What the command line asked for. An empty optional means the option was not given. ParseOptions
// returns only after it has found both ranges and the date, so RunGrid dereferences those five
// without testing them again.
struct GridOptions {
  std::optional<double> latMin, latMax, lonMin, lonMax, date;
  double stepMinutes = 7.5;
  double height = 0.0;
  ModelOptions models;
  // Left empty rather than set to outdat, so that ParseOptions can tell an explicit --format
  // outdat, which may not stand beside --contours, from no format at all. Where it is used for
  // writing, empty counts as outdat.
  std::optional<GridFormat> format;
  // Having a value is what selects isogonic lines in RunGrid.
  std::optional<double> contourInterval;
  // Follows from the ending of the output file's name and has a meaning only when contourInterval
  // is set.
  ContourFormat contourFormat = ContourFormat::geopackage;
  // Empty stands for as many threads as AvailableProcessors reports.
  std::optional<int> threads;
  // Empty stands for standard output.
  std::string outputFile;
  bool rates = false;  // -r
};

// The two numbers after the option at the cursor.
void TwoNumbers(Arguments& args, std::optional<double>& first, std::optional<double>& second) {
  // Copied because the cursor moves on while the messages below still have to name the option.
  const std::string option = args.Peek();
  first = args.NumberValue(option);
  // NumberValue has used up the option and its first number, so '--lat 30' at the end of the line
  // stops here, before Peek is asked for an argument that does not exist.
  if (args.Done()) throw UsageError("option " + option + " needs two values");
  // The second number has no option name of its own in front of it, so it is read by hand: the
  // text is kept for the message and the cursor moved past it before parsing.
  const std::string text = args.Peek();
  args.Skip();
  try {
    // A RecordError is turned into a UsageError so that a bad second number is reported as a
    // mistake in the options, with the option named.
    second = ParseField(text);
  } catch (const RecordError&) {
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a number");
  }
}

// Names are compared exactly, so 'GTiff' is refused, unlike the file endings of --contours, which
// match in any case.
GridFormat FormatValue(Arguments& args) {
  const std::string value = args.Value("--format");
  if (value == "outdat") return GridFormat::outdat;
  if (value == "xyz") return GridFormat::xyz;
  if (value == "gtiff") return GridFormat::gtiff;
  if (value == "netcdf") return GridFormat::netcdf;
  throw UsageError("option --format: '" + EscapeControls(value) + "' is none of outdat, xyz, gtiff, netcdf");
}

// Whether TEXT ends in ENDING, in any case.
bool EndsWith(const std::string& text, const std::string& ending) {
  // Without this test the unsigned subtraction below would wrap round for a text shorter than the
  // ending and index far outside it.
  if (text.size() < ending.size()) return false;
  // Only TEXT is folded to lower case, so ENDING has to be given in lower case. For 'MAP.GPKG' and
  // '.gpkg' the sizes are 8 and 5, and the comparison starts at index 3, the dot. The cast is
  // needed because tolower is undefined for negative char values.
  for (std::size_t k = 0; k < ending.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + k])) != ending[k]) return false;
  return true;
}

// Reads the options in whatever order they come and checks them after the loop, since several
// rules join two options. A repeated --lat or --step replaces the earlier value. Every rule broken
// here ends in a UsageError, before any file is opened.
GridOptions ParseOptions(Arguments& args) {
  GridOptions o;
  while (!args.Done()) {
    // True means that the argument belonged to the model options and has been consumed, so the
    // chain below must not look at the cursor again in this round.
    if (ParseModelOption(args, o.models)) continue;
    const std::string arg = args.Peek();
    if (arg == "--lat") {
      // Both values are consumed here, so the -90 of '--lat -90 90' is not mistaken for an option
      // in the next round.
      TwoNumbers(args, o.latMin, o.latMax);
    } else if (arg == "--lon") {
      TwoNumbers(args, o.lonMin, o.lonMax);
    } else if (arg == "--step") {
      o.stepMinutes = args.NumberValue(arg);
    } else if (arg == "--date") {
      o.date = DateValue(args, arg);
    } else if (arg == "--height") {
      o.height = args.NumberValue(arg);
    } else if (arg == "--format") {
      o.format = FormatValue(args);
    } else if (arg == "--contours") {
      o.contourInterval = args.NumberValue(arg);
    } else if (arg == "--threads") {
      o.threads = args.IntegerValue(arg);
    } else if (arg == "-r") {
      o.rates = true;
      // The other branches move the cursor by reading a value; -r has none, and without this the
      // loop would meet it again for ever.
      args.Skip();
    } else if (arg == "-o") {
      o.outputFile = args.Value(arg);
      // An empty name would later be taken for standard output, so '-o ""' is refused instead of
      // changing its meaning silently.
      if (o.outputFile.empty()) throw UsageError("option -o: the file name is empty");
    } else {
      throw UsageError("unknown option '" + EscapeControls(arg) + "'");
    }
  }
  // TwoNumbers fills both ends or throws, so testing the lower end covers the upper one too.
  if (!o.latMin) throw UsageError("option --lat MIN MAX is required");
  if (!o.lonMin) throw UsageError("option --lon MIN MAX is required");
  if (!o.date) throw UsageError("option --date D is required");
  // The condition is stated as what must hold and then negated: comparisons with NaN are false, so
  // a NaN would be refused too. MIN may equal MAX, which gives a single row.
  if (!(-90 <= *o.latMin && *o.latMin <= *o.latMax && *o.latMax <= 90))
    throw UsageError("option --lat: expected -90 <= MIN <= MAX <= 90");
  // The span needs its own test: -360 to 360 keeps within both bounds but would go round the globe
  // twice.
  if (!(-360 <= *o.lonMin && *o.lonMin <= *o.lonMax && *o.lonMax <= 360 && *o.lonMax - *o.lonMin <= 360))
    throw UsageError("option --lon: expected -360 <= MIN <= MAX <= 360 and MAX - MIN <= 360");
  // This also keeps the divisions of the node count below away from zero. There is no upper limit:
  // a step wider than the range gives one node on that axis.
  if (!(o.stepMinutes >= 0.01)) throw UsageError("option --step: the step must be at least 0.01 minutes");
  if (o.threads && !(1 <= *o.threads && *o.threads <= kMostThreads))
    throw UsageError("option --threads: expected 1 <= N <= " + std::to_string(kMostThreads));
  if (o.contourInterval) {
    // Any explicit format is refused, even outdat, the default.
    if (o.format) throw UsageError("options --contours and --format exclude each other");
    if (!(kLeastContourInterval <= *o.contourInterval && *o.contourInterval <= kGreatestContourInterval))
      throw UsageError("option --contours: expected 0.1 <= DEG <= 180");
    // Tested before the ending, so that a forgotten -o is reported as such and not as a wrong file
    // name.
    if (o.outputFile.empty()) throw UsageError("option --contours writes a file: give it with -o FILE");
    if (EndsWith(o.outputFile, ".gpkg"))
      o.contourFormat = ContourFormat::geopackage;
    else if (EndsWith(o.outputFile, ".geojson") || EndsWith(o.outputFile, ".json"))
      o.contourFormat = ContourFormat::geojson;
    else
      throw UsageError("option --contours: the name of -o FILE must end in .gpkg, .geojson or .json");
  }
  // With no format given, value_or yields outdat, so a bare -r is refused just as it is with
  // --format outdat.
  if (o.rates && (o.contourInterval || o.format.value_or(GridFormat::outdat) == GridFormat::outdat))
    throw UsageError("option -r adds the annual changes to --format xyz, gtiff or netcdf");
  // An empty optional compares unequal to both formats, so the default table passes and may go to
  // standard output.
  if ((o.format == GridFormat::gtiff || o.format == GridFormat::netcdf) && o.outputFile.empty())
    throw UsageError(std::string("option --format ") + (o.format == GridFormat::gtiff ? "gtiff" : "netcdf") +
                     " writes a binary file: give it with -o FILE");
  // Counted from the options alone, so that an oversized grid is refused before its axes are
  // built. From 30 to 36 at 7.5 minutes: 6 * 60 / 7.5 = 48 steps, hence 49 nodes. The whole globe
  // at 7.5 minutes has 1441 * 2881 = 4151521 nodes, within the limit.
  const double lats = std::floor((*o.latMax - *o.latMin) * 60 / o.stepMinutes) + 1;
  const double lons = std::floor((*o.lonMax - *o.lonMin) * 60 / o.stepMinutes) + 1;
  // The product is taken in double, where it has ample room: the globe at the least step comes to
  // about 2.3e12, which also fits the 64-bit integer of the message.
  if (lats * lons > double(kMaxNodes))
    throw UsageError("the grid would have " + std::to_string(std::int64_t(lats * lons)) + " nodes; at most " +
                     std::to_string(kMaxNodes) + " are written");
  return o;
}

// Writes a text format to STREAM (standard output or the temporary file).
void WriteText(const GridOptions& o, const GridNodes& nodes, const GridField& field, unsigned threads,
               std::ostream& stream) {
  // Anything but xyz becomes the outdat table. The two raster formats do not get this far, as
  // ParseOptions demands a file for them and RunGrid gives them writers of their own.
  const std::unique_ptr<GridWriter> writer = o.format.value_or(GridFormat::outdat) == GridFormat::xyz
                                                 ? MakeXyzWriter(nodes, field, stream)
                                                 : MakeOutdatWriter(nodes, field, stream);
  WriteGrid(nodes, field, *writer, threads);
}

// Turns the options into nodes and one field, then picks a writer and lets WriteGrid feed it.
// Success is the one status returned here; bad options leave as a UsageError. The nodes and the
// field are declared before the writer because a writer may keep references to them, as the
// contour writer does, and must be destroyed first.
int RunGrid(Arguments& args, std::istream&, std::ostream& out, std::ostream&) {
  const GridOptions o = ParseOptions(args);
  const GridNodes nodes{GridAxis(*o.latMin, *o.latMax, o.stepMinutes), GridAxis(*o.lonMin, *o.lonMax, o.stepMinutes),
                        o.stepMinutes};
  // One model serves every node: the date and the height are the same throughout.
  const GridField field(*o.date, o.height, o.models, o.rates);
  // The cast loses nothing, as ParseOptions has held the number to 1 to 256.
  const unsigned threads = o.threads ? unsigned(*o.threads) : AvailableProcessors();

  // Only the text formats can arrive without a file name. Here rows go straight out, so what was
  // written before a failure stays written.
  if (o.outputFile.empty()) {
    WriteText(o, nodes, field, threads, out);
    return kStatusSuccess;
  }
  // The writers below work on this object's temporary path; the user's file is not replaced before
  // Commit.
  ReplacingFile file(o.outputFile);
  // Stays null for the text formats, which is how the branch after the choice recognises them.
  std::unique_ptr<GridWriter> writer;
  if (o.contourInterval) {
    // GdalWriters is called in these three branches alone, so a text grid runs without it.
    writer = GdalWriters().contours(nodes, field, file, o.contourFormat, *o.contourInterval);
  } else if (o.format == GridFormat::gtiff) {
    writer = GdalWriters().geoTiff(nodes, field, file, threads);
  } else if (o.format == GridFormat::netcdf) {
    writer = GdalWriters().netCdf(nodes, field, file);
  }
  if (writer) {
    WriteGrid(nodes, field, *writer, threads);
  } else {
    // Binary mode keeps the line ends as LF on Windows too, as the help promises.
    std::ofstream stream(file.Path(), std::ios::binary | std::ios::trunc);
    if (!stream) file.Fail(std::strerror(errno));
    // Cleared so that a value left by some earlier call is not reported as the reason of a write
    // that fails later.
    errno = 0;
    WriteText(o, nodes, field, threads, stream);
    // Closed by hand because the last buffered data may fail to reach the disk only now, and the
    // destructor would not report it. A stream that has already failed is left alone, which keeps
    // errno as the failed write set it.
    if (stream) stream.close();
    // The reason of the failed write or close, kept in errno by the stream's last call.
    if (!stream) file.Fail(errno != 0 ? std::strerror(errno) : "the data could not be written");
  }
  // Must come last: the text stream is closed by now and WriteGrid has returned, so what takes the
  // place of the user's file is complete.
  file.Commit();
  return kStatusSuccess;
}

}  // namespace

// The one name this code offers outside its unnamed namespace; the command is reached through the
// function stored here.
const Command kGridCommand{"grid", "the field over a grid: gridwright's table, a raster or isogonic lines", kHelp,
                           RunGrid};

}  // namespace norvane::cli
