// The dates of a series of the field at one place: FROM, FROM + STEP, FROM + 2 STEP, ...
// up to TO, within the dates a catalogue's models serve.
//
// The dates are held in whole microyears (1e-6 year, about 32 seconds): FROM, TO and
// STEP are rounded to 6 decimals and every date is FROM + i STEP exactly, without the
// drift of repeated addition. A date written with `decimals` decimals reads back as the
// very date the series evaluated (which the models take in double precision, or round
// to single precision with builtin as they round every date).
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "model_catalogue.h"
#include "model_choice.h"

namespace norvane {

// The most dates a series holds, and the smallest step, years.
inline constexpr std::size_t kMostSeriesDates = 100000;
inline constexpr double kSmallestSeriesStep = 1e-6;

struct SeriesDates {
  long long firstMicro = 0;  // the first date, microyears
  long long stepMicro = 1;   // the step, microyears, >= 1
  std::size_t count = 0;     // the number of dates, 1 .. kMostSeriesDates
  int decimals = 1;          // the fewest decimals (1 to 6) that write every date exactly

  // Date I (0 <= I < count), decimal year: the double nearest the decimal it stands for.
  double date(std::size_t i) const {
    return static_cast<double>(firstMicro + static_cast<long long>(i) * stepMicro) / 1e6;
  }
  double first() const { return date(0); }
  double last() const { return date(count - 1); }
  double step() const { return static_cast<double>(stepMicro) / 1e6; }
};

// Dates that make no series: which of the three values is at fault, and why, in words
// for the user ("the date 1599 is outside the span of the models: the current models
// serve 1600 to 2030").
struct SeriesDateError : std::runtime_error {
  enum class Value { from, to, step };
  SeriesDateError(Value which, const std::string& message) : std::runtime_error(message), value(which) {}
  Value value;
};

// The dates from FROM to TO by STEP years within the span of MODELS: FROM (default: the
// first date they serve), FROM + STEP, ... up to TO, or without TO up to the last date
// on the step that they serve (2030.0 itself with the catalogues but builtin, which
// serve it; before 2015 with builtin; a model file's last date). TO itself is a date of
// the series only when it falls on the step. Raises SeriesDateError when STEP is not a
// number of at least kSmallestSeriesStep, FROM or TO (as given or rounded) is not a date
// the models serve, FROM comes after TO, or the series would hold more than
// kMostSeriesDates dates. Dates between may lie in a gap between a catalogue and a
// model file.
SeriesDates MakeSeriesDates(std::optional<double> from, std::optional<double> to, double step,
                            const ModelChoice& models);

// The shortest decimal text that reads back as VALUE ("1600", "2024.5", "0.1").
std::string ShortestText(double value);

}  // namespace norvane
