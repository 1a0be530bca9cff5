// norvane-cli render: the dialog's globe view for a given state, written as a PNG, by
// the renderer the dialog uses.
#include <QImage>
#include <QString>

#include <cmath>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "calendar_date.h"
#include "commands.h"
#include "datum_tables.h"
#include "globe_renderer.h"
#include "local_clock.h"
#include "model_choice.h"
#include "model_options.h"
#include "view_geometry.h"
#include "world_pictures.h"

namespace norvane::cli {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// Bounds the memory of the picture: 4096 x 4096 pixels at 4 bytes each take 64 MiB.
constexpr int kMaxSide = 4096;

// The ranges and defaults told here are written again in RenderOptions and in the checks of Parse,
// so a change to one needs the others.
const char kHelp[] =
    "Usage: norvane-cli render -o FILE [--place LON LAT] [--date D] [--datum N]\n"
    "                          [--skin 1..5] [--zoom P] [--graticule on|off]\n"
    "                          [--size W H] [--picture FILE] [--stars SEED|off]\n"
    "                          [--legend on|off] [--models builtin|current|igrf|hr]\n"
    "                          [--cof FILE]\n"
    "\n"
    "Draws norvane's globe view for the given state, as the dialog draws it, and writes\n"
    "it as a PNG picture: an orthographic globe centred on the place, painted from a\n"
    "world picture (skins 1-3) or coloured by the declination (skin 4) or the total\n"
    "intensity (skin 5) of the field model for the date, at elevation 0, over the\n"
    "outline picture; a black sky with 100 stars around it while the globe does not\n"
    "fill the view; with the graticule, red parallels and meridians every 20 degrees and\n"
    "a red dot at the centre; on skins 4 and 5 the legend of the colour bands in the\n"
    "bottom-right corner. A picture drawn afresh starts black.\n"
    "\n"
    "Options:\n"
    "  -o FILE              the PNG file to write (required)\n"
    "  --place LON LAT      the place at the centre, decimal degrees, east and north\n"
    "                       positive: -180 <= LON <= 180, -90 <= LAT <= 90\n"
    "                       (default -90 45, the dialog's)\n"
    "  --date D             date of the field skins' model, a decimal year or a calendar\n"
    "                       date YYYY-MM-DD (default: today, as the dialog starts;\n"
    "                       brought into the models' span); 1600 <= D <= 2030, with the\n"
    "                       builtin models 1600 <= D < 2015, and the dates of --cof\n"
    "  --datum N            datum index 0..23 of the place (default 13); the view itself\n"
    "                       is drawn about LON and LAT as given, at elevation 0\n"
    "  --skin N             1 Topo, 2 Space, 3 Nations, 4 Declination, 5 Intensity\n"
    "                       (default 1)\n"
    "  --zoom P             zoom trackbar position 0..100: zoom (P + 20) / 20 (default 0)\n"
    "  --graticule on|off   graticule and centre dot (default on)\n"
    "  --size W H           size of the view in pixels, 1..4096 each (default 410 411:\n"
    "                       the dialog's 273 x 253 dialog units in its reference\n"
    "                       8-point font; the window's own size follows its font)\n"
    "  --picture FILE       sample this plate carree picture (any size, column 0 at\n"
    "                       180 W, top row at 90 N) instead of the skin's built-in one,\n"
    "                       at every zoom\n"
    "  --stars SEED|off     seed 0..59 of the stars (the dialog takes the seconds of the\n"
    "                       local time, the default here too); off: a black sky\n"
    "  --legend on|off      the legend of skins 4 and 5 (default on, as in the dialog):\n"
    "                       the 62 colour bands with their values, every 5 degrees of\n"
    "                       declination or 5000 nT of intensity, and the saturated\n"
    "                       ends (declination beyond +-28.1 degrees, intensity outside\n"
    "                       30484 to 59516 nT) as triangles beyond the bar\n"
    "  --models builtin|current|igrf|hr\n"
    "                       the models to choose from (as for 'norvane-cli field'):\n"
    "                       current (the default, to 2030), builtin (1600-2015), igrf\n"
    "                       (IGRF-14) or hr (WMMHR2025 from 2025, degree 133: its\n"
    "                       field skins are synthesised on a grid of the view's\n"
    "                       resolution, a circle of latitude at a time, and\n"
    "                       interpolated to the pixels)\n"
    "  --cof FILE           a World Magnetic Model coefficient file, whose model\n"
    "                       serves the dates from its epoch to five years after (the\n"
    "                       catalogue the others), as for 'norvane-cli field'; a file\n"
    "                       that is no such model is refused with exit status 2\n"
    "  --help               show this description\n"
    "\n"
    "Example:\n"
    "  norvane-cli render --place 10 50 --skin 4 --date 2012.5 --stars off -o view.png\n";

// The state to draw, starting from the defaults that hold when an option is not given. Parse
// checks the values; Run turns them into a view and a scene.
struct RenderOptions {
  std::string output;
  double longitudeDeg = -90;
  double latitudeDeg = 45;
  // Stays empty without --date; Run then takes today's date, and only for a field skin.
  std::optional<double> date;
  int datum = 13;
  int skin = kTopoSkin;
  int zoom = 0;
  bool graticule = true;
  bool legend = true;
  int width = kDialogViewWidth;
  int height = kDialogViewHeight;
  // Empty means the built-in picture of the skin.
  std::string picture;
  std::optional<int> stars;  // nothing: the seconds of the local time; -1: off
  ModelOptions models;  // --models, --cof
};

// The number after a two-valued option's first value.
double SecondNumber(Arguments& args, const std::string& option) {
  // The cursor already stands past the option and its first value, so the end of the arguments
  // here means that the second value is missing.
  if (args.Done()) throw UsageError("option " + option + " needs two values");
  const std::string text = args.Peek();
  args.Skip();
  try {
    // ParseField reports a bad number as an error of a record; it is raised again as a usage error
    // because the text came from the command line.
    return ParseField(text);
  } catch (const RecordError&) {
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a number");
  }
}

int SecondInteger(Arguments& args, const std::string& option) {
  const double value = SecondNumber(args, option);
  // The bound of 1e9 keeps the cast below within the range of int and stops infinity, which equals
  // its own truncation. NaN differs from itself and fails the first test. So 411 passes and 410.5
  // does not.
  if (value != std::trunc(value) || std::fabs(value) > 1e9)
    throw UsageError("option " + option + ": the values must be whole numbers");
  return static_cast<int>(value);
}

// The message is built before the call even when the condition holds, so building it must work in
// both cases.
void Require(bool ok, const std::string& message) {
  if (!ok) throw UsageError(message);
}

// Reads the options in any order, each branch consuming its option with its values. A repeated
// option overwrites the earlier one, except --cof. Checks that depend on several options wait
// until the loop has ended.
RenderOptions Parse(Arguments& args) {
  RenderOptions o;
  while (!args.Done()) {
    // Tried first because a false result leaves the cursor in place, and the branches below then
    // look at the same argument.
    if (ParseModelOption(args, o.models)) continue;
    const std::string arg = args.Peek();
    if (arg == "-o") {
      o.output = args.Value(arg);
      Require(!o.output.empty(), "option -o: the file name is empty");
    } else if (arg == "--place") {
      o.longitudeDeg = args.NumberValue(arg);
      o.latitudeDeg = SecondNumber(args, arg);
      // Written as what must hold, so that NaN, for which each comparison is false, is refused
      // too.
      Require(std::fabs(o.longitudeDeg) <= 180, "option --place: the longitude must be between -180 and 180 degrees");
      Require(std::fabs(o.latitudeDeg) <= 90, "option --place: the latitude must be between -90 and 90 degrees");
    } else if (arg == "--date") {
      // Not compared with the models' span yet, since --models or --cof may still follow.
      o.date = DateValue(args, arg);
    } else if (arg == "--datum") {
      o.datum = args.IntegerValue(arg);
      Require(o.datum >= 0 && o.datum < datumCount, "option --datum: the datum index must be 0 to 23");
    } else if (arg == "--skin") {
      o.skin = args.IntegerValue(arg);
      Require(o.skin >= 1 && o.skin <= 5, "option --skin: the skin must be 1 to 5");
    } else if (arg == "--zoom") {
      o.zoom = args.IntegerValue(arg);
      // The limits are constants but the message spells them out, so both must change together.
      Require(o.zoom >= kZoomPositionMin && o.zoom <= kZoomPositionMax, "option --zoom: the position must be 0 to 100");
    } else if (arg == "--graticule") {
      const std::string value = args.Value(arg);
      Require(value == "on" || value == "off", "option --graticule: 'on' or 'off'");
      o.graticule = value == "on";
    } else if (arg == "--legend") {
      const std::string value = args.Value(arg);
      Require(value == "on" || value == "off", "option --legend: 'on' or 'off'");
      o.legend = value == "on";
    } else if (arg == "--size") {
      o.width = args.IntegerValue(arg);
      o.height = SecondInteger(args, arg);
      Require(o.width >= 1 && o.width <= kMaxSide && o.height >= 1 && o.height <= kMaxSide,
              "option --size: width and height must be 1 to 4096 pixels");
    } else if (arg == "--picture") {
      o.picture = args.Value(arg);
    } else if (arg == "--stars") {
      const std::string value = args.Value(arg);
      if (value == "off") {
        // -1 is a chosen value, distinct from an empty option, which asks for the seconds of the
        // clock.
        o.stars = -1;
      } else {
        // Keeps -1 when stoi raises, for text without a leading number or too large for int, and
        // the check below then refuses it.
        int seed = -1;
        try {
          seed = std::stoi(value);
        } catch (const std::exception&) {
        }
        // stoi stops at the first character it cannot use and would read "12x" as 12, so the whole
        // text must also consist of digits. This refuses "+5" as well.
        Require(seed >= 0 && seed <= 59 && value.find_first_not_of("0123456789") == std::string::npos,
                "option --stars: a seed 0..59 or 'off'");
        o.stars = seed;
      }
    } else {
      throw UsageError("unknown option '" + EscapeControls(arg) + "'");
    }
  }
  Require(!o.output.empty(), "the output file is missing: -o FILE");
  // The span depends on the final choice of models, hence the place after the loop. A date given
  // outside it is refused, whatever the skin, while today's date is moved into it.
  if (o.date)
    Require(ModelsServeDate(*o.date, o.models.Choice()),
            "option --date: the date must be within the models' span (" + ServedDatesText(o.models.Choice()) + ")");
  return o;
}

// The dialog's date at start-up: the local calendar's decimal year, brought into the
// models' span.
double TodaysDate(const ModelChoice& models) { return BoundModelDate(DecimalYear(ReadLocalClock()), models); }

// The seconds of the local time, as the dialog seeds its stars.
int LocalSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec can be 60 in a leap second; the remainder makes that 0 and keeps the seed within 0..59.
  return local.tm_sec % 60;
}

