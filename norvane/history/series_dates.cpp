#include "series_dates.h"

#include <charconv>
#include <cmath>

#include "file_model.h"
#include "model_choice.h"
#include "model_segments.h"

namespace norvane {

namespace {

using Value = SeriesDateError::Value;

constexpr double kMicro = 1e6;

// VALUE in whole microyears; VALUE is finite and within a few thousand years.
long long Micro(double value) { return std::llround(value * kMicro); }

// "the current models serve 1600 to 2030", "the builtin models serve 1600 to before 2015",
// "the builtin models and WMM-2025 from a file serve 1600 to before 2015 and 2025 to 2030".
std::string SpanText(const ModelChoice& models) {
  std::string text = std::string("the ") + CatalogueName(models.catalogue) + " models";
  if (models.file) text += " and " + FileModelName(*models.file) + " from a file";
  return text + " serve " + ServedDatesText(models);
}

// FROM or TO checked: a finite date the models serve, in microyears. The date as given
// must be served, not only its rounding: 2030.0000001 is past the end of the World
// Magnetic Model 2025 even though it rounds to 2030.
long long ServedDate(double date, Value which, const ModelChoice& models) {
  const char* name = which == Value::from ? "first" : "last";
  if (!std::isfinite(date) || std::fabs(date) > 1e6)
    throw SeriesDateError(which, std::string("the ") + name + " date is not a date");
  const long long micro = Micro(date);
  if (!RowServing(date, models) || !RowServing(static_cast<double>(micro) / kMicro, models))
    throw SeriesDateError(which, "the date " + ShortestText(date) + " is outside the span of the models: " +
                                     SpanText(models));
  return micro;
}

// The fewest decimals, 1 to 6, that write every multiple of STEP from FIRST exactly.
int DecimalsOf(long long first, long long step) {
  long long unit = 100000;  // 0.1 year
  for (int decimals = 1; decimals < 6; ++decimals, unit /= 10)
    if (first % unit == 0 && step % unit == 0) return decimals;
  return 6;
}

}  // namespace

std::string ShortestText(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

SeriesDates MakeSeriesDates(std::optional<double> from, std::optional<double> to, double step,
                            const ModelChoice& models) {
  if (!(step >= kSmallestSeriesStep / 2) || !std::isfinite(step) || step > 1e6)
    throw SeriesDateError(Value::step, "the step must be a number of years, at least 0.000001");
  SeriesDates dates;
  dates.stepMicro = Micro(step);
  dates.firstMicro = ServedDate(from.value_or(ModelDates(models).first), Value::from, models);

  long long lastMicro = 0;
  if (to) {
    lastMicro = ServedDate(*to, Value::to, models);
    if (lastMicro < dates.firstMicro)
      throw SeriesDateError(Value::from, "the first date " + ShortestText(dates.first()) +
                                             " is after the last date " + ShortestText(*to));
  } else {
    // Up to the end of the span; the last date on the step that is served is found below.
    lastMicro = Micro(ModelDates(models).end);
  }
  // The last date on the step; without TO the last that the models serve (the end of
  // the span itself is served by the catalogues but builtin, whose span ends before 2015,
  // and by a model file).
  long long count = (lastMicro - dates.firstMicro) / dates.stepMicro + 1;
  auto lastOf = [&](long long n) { return static_cast<double>(dates.firstMicro + (n - 1) * dates.stepMicro) / kMicro; };
  if (!to)
    while (count > 1 && !RowServing(lastOf(count), models)) --count;
  if (count > static_cast<long long>(kMostSeriesDates))
    throw SeriesDateError(Value::step, "the step " + ShortestText(step) + " gives more than " +
                                           std::to_string(kMostSeriesDates) + " dates from " +
                                           ShortestText(dates.first()) + " to " + ShortestText(lastOf(count)));
  dates.count = static_cast<std::size_t>(count);
  dates.decimals = DecimalsOf(dates.firstMicro, dates.stepMicro);
  return dates;
}

}  // namespace norvane
