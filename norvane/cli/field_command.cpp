// norvane-cli field: the magnetic field elements at a place and date, from the same
// built-in models and the same choice of model by date as the norvane dialog, with their
// annual change, uncertainty and compass zone when asked.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "calendar_date.h"
#include "commands.h"
#include "field_series.h"
#include "field_uncertainty.h"
#include "magnet1.h"
#include "magnet2.h"
#include "model_choice.h"
#include "model_options.h"
#include "records.h"
#include "series_table.h"
#include "series_texts.h"

namespace norvane::cli {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

const char kHelp[] =
    "Usage: norvane-cli field [-t DATE] [--models builtin|current|igrf|hr]\n"
    "                         [--cof FILE] [-r] [-u] [-v] [COMMON OPTIONS]\n"
    "\n"
    "Evaluates a model of the Earth's main magnetic field at a place and a date,\n"
    "choosing the model by date as norvane does from one of four catalogues:\n"
    "  current  (the default) the most accurate published model for each date:\n"
    "           the historical models 1600-1850 (interpolated between epochs),\n"
    "           IGRF-14 1900-2014.99 (its DGRF sets interpolated between epochs),\n"
    "           then WMM2015v2, WMM2020 and WMM2025 (from 2025.0 up to and\n"
    "           including 2030.0), moved with their secular variation\n"
    "  builtin  the models norvane first carried, 1600 until 2015.0: the\n"
    "           historical models, IGRF/DGRF 1900-1995 and the World Magnetic\n"
    "           Model 2000, 2005 and 2010\n"
    "  igrf     IGRF-14: its sets of 1900 to 2020 interpolated between epochs\n"
    "           (degree 10 to 1995, 13 from 2000), its 2025 set moved with its\n"
    "           secular variation up to and including 2030.0; the historical\n"
    "           models before 1900\n"
    "  hr       WMMHR2025, the high-resolution World Magnetic Model (degree 133,\n"
    "           with the crustal field) from 2025.0 up to and including 2030.0;\n"
    "           before 2025 as current\n"
    "Before 2015 current, igrf and hr give the same values. builtin keeps the\n"
    "values norvane first gave: it holds the date in single precision (steps of\n"
    "about an hour) and within 1e-4 rad (640 m) of a pole takes the cosine of the\n"
    "latitude 1e-4 rad away; the other catalogues hold the date in double\n"
    "precision and evaluate the poles themselves. WMM2015v2 and later, IGRF-14\n"
    "and WMMHR2025 take their positions on WGS 84.\n"
    "\n"
    "With --cof FILE the model of a World Magnetic Model coefficient file (WMM.COF\n"
    "as published, WMM2030 when it appears) serves the dates from its epoch up to\n"
    "and including five years after, and the catalogue every other date. It is\n"
    "evaluated as the built-in World Magnetic Models are (on WGS 84, the date in\n"
    "double precision): the published WMM2025.COF and WMMHR2025.COF give what\n"
    "current and hr give, bit for bit, but for the name in the MODEL column.\n"
    "\n"
    "Input, one record a line:\n"
    "  DATE LAT LON [HEIGHT]    without -t\n"
    "  LAT LON [HEIGHT]         with -t DATE\n"
    "  (with -w: DATE LON LAT [HEIGHT] and LON LAT [HEIGHT])\n"
    "  DATE    decimal year, or calendar date YYYY-MM-DD (the start of that day:\n"
    "          2024-07-02 is 2024 + 183/366 = 2024.5); 1600 <= DATE <= 2030, with\n"
    "          --models builtin 1600 <= DATE < 2015, and the dates of --cof FILE\n"
    "  LAT     geodetic latitude, decimal degrees, north positive, -90 to 90\n"
    "  LON     longitude, decimal degrees, east positive, -360 to 360 (240 is\n"
    "          read as -120, as NOAA's test values write it)\n"
    "  HEIGHT  height above the ellipsoid in km, -1 to 600 (default 0); a number\n"
    "          after the place is the height, so an ID that is a number needs the\n"
    "          height before it\n"
    "\n"
    "Output, one line a record (with --csv a header naming the columns:\n"
    "declination,inclination,horizontal,x,y,z,total, with -r their names with the\n"
    "suffix _rate, with -u with the suffix _sigma and zone, then model):\n"
    "  D I H X Y Z F [D' I' H' X' Y' Z' F'] [sD sI sH sX sY sZ sF ZONE] MODEL\n"
    "  D       declination, degrees east of north (6 decimals)\n"
    "  I       inclination, degrees, positive downward (6 decimals)\n"
    "  H       horizontal intensity, nT (1 decimal)\n"
    "  X Y Z   northward, eastward and downward components, nT (1 decimal)\n"
    "  F       total intensity, nT (1 decimal)\n"
    "  D' ...  with -r: the annual change of each element, from the model's own\n"
    "          secular variation: degrees a year for D and I (6 decimals), nT a\n"
    "          year for the others (1 decimal); nan for the historical models\n"
    "  sD ...  with -u: the uncertainty of each element (1-sigma, by the World\n"
    "          Magnetic Model's error model): degrees for D and I (6 decimals), nT\n"
    "          for the others (1 decimal); nan for the models without a published\n"
    "          error model (all but WMM2015v2, WMM2020, WMM2025 and WMMHR2025).\n"
    "          The model of a file takes the error model of the World Magnetic\n"
    "          Model its name gives (WMM-2020 that of WMM2020), a later one the\n"
    "          newest of its kind (WMM-2030 WMM2025's, WMMHR-2030 WMMHR2025's);\n"
    "          a model of another name has none\n"
    "  ZONE    with -u, for every model: ok; caution where H < 6000 nT (compass\n"
    "          readings may be unreliable); blackout where H < 2000 nT (compass\n"
    "          readings are unreliable)\n"
    "  MODEL   label of the model used, such as WMM2025, WMMHR2025, DGRF2020, BGS1700;\n"
    "          for the model of --cof FILE its name in the file without its hyphens,\n"
    "          as the catalogue labels the published models (WMM-2030 is WMM2030)\n"
    "An angle the field does not determine (no field, or no horizontal field) is\n"
    "written as nan, and so are its annual change and uncertainty. A date or height\n"
    "the model refuses gives 'ERROR: ' and the model's message, such as\n"
    "'ERROR: Date out of range, try again.'\n"
    "\n"
    "Options:\n"
    "  -t DATE          use DATE (decimal year or YYYY-MM-DD) for every record\n"
    "  --models C       the models to choose from: current (the default), builtin,\n"
    "                   igrf or hr (above)\n"
    "  --cof FILE       a World Magnetic Model coefficient file: a first line with\n"
    "                   the epoch, the model's name and its release date\n"
    "                   (2030.0 WMM-2030 12/10/2029), then the lines n m g h gdot\n"
    "                   hdot (nT and nT a year) for n = 1 up to any degree to 133\n"
    "                   and m = 0 to n in order, then a line of 9s; at most 1 MiB.\n"
    "                   Its model serves its epoch to five years after (above).\n"
    "                   A file that is no such model is refused with exit status 2\n"
    "                   and a message naming the file, the line and what is wrong\n"
    "  -r               add the seven annual changes after the seven elements\n"
    "  -u               add the seven uncertainties and the zone\n"
    "  -v               write the label, epoch and validity of each model used to\n"
    "                   standard error (and the file of the model of --cof, with\n"
    "                   the model's name as written in it and its release date)\n"
    "\n"
    "Examples:\n"
    "The test values of WMM2010, one of the built-in models:\n"
    "  $ echo '2010.0 80 0' | norvane-cli field --models builtin\n"
    "  -6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010\n"
    "The declination at Tehran and its annual change (degrees a year):\n"
    "  $ echo '2026-12-15 35.69 51.39' | norvane-cli field -r |\n"
    "      awk '{ print $1, $8, $15 }'\n"
    "  4.969703 0.007988 WMM2025\n"
    "Near the north magnetic pole: the declination, its uncertainty and the zone:\n"
    "  $ echo '2026-12-15 86 150' | norvane-cli field -u |\n"
    "      awk '{ print $1, $8, $15, $16 }'\n"
    "  -87.802616 17.354856 blackout WMM2025\n";

struct FieldOptions {
  CommonOptions common;
  std::optional<double> date;  // -t
  bool verbose = false;        // -v
  bool rates = false;          // -r
  bool uncertainty = false;    // -u
  ModelOptions models;         // --models, --cof
};

std::string Year(float year) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", double(year));
  return buffer;
}

