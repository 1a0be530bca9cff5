// The choice of field model by date: which kind of model serves a date, the span of
// dates the built-in models cover, and how a date from outside that span is brought
// into it. The dialog, its start-up and norvane-cli all decide here.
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

// Dates from this one on are served by the extrapolating model (magnet2), earlier ones
// by the interpolating model (magnet1), in the built-in catalogue.
inline constexpr float kFirstExtrapolatedDate = 2000.0f;

// The same for CATALOGUE: kFirstExtrapolatedDate for builtin, 2015 for current and hr
// (IGRF-14 interpolated before the World Magnetic Models), 2025 for igrf (whose sets up
// to 2020 are interpolated toward the next).
float FirstExtrapolatedDate(Catalogue catalogue);

// DATE (decimal year) as the models of CATALOGUE hold it: rounded to single precision
// for builtin, whose values depend on it; DATE itself for the other catalogues.
double HeldModelDate(double date, Catalogue catalogue);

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
// high-resolution form and IGRF-14 are defined up to and including 2030.0).
ModelDateRange ModelDates(Catalogue catalogue = Catalogue::builtin);

// Whether the models of CATALOGUE serve DATE (held as they hold it); false for NaN.
bool ModelsServeDate(double date, Catalogue catalogue = Catalogue::builtin);

// DATE as the models of CATALOGUE hold it (HeldModelDate), brought into their span as
// the date inputs bring it: a date past the span becomes lastInput, a date at or before
// first becomes first; any other date is returned as it is held. A NaN is returned as
// it is.
double BoundModelDate(double date, Catalogue catalogue = Catalogue::builtin);

// A new model for DATE from CATALOGUE: magnet1 before FirstExtrapolatedDate(CATALOGUE),
// magnet2 from it on (the date compared as the models hold it). The model loads the set
// for the date and evaluates at LONGITUDE, LATITUDE (radians, geodetic) and ELEVATION
// (km); a range message goes into *MESSAGE (may be null), as the models' constructors
// do.
std::unique_ptr<magnet1> MakeModelForDate(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message,
                                          Catalogue catalogue = Catalogue::builtin);

// The model of the dialog's start-up: with the built-in catalogue always magnet2,
// whatever the date, with the three position values passed through single precision
// (as the start-up hands them over). With the other catalogues, whose first extrapolated
// set starts later (2015, or 2025 with igrf), an earlier date gets the model for the
// date (MakeModelForDate) instead, so that the start-up shows a field.
std::unique_ptr<magnet1> MakeStartupModel(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message,
                                          Catalogue catalogue = Catalogue::builtin);

}  // namespace norvane
