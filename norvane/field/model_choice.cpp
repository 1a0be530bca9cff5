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
  switch (catalogue) {
    case Catalogue::builtin:
      return kFirstExtrapolatedDate;
    case Catalogue::igrf:
      return 2025.0f;
    case Catalogue::current:
    case Catalogue::hr:
      break;
  }
  return 2015.0f;
}

double HeldModelDate(double date, Catalogue catalogue) {
  // Every row of a catalogue holds the date alike (model_catalogue.cpp checks it).
  return HeldDate(ModelCatalogue(catalogue).front(), date);
}

ModelDateRange ModelDates(Catalogue catalogue) {
  if (catalogue == Catalogue::builtin) return {1600.0f, 2015.0f, false, 2014.99f};
  return {1600.0f, 2030.0f, true, 2030.0f};
}

bool ModelsServeDate(double date, Catalogue catalogue) {
  const double held = HeldModelDate(date, catalogue);
  const ModelDateRange range = ModelDates(catalogue);
  return held >= range.first && (held < range.end || (range.endServed && held == range.end));
}

double BoundModelDate(double date, Catalogue catalogue) {
  const double held = HeldModelDate(date, catalogue);
  const ModelDateRange range = ModelDates(catalogue);
  if (range.endServed ? held > range.end : held >= range.end) return range.lastInput;
  if (held <= range.first) return range.first;
  return held;
}

std::unique_ptr<magnet1> MakeModelForDate(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue catalogue) {
  if (HeldModelDate(date, catalogue) < FirstExtrapolatedDate(catalogue))
    return std::make_unique<magnet1>(date, longitude, latitude, elevation, message, catalogue);
  return std::make_unique<magnet2>(date, longitude, latitude, elevation, message, catalogue);
}

std::unique_ptr<magnet1> MakeStartupModel(double date, double longitude, double latitude,
                                          double elevation, std::wstring* message, Catalogue catalogue) {
  if (catalogue != Catalogue::builtin && HeldModelDate(date, catalogue) < FirstExtrapolatedDate(catalogue))
    return MakeModelForDate(date, static_cast<float>(longitude), static_cast<float>(latitude),
                            static_cast<float>(elevation), message, catalogue);
  return std::make_unique<magnet2>(date, static_cast<float>(longitude), static_cast<float>(latitude),
                                   static_cast<float>(elevation), message, catalogue);
}

}  // namespace norvane