// The columns: the date unless -t gives it, the place, the height that may be left out;
// the seven elements, their annual changes with -r, their uncertainties and the compass
// zone with -u, and the model's label.
RecordLayout FieldLayout(const FieldOptions& options) {
  RecordLayout layout;
  if (!options.date) layout.in.push_back({"date"});
  layout.in.push_back({"lat", ColumnKind::Latitude});
  layout.in.push_back({"lon", ColumnKind::Longitude});
  layout.in.push_back({"height", ColumnKind::Number, ReadsAsNumber});
  AddElementColumns(layout.out, options.rates);
  if (options.uncertainty) {
    for (FieldElement element : kFieldElements) layout.out.push_back({std::string(ElementKey(element)) + "_sigma"});
    layout.out.push_back({"zone"});
  }
  layout.out.push_back({"model"});
  return layout;
}

// Converts records and remembers the last model reported by -v. One model serves every
// record of the same date (the date of -t, or the same date on successive records): it
// is moved to each place and evaluated, which gives what a model made for the place
// gives.
class FieldConverter {
 public:
  FieldConverter(const FieldOptions& options, std::ostream& notes) : options_(options), notes_(notes) {}

  void operator()(const Fields& fields, RecordWriter& result) {
    const std::size_t first = options_.date ? 0 : 1;  // index of the latitude
    const double year = options_.date ? *options_.date : ParseDateField(fields[0]);
    const double lat = ReadLatitude(fields[first]);
    const double lon = ReadLongitude(fields[first + 1]);
    const double height = fields[first + 2].empty() ? 0.0 : ParseField(fields[first + 2]);

    // The models hold the date as their catalogue does (single precision for builtin).
    // Within the models' span the model is chosen by date; before it a magnet2 refuses
    // the date itself (after the height, which it checks first) and names the set it
    // would have used.
    const ModelChoice models = options_.models.Choice();
    const double date = HeldModelDate(year, models);
    const double lonRad = lon * kRadiansPerDegree;
    const double latRad = lat * kRadiansPerDegree;
    message_.clear();
    if (date < ModelDates(models).first) {
      Write(magnet2(date, lonRad, latRad, height, &message_, models.catalogue), result);
      return;
    }
    if (model_ && model_->date == date) {
      model_->longitude = lonRad;
      model_->latitude = latRad;
      model_->elevation = height;
      model_->evaluate(&message_);
    } else {
      model_ = MakeModelForDate(date, lonRad, latRad, height, &message_, models);
    }
    Write(*model_, result);
  }

