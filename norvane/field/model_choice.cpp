/*
 * Decides by date between a catalogue's rows and an optional model file, and builds the magnet1 or
 * magnet2 that fits. CatalogueDates gives the catalogue's span, GapOf the stretch between it and
 * the file's, and ModelDates the outer limits of both; the serving tests, the bounding and the
 * stepping of dates rest on these. The file is asked first, with the date unrounded, and a date it
 * does not serve is then held as the catalogue's rows hold it. Nothing here keeps state between
 * calls.
 */
#include "model_choice.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "file_model.h"
#include "magnet2.h"

namespace norvane {

namespace {

struct CatalogueNames {
  Catalogue catalogue;
  const char* name;
  const char* title;
};
// The position of a row is the catalogue's stored number, by which CatalogueOfNumber indexes and
// which CatalogueNumber returns. A new catalogue belongs at the end, since reordering would change
// what a saved number means.
constexpr CatalogueNames kNames[] = {
    {Catalogue::builtin, "builtin", "Built-in Models 1600-2015"},
    {Catalogue::current, "current", "World Magnetic Model to 2030"},
    {Catalogue::igrf, "igrf", "IGRF-14 1900-2030"},
    {Catalogue::hr, "hr", "WMM High Resolution 2025-2030"},
};

// The dates the models of CATALOGUE serve, without a model file.
ModelDateRange CatalogueDates(Catalogue catalogue) {
  // The end 2015 is not served here, so the latest input has to stay below it.
  if (catalogue == Catalogue::builtin) return {1600.0f, 2015.0f, false, 2014.99f};
  return {1600.0f, 2030.0f, true, 2030.0f};
}

// DATE as the models of CATALOGUE hold it: every row of a catalogue holds the date alike
// (model_catalogue.cpp checks it).
double CatalogueHeldDate(double date, Catalogue catalogue) {
  // front() needs a catalogue of at least one row.
  return HeldDate(ModelCatalogue(catalogue).front(), date);
}

bool CatalogueServesDate(double date, Catalogue catalogue) {
  const double held = CatalogueHeldDate(date, catalogue);
  const ModelDateRange range = CatalogueDates(catalogue);
  // The test is on the held date: with builtin, 2014.99999 rounds to 2015.0 in single precision
  // and is refused. NaN fails the comparisons and is refused too.
  return held >= range.first && (held < range.end || (range.endServed && held == range.end));
}

// The dates between a catalogue's span and a model file's that neither serves: the
// served dates beside them, low (the latest date the date inputs hold below the gap)
// and high (the first served above it).
struct DateGap {
  double low, high;
  // Whether the date HELD (as the models hold it) lies in the gap.
  bool holds(double held, const ModelChoice& models) const {
    // The bounds alone do not settle it, because low may lie below the last served date: with
    // builtin and a file from 2025, low is 2014.99, yet the catalogue still serves 2014.995.
    return held > low && held < high && !ModelsServeDate(held, models);
  }
};

std::optional<DateGap> GapOf(const ModelChoice& models) {
  if (!models.file) return std::nullopt;
  const ModelDateRange catalogue = CatalogueDates(models.catalogue);
  const double fileFirst = FileModelFirstDate(*models.file);
  const double fileLast = FileModelLastDate(*models.file);
  // Spans that touch leave no gap: a file that begins at 2015 beside builtin serves the very date
  // at which the catalogue stops.
  if (fileFirst > catalogue.end) return DateGap{catalogue.lastInput, fileFirst};
  if (fileLast < catalogue.first) return DateGap{fileLast, catalogue.first};
  return std::nullopt;
}

// The shortest decimal text of YEAR: "1600", "2027.5".
std::string YearText(double year) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, year);
  return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// "1600 to 2030", "1600 to before 2015".
std::string SpanText(double first, double end, bool endServed) {
  return YearText(first) + (endServed ? " to " : " to before ") + YearText(end);
}

const CatalogueNames& NamesOf(Catalogue catalogue) {
  for (const CatalogueNames& names : kNames)
    if (names.catalogue == catalogue) return names;
  // A value that is not in the table falls back to the first row, so the reference is valid for
  // any argument.
  return kNames[0];
}

}  // namespace

std::optional<Catalogue> ParseCatalogue(std::string_view name) {
  for (const CatalogueNames& names : kNames)
    if (name == names.name) return names.catalogue;
  return std::nullopt;
}

const char* CatalogueName(Catalogue catalogue) { return NamesOf(catalogue).name; }

const char* CatalogueTitle(Catalogue catalogue) { return NamesOf(catalogue).title; }

std::optional<Catalogue> CatalogueOfNumber(long long number) {
  // The range is checked before the number becomes an index, so a negative or too large stored
  // value gives nothing.
  if (number < 0 || number >= static_cast<long long>(std::size(kNames))) return std::nullopt;
  return kNames[number].catalogue;
}

int CatalogueNumber(Catalogue catalogue) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i].catalogue == catalogue) return static_cast<int>(i);
  return 0;
}

float FirstExtrapolatedDate(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::builtin:
      return kFirstExtrapolatedDate;
    case Catalogue::igrf:
      return 2025.0f;
    case Catalogue::current:
    case Catalogue::hr:
      break;
  }
  return 2015.0f;
}

