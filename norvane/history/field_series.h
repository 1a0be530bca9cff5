// The field at one place over a series of dates: the seven elements and their annual
// changes at each date, and the model segments the dates fall in.
//
// Each date is evaluated by a model made for it (MakeModelForDate), exactly as
// norvane-cli field evaluates a record of that date: the same model, the same bits. The
// annual changes are those of AnnualChangeOf (the model's own secular variation).
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "model_catalogue.h"
#include "model_segments.h"
#include "series_dates.h"

namespace norvane {

class magnet1;

// The seven field elements, in the order norvane-cli field writes them.
enum class FieldElement { declination, inclination, horizontal, x, y, z, total };
inline constexpr std::size_t kFieldElementCount = 7;
inline constexpr FieldElement kFieldElements[kFieldElementCount] = {
    FieldElement::declination, FieldElement::inclination, FieldElement::horizontal, FieldElement::x,
    FieldElement::y,           FieldElement::z,           FieldElement::total};

// Whether ELEMENT is an angle (degrees) rather than an intensity (nT).
constexpr bool IsAngle(FieldElement element) {
  return element == FieldElement::declination || element == FieldElement::inclination;
}

// The place of a series: geodetic latitude and longitude in radians (north and east
// positive), the height above the ellipsoid in km (-1 to 600).
struct SeriesPlace {
  double latitude = 0.0;
  double longitude = 0.0;
  double elevationKm = 0.0;
  bool operator==(const SeriesPlace&) const = default;
};

// The field at one date. The declination and inclination are in degrees (east of north,
// positive downward), NaN where the field does not determine them; the intensities in
// nT. The rates are per year in the same units, NaN where the model has no secular
// variation (the historical models), the angle is undefined, or none were asked for.
struct SeriesPoint {
  double date = 0.0;  // decimal year
  std::array<double, kFieldElementCount> values{};
  std::array<double, kFieldElementCount> rates{};
  std::size_t segment = 0;  // index into FieldSeries::segments
  double value(FieldElement element) const { return values[static_cast<std::size_t>(element)]; }
  double rate(FieldElement element) const { return rates[static_cast<std::size_t>(element)]; }
};

struct FieldSeries {
  SeriesPlace place;
  Catalogue catalogue = Catalogue::builtin;
  SeriesDates dates;
  // The catalogue's segments that the dates fall in, in date order (whole, not cut to
  // the dates).
  std::vector<ModelSegment> segments;
  std::vector<SeriesPoint> points;  // one a date, in order
};

// The point of MODEL's date with the elements its last evaluate computed, and their
// annual changes when RATES is true; segment 0.
SeriesPoint EvaluatedPoint(const magnet1& model, bool rates);

// A model refused a date or the height of a series: its message ("Elevation out of
// range, try again.").
struct SeriesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The field at PLACE on each of DATES from the models of CATALOGUE, with the annual
// changes when RATES is true. DATES come from MakeSeriesDates for the same catalogue.
// Raises SeriesError when a model refuses the height (or a date).
FieldSeries ComputeFieldSeries(const SeriesPlace& place, Catalogue catalogue, const SeriesDates& dates,
                               bool rates);

// The index of the point of SERIES nearest DATE (the earlier of two as near); SERIES has
// at least one point.
std::size_t NearestPoint(const FieldSeries& series, double date);

}  // namespace norvane
