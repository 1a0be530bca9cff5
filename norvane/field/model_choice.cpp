#include "model_choice.h"

#include "magnet2.h"

namespace norvane {

// The current catalogue's later rows are added with the later model generations; until
// then both catalogues hold the built-in rows.

std::optional<Catalogue> ParseCatalogue(std::string_view name) {
  if (name == "builtin") return Catalogue::builtin;
  if (name == "current") return Catalogue::current;
  return std::nullopt;
}

ModelDateRange ModelDates(Catalogue) { return {1600.0f, 2015.0f, 2014.99f}; }

float BoundModelDate(float date, Catalogue catalogue) {
  const ModelDateRange range = ModelDates(catalogue);
  if (date >= range.end) return range.lastInput;
  if (date <= range.first) return range.first;
  return date;
}

std::unique_ptr<magnet1> MakeModelForDate(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue) {
  if (date < kFirstExtrapolatedDate)
    return std::make_unique<magnet1>(date, longitude, latitude, elevation, message);
  return std::make_unique<magnet2>(date, longitude, latitude, elevation, message);
}

std::unique_ptr<magnet1> MakeStartupModel(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue) {
  return std::make_unique<magnet2>(date, static_cast<float>(longitude), static_cast<float>(latitude),
                                   static_cast<float>(elevation), message);
}

}  // namespace norvane
