// The choice of field model by date: which kind of model serves a date, the span of
// dates the built-in models cover, and how a date from outside that span is brought
// into it; with a model from a file, the dates it serves and those left to the
// catalogue. The dialog, its start-up and norvane-cli all decide here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "magnet1.h"
#include "model_catalogue.h"

namespace norvane {

// The catalogues a caller chooses from (builtin, current, igrf, hr) are declared with
// the catalogue itself (model_catalogue.h).

// The catalogue a new user gets: the current models, so that the dialog and norvane-cli
// start on today's date with today's field, and for every earlier date the most accurate
// published model (IGRF-14 from 1900, the historical models before).
inline constexpr Catalogue kDefaultCatalogue = Catalogue::current;

// "builtin", "current", "igrf" or "hr" to its catalogue; anything else gives nothing.
std::optional<Catalogue> ParseCatalogue(std::string_view name);

// The name ParseCatalogue takes for CATALOGUE.
const char* CatalogueName(Catalogue catalogue);

// What CATALOGUE is, for people (the items of the dialog's Options, Models): "Built-in
// Models 1600-2015", "World Magnetic Model to 2030", "IGRF-14 1900-2030", "WMM High
// Resolution 2025-2030".
const char* CatalogueTitle(Catalogue catalogue);

// The catalogues by their stored number (the dialog's "Models" setting): 0 builtin,
// 1 current, 2 igrf, 3 hr; nothing for another number.
std::optional<Catalogue> CatalogueOfNumber(long long number);
int CatalogueNumber(Catalogue catalogue);

// What the user chose the models from: a catalogue, and perhaps a model read from a file
// (file_model.h), which serves the dates from its epoch to five years after, both
// included; the catalogue serves the others. Made from a catalogue alone where one is
// expected.
struct ModelChoice {
  ModelChoice(Catalogue models = kDefaultCatalogue, const CatalogueEntry* fileModel = nullptr)
      : catalogue(models), file(fileModel) {}
  bool operator==(const ModelChoice&) const = default;

  Catalogue catalogue;
  const CatalogueEntry* file;  // the row of a model file (FileModelRow), or null
};

// Whether the model file of MODELS serves DATE (decimal year): its epoch <= DATE <=
// epoch + 5. False without a file, and for NaN.
bool FileServesDate(const ModelChoice& models, double date);

// What MODELS are, for people: the catalogue's title, and with a file its model named
// as the file writes it, "World Magnetic Model to 2030, and WMM-2030 from a file".
std::string ModelChoiceTitle(const ModelChoice& models);

// The dates MODELS serve, for people: "1600 to 2030", "1600 to before 2015",
// "1600 to 2035", "1600 to before 2015 and 2025 to 2030".
std::string ServedDatesText(const ModelChoice& models);

// Dates from this one on are served by the extrapolating model (magnet2), earlier ones
// by the interpolating model (magnet1), in the built-in catalogue.
inline constexpr float kFirstExtrapolatedDate = 2000.0f;

// The same for CATALOGUE: kFirstExtrapolatedDate for builtin, 2015 for current and hr
// (IGRF-14 interpolated before the World Magnetic Models), 2025 for igrf (whose sets up
// to 2020 are interpolated toward the next).
float FirstExtrapolatedDate(Catalogue catalogue);

// DATE (decimal year) as the models of CATALOGUE hold it: rounded to single precision
// for builtin, whose values depend on it; DATE itself for the other catalogues and for
// the dates a model file serves.
double HeldModelDate(double date, const ModelChoice& models);

// The span of dates the models serve, decimal years: a date D (as the models hold it) is
// served when first <= D < end, or D = end where endServed. lastInput is the latest date
// the date inputs hold: just before end as the spinner and the edit write it, or end
// itself where it is served.
struct ModelDateRange {
  float first;
  float end;
  bool endServed;
  float lastInput;
};

// The dates the models of CATALOGUE serve: built-in 1600 <= D < 2015, latest input
// 2014.99; current, igrf and hr 1600 <= D <= 2030 (the World Magnetic Model 2025, its
// high-resolution form and IGRF-14 are defined up to and including 2030.0). With a
// model file, from the earlier to the later end of the catalogue's span and the file's
// (whose end is served); between them may lie a gap that neither serves (a file of 2040
// with the current models: after 2030, before 2040).
ModelDateRange ModelDates(const ModelChoice& models = Catalogue::builtin);

// Whether MODELS serve DATE (held as they hold it): the catalogue or the model file;
// false for NaN and in a gap between them.
bool ModelsServeDate(double date, const ModelChoice& models = Catalogue::builtin);

// DATE as MODELS hold it (HeldModelDate), brought into their span as the date inputs
// bring it: a date past the span becomes lastInput, a date at or before first becomes
// first, a date in a gap between the catalogue and a model file the nearer served date
// beside it (the catalogue's lastInput or first, the file's first or last); any other
// date is returned as it is held. A NaN is returned as it is.
double BoundModelDate(double date, const ModelChoice& models = Catalogue::builtin);

// DATE moved by YEARS as the date spinner moves it: BoundModelDate of DATE + YEARS,
// except that a step into a gap between the catalogue and a model file goes on across
// it, to the first date served beyond it in the step's direction.
double StepModelDate(double date, double years, const ModelChoice& models = Catalogue::builtin);

// A new model for DATE from MODELS: the model file's (magnet2) where the file serves
// DATE; otherwise from the catalogue, magnet1 before FirstExtrapolatedDate(CATALOGUE),
// magnet2 from it on (the date compared as the models hold it). The model loads the set
// for the date and evaluates at LONGITUDE, LATITUDE (radians, geodetic) and ELEVATION
// (km); a range message goes into *MESSAGE (may be null), as the models' constructors
// do.
std::unique_ptr<magnet1> MakeModelForDate(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message,
                                          const ModelChoice& models = Catalogue::builtin);

// Whether MODEL, which accepts its date, is the one MODELS choose for it: the model
// file's row where the file serves the date, a catalogue's elsewhere. A model kept
// across a change of date must be (a catalogue's set may serve dates a model file now
// serves).
bool ModelChosenForDate(const magnet1& model, const ModelChoice& models);

// The model of the dialog's start-up: with the built-in catalogue always magnet2,
// whatever the date, with the three position values passed through single precision
// (as the start-up hands them over). With the other catalogues, whose first extrapolated
// set starts later (2015, or 2025 with igrf), an earlier date gets the model for the
// date (MakeModelForDate) instead, so that the start-up shows a field; so does a date a
// model file serves.
std::unique_ptr<magnet1> MakeStartupModel(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message,
                                          const ModelChoice& models = Catalogue::builtin);

}  // namespace norvane
