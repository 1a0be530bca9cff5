// The constant tables of reference ellipsoids and geodetic datums. A datum is
// referred to by its row index, which is also its position in the datum list of
// the application; the datum names its ellipsoid by row index and gives the shift
// of its origin to WGS 84.
#pragma once

#include <cstdint>

namespace norvane {

// One reference ellipsoid: name and semi-axes in metres. The flattening (a - b)/a
// and the eccentricity are derived where they are needed.
struct EllipsoidEntry {
  char name[32];
  double semiMajorAxis;
  double semiMinorAxis;
};

// One geodetic datum. dx, dy, dz (metres) carry a point's geocentric coordinates
// on this datum to WGS 84: X_WGS84 = X + dx, and likewise for Y and Z.
struct DatumEntry {
  char name[32];       // long name, as listed to the user
  char shortName[32];  // abbreviated name
  std::int32_t ellipsoid;
  float dx;
  float dy;
  float dz;
};

inline constexpr int ellipsoidCount = 22;
inline constexpr int datumCount = 24;
// The datum that any index outside 0 .. datumCount - 1 stands for (WGS 1984).
inline constexpr int fallbackDatum = datumCount - 1;

extern const EllipsoidEntry ellipsoidTable[ellipsoidCount];
extern const DatumEntry datumTable[datumCount];

// INDEX when it is a row of the datum table, otherwise fallbackDatum (an index
// above the last row, or a negative one seen as a large unsigned number).
inline int validDatumIndex(int index) {
  return static_cast<unsigned>(index) > static_cast<unsigned>(fallbackDatum) ? fallbackDatum : index;
}

// The ellipsoid row of the datum INDEX (read through validDatumIndex).
inline const EllipsoidEntry& datumEllipsoid(int index) {
  return ellipsoidTable[datumTable[validDatumIndex(index)].ellipsoid];
}

}  // namespace norvane