 private:
  // A model message without its line end.
  static std::string Message(const std::wstring& message) {
    std::string text = Narrow(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  // The seven uncertainties in the order of the elements: the angles D and I (radians,
  // written in degrees), then H, X, Y, Z, F (nT); all nan when there are none. An angle's
  // column is nan where the model leaves that angle undefined.
  static void WriteUncertainties(RecordWriter& result, const magnet1& model,
                         const std::optional<std::array<double, 7>>& values) {
    if (!values) {
      for (int i = 0; i < 7; ++i) result.Text("nan");
      return;
    }
    const std::array<double, 7>& v = *values;
    const bool defined[2] = {model.declination != kUndefinedAngle, model.inclination != kUndefinedAngle};
    for (int i = 0; i < 2; ++i) {
      if (defined[i] && !std::isnan(v[i]))
        result.Number(v[i] * kDegreesPerRadian, kAngleDecimals);
      else
        result.Text("nan");
    }
    for (int i = 2; i < 7; ++i) result.Number(v[i], kIntensityDecimals);
  }

  void Write(const magnet1& model, RecordWriter& result) {
    // By the row: a model file may carry a catalogue row's name.
    if (options_.verbose && (model.catalogueRow != lastReportedRow_ || model.modelName != lastReported_)) {
      lastReported_ = model.modelName;
      lastReportedRow_ = model.catalogueRow;
      // A single-epoch set serves [epoch, epoch + step); a World Magnetic Model set its
      // range, some up to and including its end.
      const float end = model.validTo != model.validFrom ? model.validTo : model.validTo + model.epochStep;
      const bool servesEnd = model.catalogueRow && model.catalogueRow->servesValidTo;
      notes_ << "model " << Narrow(model.modelName) << ", epoch " << Year(model.epoch) << ", valid from "
             << Year(model.validFrom) << (servesEnd ? " to " : " to before ") << Year(end);
      if (options_.models.FromFile(model.catalogueRow))
        notes_ << ", from the file " << EscapeControls(options_.models.file->path) << ": "
               << options_.models.file->name << ", released " << options_.models.file->releaseDate;
      notes_ << '\n';
    }
    if (!message_.empty()) throw RecordError(Message(message_));
    WriteElements(result, EvaluatedPoint(model, options_.rates), options_.rates);
    if (options_.uncertainty) {
      std::optional<std::array<double, 7>> sigmas;
      if (const std::optional<FieldUncertainty> u = UncertaintyOf(model))
        sigmas = {u->declination, u->inclination, u->horizontal, u->x, u->y, u->z, u->total};
      WriteUncertainties(result, model, sigmas);
      result.Text(CompassZoneWord(CompassZoneOf(model.horizontal)));
    }
    result.Text(Narrow(model.modelName));
  }

  const FieldOptions& options_;
  std::ostream& notes_;  // -v reports
  std::wstring lastReported_;
  const CatalogueEntry* lastReportedRow_ = nullptr;
  std::wstring message_;  // the models' range message; the models keep its address
  std::unique_ptr<magnet1> model_;  // the model of the last record's date
};

int RunField(Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
  FieldOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options.common)) continue;
    if (ParseModelOption(args, options.models)) continue;
    const std::string& arg = args.Peek();
    if (arg == "-t") {
      options.date = DateValue(args, arg);
    } else if (arg == "-v") {
      options.verbose = true;
      args.Skip();
    } else if (arg == "-r") {
      options.rates = true;
      args.Skip();
    } else if (arg == "-u") {
      options.uncertainty = true;
      args.Skip();
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  FieldConverter convert(options, err);
  return ProcessRecords(options.common, FieldLayout(options), in, out, std::ref(convert));
}

}  // namespace

const Command kFieldCommand{"field", "magnetic field elements at a place and date", kHelp, RunField, true};

}  // namespace norvane::cli
