// magnet1: a spherical-harmonic model of the Earth's main magnetic field, loaded for a
// date, and the seven field elements at a geodetic point.
//
// The synthesis follows the classic geomagnetic-model recursion for Schmidt
// quasi-normalised associated Legendre functions (as in the IAGA and NGDC synthesis
// programs): the geodetic point is turned into geocentric spherical coordinates, the
// potential's gradient is summed there and turned back into the geodetic north, east
// and down directions.
//
// Units: angles in radians (latitude geodetic, north positive; longitude east positive;
// declination east of north; inclination positive downward), elevation in km above the
// ellipsoid, field values in nT, dates in decimal years. The geodetic point is converted
// on the ellipsoid a = 6378.160 km, b = 6356.775 km (that of the IAGA synthesis programs
// of the IGRF-8 era), or on WGS 84 for the sets that are defined there (the later World
// Magnetic Models and IGRF-14); the reference radius of the potential is 6371.2 km.
//
// The sets of the built-in catalogue keep the conventions of the models norvane first
// carried, on which their values depend: the date is held and computed in single
// precision (steps of about 64 minutes), and within 1e-4 rad of a pole the cosine of the
// latitude is taken 1e-4 rad away (PoleRule::guarded). The sets of the other catalogues
// take the date in double precision and evaluate the poles exactly (PoleRule::exact).
//
// Domain: every latitude (-pi/2 .. pi/2) and longitude; elevations from -1 to 600 km;
// the dates of the loaded set (for magnet1 1600 <= date < 2000 with the built-in
// catalogue, up to 2015 with current and hr, up to 2025 with igrf).
//
// Accuracy: the evaluation reproduces the model, not the Earth's field. On the same
// ellipsoid it agrees with GeographicLib's independent summation (Clenshaw, Schmidt
// normalisation) to 1e-6 nT and 1e-9 degree (1e-7 nT at degree 133); a program that
// converts the built-in sets' positions on WGS84 differs by up to about 2 nT and 0.005
// degree. How well the model describes the field is stated by its makers (the IGRF/DGRF
// releases of IAGA, the historical models of the BGS, the World Magnetic Model reports
// of NOAA and the BGS; field_uncertainty.h).
//
// Errors: no exceptions. An elevation or date outside the loaded set's range leaves
// the elements as they were and writes a range message into the owner's string
// (kElevationRangeMessage, which wins when both are outside, or kDateRangeMessage).
// An angle the field does not determine is kUndefinedAngle: both angles when the
// total intensity is below 1e-4 nT, the declination when the horizontal intensity is.
// Where the field points nearly south (H + X < 200 nT), and the half-angle formula
// 2 atan2(Y, H + X) would lose its accuracy, the declination is atan2(Y, X).
#pragma once

#include <cstdint>
#include <string>

#include "model_catalogue.h"

namespace norvane {

class ArrangedSet;

// Held in declination and inclination when the angle cannot be determined
// (999 * 180 / pi, stored like any other angle in radians).
inline constexpr double kUndefinedAngle = 57238.48373356924;

// The range messages that evaluate writes into the caller's string.
inline constexpr const wchar_t* kElevationRangeMessage = L"Elevation out of range, try again.\n";
inline constexpr const wchar_t* kDateRangeMessage = L"Date out of range, try again.\n";

// Entries of each coefficient array: degree 12. A set of a higher degree (IGRF-14 from
// 2000, WMMHR2025) keeps its first 168 coefficients there; the model reads the whole set
// from its catalogue row.
inline constexpr int kCoefficientCount = 168;

// Whether a model whose elevation limits are MIN_KM and MAX_KM accepts ELEVATION_KM
// (false for NaN).
inline bool ElevationWithinLimits(double elevationKm, float minKm, float maxKm) {
  return elevationKm <= double(maxKm) && elevationKm >= double(minKm);
}

// The interpolating field model: the historical sets 1600-1850 (50-year epochs) and the
// IGRF/DGRF sets 1900-1995 (5-year epochs), or with the other catalogues the IGRF-14
// sets (1900-2010 with current and hr, 1900-2020 with igrf); coefficients for a date are
// interpolated linearly between the epoch's set and the next one.
//
// All members are public: the owner sets date, latitude, longitude or elevation and
// calls evaluate, then reads the elements.
class magnet1 {
 public:
  // Loads the set of CATALOGUE for EVALUATIONDATE (decimal year; a set exists for 1600
  // <= date < 2000, with current and hr up to 2015, with igrf up to 2025: the set of the
  // 50-year epoch before 1900, of the 5-year epoch from 1900 on), stores the point
  // (POINTLONGITUDE, POINTLATITUDE in radians, geodetic; POINTELEVATION in km above the
  // ellipsoid) and evaluates. OWNERMESSAGE is the owner's string that receives a range message; the
  // object keeps the pointer and never owns it (it may be null). With no set for the
  // date nothing is loaded (modelName stays empty) and the date message is written.
  magnet1(double evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
          std::wstring* ownerMessage, Catalogue catalogue = Catalogue::builtin);
  virtual ~magnet1() = default;

