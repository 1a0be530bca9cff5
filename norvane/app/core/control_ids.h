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
};

// The ten edits, each paired with the spinner attached to it.
struct EditSpinPair {
  int edit;
  int spin;
};
inline constexpr EditSpinPair kEditSpinPairs[10] = {
    {kEastingKm, kEastingKmSpin},         {kEastingMetres, kEastingMetresSpin},
    {kNorthingKm, kNorthingKmSpin},       {kNorthingMetres, kNorthingMetresSpin},
    {kZoneEdit, kZoneSpin},               {kDateEdit, kDateSpin},
    {kLongitudeDegrees, kLongitudeDegreesSpin}, {kLongitudeMinutes, kLongitudeMinutesSpin},
    {kLatitudeDegrees, kLatitudeDegreesSpin},   {kLatitudeMinutes, kLatitudeMinutesSpin},
};

// The controls whose texts make up the state line of norvane-cli dialog, in its order.
inline constexpr int kStateLineControls[17] = {
    kDateEdit,         kDeclinationText,  kConvergenceText, kLongitudeDegrees, kLongitudeMinutes,
    kLatitudeDegrees,  kLatitudeMinutes,  kEastingKm,       kEastingMetres,    kNorthingKm,
    kNorthingMetres,   kZoneEdit,         kLongitudeReadout, kLatitudeReadout,
    kDeclinationChangeText, kDeclinationUncertaintyText, kCompassZoneWarning,
};

}  // namespace norvane
