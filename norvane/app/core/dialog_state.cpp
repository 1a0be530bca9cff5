#include "dialog_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "datum_tables.h"
#include "declination_texts.h"
#include "edit_text.h"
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
  // The built-in models end before today's clock: a clock date outside the catalogue's
  // span is brought into it, as the date inputs bring a typed date.
  m_date = BoundModelDate(DecimalYear(clock), m_catalogue);
  std::wstring scratch;
  m_model = MakeStartupModel(m_date, m_longitude, m_latitude, m_elevationKm, &scratch, m_catalogue);
  for (int control : {kDateEdit, kDeclinationText, kConvergenceText, kLongitudeDegrees, kLatitudeDegrees,
                      kEastingKm, kNorthingKm, kZoneEdit})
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

void DialogState::updateFromGrid() {
  double longitude = 0.0, latitude = 0.0;
  if (m_projection->inverse(m_easting, m_northing, longitude, latitude) && std::isfinite(longitude) &&
      std::isfinite(latitude)) {
    // Kept off zero so that the zone test and the read-outs see a side of the equator
    // and of the prime meridian.
    m_longitude = longitude > 0 ? longitude + 1e-8 : longitude - 1e-8;
    m_latitude = latitude > 0 ? latitude + 1e-8 : latitude - 1e-8;
    if (m_projection->zoneMismatch(m_longitude, m_latitude)) rebuildProjectionForPlace();
  } else {
    // A grid position the projection cannot take back to a place: the place stays and
    // the fields show its own grid coordinates again.
    m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  }
  evaluateModelAtPlace();
  for (int control : {kDeclinationText, kConvergenceText, kLongitudeDegrees, kLatitudeDegrees, kZoneEdit,
                      kEastingKm, kNorthingKm})
    showField(control);
}

void DialogState::applyDate() {
  std::wstring scratch;
  m_model->date = m_date;
  m_model->evaluate(&scratch);
  if (!scratch.empty()) {
    scratch.clear();
    m_model = MakeModelForDate(m_date, m_longitude, m_latitude, m_elevationKm, &scratch, m_catalogue);
  }
  if (m_view.m_skin == kDeclinationSkin || m_view.m_skin == kIntensitySkin) drawGlobe();
  showField(kDateEdit);
  showField(kDeclinationText);
}

void DialogState::applyZone(int zone) {
  if (zone == 0) zone = m_zone > 0 ? -1 : 1;
  if (std::abs(zone) > 60) zone = m_zone;
  m_zone = zone;
  if ((m_latitude < 0 && zone > 0) || (m_latitude > 0 && zone < 0)) m_latitude = -m_latitude;
  m_projection = MakeZoneProjection(m_datumIndex, zone, m_latitude);
  updateFromGrid();
}

