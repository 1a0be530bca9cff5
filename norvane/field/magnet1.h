// magnet1: a spherical-harmonic model of the Earth's main magnetic field, loaded for a
// date, and the seven field elements at a geodetic point.
//
// The synthesis follows the classic geomagnetic-model recursion for Schmidt
// quasi-normalised associated Legendre functions (as in the IAGA and NGDC synthesis
// programs): the geodetic point is turned into geocentric spherical coordinates, the
// potential's gradient is summed there and turned back into the geodetic north, east
// and down directions.
#pragma once

#include <cstdint>
#include <string>

namespace norvane {

struct CatalogueEntry;

// Held in declination and inclination when the angle cannot be determined
// (999 * 180 / pi, stored like any other angle in radians).
inline constexpr double kUndefinedAngle = 57238.48373356924;

// The range messages that evaluate writes into the caller's string.
inline constexpr const wchar_t* kElevationRangeMessage = L"Elevation out of range, try again.\n";
inline constexpr const wchar_t* kDateRangeMessage = L"Date out of range, try again.\n";

// Entries of each coefficient array: degree 12.
inline constexpr int kCoefficientCount = 168;

// The interpolating field model: the historical sets 1600-1850 (50-year epochs) and the
// IGRF/DGRF sets 1900-1995 (5-year epochs); coefficients for a date are interpolated
// linearly between the epoch's set and the next one.
//
// All members are public: the owner sets date, latitude, longitude or elevation and
// calls evaluate, then reads the elements.
class magnet1 {
 public:
  // Loads the set for DATE (decimal year; a set exists for 1600 <= DATE < 2000), stores
  // the point (LONGITUDE, LATITUDE in radians, geodetic; ELEVATION in km above the
  // ellipsoid) and evaluates. MESSAGE is the owner's string that receives a range
  // message; the object keeps the pointer and never owns it (it may be null).
  magnet1(float date, double longitude, double latitude, double elevation, std::wstring* message);
  virtual ~magnet1() = default;

  // Computes x, y, z (nT) from coefficients, degree, latitude, longitude and elevation.
  // Allocates nothing.
  void synthesize();

  // Computes horizontal, total (nT), inclination and declination (radians) from x, y, z.
  void deriveElements();

  // Recomputes the coefficients for date and the seven elements at the point, unless the
  // elevation or the date is outside the loaded set's range: then the range message
  // replaces the content of *MESSAGE and nothing else changes.
  void evaluate(std::wstring* message);

  // Fills coefficients and degree for date: linear interpolation toward the next epoch.
  virtual void prepareCoefficients();

  std::wstring modelName;     // label of the loaded set; empty when none is loaded
  float epoch;                // epoch of the loaded set, year
  float validFrom;            // first year of validity
  float validTo;              // end of validity (equal to validFrom for a single-epoch set)
  float minElevation;         // lowest accepted elevation, km
  float maxElevation;         // highest accepted elevation, km
  std::int32_t mainDegree;    // degree of the main-field set
  std::int32_t svDegree;      // degree of the secular variation, 0 when there is none
  std::int32_t degree;        // degree used by the synthesis
  float epochStep;            // spacing of the family's epochs, years
  float date;                 // date of evaluation, decimal year
  double elevation;           // km above the ellipsoid
  double latitude;            // geodetic, radians, north positive
  double longitude;           // radians, east positive
  double x;                   // northward component, nT
  double y;                   // eastward component, nT
  double z;                   // downward component, nT
  double inclination;         // radians, positive downward
  double declination;         // radians, positive east of north
  double horizontal;          // nT
  double total;               // nT
  double coefficients[kCoefficientCount];        // for date, read by the synthesis, nT
  double mainCoefficients[kCoefficientCount];    // main field of the loaded epoch, nT
  double secondCoefficients[kCoefficientCount];  // next epoch (nT) or secular variation (nT/year)
  std::wstring* message;      // the owner's string for range messages; not owned
  // The ellipsoid of the loaded set's geodetic positions, squared semi-axes in km^2: the
  // older one of the built-in sets (a^2 = 40680925, b^2 = 40408588) unless the set
  // names WGS 84.
  double ellipsoidA2;
  double ellipsoidB2;

 protected:
  // Everything cleared and no set loaded: the point at 0, every coefficient 0, the
  // elements 0 and the undefined marker for the angles. For the derived kind.
  explicit magnet1(std::wstring* message);

  // Copies a catalogue row into the object.
  void load(const CatalogueEntry& entry);
};

}  // namespace norvane
