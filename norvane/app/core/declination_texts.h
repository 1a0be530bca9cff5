// The texts the dialog, its report and Map Info give about how far the declination can
// be trusted: its annual change, its uncertainty and the compass zone of the place, from
// the field model as its last evaluate left it (annual_change.h, field_uncertainty.h).
#pragma once

#include <string>

namespace norvane {

class magnet1;

// The declination's annual change in whole arc-minutes a year with its sign, as
// "+0° 7′/yr" or "-1° 12′/yr" (UTF-8); "---/yr" when the model has no secular variation
// or the declination is undefined.
std::string DeclinationChangeText(const magnet1& model);

// The declination's uncertainty (1-sigma) as "± 0.35°", "± >90°" from 90 degrees on;
// "± ---" when the model has no error model or the declination is undefined.
std::string DeclinationUncertaintyText(const magnet1& model);

// The warning for a place in the caution or blackout zone ("Caution zone: compass may be
// unreliable", "Blackout zone: compass is unreliable"); empty elsewhere.
std::string CompassZoneWarning(const magnet1& model);

// Why the warning is given, with the horizontal intensity at the place (UTF-8, several
// sentences); empty where there is no warning.
std::string CompassZoneExplanation(const magnet1& model);

// The lines the report adds after its ten (ASCII): the declination's annual change, its
// uncertainty and the compass zone with the horizontal intensity.
std::string ReportChangeLine(const magnet1& model);
std::string ReportUncertaintyLine(const magnet1& model);
std::string ReportZoneLine(const magnet1& model);

}  // namespace norvane
