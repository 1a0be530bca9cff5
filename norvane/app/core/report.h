// The texts the dialog gives out about its state: the report of File, Export and the
// text of Help, Map Info.
#pragma once

#include <array>
#include <string>

#include "file_replace.h"

namespace norvane {

class DialogState;

// Ten lines of the place, date and results, then three on how far the declination can be
// trusted: its annual change, its uncertainty and the compass zone; then the model's name
// and the field panel's eight rows (field_panel.h): the seven elements and the grid
// magnetic angle, each with its annual change.
inline constexpr int kReportLineCount = 22;

// The report lines (ASCII, without line ends) for the current state. The day is
// recomputed from the date's fraction in single precision and truncated, so 11 April
// 2011 (day 100) reports day 99. Lines 11 to 13 (declination_texts.h), for example:
//   Declination Change,   +0.117 degrees/year
//   Declination Uncertainty,   0.32 degrees
//   Compass Zone, ok, H 28156 nT
// and lines 14 to 22 (FieldReportLines), for example:
//   Magnetic Model, WMM2025
//   Declination D,       -2.72 deg,   +0.117 deg/yr
//   ...
//   Total F,       54321.0 nT,     -98.7 nT/yr
//   Grid magnetic angle,       -0.61 deg,   +0.117 deg/yr
std::array<std::string, kReportLineCount> ReportLines(const DialogState& state);

// The report file's bytes: each line as 8-bit text (the low byte of each character)
// followed by CR LF.
std::string ReportFileBytes(const std::array<std::string, kReportLineCount>& lines);

// File, Export: writes the report of STATE to PATH through a temporary file renamed
// over it (file_replace.h), so that a failed write leaves no partial report and an
// earlier file as it was. False with the message "cannot write the report 'PATH':
// REASON" when it cannot be written.
bool ExportReport(const DialogState& state, const std::string& path, std::string& message,
                  const FileWriteCalls& calls = SystemFileWriteCalls());

// The text of Map Info (UTF-8): the projection's parameter report and the name of the
// field model in use, then the models chosen (Options, Models) and the model file (File,
// Open Model File: its path, the model's name, release date and dates), the
// declination's annual change and uncertainty, the compass zone's warning with its
// reason where there is one, and the field panel's rows with their annual changes
// ("Declination D: -2.72° (2° 43′ W), change +7.0′/yr").
std::string MapInfoText(const DialogState& state);

// The caption of the Map Info box.
inline constexpr const char* kMapInfoCaption = "Vanemark Calucator";

}  // namespace norvane