// DATE is compared as given, even beside builtin, whose rounding to single precision could
// otherwise carry it across one of the file's ends.
bool FileServesDate(const ModelChoice& models, double date) {
  return models.file && date >= FileModelFirstDate(*models.file) && date <= FileModelLastDate(*models.file);
}

std::string ModelChoiceTitle(const ModelChoice& models) {
  std::string title = CatalogueTitle(models.catalogue);
  if (!models.file) return title;
  return title + ", and " + FileModelName(*models.file) + " from a file";
}

std::string ServedDatesText(const ModelChoice& models) {
  const ModelDateRange catalogue = CatalogueDates(models.catalogue);
  const std::string catalogueText = SpanText(catalogue.first, catalogue.end, catalogue.endServed);
  const std::optional<DateGap> gap = GapOf(models);
  // Without a gap the two spans touch or overlap, and a single span describes both.
  if (!gap) {
    const ModelDateRange range = ModelDates(models);
    return SpanText(range.first, range.end, range.endServed);
  }
  const std::string fileText = SpanText(FileModelFirstDate(*models.file), FileModelLastDate(*models.file), true);
  // The earlier span is named first; the file's comes first only when it ends before the catalogue
  // begins.
  return FileModelFirstDate(*models.file) > catalogue.end ? catalogueText + " and " + fileText
                                                       : fileText + " and " + catalogueText;
}

double HeldModelDate(double date, const ModelChoice& models) {
  return FileServesDate(models, date) ? date : CatalogueHeldDate(date, models.catalogue);
}

// The result hides a gap between the spans, so a date inside it still needs ModelsServeDate. When
// both ends are equal the file's rule wins: a file of 2010 to 2015 beside builtin makes 2015 a
// served date and the last input.
ModelDateRange ModelDates(const ModelChoice& models) {
  const ModelDateRange catalogue = CatalogueDates(models.catalogue);
  if (!models.file) return catalogue;
  const float fileFirst = static_cast<float>(FileModelFirstDate(*models.file));
  const float fileLast = static_cast<float>(FileModelLastDate(*models.file));
  const float first = std::min(catalogue.first, fileFirst);
  // The file serves its last date, where the catalogue's end may not be served.
  if (fileLast >= catalogue.end) return {first, fileLast, true, fileLast};
  return {first, catalogue.end, catalogue.endServed, catalogue.lastInput};
}

bool ModelsServeDate(double date, const ModelChoice& models) {
  return FileServesDate(models, date) || CatalogueServesDate(date, models.catalogue);
}

double BoundModelDate(double date, const ModelChoice& models) {
  const double held = HeldModelDate(date, models);
  const ModelDateRange range = ModelDates(models);
  // A date between lastInput and an unserved end is kept: with builtin, 2015 becomes 2014.99 but
  // 2014.995 stays as held. NaN fails this and the later tests and reaches the last return.
  if (range.endServed ? held > range.end : held >= range.end) return range.lastInput;
  if (held <= range.first) return range.first;
  if (const std::optional<DateGap> gap = GapOf(models); gap && gap->holds(held, models))
    return held - gap->low <= gap->high - held ? gap->low : gap->high;
  return held;
}

double StepModelDate(double date, double years, const ModelChoice& models) {
  const double target = date + years;
  // Bounding to the nearer side would trap a small step at the edge: 2030 plus 0.1 would return to
  // 2030. With a gap up to 2040 it goes on to 2040 instead, and 2040 less 0.1 goes back to 2030.
  if (const std::optional<DateGap> gap = GapOf(models); gap && gap->holds(HeldModelDate(target, models), models))
    return years > 0 ? gap->high : gap->low;
  return BoundModelDate(target, models);
}

std::unique_ptr<magnet1> MakeModelForDate(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message, const ModelChoice& models) {
  if (FileServesDate(models, date))
    return std::make_unique<magnet2>(*models.file, date, longitude, latitude, elevation, message);
  const Catalogue catalogue = models.catalogue;
  // The held date decides, so with builtin 1999.99999 counts as 2000 and gets magnet2.
  if (CatalogueHeldDate(date, catalogue) < FirstExtrapolatedDate(catalogue))
    return std::make_unique<magnet1>(date, longitude, latitude, elevation, message, catalogue);
  return std::make_unique<magnet2>(date, longitude, latitude, elevation, message, catalogue);
}

bool ModelChosenForDate(const magnet1& model, const ModelChoice& models) {
  // The row is compared by address, so a model counts as the file's only if it points to the same
  // row object as MODELS. Without a file both sides below are false and the model is accepted.
  const bool fromFile = models.file && model.catalogueRow == models.file;
  return FileServesDate(models, model.date) == fromFile;
}

std::unique_ptr<magnet1> MakeStartupModel(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message, const ModelChoice& models) {
  const Catalogue catalogue = models.catalogue;
  // Builtin is left out of the early-date test, so its dates before 2000 go on to magnet2 below.
  // Both paths narrow the position to single precision but pass the date on in double.
  if (FileServesDate(models, date) ||
      (catalogue != Catalogue::builtin && CatalogueHeldDate(date, catalogue) < FirstExtrapolatedDate(catalogue)))
    return MakeModelForDate(date, static_cast<float>(longitude), static_cast<float>(latitude),
                            static_cast<float>(elevation), message, models);
  return std::make_unique<magnet2>(date, static_cast<float>(longitude), static_cast<float>(latitude),
                                   static_cast<float>(elevation), message, catalogue);
}

}  // namespace norvane
