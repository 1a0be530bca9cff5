// The values the dialog keeps between runs, over a small key-value store that the
// window and norvane-cli back with an INI file (ini_settings.h).
//
// Nine values keep the place and the view: "Lon", "LonMin", "Lat", "LatMin", "Skin",
// "Dat", "Dtm", "Grid", "Scale". Four more are read only when present, so a store written
// without them reads as before: "Sides" keeps the side of the equator and of the prime
// meridian of a place less than one degree from them (bit 0 west, bit 1 south), which
// the signed whole degrees cannot carry; "Models" is the catalogue of Options, Models: 0
// the built-in models, 1 the World Magnetic Model to 2030, 2 IGRF-14, 3 WMM High
// Resolution; "ElevationMm" the place's height above the ellipsoid in whole millimetres;
// "Legend" the field skins' legend (1 shown, 0 hidden); "ModelFile" the path of the
// model file of File, Open Model File (a text; empty without one).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvane {

class DialogState;

// A per-user store of whole numbers by name.
struct SettingsStore {
  virtual ~SettingsStore() = default;
  // The value stored under NAME; nothing when it is missing or not a whole number.
  virtual std::optional<std::int64_t> read(const std::string& name) = 0;
  virtual void write(const std::string& name, std::int64_t value) = 0;
  // The same for texts (any bytes): the text stored under NAME, nothing when it is
  // missing or cannot be read back.
  virtual std::optional<std::string> readText(const std::string& name) = 0;
  virtual void writeText(const std::string& name, const std::string& text) = 0;
  // Makes the values written lasting, where the store has to (a file is written
  // here). False, with a message naming what could not be written and why, when they
  // could not be kept.
  virtual bool save(std::string& /*message*/) { return true; }
};

// A store in memory, recording the order of writing (for tests and norvane-cli).
struct MemorySettings : SettingsStore {
  std::optional<std::int64_t> read(const std::string& name) override;
  void write(const std::string& name, std::int64_t value) override;
  std::optional<std::string> readText(const std::string& name) override;
  void writeText(const std::string& name, const std::string& text) override;
  std::map<std::string, std::int64_t> values;
  std::map<std::string, std::string> texts;
  std::vector<std::string> reads;   // names in the order read
  std::vector<std::string> writes;  // names in the order written
};

// Reads the place, elevation, skin, graticule, legend, datum, zoom and model choice into
// STATE. A value that is missing, not a 32-bit number, or one the dialog cannot use (a
// datum outside 0..23, a zoom below 1.0, the trackbar's lowest, a place beyond +-180 or
// +-90 degrees, an elevation outside -1 to 600 km) takes its default: 90 W, 45 N,
// elevation 0, skin 1, graticule and legend on, datum 13, zoom 1, the current models (the
// World Magnetic Model to 2030, so that a new user starts on today's field). The model
// file's path goes to m_modelFileAtStart, which the start-up opens.
void LoadSettings(DialogState& state, SettingsStore& store);

// Writes the values from STATE: the place to whole minutes, the zoom to the nearest
// hundredth, the elevation to the nearest millimetre, the model file's path made
// absolute (empty without a model file).
void SaveSettings(const DialogState& state, SettingsStore& store);

}  // namespace norvane
