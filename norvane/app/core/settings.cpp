#include "settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "dialog_state.h"
#include "model_catalogue.h"

namespace norvane {

namespace {

constexpr int kSideWest = 1;
constexpr int kSideSouth = 2;

// A stored number as the 4-byte value it stands for: anything from INT32_MIN to
// UINT32_MAX, the upper half read as the negative numbers it encodes.
std::optional<std::int32_t> ReadValue(SettingsStore& store, const char* name) {
  const std::optional<std::int64_t> value = store.read(name);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

// The angle (degrees) from whole degrees and minutes: the minutes go away from zero
// when the degrees are above 0, toward the negative side otherwise, unless SIDE says
// that a place of less than one degree lies on the positive side.
std::optional<double> ReadAngle(std::optional<std::int32_t> degrees, std::optional<std::int32_t> minutes,
                                double fallback, double limit, std::optional<bool> negativeSide) {
  double angle = degrees ? *degrees : fallback;
  if (minutes) {
    const bool positive = degrees && *degrees == 0 && negativeSide ? !*negativeSide : angle > 0;
    angle = positive ? angle + *minutes / 60.0 : angle - *minutes / 60.0;
  }
  if (!(std::fabs(angle) <= limit)) return std::nullopt;
  return angle;
}

// Whole degrees and the minutes to the nearest whole minute (0..60) of ANGLE (degrees).
void WriteAngle(SettingsStore& store, const char* degreesName, const char* minutesName, double angle) {
  const double magnitude = std::fabs(angle);
  store.write(degreesName, static_cast<std::int32_t>(std::trunc(angle)));
  store.write(minutesName, static_cast<std::int32_t>(std::trunc((magnitude - std::trunc(magnitude)) * 60 + 0.5)));
}

}  // namespace

std::optional<std::int64_t> MemorySettings::read(const std::string& name) {
  reads.push_back(name);
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void MemorySettings::write(const std::string& name, std::int64_t value) {
  writes.push_back(name);
  values[name] = value;
}

std::optional<std::string> MemorySettings::readText(const std::string& name) {
  reads.push_back(name);
  const auto found = texts.find(name);
  if (found == texts.end()) return std::nullopt;
  return found->second;
}

void MemorySettings::writeText(const std::string& name, const std::string& text) {
  writes.push_back(name);
  texts[name] = text;
}

void LoadSettings(DialogState& state, SettingsStore& store) {
  const auto lon = ReadValue(store, "Lon");
  const auto lonMin = ReadValue(store, "LonMin");
  const auto lat = ReadValue(store, "Lat");
  const auto latMin = ReadValue(store, "LatMin");
  const auto skin = ReadValue(store, "Skin");
  const auto grid = ReadValue(store, "Grid");
  ReadValue(store, "Dat");  // the date always comes from the clock
  const auto datum = ReadValue(store, "Dtm");
  const auto scale = ReadValue(store, "Scale");
  const auto sides = ReadValue(store, "Sides");
  const auto models = ReadValue(store, "Models");
  const auto elevationMm = ReadValue(store, "ElevationMm");
  const auto legend = ReadValue(store, "Legend");
  const std::optional<std::string> modelFile = store.readText("ModelFile");

  std::optional<bool> west, south;
  if (sides) west = (*sides & kSideWest) != 0, south = (*sides & kSideSouth) != 0;
  state.m_longitude = ReadAngle(lon, lonMin, -90.0, 180.0, west).value_or(-90.0) * radiansPerDegree;
  state.m_latitude = ReadAngle(lat, latMin, 45.0, 90.0, south).value_or(45.0) * radiansPerDegree;
  state.m_view.m_skin = skin.value_or(kTopoSkin);
  state.m_view.m_graticule = grid ? (*grid & 0xFF) != 0 : true;
  state.m_datumIndex = datum && *datum >= 0 && *datum < 24 ? *datum : kDefaultDatum;
  // The trackbar's lowest zoom is 1.0: a smaller stored zoom would show a globe the
  // trackbar cannot give, down to an invisible one.
  state.m_view.m_scale = scale && *scale >= 100 ? static_cast<float>(*scale / 100.0) : 1.0f;
  state.m_catalogue = models ? CatalogueOfNumber(*models).value_or(kDefaultCatalogue) : kDefaultCatalogue;
  const double elevationKm = elevationMm ? *elevationMm / 1e6 : 0.0;
  state.m_elevationKm = elevationKm >= kLowestElevationKm && elevationKm <= kHighestElevationKm ? elevationKm : 0.0;
  state.m_view.m_legend = legend ? *legend != 0 : true;
  state.m_modelFileAtStart = modelFile.value_or(std::string());
}

void SaveSettings(const DialogState& state, SettingsStore& store) {
  const double longitude = AngleDegrees(state.m_longitude);
  const double latitude = AngleDegrees(state.m_latitude);
  WriteAngle(store, "Lon", "LonMin", longitude);
  WriteAngle(store, "Lat", "LatMin", latitude);
  store.write("Skin", state.m_view.m_skin);
  // The date as a 4-byte float, as it has always been stored (it is not read back).
  const float date = SingleDate(state.m_date);
  std::uint32_t dateBits = 0;
  std::memcpy(&dateBits, &date, sizeof dateBits);
  store.write("Dat", dateBits);
  store.write("Dtm", state.m_datumIndex);
  store.write("Grid", state.m_view.m_graticule ? 1 : 0);
  // The nearest hundredth: the single-precision 1.05 lies just below 105 hundredths.
  const double hundredths = static_cast<double>(state.m_view.m_scale) * 100.0;
  store.write("Scale", std::isfinite(hundredths) && std::fabs(hundredths) < 2e9 ? std::lround(hundredths) : 100);
  store.write("Sides", (longitude < 0 ? kSideWest : 0) | (latitude < 0 ? kSideSouth : 0));
  store.write("Models", CatalogueNumber(state.m_catalogue));
  store.write("ElevationMm", std::llround(std::clamp(state.m_elevationKm, kLowestElevationKm, kHighestElevationKm) * 1e6));
  store.write("Legend", state.m_view.m_legend ? 1 : 0);
  std::string modelFile;
  if (state.m_modelFile) {
    // Absolute, so that the next start finds it from wherever it starts.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(state.m_modelFile->path, error);
    modelFile = error ? state.m_modelFile->path : absolute.string();
  }
  store.writeText("ModelFile", modelFile);
}

}  // namespace norvane
