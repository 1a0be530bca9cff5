#include "field_series.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "annual_change.h"
#include "magnet1.h"
#include "model_choice.h"

namespace norvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An angle of the model in degrees; NaN for the undefined marker.
double Degrees(double radians) { return radians == kUndefinedAngle ? kNaN : radians * kDegreesPerRadian; }

std::string Narrow(const std::wstring& message) {
  std::string text;
  for (wchar_t c : message)
    if (c != L'\n' && c != L'\r') text += static_cast<char>(c < 0x80 ? c : L'?');
  return text;
}

}  // namespace

SeriesPoint EvaluatedPoint(const magnet1& model, bool rates) {
  SeriesPoint point;
  point.date = model.date;
  point.values = {Degrees(model.declination), Degrees(model.inclination), model.horizontal, model.x,
                  model.y, model.z, model.total};
  point.rates.fill(kNaN);
  if (!rates) return point;
  const std::optional<AnnualChange> change = AnnualChangeOf(model);
  if (!change) return point;
  // An angle's rate means nothing where the angle itself is undefined.
  const bool defined[2] = {model.declination != kUndefinedAngle, model.inclination != kUndefinedAngle};
  const double angleRates[2] = {change->declination, change->inclination};
  for (int i = 0; i < 2; ++i) point.rates[i] = defined[i] ? angleRates[i] * kDegreesPerRadian : kNaN;
  point.rates[2] = change->horizontal;
  point.rates[3] = change->x;
  point.rates[4] = change->y;
  point.rates[5] = change->z;
  point.rates[6] = change->total;
  return point;
}

FieldSeries ComputeFieldSeries(const SeriesPlace& place, const ModelChoice& models, const SeriesDates& dates,
                               bool rates) {
  FieldSeries series;
  series.place = place;
  series.models = models;
  series.dates = dates;
  if (dates.count == 0) return series;
  // The segments from the first date to the last, as the models hold them (a built-in
  // date a microyear short of 1650 is 1650 in single precision); the last segment holds
  // its end too where the models serve it (2030.0, a model file's last date).
  const double first = HeldModelDate(dates.first(), models);
  const double last = HeldModelDate(dates.last(), models);
  const std::vector<ModelSegment> all = ModelSegments(models);
  const bool endServed = ModelDates(models).endServed;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool endHeld = endServed && i + 1 == all.size() && all[i].to == first;
    if ((all[i].to > first || endHeld) && all[i].from <= last) series.segments.push_back(all[i]);
  }

  series.points.resize(dates.count);
  std::wstring message;
  std::size_t segment = 0;
  for (std::size_t i = 0; i < dates.count; ++i) {
    const double date = dates.date(i);
    SeriesPoint& point = series.points[i];
    const CatalogueEntry* row = nullptr;
    if (ModelsServeDate(date, models)) {
      const std::unique_ptr<magnet1> model =
          MakeModelForDate(date, place.longitude, place.latitude, place.elevationKm, &message, models);
      if (!message.empty()) throw SeriesError(Narrow(message));
      point = EvaluatedPoint(*model, rates);
      row = model->catalogueRow;
    } else {
      point.values.fill(kNaN);
      point.rates.fill(kNaN);
    }
    point.date = date;
    // The dates go forward, and so do the segments they fall in.
    while (segment < series.segments.size() && series.segments[segment].row != row) ++segment;
    if (segment == series.segments.size())
      throw SeriesError("the model for " + ShortestText(date) + " lies in no segment of the catalogue");
    point.segment = segment;
  }
  return series;
}

std::size_t NearestPoint(const FieldSeries& series, double date) {
  const std::vector<SeriesPoint>& points = series.points;
  const auto after = std::lower_bound(points.begin(), points.end(), date,
                                      [](const SeriesPoint& p, double d) { return p.date < d; });
  if (after == points.begin()) return 0;
  if (after == points.end()) return points.size() - 1;
  const auto before = after - 1;
  return static_cast<std::size_t>(date - before->date <= after->date - date ? before - points.begin()
                                                                             : after - points.begin());
}

}  // namespace norvane
