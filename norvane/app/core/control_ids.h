// The ids of the controls of the norvane dialog. The state keeps the text of each
// shown control under its id; the window places its widgets by the same ids.
#pragma once

namespace norvane {

enum ControlId : int {
  kDateSpin = 1000,
  kDateEdit = 1001,
  kDeclinationText = 1002,
  kLongitudeDegrees = 1003,
  kLongitudeDegreesSpin = 1004,
  kLongitudeReadout = 1005,
  kDoneButton = 1006,
  kLatitudeDegrees = 1007,
  kLatitudeDegreesSpin = 1008,
  kLatitudeReadout = 1009,
  kLongitudeMinutes = 1010,
  kLongitudeMinutesSpin = 1011,
  kLatitudeMinutes = 1012,
  kLatitudeMinutesSpin = 1013,
  kEastingKm = 1014,
  kEastingKmSpin = 1015,
  kNorthingKm = 1016,
  kNorthingKmSpin = 1017,
  kEastingMetres = 1022,
  kEastingMetresSpin = 1023,
  kNorthingMetres = 1024,
  kNorthingMetresSpin = 1025,
  kZoneEdit = 1026,
  kZoneSpin = 1029,
  kConvergenceText = 1030,
  kDatumList = 1032,
  kGlobeView = 1034,
  kZoomTrackbar = 1035,
  // Beneath the declination: its annual change and its uncertainty, and beside them the
  // warning of the compass zones (empty outside them).
  kDeclinationChangeText = 1040,
  kDeclinationUncertaintyText = 1041,
  kCompassZoneWarning = 1042,
  // The height of the place above the ellipsoid, km, and its spinner.
  kElevationEdit = 1043,
  kElevationSpin = 1044,
  // The point under the mouse on the globe (its latitude and longitude, and on the field
  // skins the declination or the total intensity there).
  kPointerText = 1045,
  // The field panel: for each of its rows (field_panel.h) the value, its annual change,
  // its uncertainty and, for the declination and the grid magnetic angle, the side in
  // words; kPanelValue + 10 * row and so on. Then the name of the model.
  kPanelValue = 1100,
  kPanelChange = 1101,
  kPanelUncertainty = 1102,
  kPanelSide = 1103,
  kPanelModel = 1190,
};

// The id of the panel's text COLUMN (kPanelValue, kPanelChange, kPanelUncertainty or
// kPanelSide) in row ROW (0 to 7).
constexpr int PanelControl(int column, int row) { return column + 10 * row; }

// The eleven edits, each paired with the spinner attached to it.
struct EditSpinPair {
  int edit;
  int spin;
};
inline constexpr EditSpinPair kEditSpinPairs[11] = {
    {kEastingKm, kEastingKmSpin},         {kEastingMetres, kEastingMetresSpin},
    {kNorthingKm, kNorthingKmSpin},       {kNorthingMetres, kNorthingMetresSpin},
    {kZoneEdit, kZoneSpin},               {kDateEdit, kDateSpin},
    {kLongitudeDegrees, kLongitudeDegreesSpin}, {kLongitudeMinutes, kLongitudeMinutesSpin},
    {kLatitudeDegrees, kLatitudeDegreesSpin},   {kLatitudeMinutes, kLatitudeMinutesSpin},
    {kElevationEdit, kElevationSpin},
};

// The controls whose texts make up the state line of norvane-cli dialog, in its order.
inline constexpr int kStateLineControls[18] = {
    kDateEdit,         kDeclinationText,  kConvergenceText, kLongitudeDegrees, kLongitudeMinutes,
    kLatitudeDegrees,  kLatitudeMinutes,  kEastingKm,       kEastingMetres,    kNorthingKm,
    kNorthingMetres,   kZoneEdit,         kLongitudeReadout, kLatitudeReadout,
    kDeclinationChangeText, kDeclinationUncertaintyText, kCompassZoneWarning, kElevationEdit,
};

}  // namespace norvane
