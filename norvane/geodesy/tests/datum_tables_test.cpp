/*
 * Checks the form of the ellipsoid and datum rows, the values of particular rows, and the handling
 * of indices outside the datum table. Rows are addressed by position, so inserting or moving one
 * changes what these tests read and which ellipsoid a datum refers to.
 */
#include "datum_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace norvane {
namespace {

TEST(DatumTables, NamesAreTerminatedAndEveryDatumNamesAnEllipsoidInTheTable) {
  for (const EllipsoidEntry& e : ellipsoidTable) {
    EXPECT_NE(std::memchr(e.name, '\0', sizeof e.name), nullptr);
    EXPECT_GT(std::strlen(e.name), 0u);
    // Equality is allowed because the sphere in row 21 has equal axes.
    EXPECT_GE(e.semiMajorAxis, e.semiMinorAxis) << e.name;
    EXPECT_GT(e.semiMinorAxis, 6.35e6) << e.name;
  }
  for (const DatumEntry& d : datumTable) {
    EXPECT_NE(std::memchr(d.name, '\0', sizeof d.name), nullptr);
    EXPECT_NE(std::memchr(d.shortName, '\0', sizeof d.shortName), nullptr);
    // The range is asserted, not just expected, so a bad index ends the test.
    ASSERT_GE(d.ellipsoid, 0) << d.name;
    ASSERT_LT(d.ellipsoid, ellipsoidCount) << d.name;
    // Walbeck and the sphere are listed but no datum is built on them.
    EXPECT_NE(d.ellipsoid, 13) << d.name;
    EXPECT_NE(d.ellipsoid, 21) << d.name;
  }
  // The list is alphabetical, so a sorted list shows the datums in index order.
  for (int i = 1; i < datumCount; ++i)
    EXPECT_LT(std::strcmp(datumTable[i - 1].name, datumTable[i].name), 0) << datumTable[i].name;
}

TEST(DatumTables, RowsThatTheApplicationAndItsReportsDependOn) {
  const DatumEntry& nad27 = datumTable[13];
  EXPECT_STREQ(nad27.name, "North American 1927");
  EXPECT_STREQ(nad27.shortName, "NAD27 CONUS");
  EXPECT_STREQ(ellipsoidTable[nad27.ellipsoid].name, "Clarke 1866");
  // Exact comparison works because -8, 160, 176 and -4.5 have exact float representations.
  EXPECT_EQ(nad27.dx, -8.0f);
  EXPECT_EQ(nad27.dy, 160.0f);
  EXPECT_EQ(nad27.dz, 176.0f);
  EXPECT_STREQ(datumTable[17].name, "Ordnance Survey 1936");
  EXPECT_STREQ(ellipsoidTable[datumTable[17].ellipsoid].name, "Airy");
  EXPECT_STREQ(datumTable[23].name, "WGS 1984");
  EXPECT_STREQ(ellipsoidTable[21].name, "Sphere of Radius 6370997m");

  // WGS 1972 shifts in z only.
  const DatumEntry& wgs72 = datumTable[22];
  EXPECT_EQ(wgs72.dx, 0.0f);
  EXPECT_EQ(wgs72.dy, 0.0f);
  EXPECT_EQ(wgs72.dz, -4.5f);

  // NAD 83 and WGS 84: no shift, ellipsoids differing by about 0.1 mm in b only.
  const EllipsoidEntry& grs80 = datumEllipsoid(14);
  const EllipsoidEntry& wgs84 = datumEllipsoid(23);
  for (int d : {14, 23}) {
    EXPECT_EQ(datumTable[d].dx, 0.0f);
    EXPECT_EQ(datumTable[d].dy, 0.0f);
    EXPECT_EQ(datumTable[d].dz, 0.0f);
  }
  EXPECT_EQ(grs80.semiMajorAxis, wgs84.semiMajorAxis);
  // Doubles of this size are about 9.3e-10 apart, so the tolerance allows roughly one step of
  // rounding.
  EXPECT_NEAR(wgs84.semiMinorAxis - grs80.semiMinorAxis, 0.000105, 1e-9);

  const EllipsoidEntry& clarke = ellipsoidTable[0];
  // (6378206.4 - 6356583.8) / 6378206.4 is about 0.0033901; the tolerance is half a unit of the
  // sixth decimal, the precision the reports print.
  EXPECT_NEAR((clarke.semiMajorAxis - clarke.semiMinorAxis) / clarke.semiMajorAxis, 0.003390, 5e-7);
  EXPECT_EQ(ellipsoidTable[21].semiMajorAxis - ellipsoidTable[21].semiMinorAxis, 0.0);
  EXPECT_EQ(ellipsoidTable[13].semiMajorAxis, 6376896.0);
  EXPECT_EQ(ellipsoidTable[13].semiMinorAxis, 6355834.8467);
}

TEST(DatumTables, AnIndexOutsideTheTableStandsForWgs1984) {
  for (int index : {24, 25, 1000, INT_MAX, -1, -24, INT_MIN}) EXPECT_EQ(validDatumIndex(index), 23) << index;
  for (int index = 0; index < datumCount; ++index) EXPECT_EQ(validDatumIndex(index), index);
  // Comparing addresses shows that the entry itself is returned, not an equal copy.
  EXPECT_EQ(&datumEllipsoid(-1), &ellipsoidTable[9]);
}

}  // namespace
}  // namespace norvane