bool DialogState::spin(int spin, int delta) {
  switch (spin) {
    case kDateSpin:
      m_date = BoundModelDate(m_date - static_cast<float>(delta), m_catalogue);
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
    case kEastingMetresSpin:
      m_easting -= delta * (spin == kEastingKmSpin ? 1000.0 : 1.0);
      if (m_easting > kLargestEasting) m_easting = 0;
      else if (m_easting < 0) m_easting = kLargestEasting;
      updateFromGrid();
      drawGlobe();
      return true;
    case kNorthingKmSpin:
    case kNorthingMetresSpin:
      m_northing -= delta * (spin == kNorthingKmSpin ? 1000.0 : 1.0);
      if (m_northing > kLargestNorthing) m_northing = -kLargestNorthing;
      else if (m_northing < -kLargestNorthing) m_northing = kLargestNorthing;
      updateFromGrid();
      drawGlobe();
      return true;
    case kZoneSpin:
      applyZone(m_zone - delta);
      drawGlobe();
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
  const std::string bytes = EditBytes(text);
  switch (control) {
    case kLongitudeDegrees:
    case kLatitudeDegrees: {
      double& angle = control == kLongitudeDegrees ? m_longitude : m_latitude;
      const double limit = control == kLongitudeDegrees ? 180.0 : 90.0;
      double degrees;
      if (bytes.find('.') != std::string::npos) {
        degrees = CAtof(bytes);
      } else {
        // The minutes stay as shown: after a carry to the next whole degree that is 0.
        const double whole = static_cast<double>(CStrtol(bytes));
        const double kept = SplitDegreesMinutes(angle).fraction;
        degrees = whole < 0 ? whole - kept : whole + kept;
      }
      if (std::fabs(degrees) <= limit) angle = degrees * radiansPerDegree;
      updateFromGeographic();
      break;
    }
    case kLongitudeMinutes:
    case kLatitudeMinutes: {
      double& angle = control == kLongitudeMinutes ? m_longitude : m_latitude;
      const double limit = control == kLongitudeMinutes ? 180.0 : 90.0;
      // The typed minutes go beyond the whole degrees as shown.
      const double whole = SplitDegreesMinutes(angle).wholeDegrees;
      const double magnitude = whole + CAtof(bytes) / 60.0;
      const double degrees = angle < 0 ? -magnitude : magnitude;
      if (std::fabs(degrees) <= limit) angle = degrees * radiansPerDegree;
      updateFromGeographic();
      break;
    }
    case kEastingKm:
    case kNorthingKm: {
      double& value = control == kEastingKm ? m_easting : m_northing;
      const double lowest = control == kEastingKm ? 0.0 : -kLargestNorthing;
      const double highest = control == kEastingKm ? kLargestEasting : kLargestNorthing;
      const double typed = static_cast<double>(CStrtol(bytes)) * 1000.0 + static_cast<double>(WholeMetres(value) % 1000);
      if (typed >= lowest && typed <= highest) value = typed;
      updateFromGrid();
      break;
    }
    case kEastingMetres:
    case kNorthingMetres: {
      double& value = control == kEastingMetres ? m_easting : m_northing;
      const double lowest = control == kEastingMetres ? 0.0 : -kLargestNorthing;
      const double highest = control == kEastingMetres ? kLargestEasting : kLargestNorthing;
      const double typed = CAtof(bytes) + static_cast<double>(WholeMetres(value) / 1000 * 1000);
      if (typed >= lowest && typed <= highest) value = typed;
      updateFromGrid();
      break;
    }
    case kZoneEdit: {
      const long typed = CStrtol(bytes);
      // Beyond +-60 the zone rule keeps the old zone; clamp first so that no long is
      // cut to an int that happens to be a zone.
      applyZone(static_cast<int>(std::clamp(typed, -61L, 61L)));
      break;
    }
    case kDateEdit: {
      const float typed = static_cast<float>(CAtof(bytes));
      // "nan" is no date at all: the previous date stays.
      if (!std::isnan(typed)) m_date = BoundModelDate(typed, m_catalogue);
      applyDate();
      break;
    }
  }
  drawGlobe();
}

void DialogState::changeDatum(int position) {
  if (position < 0 || position >= datumCount) return;
  const int old = m_datumIndex;
  m_datumIndex = position;
  m_projection = std::make_unique<utm>(m_datumIndex, m_longitude, m_latitude);
  m_projection->datumShift(old, m_longitude, m_latitude, m_elevationKm);
  m_projection->forward(m_longitude, m_latitude, m_easting, m_northing);
  updateFromGrid();
  drawGlobe();
}

void DialogState::today() {
  m_date = BoundModelDate(DecimalYear(m_startTime), m_catalogue);
  applyDate();
}

void DialogState::setCatalogue(Catalogue catalogue) {
  m_catalogue = catalogue;
  m_date = BoundModelDate(m_date, m_catalogue);
  std::wstring scratch;
  m_model = MakeModelForDate(m_date, m_longitude, m_latitude, m_elevationKm, &scratch, m_catalogue);
  if (m_view.m_skin == kDeclinationSkin || m_view.m_skin == kIntensitySkin) drawGlobe();
  showField(kDateEdit);
  showField(kDeclinationText);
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
      setText(kDateEdit, CFormat("%7.2f", static_cast<double>(m_date)));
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
