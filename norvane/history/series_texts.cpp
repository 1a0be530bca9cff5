/*
 * Turns the numbers of a series into the text a chart shows. The element's enum value picks its
 * title and key from one table, and small formatters write values, rates, places and dates. The
 * titles and PointText are put together from these, so a number reads the same wherever it
 * appears. NaN is turned into a word before any formatting.
 */
#include "series_texts.h"

#include <cmath>
#include <cstdio>

#include "model_choice.h"

namespace norvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

struct ElementNames {
  const char* title;
  const char* key;
};
// In the order of FieldElement, whose value NamesOf uses as the index; reordering either one alone
// mislabels the elements.
constexpr ElementNames kNames[kFieldElementCount] = {
    {"Declination", "declination"},   {"Inclination", "inclination"},     {"Horizontal intensity", "horizontal"},
    {"North component", "x"},         {"East component", "y"},            {"Vertical component", "z"},
    {"Total intensity", "total"},
};

const ElementNames& NamesOf(FieldElement element) { return kNames[static_cast<std::size_t>(element)]; }

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[128];
  // The arguments must match the format's conversions exactly; text beyond 127 bytes is cut off.
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// "-0.00" reads as a change of sign that is not there.
double NoNegativeZero(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // With 2 decimals -0.004 scales to -0.4 and rounds to zero, so 0.0 is returned; -0.006 rounds to
  // -1 and comes back unrounded, for printf to round.
  return std::round(value * scale) == 0 ? 0.0 : value;
}

}  // namespace

const char* ElementTitle(FieldElement element) { return NamesOf(element).title; }

const char* ElementKey(FieldElement element) { return NamesOf(element).key; }

// The match is exact, case included: "x" is found, "X" gives nullopt.
std::optional<FieldElement> ElementOfKey(const std::string& key) {
  for (FieldElement element : kFieldElements)
    if (key == ElementKey(element)) return element;
  return std::nullopt;
}

const char* ElementUnit(FieldElement element) { return IsAngle(element) ? "°" : "nT"; }

std::string AxisTitle(FieldElement element) {
  switch (element) {
    case FieldElement::declination:
      return "Declination (°, east positive)";
    case FieldElement::inclination:
      return "Inclination (°, down positive)";
    default:
      return std::string(ElementTitle(element)) + " (nT)";
  }
}

std::string ValueText(FieldElement element, double value) {
  if (std::isnan(value)) return "undefined";
  if (element == FieldElement::declination) {
    // The side is chosen after the zero test, so 0.004 gives "0.00°" with no letter, while -12.8
    // gives "12.80° W".
    const double shown = NoNegativeZero(value, 2);
    if (shown == 0) return "0.00°";
    return Format("%.2f° %c", std::fabs(shown), shown > 0 ? 'E' : 'W');
  }
  if (element == FieldElement::inclination) return Format("%.2f°", NoNegativeZero(value, 2));
  return Format("%.1f nT", NoNegativeZero(value, 1));
}

std::string RateText(FieldElement element, double rate) {
  if (std::isnan(rate)) return "none";
  // The + flag signs zero as well: a rate of -0.001 is shown as "+0.00°/yr".
  if (IsAngle(element)) return Format("%+.2f°/yr", NoNegativeZero(rate, 2));
  return Format("%+.1f nT/yr", NoNegativeZero(rate, 1));
}

std::string PlaceText(double latitude, double longitude) {
  const double lat = latitude * kDegreesPerRadian;
  const double lon = longitude * kDegreesPerRadian;
  // The letter carries the sign, hence fabs; zero counts as N and E. A longitude of -0.5 radians
  // gives "28.64789° W".
  return Format("%.5f° %c, %.5f° %c", std::fabs(lat), lat < 0 ? 'S' : 'N', std::fabs(lon), lon < 0 ? 'W' : 'E');
}

std::string SeriesPlaceText(const SeriesPlace& place) {
  std::string text = PlaceText(place.latitude, place.longitude);
  // Only a height of exactly 0 is left out; one below the ellipsoid keeps its minus sign, as in ",
  // -0.50 km".
  if (place.elevationKm != 0) text += Format(", %.2f km", place.elevationKm);
  return text;
}

std::string DateText(const FieldSeries& series, std::size_t index) {
  // The * takes its precision from decimals, an int as printf requires. INDEX must be below the
  // number of points.
  return Format("%.*f", series.dates.decimals, series.points[index].date);
}

std::string ChartTitle(const FieldSeries& series, FieldElement element) {
  return std::string(ElementTitle(element)) + " at " + SeriesPlaceText(series.place) + " — " +
         CatalogueTitle(series.catalogue);
}

std::string HistoryWindowTitle(const SeriesPlace& place, Catalogue catalogue) {
  return "Declination over Time — " + SeriesPlaceText(place) + " — " + CatalogueTitle(catalogue);
}

std::string PointText(const FieldSeries& series, std::size_t index, FieldElement element) {
  const SeriesPoint& point = series.points[index];
  std::string name = ElementTitle(element);
  // Lowers the first letter for use within a sentence; this arithmetic relies on each title
  // starting with an ASCII capital, as those in kNames do.
  name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return DateText(series, index) + ": " + name + " " + ValueText(element, point.value(element)) +
         ", annual change " + RateText(element, point.rate(element)) + ", model " +
         series.segments[point.segment].label;
}

}  // namespace norvane
