// norvane-cli field: the magnetic field elements at a place and date, from the same
// built-in models and the same choice of model by date as the norvane dialog.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "catalogue_option.h"
#include "commands.h"
#include "records.h"
#include "magnet1.h"
#include "magnet2.h"
#include "model_choice.h"

namespace norvane::cli {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;


constexpr int kAngleDecimals = 6;
constexpr int kIntensityDecimals = 1;

const char kHelp[] =
    "Usage: norvane-cli field [-t DATE] [--models builtin|current] [-v] [COMMON OPTIONS]\n"
    "\n"
    "Evaluates a model of the Earth's main magnetic field at a place and a date,\n"
    "choosing the model by date as norvane does: the historical models 1600-1850 and\n"
    "IGRF/DGRF 1900-1995 (interpolated between epochs) for dates before 2000, the World\n"
    "Magnetic Model 2000, 2005 or 2010 (moved with its secular variation) from 2000\n"
    "until 2015.0. With --models current the World Magnetic Models WMM2015v2 (from\n"
    "2015.0), WMM2020 (from 2020.0) and WMM2025 (from 2025.0 until 2030.0) follow,\n"
    "moved with their secular variation as published, on WGS 84 positions.\n"
    "\n"
    "Input, one record a line:\n"
    "  DATE LAT LON [HEIGHT]    without -t\n"
    "  LAT LON [HEIGHT]         with -t DATE\n"
    "  (with -w: DATE LON LAT [HEIGHT] and LON LAT [HEIGHT])\n"
    "  DATE    decimal year, 1600 <= DATE < 2015, with --models current\n"
    "          1600 <= DATE < 2030 (held in single precision)\n"
    "  LAT     geodetic latitude, decimal degrees, north positive, -90 to 90\n"
    "  LON     longitude, decimal degrees, east positive, -180 to 180\n"
    "  HEIGHT  height above the ellipsoid in km, -1 to 600 (default 0); a number\n"
    "          after the place is the height, so an ID that is a number needs the\n"
    "          height before it\n"
    "\n"
    "Output, one line a record (with --csv the header\n"
    "declination,inclination,horizontal,x,y,z,total,model):\n"
    "  D I H X Y Z F MODEL\n"
    "  D       declination, degrees east of north (6 decimals)\n"
    "  I       inclination, degrees, positive downward (6 decimals)\n"
    "  H       horizontal intensity, nT (1 decimal)\n"
    "  X Y Z   northward, eastward and downward components, nT (1 decimal)\n"
    "  F       total intensity, nT (1 decimal)\n"
    "  MODEL   label of the model used, such as WMM2025, WMM2010, DGRF45, BGS1700\n"
    "An angle the field does not determine (no field, or no horizontal field) is\n"
    "written as nan. A date or height the model refuses gives 'ERROR: ' and the\n"
    "model's message, such as 'ERROR: Date out of range, try again.'\n"
    "\n"
    "Options:\n"
    "  -t DATE          use the decimal year DATE for every record\n"
    "  --models C       the models to choose from: builtin (the default, to 2015) or\n"
    "                   current (the built-in ones and the later ones, to 2030)\n"
    "  -v               write the label, epoch and validity of each model used to\n"
    "                   standard error\n"
    "\n"
    "Example:\n"
    "  $ echo '2010.0 80 0' | norvane-cli field\n"
    "  -6.133613 82.984491 6687.7 6649.5 -714.6 54345.7 54755.7 WMM2010\n";

struct FieldOptions {
  CommonOptions common;
  std::optional<double> date;  // -t
  bool verbose = false;        // -v
  Catalogue catalogue = Catalogue::builtin;  // --models
};

std::string Year(float year) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", double(year));
  return buffer;
}

// The columns: the date unless -t gives it, the place, the height that may be left out;
// the seven elements and the model's label.
RecordLayout FieldLayout(const FieldOptions& options) {
  RecordLayout layout;
  if (!options.date) layout.in.push_back({"date"});
  layout.in.push_back({"lat", ColumnKind::Latitude});
  layout.in.push_back({"lon", ColumnKind::Longitude});
  layout.in.push_back({"height", ColumnKind::Number, ReadsAsNumber});
  for (const char* name : {"declination", "inclination", "horizontal", "x", "y", "z", "total", "model"})
    layout.out.push_back({name});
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
    const double year = options_.date ? *options_.date : ParseField(fields[0]);
    const double lat = ReadLatitude(fields[first]);
    const double lon = ReadLongitude(fields[first + 1]);
    const double height = fields[first + 2].empty() ? 0.0 : ParseField(fields[first + 2]);

    // The models hold the date in single precision. Within the models' span the model
    // is chosen by date; outside it a magnet2 refuses the date itself (after the height,
    // which it checks first) and names the set it would have used.
    const float date = static_cast<float>(std::clamp(year, -1e6, 1e6));
    const double lonRad = lon * kRadiansPerDegree;
    const double latRad = lat * kRadiansPerDegree;
    message_.clear();
    const Catalogue catalogue = options_.catalogue;
    if (year < ModelDates(catalogue).first) {
      Write(magnet2(date, lonRad, latRad, height, &message_, catalogue), result);
      return;
    }
    if (model_ && model_->date == date) {
      model_->longitude = lonRad;
      model_->latitude = latRad;
      model_->elevation = height;
      model_->evaluate(&message_);
    } else {
      model_ = MakeModelForDate(date, lonRad, latRad, height, &message_, catalogue);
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

  static void WriteAngle(RecordWriter& result, double radians) {
    if (radians == kUndefinedAngle)
      result.Text("nan");
    else
      result.Number(radians * kDegreesPerRadian, kAngleDecimals);
  }

  void Write(const magnet1& model, RecordWriter& result) {
    if (options_.verbose && model.modelName != lastReported_) {
      lastReported_ = model.modelName;
      // A single-epoch set serves [epoch, epoch + step); a World Magnetic Model set its range.
      const float end = model.validTo != model.validFrom ? model.validTo : model.validTo + model.epochStep;
      notes_ << "model " << Narrow(model.modelName) << ", epoch " << Year(model.epoch) << ", valid from "
                << Year(model.validFrom) << " to before " << Year(end) << '\n';
    }
    if (!message_.empty()) throw RecordError(Message(message_));
    WriteAngle(result, model.declination);
    WriteAngle(result, model.inclination);
    for (double nT : {model.horizontal, model.x, model.y, model.z, model.total})
      result.Number(nT, kIntensityDecimals);
    result.Text(Narrow(model.modelName));
  }

  const FieldOptions& options_;
  std::ostream& notes_;  // -v reports
  std::wstring lastReported_;
  std::wstring message_;  // the models' range message; the models keep its address
  std::unique_ptr<magnet1> model_;  // the model of the last record's date
};

int RunField(Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
  FieldOptions options;
  while (!args.Done()) {
    if (ParseCommonOption(args, options.common)) continue;
    const std::string& arg = args.Peek();
    if (arg == "-t") {
      options.date = args.NumberValue(arg);
    } else if (arg == "--models") {
      options.catalogue = CatalogueValue(args);
    } else if (arg == "-v") {
      options.verbose = true;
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
