// norvane-cli grid: a table of magnetic variation over a latitude/longitude grid, in
// the layout of the variation table that gridwright's Azimuth window reads.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "catalogue_option.h"
#include "commands.h"
#include "magnet1.h"
#include "model_choice.h"
#include "variation_table.h"

namespace norvane::cli {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// A table larger than this is surely a mistake in the options (it would take
// gigabytes); the limit is far above any region gridwright's lookup is used for.
constexpr std::int64_t kMaxNodes = 10'000'000;

const char kHelp[] =
    "Usage: norvane-cli grid --lat MIN MAX --lon MIN MAX --date D [--step MINUTES]\n"
    "                        [--height KM] [--models builtin|current|igrf|hr] [-o FILE]\n"
    "\n"
    "Writes a table of magnetic variation (declination and inclination) over a grid of\n"
    "latitudes and longitudes, in the layout of the table that gridwright's Azimuth\n"
    "window reads as out.dat. The field is that of 'norvane-cli field' at each node,\n"
    "with the model chosen by the date as there.\n"
    "\n"
    "Options:\n"
    "  --lat MIN MAX    geodetic latitudes of the grid, decimal degrees, north positive,\n"
    "                   -90 <= MIN <= MAX <= 90\n"
    "  --lon MIN MAX    longitudes of the grid, decimal degrees, east positive,\n"
    "                   -360 <= MIN <= MAX <= 360 and MAX - MIN <= 360\n"
    "  --step MINUTES   spacing of the grid in minutes of arc, at least 0.01 (default\n"
    "                   7.5). The nodes are MIN, MIN + step, ... up to MAX, both ends\n"
    "                   included when MAX lies on the grid (30 to 36 at 7.5 gives 49\n"
    "                   latitudes); each node is rounded to 0.1 second of arc\n"
    "  --date D         date of the field: a decimal year or a calendar date YYYY-MM-DD\n"
    "                   (as for 'norvane-cli field'), 1600 <= D < 2030, with --models\n"
    "                   builtin 1600 <= D < 2015 (held in single precision); required\n"
    "  --height KM      height above the ellipsoid in km, -1 to 600 (default 0)\n"
    "  --models C       the models to choose from: current (the default, to 2030),\n"
    "                   builtin (to 2015), igrf (IGRF-14) or hr (WMMHR2025 from 2025),\n"
    "                   as for 'norvane-cli field'\n"
    "  -o FILE          write the table to FILE instead of standard output\n"
    "  --help           show this description\n"
    "\n"
    "The table: three header lines naming the model, the date and height, and the grid;\n"
    "then one line a node, sorted by latitude and, within a latitude, by longitude, both\n"
    "ascending. A line is four columns of 16 characters, each text right-aligned and\n"
    "ending before the 15th character of its column:\n"
    "  latitude      degrees, minutes and seconds separated by blanks   '    35 33 45'\n"
    "  longitude     the same                                           '    51 18 45'\n"
    "  declination   degrees east of north, 'd', minutes to 0.1, 'm'   '      3d 42.3m'\n"
    "  inclination   degrees downward, the same form                    '     53d 32.3m'\n"
    "A negative angle carries the minus sign on each of its parts, as the reader adds\n"
    "the parts with their own signs: '-3d -42.3m' is -3.705 degrees, '-0 -7 -30' is\n"
    "-0.125 degrees. Lines end with LF.\n"
    "\n"
    "A date or height the model refuses is a usage error with the model's message, such\n"
    "as 'Date out of range, try again.'.\n"
    "\n"
    "Example:\n"
    "  $ norvane-cli grid --lat 35.5625 35.6875 --lon 51.3125 51.4375 --date 2026.5\n"
    "  (three header lines)\n"
    "    35 33 45        51 18 45          4d 56.1m       54d 40.3m  \n"
    "    35 33 45        51 26 15          4d 55.6m       54d 40.6m  \n"
    "    35 41 15        51 18 45          4d 58.2m       54d 49.3m  \n"
    "    35 41 15        51 26 15          4d 57.8m       54d 49.7m  \n";

struct GridOptions {
  std::optional<double> latMin, latMax, lonMin, lonMax, date;
  double stepMinutes = 7.5;
  double height = 0.0;
  Catalogue catalogue = kDefaultCatalogue;
  std::string outputFile;
};

// The two numbers after the option at the cursor.
void TwoNumbers(Arguments& args, std::optional<double>& first, std::optional<double>& second) {
  const std::string option = args.Peek();
  first = args.NumberValue(option);
  if (args.Done()) throw UsageError("option " + option + " needs two values");
  const std::string text = args.Peek();
  args.Skip();
  try {
    second = ParseField(text);
  } catch (const RecordError&) {
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a number");
  }
}

GridOptions ParseOptions(Arguments& args) {
  GridOptions o;
  while (!args.Done()) {
    const std::string arg = args.Peek();
    if (arg == "--lat") {
      TwoNumbers(args, o.latMin, o.latMax);
    } else if (arg == "--lon") {
      TwoNumbers(args, o.lonMin, o.lonMax);
    } else if (arg == "--step") {
      o.stepMinutes = args.NumberValue(arg);
    } else if (arg == "--date") {
      o.date = DateValue(args, arg);
    } else if (arg == "--height") {
      o.height = args.NumberValue(arg);
    } else if (arg == "--models") {
      o.catalogue = CatalogueValue(args);
    } else if (arg == "-o") {
      o.outputFile = args.Value(arg);
      if (o.outputFile.empty()) throw UsageError("option -o: the file name is empty");
    } else {
      throw UsageError("unknown option '" + EscapeControls(arg) + "'");
    }
  }
  if (!o.latMin) throw UsageError("option --lat MIN MAX is required");
  if (!o.lonMin) throw UsageError("option --lon MIN MAX is required");
  if (!o.date) throw UsageError("option --date D is required");
  if (!(-90 <= *o.latMin && *o.latMin <= *o.latMax && *o.latMax <= 90))
    throw UsageError("option --lat: expected -90 <= MIN <= MAX <= 90");
  if (!(-360 <= *o.lonMin && *o.lonMin <= *o.lonMax && *o.lonMax <= 360 && *o.lonMax - *o.lonMin <= 360))
    throw UsageError("option --lon: expected -360 <= MIN <= MAX <= 360 and MAX - MIN <= 360");
  if (!(o.stepMinutes >= 0.01)) throw UsageError("option --step: the step must be at least 0.01 minutes");
  const double lats = std::floor((*o.latMax - *o.latMin) * 60 / o.stepMinutes) + 1;
  const double lons = std::floor((*o.lonMax - *o.lonMin) * 60 / o.stepMinutes) + 1;
  if (lats * lons > double(kMaxNodes))
    throw UsageError("the grid would have " + std::to_string(std::int64_t(lats * lons)) + " nodes; at most " +
                     std::to_string(kMaxNodes) + " are written");
  return o;
}

// A model message without its line end.
std::string Message(const std::wstring& message) {
  std::string text = Narrow(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// How the header names CATALOGUE: "norvane's current models".
const char* CatalogueWord(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::builtin:
      return "built-in";
    case Catalogue::current:
      return "current";
    case Catalogue::igrf:
      return "IGRF-14";
    case Catalogue::hr:
      return "high-resolution";
  }
  return "built-in";
}

// The shortest decimal text that reads back as VALUE in single precision.
std::string DateText(float value) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, double(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

void WriteTable(const GridOptions& o, std::ostream& out) {
  const std::vector<std::int64_t> lats = GridAxis(*o.latMin, *o.latMax, o.stepMinutes);
  const std::vector<std::int64_t> lons = GridAxis(*o.lonMin, *o.lonMax, o.stepMinutes);
  const float date = static_cast<float>(*o.date);

  // One model serves every node: the date and the height are the same throughout.
  std::wstring message;
  const std::unique_ptr<magnet1> model =
      MakeModelForDate(date, NodeDegrees(lons.front()) * kRadiansPerDegree,
                       NodeDegrees(lats.front()) * kRadiansPerDegree, o.height, &message, o.catalogue);
  if (!message.empty()) throw UsageError(Message(message));

  std::string text;
  text += "Model " + Narrow(model->modelName) + " of norvane's " + CatalogueWord(o.catalogue) +
          " models, magnetic variation\n";
  text += "Date " + DateText(date) + " (decimal year), height " + NumberText(o.height) +
          " km above the ellipsoid\n";
  text += "Grid latitude " + DmsText(lats.front()) + " to " + DmsText(lats.back()) + ", longitude " +
          DmsText(lons.front()) + " to " + DmsText(lons.back()) + ", step " + NumberText(o.stepMinutes) +
          "'; columns latitude, longitude, declination, inclination\n";

  for (const std::int64_t lat : lats) {
    model->latitude = NodeDegrees(lat) * kRadiansPerDegree;
    for (const std::int64_t lon : lons) {
      model->longitude = NodeDegrees(lon) * kRadiansPerDegree;
      model->evaluate(&message);
      if (model->declination == kUndefinedAngle || model->inclination == kUndefinedAngle)
        throw std::runtime_error("the field has no direction at " + DmsText(lat) + ", " + DmsText(lon));
      text += VariationRow(lat, lon, model->declination * kDegreesPerRadian,
                           model->inclination * kDegreesPerRadian);
      text += '\n';
      if (text.size() >= (1 << 16)) {
        out << text;
        text.clear();
      }
    }
    if (!out) return;  // the caller reports the failed write
  }
  out << text;
}

int RunGrid(Arguments& args, std::istream&, std::ostream& out, std::ostream&) {
  const GridOptions options = ParseOptions(args);
  if (options.outputFile.empty()) {
    WriteTable(options, out);
    return kStatusSuccess;
  }
  std::ofstream file(options.outputFile, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write '" + options.outputFile + "': " + std::strerror(errno));
  WriteTable(options, file);
  file.close();
  if (!file) throw std::runtime_error("cannot write '" + options.outputFile + "': " + std::strerror(errno));
  return kStatusSuccess;
}

}  // namespace

const Command kGridCommand{"grid", "table of magnetic variation over a grid, as gridwright reads it", kHelp,
                           RunGrid};

}  // namespace norvane::cli
