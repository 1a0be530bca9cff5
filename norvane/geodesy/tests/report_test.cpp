// The parameter reports and the fixed answers of the virtual interface.
#include <gtest/gtest.h>

#include <memory>

#include "geo.h"
#include "utm.h"

namespace norvane {
namespace {

// The call goes through a geo pointer, so the UTM text has to come from virtual dispatch.
// Longitude 0 lies 180 degrees east of the 180 W meridian: 180 / 6 + 1 gives zone 31, and 31 * 6 -
// 183 gives its central meridian, 3 E. Latitude 0 counts as north, so the zone is positive.
TEST(ParameterReport, UtmOfNorthAmerican1927AtTheOrigin) {
  std::unique_ptr<geo> system = std::make_unique<utm>(13, 0.0, 0.0);
  EXPECT_EQ(system->parameterReport(),
            L"\n"
            L"UNIVERSAL TRANSVERSE MERCATOR (UTM) PROJECTION PARAMETERS:\n"
            L"\n"
            L"   Datum:     North American 1927\n"
            L"   Ellipsoid:     Clarke 1866\n"
            L"   Offset dx,dy and dz:       -8.0, 160.0, 176.0\n"
            L"   Zone:      31\n"
            L"   Semi-Major Axis of Ellipsoid:     6378206.400000 meters\n"
            L"   Semi-Minor Axis of Ellipsoid:     6356583.800000 meters\n"
            L"   Ellipsoid Flattening:     0.003390\n"
            L"   Scale Factor at Central Meridian:     0.999600\n"
            L"   Longitude of Central Meridian:     3.000000 degrees\n");
}

TEST(ParameterReport, SouthernZoneIsNegativeAndCentralMeridianWest) {
  // 45.5 degrees E, 12 degrees S: zone 38 of the south; WGS 1972 shifts in z only.
  utm system(22, 45.5 * radiansPerDegree, -12.0 * radiansPerDegree);
  // 45.5 E gives floor(225.5 / 6) + 1 = 38, with central meridian 38 * 6 - 183 = 45; the southern
  // latitude only turns the zone's sign.
  const std::wstring report = system.parameterReport();
  EXPECT_NE(report.find(L"   Zone:      -38\n"), std::wstring::npos) << report;
  EXPECT_NE(report.find(L"   Offset dx,dy and dz:        0.0,   0.0,  -4.5\n"), std::wstring::npos) << report;
  EXPECT_NE(report.find(L"   Longitude of Central Meridian:     45.000000 degrees\n"), std::wstring::npos) << report;

  utm west(17, -1.0 * radiansPerDegree, 52.0 * radiansPerDegree);
  EXPECT_NE(west.parameterReport().find(L"   Longitude of Central Meridian:     -3.000000 degrees\n"),
            std::wstring::npos);
}

// The base report has no zone, scale or central meridian and puts the offsets last. Each offset is
// padded to six characters, so -111.0 fills its column and no blank follows the comma.
TEST(ParameterReport, GeodeticBase) {
  geo system(17);
  EXPECT_EQ(system.parameterReport(),
            L"\n"
            L"Geodetic PROJECTION PARAMETERS:\n"
            L"\n"
            L"   Datum:     Ordnance Survey 1936\n"
            L"   Ellipsoid:     Airy\n"
            L"   Semi-Major Axis of Ellipsoid:     6377563.396000 meters\n"
            L"   Semi-Minor Axis of Ellipsoid:     6356256.910000 meters\n"
            L"   Ellipsoid Flattening:     0.003341\n"
            L"   Offset dx,dy and dz:      375.0,-111.0, 431.0\n");
}

TEST(DatumIndex, OutsideTheTableGivesWgs1984) {
  for (int index : {24, -1}) {
    utm system(index, 0.0, 0.0);
    // The object keeps the replaced index, not the one passed in, so later lookups and the report
    // agree with WGS 1984.
    EXPECT_EQ(system.datumIndex, 23) << index;
    EXPECT_EQ(system.ellipsoidIndex, 9) << index;
    EXPECT_EQ(system.semiMajorAxis, 6378137.0);
    EXPECT_EQ(system.semiMinorAxis, 6356752.314245);
    EXPECT_EQ(system.parameterReport(), utm(23, 0.0, 0.0).parameterReport()) << index;
    EXPECT_NE(system.parameterReport().find(L"   Datum:     WGS 1984\n"), std::wstring::npos);
  }
}

TEST(VirtualInterface, FixedAnswersOfTheBaseAndOfUtm) {
  geo base(0);
  // Nonzero starting values show that getParameters writes zeros to all six elements, although it
  // returns 0.
  double parameters[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(base.kindCode(), 5);
  EXPECT_EQ(base.getParameters(parameters), 0);
  for (double p : parameters) EXPECT_EQ(p, 0.0);
  EXPECT_EQ(base.errorText(), L"");
  EXPECT_EQ(base.zone(), 0);
  EXPECT_FALSE(base.zoneMismatch(1.0, -1.0));
  EXPECT_EQ(base.convergence(0.5, 0.5), 0.0);
  EXPECT_EQ(base.scaleFactor(), 0.0);
  EXPECT_EQ(base.centralMeridian(), 0.0);

  std::unique_ptr<geo> system = std::make_unique<utm>(23, -100.0 * radiansPerDegree, 40.0 * radiansPerDegree);
  EXPECT_EQ(system->kindCode(), 0);
  EXPECT_EQ(system->zone(), 14);
  // Longitude -100 gives floor(80 / 6) + 1 = 14, and 14 * 6 - 183 = -99.
  EXPECT_DOUBLE_EQ(system->centralMeridian(), -99.0 * radiansPerDegree);
  EXPECT_EQ(system->originLatitude(), 0.0);
  EXPECT_EQ(system->scaleFactor(), 0.9996);
  EXPECT_EQ(system->spareValue1(), 0.0);
  EXPECT_EQ(system->spareValue2(), 0.0);
  EXPECT_EQ(system->getParameters(parameters), 0);
  EXPECT_EQ(parameters[0], system->centralMeridian());
  for (int i = 1; i < 6; ++i) EXPECT_EQ(parameters[i], 0.0);
  // No conversion has failed here, yet the text is already this message, so the text alone does
  // not tell whether an error occurred.
  EXPECT_EQ(system->errorText(), L"Point projects into infinity");
}

// The base keeps the axes separate: x depends on longitude and y on latitude. pi / 2 becomes 90
// degrees and then about 27.432 after the division; inverse undoes both steps, so the last two
// checks close the round trip.
TEST(VirtualInterface, BaseForwardAndInverseWorkInDegreesOverTheUnitFactor) {
  geo base(23);
  double x = 0, y = 0;
  ASSERT_TRUE(base.forward(pi / 2, -pi / 4, x, y));
  EXPECT_DOUBLE_EQ(x, 90.0 / 3.280833333333333);
  EXPECT_DOUBLE_EQ(y, -45.0 / 3.280833333333333);
  double lon = 0, lat = 0;
  ASSERT_TRUE(base.inverse(x, y, lon, lat));
  EXPECT_DOUBLE_EQ(lon, pi / 2);
  EXPECT_DOUBLE_EQ(lat, -pi / 4);
}

}  // namespace
}  // namespace norvane
