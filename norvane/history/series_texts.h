// The words and numbers a chart of the field over time shows: the names and units of the
// elements, a value and its annual change, the place, the titles and the line that reads
// out the point under the cursor. UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "field_series.h"
#include "model_catalogue.h"
#include "model_choice.h"

namespace norvane {

// "Declination", "Inclination", "Horizontal intensity", "North component", "East
// component", "Vertical component", "Total intensity".
const char* ElementTitle(FieldElement element);

// The names norvane-cli takes and writes for the elements (its column names):
// "declination", "inclination", "horizontal", "x", "y", "z", "total".
const char* ElementKey(FieldElement element);
std::optional<FieldElement> ElementOfKey(const std::string& key);

// "°" for the angles, "nT" for the intensities.
const char* ElementUnit(FieldElement element);

// The axis title of ELEMENT: "Declination (°, east positive)", "Inclination (°, down
// positive)", "Total intensity (nT)".
std::string AxisTitle(FieldElement element);

// A value of ELEMENT as a reader wants it: the declination with its side, "3.52° E",
// "12.80° W" (exactly 0: "0.00°"); the inclination signed, "-64.39°"; the intensities to
// a tenth of a nT, "48215.3 nT". "undefined" for NaN (no field, or no horizontal field).
std::string ValueText(FieldElement element, double value);

// An annual change of ELEMENT with its sign: "+0.06°/yr", "-25.3 nT/yr"; "none" for NaN.
std::string RateText(FieldElement element, double rate);

// A place as the dialog's read-outs give it: "35.68920° N, 51.38900° E" (radians in).
std::string PlaceText(double latitude, double longitude);

// The place of SERIES with its height when it has one: "35.68920° N, 51.38900° E" or
// "35.68920° N, 51.38900° E, 1.20 km".
std::string SeriesPlaceText(const SeriesPlace& place);

// The date of point INDEX of SERIES with the decimals of its dates: "1923.4".
std::string DateText(const FieldSeries& series, std::size_t index);

// The title of a chart of ELEMENT over SERIES: "Declination at 35.68920° N, 51.38900° E
// — World Magnetic Model to 2030".
std::string ChartTitle(const FieldSeries& series, FieldElement element);

// The title of the window of the history: "Declination over Time — 35.68920° N,
// 51.38900° E — World Magnetic Model to 2030".
std::string HistoryWindowTitle(const SeriesPlace& place, const ModelChoice& models);

// What the point INDEX of SERIES holds for ELEMENT, in one line: "1923.4: declination
// 3.52° W, annual change +0.06°/yr, model IGRF1920".
std::string PointText(const FieldSeries& series, std::size_t index, FieldElement element);

}  // namespace norvane