  // Computes x, y, z (nT) from coefficients, degree, latitude, longitude and elevation
  // (SynthesizeField); for a set above degree 12, from the whole set for date. Allocates
  // nothing (but for the first evaluation of such a set on a thread).
  void synthesize();

  // Computes horizontal, total (nT), inclination and declination (radians) from x, y, z
  // (DeriveFieldElements).
  void deriveElements();

  // Recomputes the coefficients for date and the seven elements at the point, unless the
  // elevation (minElevation .. maxElevation) or the date (heldDate(): validFrom up to,
  // not including, validTo, or validTo + epochStep for a single-epoch set; validTo
  // included for a set defined up to it) is outside the
  // loaded set's range, or is a NaN: then the range message replaces the content of
  // *RANGEMESSAGE (when not null) and nothing else changes. Allocates nothing (but for
  // the first evaluation of a set above degree 12 on a thread: the thread keeps the last
  // two such sets arranged, and arranges anew only another set, or for another date the
  // degrees that move with it).
  void evaluate(std::wstring* rangeMessage);

  // Whether evaluate accepts date (false for NaN).
  bool acceptsDate() const;

  // Whether the loaded set holds the date in single precision: a set of the built-in
  // catalogue, or none loaded.
  bool singlePrecisionDate() const { return !catalogueRow || catalogueRow->firstConventions; }

  // The date as the loaded set holds it (HeldDate): date rounded to single precision
  // where singlePrecisionDate(), date itself otherwise.
  double heldDate() const { return singlePrecisionDate() ? static_cast<double>(SingleDate(date)) : date; }

  // Fills coefficients and degree for date (computeCoefficients).
  void prepareCoefficients();

  // The coefficients (nT, the order of the coefficient arrays) and the degree of the
  // synthesis for date, from the loaded sets, written to OUT and DEGREE_OUT; the object
  // is not changed. Here linear interpolation toward the next epoch. For a set above
  // degree 12 the first 168 coefficients and the whole set's degree.
  virtual void computeCoefficients(double (&out)[kCoefficientCount], std::int32_t& degreeOut) const;

  // Arranges the coefficients for date, of whatever degree, into SET: what evaluate sums
  // (SynthesizeField(SET, point) gives evaluate's components). May allocate.
  void arrangeForDate(ArrangedSet& set) const;

  // Arranges the annual rates of change of the coefficients at date (nT/year) into SET
  // and returns true: the secular variation of a World Magnetic Model or IGRF 2025 set,
  // the change from the epoch's set to the next epoch's over the step for the
  // interpolated IGRF/DGRF sets. False (SET untouched) for the historical sets and when
  // no set is loaded. May allocate.
  bool arrangeAnnualRates(ArrangedSet& set) const;

  // Whether the loaded set's synthesis goes above degree 12.
  bool aboveDegree12() const;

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
  double date;                // date of evaluation, decimal year (see heldDate)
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
  // How the loaded set takes a point near a pole: guarded for the built-in catalogue's
  // sets (and when no set is loaded), exact for the others.
  PoleRule poleRule;
  // The loaded catalogue row (its whole sets, of any degree, its error model); null when
  // none is loaded. The catalogue's rows live as long as the program.
  const CatalogueEntry* catalogueRow;

 protected:
  // Everything cleared and no set loaded: the point at 0, every coefficient 0, the
  // elements 0 and the undefined marker for the angles; OWNERMESSAGE as above. For the
  // derived kind.
  explicit magnet1(std::wstring* ownerMessage);

  // Copies a catalogue row into the object.
  void load(const CatalogueEntry& entry);

  // prepareCoefficients, and whether the n (n + 2) coefficients of the resulting degree
  // n have the same bits as the first n (n + 2) entries of REFERENCE: the check that
  // lets evaluate reuse the synthesis' arrangement of the coefficients. Here the rule and
  // then the comparison; a model may do both in one pass, with the same results as its
  // computeCoefficients.
  virtual bool prepareCoefficientsComparing(const double* reference);
};

}  // namespace norvane
