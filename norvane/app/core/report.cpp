/*
 * Turns the dialog's state into two texts: a fixed array of report lines, which ReportFileBytes()
 * joins and ExportReport() writes, and the text of Map Info, which grows with what the state
 * holds. Position, UTM values and declination are taken as they stand in the state, so it must be
 * up to date before a call. Without a field model the report keeps its number of lines by putting
 * fixed words in their place, while Map Info ends early.
 */
#include "report.h"

#include <cmath>

#include "datum_tables.h"
#include "declination_texts.h"
#include "dialog_state.h"
#include "edit_text.h"
#include "field_panel.h"
#include "model_catalogue.h"

namespace norvane {

namespace {

// The model's name and the panel's rows, or what the report says without a model.
std::array<std::string, 1 + kPanelRowCount> FieldLines(const DialogState& state) {
  if (state.m_model) return FieldReportLines(*state.m_model, state.gridConvergence());
  std::array<std::string, 1 + kPanelRowCount> lines;
  lines[0] = "Magnetic Model, none";
  // Row 0 goes to entry 1, since entry 0 holds the model's name.
  for (int row = 0; row < kPanelRowCount; ++row)
    lines[1 + row] = std::string(PanelName(row)) + ", undefined, change unavailable";
  return lines;
}

}  // namespace

std::array<std::string, kReportLineCount> ReportLines(const DialogState& state) {
  // The day of the year in single precision, as the report has always counted it.
  const float date = SingleDate(state.m_date);
  const float fraction = date - std::trunc(date);
  // Floats near 2011 lie 1/8192 apart, so day 100, 2011.27397, is held as 2011.27393; the product
  // is then 99.98, which the cast in the first line cuts to 99.
  const float dayOfYear = fraction * 365.0f;
  const double longitude = state.m_longitude * degreesPerRadian;
  const double latitude = state.m_latitude * degreesPerRadian;
  // The index subscripts datumTable below, so it goes through validDatumIndex() first.
  const int datum = validDatumIndex(state.m_datumIndex);
  const std::array<std::string, 1 + kPanelRowCount> field = FieldLines(state);
  // The order here is the order of the lines in the file. Thirteen lines built here and nine from
  // FieldLines() make up kReportLineCount; with one too few the array would still compile and end
  // in an empty line. The declination line reads m_model once declinationDefined() is true, so
  // that answer must imply a model. Eastings and northings are divided by 1000 to give kilometres.
  return {
      CFormat("Vanemark Calculator, %d day of %d", static_cast<int>(dayOfYear),
              static_cast<int>(std::trunc(date))),
      state.declinationDefined()
          ? CFormat("Magnetic Declination, %6.2f", state.m_model->declination * degreesPerRadian)
          : std::string("Magnetic Declination, ---"),
      CFormat("Elevation, %8.2f km", state.m_elevationKm),
      CFormat("Longtitude, %9.5f degrees %s", std::fabs(longitude), longitude < 0 ? "West" : "East"),
      CFormat("Latitude, %9.5f degrees %s", std::fabs(latitude), latitude > 0 ? "North" : "South"),
      CFormat("Earth Datum, %s", datumTable[datum].name),
      CFormat("UTM Easting, %9.3f km", state.m_easting / 1000),
      CFormat("UTM Northing, %9.3f km", state.m_northing / 1000),
      CFormat("UTM Zone, %4d", state.m_zone),
      CFormat("UTM Convergence, %6.2f", state.gridConvergence()),
      state.m_model ? ReportChangeLine(*state.m_model) : std::string("Declination Change, unavailable"),
      state.m_model ? ReportUncertaintyLine(*state.m_model) : std::string("Declination Uncertainty, unavailable"),
      state.m_model ? ReportZoneLine(*state.m_model) : std::string("Compass Zone, unavailable"),
      field[0], field[1], field[2], field[3], field[4], field[5], field[6], field[7], field[8],
  };
}

std::string ReportFileBytes(const std::array<std::string, kReportLineCount>& lines) {
  std::string bytes;
  // The lines are plain ASCII already, so each character is its own low byte.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

bool ExportReport(const DialogState& state, const std::string& path, std::string& message,
                  const FileWriteCalls& calls) {
  std::string reason;
  // The whole text is built in memory before the file is touched.
  if (ReplaceFileContents(path, ReportFileBytes(ReportLines(state)), reason, calls)) return true;
  message = "cannot write the report '" + path + "': " + reason;
  return false;
}

// The projection is used without a test and must be set before the call; the field model and the
// model file may both be absent.
std::string MapInfoText(const DialogState& state) {
  std::string text = Utf8FromWide(state.m_projection->parameterReport()) + "   Magenetic model: " +
                     (state.m_model ? Utf8FromWide(state.m_model->modelName) : std::string()) + "\n";
  text += std::string("Models: ") + CatalogueTitle(state.m_catalogue) + "\n";
  // The model file has its line even when no field model is in use, as this comes before the
  // return for that case.
  if (state.m_modelFile) {
    const FileModel& file = *state.m_modelFile;
    text += "Model file: " + file.path + ": " + file.name + ", released " + file.releaseDate + ", for " +
            CFormat("%.1f to %.1f", FileModelFirstDate(*file.row), FileModelLastDate(*file.row)) + "\n";
  }
  if (!state.m_model) return text;
  const magnet1& model = *state.m_model;
  text += "Declination annual change: " + DeclinationChangeText(model) + "\n";
  text += "Declination uncertainty: " + DeclinationUncertaintyText(model) + "\n";
  const std::string warning = CompassZoneWarning(model);
  // An empty warning means that there is nothing to explain, so both lines are left out together.
  if (!warning.empty()) text += warning + ".\n" + CompassZoneExplanation(model) + "\n";
  const std::array<PanelTexts, kPanelRowCount> rows =
      FieldPanelTexts(FieldPanelNumbers(model, state.gridConvergence()));
  // The same index picks the name and the texts, so PanelName() and FieldPanelTexts() must keep
  // one order of rows.
  for (int row = 0; row < kPanelRowCount; ++row) {
    text += std::string(PanelName(row)) + ": " + rows[row].value;
    // A row without a side text gets no empty brackets.
    if (!rows[row].side.empty()) text += " (" + rows[row].side + ")";
    text += ", change " + rows[row].change + "\n";
  }
  return text;
}

}  // namespace norvane
