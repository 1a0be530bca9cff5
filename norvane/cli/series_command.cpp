// norvane-cli series: the magnetic field at one place over a series of dates, as field
// gives it at each date, or the chart of one element over them (--plot), as the norvane
// window "Declination over Time" draws it.
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "calendar_date.h"
#include "commands.h"
#include "field_series.h"
#include "model_choice.h"
#include "model_options.h"
#include "records/place_ranges.h"
#include "series_dates.h"
#include "series_plot.h"
#include "series_table.h"
#include "series_texts.h"

namespace norvane::cli {

namespace {

// Applied to both coordinates just before the field is computed; everything before that, range
// checks included, is in degrees. A latitude of 51.5 becomes about 0.8988.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTextStep = 1.0;   // years between the dates of the text, by default
constexpr double kPlotStep = 0.1;   // ... and of the chart, the window's
// The help text and the message of --size spell out these sizes and limits as plain text, so a
// change here needs the same change there.
constexpr int kPlotWidth = 1200;
constexpr int kPlotHeight = 720;
constexpr int kSmallestPlotSide = 200;
constexpr int kLargestPlotSide = 4096;

// Defaults and ranges in this text are typed by hand, not built from the constants above or the
// checks in Parse: the steps 1 and 0.1, the size 1200 720, the limits 200 to 4096 and the heights
// -1 to 600.
const char kHelp[] =
    "Usage: norvane-cli series --place LAT LON [--height KM] [--from D] [--to D]\n"
    "                          [--step YEARS] [--models builtin|current|igrf|hr]\n"
    "                          [--cof FILE] [-r] [--csv] [-p N] [-w]\n"
    "       norvane-cli series --place LAT LON [...] --plot FILE.png|FILE.svg\n"
    "                          [--element E] [--size W H] [--mark D]\n"
    "\n"
    "Writes the magnetic field at one place over a series of dates: the seven\n"
    "elements at FROM, FROM + STEP, ... up to TO, each from the model that field\n"
    "chooses for that date from the catalogue, so that every line holds what\n"
    "'norvane-cli field' writes for its date and place. With --plot it draws the\n"
    "chart of one element over the dates instead, as norvane's window \"Declination\n"
    "over Time\" shows it: the model segments shaded and labelled (BGS1600 ...\n"
    "DGRF2010 ... WMM2025), the axes with round ticks.\n"
    "\n"
    "Options:\n"
    "  --place LAT LON  the place: geodetic latitude -90 to 90 and longitude -360\n"
    "                   to 360 (brought into -180..180, as field reads it: 240 is\n"
    "                   -120), decimal degrees, north and east positive\n"
    "                   (required); with -w LON LAT, as field's records\n"
    "  --height KM      height above the ellipsoid in km, -1 to 600 (default 0)\n"
    "  --from D         the first date, a decimal year or a calendar date\n"
    "                   YYYY-MM-DD (default: the catalogue's first, 1600)\n"
    "  --to D           the last date (default: the last date on the step that the\n"
    "                   catalogue serves); a date of the series only on the step\n"
    "  --step YEARS     years from one date to the next, at least 0.000001\n"
    "                   (default 1; with --plot 0.1, the window's); at most 100000\n"
    "                   dates\n"
    "  --models C       the models: current (the default), builtin, igrf or hr, as\n"
    "                   for field; FROM and TO must lie within their dates\n"
    "                   (1600 to 2030.0, with builtin to before 2015)\n"
    "  --cof FILE       a World Magnetic Model coefficient file, whose model serves\n"
    "                   the dates from its epoch to five years after (the catalogue\n"
    "                   the others), as for field; a date between the catalogue's\n"
    "                   and the file's that neither serves gives nan and the model\n"
    "                   'none'\n"
    "  -r               add the seven annual changes after the seven elements\n"
    "  --csv            comma-separated, with a header line\n"
    "  -p N             N decimals (0 to 17) for every number, the date's too\n"
    "  -w, --lon-first  --place takes the longitude first: --place LON LAT\n"
    "  --plot FILE      draw the chart into FILE, a PNG picture (FILE.png) or an\n"
    "                   SVG drawing (FILE.svg), dark on white, and write nothing\n"
    "                   else; the file is replaced only when it is complete\n"
    "  --element E      with --plot, the element drawn: declination (the\n"
    "                   default), inclination, horizontal or total\n"
    "  --size W H       with --plot, the size in pixels, 200 to 4096 each\n"
    "                   (default 1200 720)\n"
    "  --mark D         with --plot, a date to mark (the window marks the\n"
    "                   dialog's date)\n"
    "  -h, --help       describe the command\n"
    "\n"
    "Dates are held to 6 decimals (about 32 seconds): FROM, TO and STEP are\n"
    "rounded to them, and each date is FROM + i STEP exactly. They are written\n"
    "with the fewest decimals (at least 1) that give every date of the series\n"
    "exactly, so that a line's date given to field gives the rest of the line.\n"
    "\n"
    "Output, one line a date (with --csv after a header naming the columns: date,\n"
    "then field's columns):\n"
    "  DATE D I H X Y Z F [D' I' H' X' Y' Z' F'] MODEL\n"
    "  DATE    the date, a decimal year\n"
    "  D ...   the elements, their annual changes (with -r) and the label of the\n"
    "          model, as 'norvane-cli field --help' describes them\n"
    "\n"
    "Examples:\n"
    "The declination at London every 50 years, with the model of each date:\n"
    "  $ norvane-cli series --place 51.5 -0.13 --step 50 |\n"
    "      awk '{ print $1, $2, $9 }'\n"
    "  1600.0 9.225757 BGS1600\n"
    "  1650.0 3.487624 BGS1650\n"
    "  ...\n"
    "  2000.0 -3.169420 DGRF2000\n"
    "Its chart from 1600 to 2030, as the window draws it:\n"
    "  $ norvane-cli series --place 51.5 -0.13 --plot london.svg\n";

// What Parse found on the command line. An empty optional means that the option was not given,
// which Parse needs to refuse options of the wrong mode and Run needs to fill in defaults that
// depend on the mode.
struct SeriesOptions {
  CommonOptions common;
  // Kept in the order typed, because -w may follow --place; only Run, with all options read,
  // decides which one is the latitude.
  std::optional<double> first, second;  // the two numbers of --place, as given
  double heightKm = 0.0;
  std::optional<double> from, to, step;
  ModelOptions models;  // --models, --cof
  bool rates = false;
  std::optional<std::string> plot;
  std::optional<FieldElement> element;
  std::optional<int> width, height;
  std::optional<double> mark;
};

// MESSAGE is built by the caller even when OK holds, so its expression must be valid in both cases
// and must not, for example, dereference an optional that the check finds empty.
void Require(bool ok, const std::string& message) {
  if (!ok) throw UsageError(message);
}

// The number after a two-valued option's first value.
double SecondNumber(Arguments& args, const std::string& option) {
  // The first value has already been taken by the caller, so the next argument is the second one
  // whatever it looks like: in "--place 51.5 -0.13" the text "-0.13" is read as a number, not as
  // an option.
  Require(!args.Done(), "option " + option + " needs two values");
  const std::string text = args.Peek();
  args.Skip();
  const std::optional<double> value = NumberIn(text);
  Require(value.has_value(), "option " + option + ": '" + EscapeControls(text) + "' is not a number");
  return *value;
}

// Whether PATH ends in .png or .svg (in any case); which one in SVG.
bool PictureEnding(const std::string& path, bool& svg) {
  // Four characters of ending and at least one before them: a bare ".png" is refused, "a.PNG" is
  // accepted. SVG is left untouched on this early return.
  if (path.size() < 5) return false;
  std::string ending = path.substr(path.size() - 4);
  // tolower is undefined for negative values other than EOF, which a plain char holding a UTF-8
  // byte can be, hence the cast to unsigned char first.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  svg = ending == ".svg";
  return svg || ending == ".png";
}

// Reads the options in any order, then checks how they combine. Each branch must consume at least
// its own option, or the loop would not end; an option of this command given twice keeps its last
// value. Ranges that depend on -w or on the dates of the series are left to Run.
SeriesOptions Parse(Arguments& args) {
  SeriesOptions o;
  while (!args.Done()) {
    const std::string arg = args.Peek();
    // Must come before ParseCommonOption, which knows --input-file and would accept it, although
    // this command reads no input.
    if (arg == "--input-file") throw UsageError("option --input-file: series reads no records");
    if (ParseCommonOption(args, o.common)) continue;
    if (ParseModelOption(args, o.models)) continue;
    if (arg == "--place") {
      o.first = args.NumberValue(arg);
      o.second = SecondNumber(args, arg);
    } else if (arg == "--height") {
      o.heightKm = args.NumberValue(arg);
      Require(o.heightKm >= -1 && o.heightKm <= 600, "option --height: the height must be -1 to 600 km");
    } else if (arg == "--from") {
      o.from = DateValue(args, arg);
    } else if (arg == "--to") {
      o.to = DateValue(args, arg);
    } else if (arg == "--step") {
      o.step = args.NumberValue(arg);
    } else if (arg == "-r") {
      o.rates = true;
      // Options with a value are consumed together with it by the reading call; a flag has to be
      // skipped by hand.
      args.Skip();
    } else if (arg == "--plot") {
      o.plot = args.Value(arg);
      // Only the ending's validity matters here. The format itself is worked out again from the
      // path by WriteSeriesPlot.
      bool svg = false;
      Require(PictureEnding(*o.plot, svg), "option --plot: the file must end in .png or .svg");
    } else if (arg == "--element") {
      const std::string name = args.Value(arg);
      o.element = ElementOfKey(name);
      // An empty optional compares unequal to every element, so this one test refuses both an
      // unknown name and a known element that the chart does not offer.
      Require(o.element == FieldElement::declination || o.element == FieldElement::inclination ||
                  o.element == FieldElement::horizontal || o.element == FieldElement::total,
              "option --element: '" + EscapeControls(name) + "' is none of declination, inclination, horizontal, total");
    } else if (arg == "--size") {
      o.width = args.IntegerValue(arg);
      const double height = SecondNumber(args, arg);
      // SecondNumber yields a double, so wholeness is checked by hand: 720.5 fails the first part.
      // The bound of 1e9 keeps the cast below within the range of int, as converting a larger
      // value would be undefined; 1e12 stops here.
      Require(height == std::trunc(height) && std::fabs(height) < 1e9, "option --size: the values must be whole numbers");
      o.height = static_cast<int>(height);
      Require(*o.width >= kSmallestPlotSide && *o.width <= kLargestPlotSide && *o.height >= kSmallestPlotSide &&
                  *o.height <= kLargestPlotSide,
              "option --size: width and height must be 200 to 4096 pixels");
    } else if (arg == "--mark") {
      o.mark = DateValue(args, arg);
    } else {
      throw UsageError("unknown option '" + EscapeControls(arg) + "'");
    }
  }
  // Testing the first number is enough: --place sets both or throws, so Run may dereference both.
  Require(o.first.has_value(), "the place is missing: --place LAT LON");
  // Checked after the loop, since --plot may come after the options it rules out or allows. An
  // option that would have no effect in the chosen mode is refused rather than ignored; -w stays
  // allowed with --plot because it concerns the place.
  if (o.plot) {
    Require(!o.rates, "option -r: --plot writes the picture only");
    Require(!o.common.csv, "option --csv: --plot writes the picture only");
    Require(!o.common.precision, "option -p: --plot writes the picture only");
  } else {
    Require(!o.element, "option --element: only with --plot");
    // Stands for the height too, as --size sets both.
    Require(!o.width, "option --size: only with --plot");
    Require(!o.mark, "option --mark: only with --plot");
  }
  return o;
}

// Turns the options into a place and a list of dates, computes the field once for them, and hands
// the result to either the chart or the table. Standard input and the error stream are not used;
// mistakes leave as UsageError.
int Run(Arguments& args, std::istream&, std::ostream& out, std::ostream&) {
  const SeriesOptions o = Parse(args);
  // With "-w --place -0.13 51.5" the first number is -0.13 and the second 51.5, so the latitude is
  // taken from the second.
  const double latitude = o.common.lonFirst ? *o.second : *o.first;
  const double given = o.common.lonFirst ? *o.first : *o.second;
  Require(std::fabs(latitude) <= 90, "option --place: the latitude must be -90 to 90 degrees");
  // Tested on the number as typed, before it is wrapped, so that 400 is refused instead of quietly
  // becoming 40.
  Require(std::fabs(given) <= 360, "option --place: the longitude must be -360 to 360 degrees");
  // As field reads a record's longitude: 240 is -120.
  const double longitude = records::WithinHalfTurn(given);

  SeriesDates dates;
  try {
    // The default step depends on the mode: from 1600 to 1601 the table gets 2 dates and the chart
    // 11.
    dates = MakeSeriesDates(o.from, o.to, o.step.value_or(o.plot ? kPlotStep : kTextStep), o.models.Choice());
  } catch (const SeriesDateError& e) {
    // The exception tells which of the three values was at fault but not the option's name, which
    // is added here so that the message reads like those of Parse.
    const char* option = e.value == SeriesDateError::Value::step ? "--step"
                         : e.value == SeriesDateError::Value::to ? "--to"
                                                                 : "--from";
    throw UsageError(std::string("option ") + option + ": " + e.what());
  }
  // Possible only now, because the ends of the series may come from defaults. Both ends are
  // allowed, and the marked date need not fall on a step.
  if (o.mark)
    Require(*o.mark >= dates.first() && *o.mark <= dates.last(),
            "option --mark: the date must lie within the series, " + ShortestText(dates.first()) + " to " +
                ShortestText(dates.last()));
  // Radians as field takes them, so that both evaluate the same place.
  const SeriesPlace place{latitude * kRadiansPerDegree, longitude * kRadiansPerDegree, o.heightKm};
  // For a chart o.rates is false here, as Parse refuses -r together with --plot.
  const FieldSeries series = ComputeFieldSeries(place, o.models.Choice(), dates, o.rates);
  if (o.plot) {
    // The values fill SeriesPlot in the order of its declaration: path, element, width, height,
    // marked date. Width and height are both int, so swapping them would still compile.
    WriteSeriesPlot(series, {*o.plot, o.element.value_or(FieldElement::declination), o.width.value_or(kPlotWidth),
                             o.height.value_or(kPlotHeight), o.mark});
    return kStatusSuccess;
  }
  WriteSeriesTable(series, o.rates, o.common, out);
  return kStatusSuccess;
}

}  // namespace

// The only name defined here outside the unnamed namespace; the help text and Run are reached
// through it.
const Command kSeriesCommand{"series", "the field at one place over a series of dates, or its chart", kHelp, Run};

}  // namespace norvane::cli
