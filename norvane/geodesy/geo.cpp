/*
 * Implements the unprojected system, whose coordinates are scaled degrees. The constructor settles
 * the datum row once, and the report later reads the tables through the stored indices. The
 * remaining operations return neutral values, which a derived projection inherits wherever it does
 * not override them.
 */
#include "geo.h"

#include "datum_tables.h"
#include "report_text.h"

namespace norvane {

// Each initializer goes through the same index check, so axes and rows agree: -1, seen as
// unsigned, exceeds 23 and gives row 23 throughout.
geo::geo(int datum)
    : semiMajorAxis(datumEllipsoid(datum).semiMajorAxis),
      semiMinorAxis(datumEllipsoid(datum).semiMinorAxis),
      ellipsoidIndex(datumTable[validDatumIndex(datum)].ellipsoid),
      datumIndex(validDatumIndex(datum)) {}

geo::~geo() = default;

std::wstring geo::parameterReport() const {
  const DatumEntry& datum = datumTable[datumIndex];
  const EllipsoidEntry& ellipsoid = ellipsoidTable[ellipsoidIndex];
  std::wstring text;
  text += report::format(L"\n%ls PROJECTION PARAMETERS:\n\n", L"Geodetic");
  text += report::format(L"   Datum:     %ls\n", report::widen(datum.name).c_str());
  text += report::format(L"   Ellipsoid:     %ls\n", report::widen(ellipsoid.name).c_str());
  text += report::format(L"   Semi-Major Axis of Ellipsoid:     %lf meters\n", semiMajorAxis);
  text += report::format(L"   Semi-Minor Axis of Ellipsoid:     %lf meters\n", semiMinorAxis);
  // Computed from the table row, not the members; for WGS 84 it is about 0.003353.
  text += report::format(L"   Ellipsoid Flattening:     %lf\n",
                         (ellipsoid.semiMajorAxis - ellipsoid.semiMinorAxis) / ellipsoid.semiMajorAxis);
  text += report::format(L"   Offset dx,dy and dz:     %6.1f,%6.1f,%6.1f\n", double(datum.dx), double(datum.dy),
                         double(datum.dz));
  return text;
}

// A longitude of pi/2 is 90 degrees and gives x of about 27.432. Nothing is range-checked or
// wrapped, so the result is true for any input.
bool geo::forward(double longitude, double latitude, double& x, double& y) const {
  x = longitude * (180.0 / pi) / unitFactor;
  y = latitude * (180.0 / pi) / unitFactor;
  return true;
}

// Undoes forward: 27.432 times unitFactor is about 90 degrees, or pi/2.
bool geo::inverse(double x, double y, double& longitude, double& latitude) {
  longitude = x * (pi / 180.0) * unitFactor;
  latitude = y * (pi / 180.0) * unitFactor;
  return true;
}

std::wstring geo::errorText() const { return std::wstring(); }

int geo::kindCode() const { return 5; }

int geo::getParameters(double (&parameters)[6]) const {
  for (double& p : parameters) p = 0.0;
  return 0;
}

double geo::convergence(double, double) const { return 0.0; }
double geo::spareValue1() const { return 0.0; }
double geo::spareValue2() const { return 0.0; }
double geo::centralMeridian() const { return 0.0; }
double geo::originLatitude() const { return 0.0; }
double geo::scaleFactor() const { return 0.0; }
bool geo::zoneMismatch(double, double) const { return false; }
int geo::zone() const { return 0; }

}  // namespace norvane
