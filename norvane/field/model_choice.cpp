#include "model_choice.h"

#include "magnet2.h"

namespace norvane {

std::optional<Catalogue> ParseCatalogue(std::string_view name) {
  if (name == "builtin") return Catalogue::builtin;
  if (name == "current") return Catalogue::current;
  return std::nullopt;
}

ModelDateRange ModelDates(Catalogue catalogue) {
  if (catalogue == Catalogue::current) return {1600.0f, 2030.0f, 2029.99f};
  return {1600.0f, 2015.0f, 2014.99f};
}

float BoundModelDate(float date, Catalogue catalogue) {
  const ModelDateRange range = ModelDates(catalogue);
  if (date >= range.end) return range.lastInput;
  if (date <= range.first) return range.first;
  return date;
}

std::unique_ptr<magnet1> MakeModelForDate(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue catalogue) {
  // The interpolated rows are the same in both catalogues.
  if (date < kFirstExtrapolatedDate)
    return std::make_unique<magnet1>(date, longitude, latitude, elevation, message);
  return std::make_unique<magnet2>(date, longitude, latitude, elevation, message, catalogue);
}

std::unique_ptr<magnet1> MakeStartupModel(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue catalogue) {
  return std::make_unique<magnet2>(date, static_cast<float>(longitude), static_cast<float>(latitude),
                                   static_cast<float>(elevation), message, catalogue);
}

}  // namespace norvane
