#include "dialog_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "datum_tables.h"
#include "declination_texts.h"
#include "edit_text.h"
#include "field_panel.h"
#include "grid_convergence.h"
#include "zone_projection.h"

namespace norvane {

namespace {

constexpr double kOneDegree = radiansPerDegree;
constexpr double kOneMinute = radiansPerDegree / 60.0;
constexpr double kLargestEasting = 1000000.0;
constexpr double kLargestNorthing = 10000000.0;
// The spinners step in radians, so a place reached by whole steps lies within a few
// ulps of the edge; such a place counts as on it.
constexpr double kWrapSlack = 1e-12;

bool IsEdit(int control) {
  for (const EditSpinPair& pair : kEditSpinPairs)
    if (pair.edit == control) return true;
  return false;
}

// C's trunc(x) % 1000 and trunc(x) / 1000 for a grid coordinate in metres; values
// beyond the range of long long (which the dialog never holds) read as 0.
long long WholeMetres(double metres) {
  return std::isfinite(metres) && std::fabs(metres) < 9e18 ? static_cast<long long>(metres) : 0;
}

}  // namespace

double WrapLongitude(double longitude) {
  if (longitude <= -pi + kWrapSlack) longitude += 2 * pi;
  if (longitude > pi + kWrapSlack) longitude -= 2 * pi;
  return longitude;
}

double WrapLatitude(double latitude) {
  if (latitude <= -pi / 2 + kWrapSlack) latitude += pi;
  if (latitude > pi / 2 + kWrapSlack) latitude -= pi;
  return latitude;
}

DialogState::DialogState() : m_projection(std::make_unique<utm>(kDefaultDatum, 0.0, 0.0)) {}

DialogState::~DialogState() = default;

void DialogState::startUp(const ClockReading& clock) {
  m_startTime = clock;
  if (m_projection->zoneMismatch(m_longitude, m_latitude) || m_projection->datumIndex != m_datumIndex)
    m_projection = std::make_unique<utm>(m_datumIndex, m_longitude, m_latitude);
  m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  m_zone = m_projection->zone();
  if (!m_modelFileAtStart.empty()) {
    // The model file of the last session; should it no longer serve, the catalogue does.
    try {
      m_modelFile = LoadModelFile(m_modelFileAtStart);
    } catch (const CofFileError& e) {
      m_startUpMessage = std::string("The model file of the last session cannot be used (") + e.what() +
                         "); the models of the catalogue are used: " + CatalogueTitle(m_catalogue) + ".";
    }
    m_modelFileAtStart.clear();
  }
  // The built-in models end before today's clock: a clock date outside the catalogue's
  // span is brought into it, as the date inputs bring a typed date.
  m_date = BoundModelDate(DecimalYear(clock), models());
  std::wstring scratch;
  m_model = MakeStartupModel(m_date, m_longitude, m_latitude, m_elevationKm, &scratch, models());
  for (int control : {kDateEdit, kDeclinationText, kConvergenceText, kLongitudeDegrees, kLatitudeDegrees,
                      kEastingKm, kNorthingKm, kZoneEdit, kElevationEdit})
    showField(control);
}

void DialogState::rebuildProjectionForPlace() {
  m_projection = std::make_unique<utm>(m_datumIndex, m_longitude, m_latitude);
  m_zone = m_projection->zone();
}

void DialogState::evaluateModelAtPlace() {
  m_model->longitude = m_longitude;
  m_model->latitude = m_latitude;
  m_model->elevation = m_elevationKm;
  std::wstring scratch;
  m_model->evaluate(&scratch);
}

void DialogState::updateFromGeographic() {
  if (m_projection->zoneMismatch(m_longitude, m_latitude)) {
    rebuildProjectionForPlace();
    showField(kZoneEdit);
  }
  m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  evaluateModelAtPlace();
  for (int control : {kDeclinationText, kConvergenceText, kLongitudeDegrees, kLatitudeDegrees, kZoneEdit,
                      kEastingKm, kNorthingKm})
    showField(control);
}

bool DialogState::placeFromGrid() {
  double longitude = 0.0, latitude = 0.0;
  if (!m_projection->inverse(m_easting, m_northing, longitude, latitude) || !std::isfinite(longitude) ||
      !std::isfinite(latitude))
    return false;
  // Kept off zero so that the zone test and the read-outs see a side of the equator
  // and of the prime meridian.
  m_longitude = longitude > 0 ? longitude + 1e-8 : longitude - 1e-8;
  m_latitude = latitude > 0 ? latitude + 1e-8 : latitude - 1e-8;
  if (m_projection->zoneMismatch(m_longitude, m_latitude)) {
    // The grid position lies beyond its zone: the place goes on in its own zone, with
    // its own easting and northing there. Keeping the old ones would read them in the
    // new zone at the next grid input and move the place a zone further.
    rebuildProjectionForPlace();
    m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  }
  return true;
}

void DialogState::showPlaceAndGrid() {
  for (int control : {kDeclinationText, kConvergenceText, kLongitudeDegrees, kLatitudeDegrees, kZoneEdit,
                      kEastingKm, kNorthingKm})
    showField(control);
}

bool DialogState::updateFromGrid() {
  const bool taken = placeFromGrid();
  if (!taken) {
    // The place stays, shown in its own zone.
    if (m_projection->zoneMismatch(m_longitude, m_latitude)) rebuildProjectionForPlace();
    m_zone = m_projection->zone();
    m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  }
  evaluateModelAtPlace();
  showPlaceAndGrid();
  return taken;
}

DialogState::GridUndo DialogState::gridUndo() const {
  return {m_longitude, m_latitude, m_easting, m_northing, m_zone, nullptr};
}

bool DialogState::updateFromGridOrUndo(GridUndo undo) {
  if (placeFromGrid()) {
    evaluateModelAtPlace();
    showPlaceAndGrid();
    return true;
  }
  m_longitude = undo.longitude;
  m_latitude = undo.latitude;
  m_easting = undo.easting;
  m_northing = undo.northing;
  m_zone = undo.zone;
  if (undo.projection) m_projection = std::move(undo.projection);
  // The state before was the place in its own zone; should it not be, it is now.
  if (m_projection->zoneMismatch(m_longitude, m_latitude)) {
    rebuildProjectionForPlace();
    m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  }
  showPlaceAndGrid();
  return false;
}

void DialogState::applyDate() {
  std::wstring scratch;
  m_model->date = m_date;
  m_model->evaluate(&scratch);
  // A model file may serve the new date where the catalogue's set still would.
  if (!scratch.empty() || !ModelChosenForDate(*m_model, models())) {
    scratch.clear();
    m_model = MakeModelForDate(m_date, m_longitude, m_latitude, m_elevationKm, &scratch, models());
  }
  if (m_view.m_skin == kDeclinationSkin || m_view.m_skin == kIntensitySkin) drawGlobe();
  showField(kDateEdit);
  showField(kDeclinationText);
}

void DialogState::applyElevation() {
  evaluateModelAtPlace();
  showField(kElevationEdit);
  showField(kDeclinationText);
}

bool DialogState::applyZone(int zone) {
  if (zone == 0) zone = m_zone > 0 ? -1 : 1;
  if (std::abs(zone) > 60) return false;
  GridUndo undo = gridUndo();
  m_zone = zone;
  if ((m_latitude < 0 && zone > 0) || (m_latitude > 0 && zone < 0)) {
    // The other hemisphere: the place's mirror image across the equator, whose
    // northing from the other false northing is 10000 km less the old one.
    m_latitude = -m_latitude;
    m_northing = kLargestNorthing - m_northing;
  }
  undo.projection = std::move(m_projection);
  m_projection = MakeZoneProjection(m_datumIndex, zone, m_latitude);
  return updateFromGridOrUndo(std::move(undo));
}

bool DialogState::spin(int spin, int delta) {
  switch (spin) {
    case kDateSpin:
      m_date = StepModelDate(m_date, -delta, models());
      applyDate();
      return true;
    case kLongitudeDegreesSpin:
      m_longitude = WrapLongitude(m_longitude - delta * kOneDegree);
      break;
    case kLatitudeDegreesSpin:
      m_latitude = WrapLatitude(m_latitude - delta * kOneDegree);
      break;
    case kLongitudeMinutesSpin:
      m_longitude = WrapLongitude(m_longitude < 0 ? m_longitude + delta * kOneMinute
                                                  : m_longitude - delta * kOneMinute);
      break;
    case kLatitudeMinutesSpin:
      m_latitude = WrapLatitude(m_latitude < 0 ? m_latitude + delta * kOneMinute
                                               : m_latitude - delta * kOneMinute);
      break;
    case kEastingKmSpin:
    case kEastingMetresSpin: {
      GridUndo undo = gridUndo();
      m_easting -= delta * (spin == kEastingKmSpin ? 1000.0 : 1.0);
      if (m_easting > kLargestEasting) m_easting = 0;
      else if (m_easting < 0) m_easting = kLargestEasting;
      if (updateFromGridOrUndo(std::move(undo))) drawGlobe();
      return true;
    }
    case kNorthingKmSpin:
    case kNorthingMetresSpin: {
      GridUndo undo = gridUndo();
      m_northing -= delta * (spin == kNorthingKmSpin ? 1000.0 : 1.0);
      if (m_northing > kLargestNorthing) m_northing = -kLargestNorthing;
      else if (m_northing < -kLargestNorthing) m_northing = kLargestNorthing;
      if (updateFromGridOrUndo(std::move(undo))) drawGlobe();
      return true;
    }
    case kZoneSpin:
      if (applyZone(m_zone - delta)) drawGlobe();
      return true;
    case kElevationSpin:
      m_elevationKm = std::clamp(m_elevationKm - delta * kElevationStepKm, kLowestElevationKm, kHighestElevationKm);
      applyElevation();
      // Only the field skins show the elevation.
      if (m_view.m_skin == kDeclinationSkin || m_view.m_skin == kIntensitySkin) drawGlobe();
      return true;
    default:
      return false;
  }
  updateFromGeographic();
  drawGlobe();
  return true;
}

void DialogState::applyEdit(int control, const std::string& text) {
  if (!IsEdit(control)) {
    drawGlobe();
    return;
  }
  // Leaving an edit as shown is no input: its text may show less than the state holds
  // (whole kilometres, minutes to a thousandth, a side only the read-out names).
  if (IsShownText(text, this->text(control))) return;
  const std::string bytes = EditBytes(text);
  bool applied = false;
  switch (control) {
    case kLongitudeDegrees:
    case kLatitudeDegrees: {
      double& angle = control == kLongitudeDegrees ? m_longitude : m_latitude;
      const double limit = control == kLongitudeDegrees ? 180.0 : 90.0;
      std::optional<double> degrees;
      if (bytes.find('.') != std::string::npos) {
        degrees = ReadTypedNumber(bytes);
      } else if (const std::optional<TypedInteger> whole = ReadTypedInteger(bytes)) {
        // The minutes stay as shown (after a carry to the next whole degree that is 0);
        // the side is the text's own sign, so "-0" is west or south of "0".
        const double magnitude = std::fabs(static_cast<double>(whole->value)) + SplitDegreesMinutes(angle).fraction;
        degrees = whole->negative ? -magnitude : magnitude;
      }
      if (degrees && std::fabs(*degrees) <= limit) {
        angle = *degrees * radiansPerDegree;
        updateFromGeographic();
        applied = true;
      }
      break;
    }
    case kLongitudeMinutes:
    case kLatitudeMinutes: {
      double& angle = control == kLongitudeMinutes ? m_longitude : m_latitude;
      const double limit = control == kLongitudeMinutes ? 180.0 : 90.0;
      const std::optional<double> minutes = ReadTypedNumber(bytes);
      if (!minutes) break;
      // The typed minutes go beyond the whole degrees as shown.
      const double magnitude = SplitDegreesMinutes(angle).wholeDegrees + *minutes / 60.0;
      const double degrees = angle < 0 ? -magnitude : magnitude;
      if (std::fabs(degrees) <= limit) {
        angle = degrees * radiansPerDegree;
        updateFromGeographic();
        applied = true;
      }
      break;
    }
    case kEastingKm:
    case kNorthingKm:
    case kEastingMetres:
    case kNorthingMetres: {
      const bool east = control == kEastingKm || control == kEastingMetres;
      double& value = east ? m_easting : m_northing;
      const double lowest = east ? 0.0 : -kLargestNorthing;
      const double highest = east ? kLargestEasting : kLargestNorthing;
      std::optional<double> typed;
      if (control == kEastingKm || control == kNorthingKm) {
        if (const std::optional<TypedInteger> km = ReadTypedInteger(bytes))
          typed = static_cast<double>(km->value) * 1000.0 + static_cast<double>(WholeMetres(value) % 1000);
      } else if (const std::optional<double> metres = ReadTypedNumber(bytes)) {
        typed = *metres + static_cast<double>(WholeMetres(value) / 1000 * 1000);
      }
      if (typed && *typed >= lowest && *typed <= highest) {
        GridUndo undo = gridUndo();
        value = *typed;
        applied = updateFromGridOrUndo(std::move(undo));
      }
      break;
    }
    case kZoneEdit: {
      // Beyond +-60 the zone is refused; clamp first so that no long is cut to an int
      // that happens to be a zone.
      if (const std::optional<TypedInteger> typed = ReadTypedInteger(bytes))
        applied = applyZone(static_cast<int>(std::clamp(typed->value, -61L, 61L)));
      break;
    }
    case kDateEdit: {
      if (const std::optional<double> typed = ReadTypedDate(bytes)) {
        m_date = BoundModelDate(*typed, models());
        applyDate();
        applied = true;
      }
      break;
    }
    case kElevationEdit: {
      // Beyond the models' limits the height is refused, not brought into them: a typed
      // 700 km is no 600 km.
      const std::optional<double> typed = ReadTypedNumber(bytes);
      if (typed && *typed >= kLowestElevationKm && *typed <= kHighestElevationKm) {
        m_elevationKm = *typed;
        applyElevation();
        applied = true;
      }
      break;
    }
  }
  if (!applied) {
    showEditAgain(control);
    return;
  }
  drawGlobe();
}

void DialogState::showEditAgain(int control) {
  switch (control) {
    case kLongitudeMinutes:
      showField(kLongitudeDegrees);
      break;
    case kLatitudeMinutes:
      showField(kLatitudeDegrees);
      break;
    case kEastingMetres:
      showField(kEastingKm);
      break;
    case kNorthingMetres:
      showField(kNorthingKm);
      break;
    default:
      showField(control);
      break;
  }
}

void DialogState::changeDatum(int position) {
  if (position < 0 || position >= datumCount) return;
  const int old = m_datumIndex;
  m_datumIndex = position;
  m_projection = std::make_unique<utm>(m_datumIndex, m_longitude, m_latitude);
  m_projection->datumShift(old, m_longitude, m_latitude, m_elevationKm);
  m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  updateFromGrid();
  showField(kElevationEdit);  // the shift's height difference
  drawGlobe();
}

void DialogState::today() {
  m_date = BoundModelDate(DecimalYear(m_startTime), models());
  applyDate();
}

void DialogState::applyModels() {
  m_date = BoundModelDate(m_date, models());
  std::wstring scratch;
  m_model = MakeModelForDate(m_date, m_longitude, m_latitude, m_elevationKm, &scratch, models());
  if (m_view.m_skin == kDeclinationSkin || m_view.m_skin == kIntensitySkin) drawGlobe();
  showField(kDateEdit);
  showField(kDeclinationText);
}

void DialogState::setCatalogue(Catalogue catalogue) {
  m_catalogue = catalogue;
  applyModels();
}

bool DialogState::openModelFile(const std::string& path, std::string& message) {
  try {
    m_modelFile = LoadModelFile(path);
  } catch (const CofFileError& e) {
    message = e.what();
    return false;
  }
  applyModels();
  return true;
}

void DialogState::closeModelFile() {
  m_modelFile.reset();
  applyModels();
}

ModelChoice DialogState::models() const { return {m_catalogue, m_modelFile ? m_modelFile->row : nullptr}; }

std::string DialogState::takeStartUpMessage() {
  std::string message;
  message.swap(m_startUpMessage);
  return message;
}

std::string DialogState::compassZoneExplanation() const {
  return m_model ? CompassZoneExplanation(*m_model) : std::string();
}

double DialogState::gridConvergence() const { return GridConvergence(*m_projection, m_longitude, m_latitude); }

bool DialogState::declinationDefined() const {
  return m_model && m_model->declination != kUndefinedAngle && std::isfinite(m_model->declination);
}

void DialogState::drawGlobe() {
  if (m_drawGlobe) m_drawGlobe();
}

void DialogState::showAngleFields(double angle, int degreesControl, int minutesControl) {
  DegreesMinutes split = SplitDegreesMinutes(angle);
  setText(minutesControl, std::move(split.minutesText));
  setText(degreesControl, std::move(split.degreesText));
}

void DialogState::showGridFields(double value, int kilometresControl, int metresControl) {
  const long long whole = WholeMetres(value);
  const int metres = static_cast<int>(whole % 1000);
  if (metres >= 100)
    setText(metresControl, CFormat("%3d", metres));
  else if (metres >= 10)
    setText(metresControl, CFormat("0%2d", metres));
  else
    setText(metresControl, CFormat("00%d", metres));
  setText(kilometresControl, CFormat("%4lld", whole / 1000));
}

void DialogState::showReadouts() {
  const double longitude = m_longitude * degreesPerRadian;
  const double latitude = m_latitude * degreesPerRadian;
  setText(kLongitudeReadout, CFormat("%10.5f", std::fabs(longitude)) + (longitude < 0 ? "\u00B0 W" : "\u00B0 E"));
  setText(kLatitudeReadout, CFormat("%10.5f", std::fabs(latitude)) + (latitude < 0 ? "\u00B0 S" : "\u00B0 N"));
}

void DialogState::showField(int control) {
  switch (control) {
    case kDateEdit:
      setText(kDateEdit, CFormat("%7.2f", m_date));
      break;
    case kZoneEdit:
      setText(kZoneEdit, CFormat("%3d", m_zone));
      break;
    case kDeclinationText:
      // The model marks a declination the field does not define; its value means
      // nothing as an angle.
      setText(kDeclinationText,
              declinationDefined() ? CFormat("%6.2f", m_model->declination * degreesPerRadian) : "  ---");
      setText(kDeclinationChangeText, m_model ? DeclinationChangeText(*m_model) : std::string());
      setText(kDeclinationUncertaintyText, m_model ? DeclinationUncertaintyText(*m_model) : std::string());
      setText(kCompassZoneWarning, m_model ? CompassZoneWarning(*m_model) : std::string());
      showPanel();
      break;
    case kElevationEdit:
      setText(kElevationEdit, CFormat("%7.3f", m_elevationKm));
      break;
    case kLongitudeDegrees:
      showAngleFields(m_longitude, kLongitudeDegrees, kLongitudeMinutes);
      break;
    case kLatitudeDegrees:
      showAngleFields(m_latitude, kLatitudeDegrees, kLatitudeMinutes);
      break;
    case kEastingKm:
      showGridFields(m_easting, kEastingKm, kEastingMetres);
      break;
    case kNorthingKm:
      showGridFields(m_northing, kNorthingKm, kNorthingMetres);
      break;
    case kConvergenceText:
      setText(kConvergenceText, CFormat("%6.2f", gridConvergence()));
      break;
    default:
      break;
  }
  showReadouts();
}

void DialogState::showPanel() {
  if (!m_model) return;
  const std::array<PanelTexts, kPanelRowCount> texts =
      FieldPanelTexts(FieldPanelNumbers(*m_model, gridConvergence()));
  for (int row = 0; row < kPanelRowCount; ++row) {
    setText(PanelControl(kPanelValue, row), texts[row].value);
    setText(PanelControl(kPanelChange, row), texts[row].change);
    setText(PanelControl(kPanelUncertainty, row), texts[row].uncertainty);
    setText(PanelControl(kPanelSide, row), texts[row].side);
  }
  setText(kPanelModel, Utf8FromWide(m_model->modelName));
}

void DialogState::setText(int control, std::string text) {
  m_texts[control] = std::move(text);
  if (std::find(m_written.begin(), m_written.end(), control) == m_written.end()) m_written.push_back(control);
}

const std::string& DialogState::text(int control) const {
  static const std::string kEmpty;
  const auto found = m_texts.find(control);
  return found == m_texts.end() ? kEmpty : found->second;
}

std::vector<int> DialogState::takeWrittenControls() {
  std::vector<int> written;
  written.swap(m_written);
  return written;
}

}  // namespace norvane