// Parses the options, sets up the view, gets the picture and, for a field skin, the model, then
// draws and saves. Failures leave as exceptions, so the only status returned is success. The
// streams are unused because the result goes to the file.
int Run(Arguments& args, std::istream&, std::ostream&, std::ostream&) {
  const RenderOptions o = Parse(args);

  ViewState view;
  SetUpView(view, o.width, o.height);
  ApplyZoom(view, o.zoom);
  view.m_skin = o.skin;
  view.m_graticule = o.graticule;

  const QImage picture = o.picture.empty() ? BuiltInWorldPicture(PictureNumber(o.skin))
                                           : ReadPictureFile(QString::fromStdString(o.picture));
  // Stops a null picture before the scene is built on its pixels, and before any model is made.
  if (picture.isNull()) throw InputError("cannot read the picture '" + EscapeControls(o.picture) + "'");

  // Options are in degrees, the scene in radians: 10 becomes about 0.1745.
  const double longitude = o.longitudeDeg * kRadiansPerDegree;
  const double latitude = o.latitudeDeg * kRadiansPerDegree;
  // Stays null for the skins painted from a picture, and the scene then gets a null model.
  std::unique_ptr<magnet1> model;
  if (IsFieldSkin(o.skin)) {
    const double date = o.date ? *o.date : TodaysDate(o.models.Choice());
    std::wstring message;
    // A refused date shows as text in the message, not as an exception, so the message has to be
    // tested before the model is used.
    model = MakeModelForDate(date, longitude, latitude, 0.0, &message, o.models.Choice());
    if (!message.empty()) throw std::runtime_error("the field model refused the date " + std::to_string(date));
  }

  QImage image(o.width, o.height, QImage::Format_RGB32);
  // A new QImage has undefined pixels; the fill gives the drawing a known black start.
  image.fill(Qt::black);
  GlobeScene scene;
  // The scene keeps plain pointers to the view and the model, which Run owns and which must
  // outlive the draw call.
  scene.view = &view;
  scene.longitude = longitude;
  scene.latitude = latitude;
  scene.picture = PictureOf(picture);
  // Tests whether a seed was given, not its value, so 0 and -1 both reach the scene as they are.
  scene.starSeed = o.stars ? *o.stars : LocalSeconds();
  scene.model = model.get();
  scene.elevationKm = 0.0;
  scene.legend = o.legend;
  GlobeRenderer renderer;
  renderer.draw(BufferOf(image), scene);

  // The format is named, so the file is a PNG whatever its extension. save reports failure by its
  // result, which becomes an exception here.
  if (!image.save(QString::fromStdString(o.output), "PNG"))
    throw std::runtime_error("cannot write the picture '" + EscapeControls(o.output) + "'");
  return kStatusSuccess;
}

}  // namespace

// The help text and Run are local to this source; the command table reaches them through this
// constant.
const Command kRenderCommand{"render", "the globe view for a place, date and skin as a PNG picture", kHelp, Run};

}  // namespace norvane::cli
