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

// The catalogues a caller chooses from, Catalogue::builtin and Catalogue::current, are
// declared with the catalogue itself (model_catalogue.h).

// "builtin" or "current" to its catalogue; anything else gives nothing.
std::optional<Catalogue> ParseCatalogue(std::string_view name);

// Dates from this one on are served by the extrapolating model (magnet2), earlier ones
// by the interpolating model (magnet1).
inline constexpr float kFirstExtrapolatedDate = 2000.0f;

// The span of dates the models serve, decimal years in single precision: a date D is
// served when first <= D < end. lastInput is the latest date the date inputs hold
// (just before end, as the spinner and the edit write it).
struct ModelDateRange {
  float first;
  float end;
  float lastInput;
};

// The dates the models of CATALOGUE serve: built-in 1600 <= D < 2015, latest input
// 2014.99; current 1600 <= D < 2030, latest input 2029.99.
ModelDateRange ModelDates(Catalogue catalogue = Catalogue::builtin);

// DATE brought into the models' span as the date inputs bring it: a date at or after
// the end becomes lastInput, a date at or before first becomes first; any other date is
// returned as it is. A NaN is returned as it is.
float BoundModelDate(float date, Catalogue catalogue = Catalogue::builtin);

// A new model for DATE from CATALOGUE: magnet1 when DATE < 2000, magnet2 otherwise. The model loads
// the set for the date and evaluates at LONGITUDE, LATITUDE (radians, geodetic) and
// ELEVATION (km); a range message goes into *MESSAGE (may be null), as the models'
// constructors do.
std::unique_ptr<magnet1> MakeModelForDate(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message,
                                          Catalogue catalogue = Catalogue::builtin);

// The model of the dialog's start-up: always magnet2, whatever the date, with the three
// position values passed through single precision (as the start-up hands them over).
std::unique_ptr<magnet1> MakeStartupModel(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message,
                                          Catalogue catalogue = Catalogue::builtin);

}  // namespace norvane
