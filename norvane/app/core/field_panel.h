// The whole field at the dialog's place: the seven elements of the field model with their
// annual change and uncertainty, and the grid magnetic angle, as numbers and as the texts
// of the dialog's field panel, its report and Map Info.
//
// The grid magnetic angle is the declination less the UTM grid convergence: the angle
// from grid north to magnetic north, positive when magnetic north lies east (clockwise)
// of grid north, so that grid bearing = magnetic bearing + angle. The convergence does not
// change with time and is exact, so the angle's annual change and uncertainty are the
// declination's.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace norvane {

class magnet1;

// The panel's rows, in order.
enum PanelRow : int {
  kPanelDeclination,  // D, degrees, east positive
  kPanelInclination,  // I, degrees, positive downward
  kPanelHorizontal,   // H, nT
  kPanelNorth,        // X, nT
  kPanelEast,         // Y, nT
  kPanelDown,         // Z, nT
  kPanelTotal,        // F, nT
  kPanelGridMagnetic, // GMA, degrees, east of grid north positive
  kPanelRowCount,
};

// The code of ROW as the panel's lines of norvane-cli dialog name it: "D", "I", "H", "X",
// "Y", "Z", "F", "GMA".
const char* PanelCode(int row);
// The row's name in the dialog ("Declination D", "Inclination I", "Horizontal H", "North X",
// "East Y", "Vertical Z", "Total F", "Grid magnetic angle").
const char* PanelName(int row);
// Whether ROW is an angle (degrees) rather than an intensity (nT).
bool PanelRowIsAngle(int row);

// One row's numbers: degrees or nT, their change in a year (degrees or nT a year) and
// their 1-sigma uncertainty; nothing where the model gives none (an angle the field does
// not determine, a model without secular variation or without a published error model).
// An uncertainty may be infinite (the declination's where the horizontal field vanishes).
struct PanelNumbers {
  std::optional<double> value;
  std::optional<double> change;
  std::optional<double> uncertainty;
};

// The eight rows for MODEL as its last evaluate left it and the grid convergence
// CONVERGENCE_DEGREES at the place.
std::array<PanelNumbers, kPanelRowCount> FieldPanelNumbers(const magnet1& model, double convergenceDegrees);

// The texts of one row as the panel shows them (UTF-8): the value with its unit ("-2.72°",
// "48512.3 nT"), the annual change ("+7.0′/yr" in arc-minutes a year for the angles,
// "+12.3 nT/yr"), the uncertainty ("± 0.36°", "± >90°" from 90 degrees, "± 131 nT"); "—"
// (U+2014) for a number there is none of. SIDE is, for the declination and the grid
// magnetic angle, the angle in whole degrees and minutes with its side in words, as NOAA
// writes it ("2° 43′ W", "0° 5′ E", "0° 0′" when it rounds to nothing), and empty for the
// other rows.
struct PanelTexts {
  std::string value;
  std::string change;
  std::string uncertainty;
  std::string side;
};
std::array<PanelTexts, kPanelRowCount> FieldPanelTexts(const std::array<PanelNumbers, kPanelRowCount>& numbers);

// DEGREES in whole degrees and minutes with the side: EAST ('E') above 0, WEST ('W') below,
// none when it rounds to 0° 0′ ("2° 43′ W"; UTF-8 degree and prime signs).
std::string DegreesMinutesSide(double degrees, char east, char west);

// The lines the report adds after its present ones (ASCII, at most 63 characters each):
// the model's name, then one for each row, its value and its annual change:
//   Magnetic Model, WMM2025
//   Declination D,       -2.72 deg,  +0.117 deg/yr
//   Horizontal H,      19876.5 nT,    -12.3 nT/yr
// with "change unavailable" where there is none, "undefined" for a value there is none of.
std::array<std::string, 1 + kPanelRowCount> FieldReportLines(const magnet1& model, double convergenceDegrees);

}  // namespace norvane
