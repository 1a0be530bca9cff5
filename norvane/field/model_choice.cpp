#include "model_choice.h"

#include <iterator>

#include "magnet2.h"

namespace norvane {

namespace {

struct CatalogueNames {
  Catalogue catalogue;
  const char* name;
  const char* title;
};
constexpr CatalogueNames kNames[] = {
    {Catalogue::builtin, "builtin", "Built-in Models 1600-2015"},
    {Catalogue::current, "current", "World Magnetic Model to 2030"},
    {Catalogue::igrf, "igrf", "IGRF-14 1900-2030"},
    {Catalogue::hr, "hr", "WMM High Resolution 2025-2030"},
};

const CatalogueNames& NamesOf(Catalogue catalogue) {
  for (const CatalogueNames& names : kNames)
    if (names.catalogue == catalogue) return names;
  return kNames[0];
}

}  // namespace

std::optional<Catalogue> ParseCatalogue(std::string_view name) {
  for (const CatalogueNames& names : kNames)
    if (name == names.name) return names.catalogue;
  return std::nullopt;
}

const char* CatalogueName(Catalogue catalogue) { return NamesOf(catalogue).name; }

const char* CatalogueTitle(Catalogue catalogue) { return NamesOf(catalogue).title; }

std::optional<Catalogue> CatalogueOfNumber(long long number) {
  if (number < 0 || number >= static_cast<long long>(std::size(kNames))) return std::nullopt;
  return kNames[number].catalogue;
}

int CatalogueNumber(Catalogue catalogue) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i].catalogue == catalogue) return static_cast<int>(i);
  return 0;
}

float FirstExtrapolatedDate(Catalogue catalogue) {
  return catalogue == Catalogue::igrf ? 2025.0f : kFirstExtrapolatedDate;
}

ModelDateRange ModelDates(Catalogue catalogue) {
  if (catalogue == Catalogue::builtin) return {1600.0f, 2015.0f, 2014.99f};
  return {1600.0f, 2030.0f, 2029.99f};
}

float BoundModelDate(float date, Catalogue catalogue) {
  const ModelDateRange range = ModelDates(catalogue);
  if (date >= range.end) return range.lastInput;
  if (date <= range.first) return range.first;
  return date;
}

std::unique_ptr<magnet1> MakeModelForDate(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue catalogue) {
  if (date < FirstExtrapolatedDate(catalogue))
    return std::make_unique<magnet1>(date, longitude, latitude, elevation, message, catalogue);
  return std::make_unique<magnet2>(date, longitude, latitude, elevation, message, catalogue);
}

std::unique_ptr<magnet1> MakeStartupModel(float date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue catalogue) {
  if (catalogue == Catalogue::igrf && date < FirstExtrapolatedDate(catalogue))
    return MakeModelForDate(date, static_cast<float>(longitude), static_cast<float>(latitude),
                            static_cast<float>(elevation), message, catalogue);
  return std::make_unique<magnet2>(date, static_cast<float>(longitude), static_cast<float>(latitude),
                                   static_cast<float>(elevation), message, catalogue);
}

}  // namespace norvane
