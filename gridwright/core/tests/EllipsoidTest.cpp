/*
 * Checks the catalogue of ellipsoids: its list of names, the axis a and flattening f found under
 * each name, and the entry whose values come from two caller texts. The listed names are also the
 * lookup keys, so list and lookup must agree to the character. An unknown name gives an empty
 * result from one function and an error from the other.
 */
#include "Ellipsoid.h"

#include <gtest/gtest.h>

#include "Errors.h"

namespace gridwright {
namespace {

TEST(EllipsoidItems, ListsTheTenEllipsoidsThenOther) {
  const auto& items = EllipsoidItems();
  const char* expected[] = {"Hayford",     "WGS 84",      "WGS 72",        "Australian",   "Krasovsky",   "Clarke 1880",
                            "Clarke 1866", "Airy     1849", "Everest 1830", "Bessel 1841", "Other Ellipsoid"};
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], expected[i]);
  // The last item is left out because its values come from the caller's texts, not from constants.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    auto e = LookupEllipsoid(items[i]);
    ASSERT_TRUE(e) << items[i];
    EXPECT_EQ(e->Name, items[i]);
    EXPECT_GT(e->a, 6377000);
    // The bounds keep every inverse flattening between 293 and 301, which would catch a mistyped
    // constant or an f stored as 1/f.
    EXPECT_GT(e->f, 1 / 301.0);
    EXPECT_LT(e->f, 1 / 293.0);
  }
}

TEST(LookupEllipsoid, CarriesTheCatalogueConstants) {
  const TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  EXPECT_EQ(wgs84.a, 6378137);
  EXPECT_EQ(wgs84.f, 0.003352779454167505);
  const TEllipsoid wgs72 = *LookupEllipsoid("WGS 72");
  EXPECT_EQ(wgs72.a, 6378135);
  // The two share one flattening and differ only in a, by 2 m.
  EXPECT_EQ(wgs72.f, wgs84.f);
  EXPECT_EQ(LookupEllipsoid("Australian")->a, 6378180);
  EXPECT_EQ(LookupEllipsoid("Hayford")->f, 1 / 297.0);
  EXPECT_EQ(LookupEllipsoid("Airy     1849")->a, 6377563.4);
}

TEST(LookupEllipsoid, OtherWithTheDefaultTextsEqualsWgs84BitForBit) {
  const TEllipsoid other = *LookupEllipsoid("Other Ellipsoid", "6378137", "298.26");
  const TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  EXPECT_EQ(other.Name, "Other Ellipsoid");
  // Exact equality is meant: the inverse of the parsed 298.26 must give the very double stored in
  // the catalogue, so that both choices compute identical results.
  EXPECT_EQ(other.a, wgs84.a);
  EXPECT_EQ(other.f, wgs84.f);
  // The Other texts are read only for "Other Ellipsoid".
  EXPECT_EQ(LookupEllipsoid("WGS 84", "junk", "junk")->a, 6378137);
}

TEST(LookupEllipsoid, ComparesTheWholeTextCaseSensitively) {
  // Blanks count as well as case: "Airy 1849" fails because the catalogue name has five blanks
  // before the year.
  for (const char* text : {"wgs 84", "WGS84", " WGS 84", "WGS 84 ", "Airy 1849", "other ellipsoid", "", "WGS"}) {
    EXPECT_FALSE(LookupEllipsoid(text, "6378137", "298.26")) << text;
  }
  try {
    RequireEllipsoid("wgs 84");
    FAIL();
  } catch (const EEllipsoidError& e) {
    EXPECT_STREQ(e.what(), "'wgs 84' is not a valid ellipsoid");
  }
  EXPECT_EQ(RequireEllipsoid("Bessel 1841").a, 6377397.2);
}

TEST(LookupEllipsoid, OtherRefusesBadTextsAndAZeroInverseFlattening) {
  try {
    LookupEllipsoid("Other Ellipsoid", "6378 137", "x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'6378 137' is not a valid floating point value");  // a is read first
  }
  try {
    LookupEllipsoid("Other Ellipsoid", "6378137", "");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
  EXPECT_THROW(LookupEllipsoid("Other Ellipsoid", "6378137", "0"), EZeroDivide);
  // "-0" is read as negative zero, and its inverse is a division by zero just the same.
  EXPECT_THROW(LookupEllipsoid("Other Ellipsoid", "6378137", "-0"), EZeroDivide);
  // Values that only fail later in a computation are accepted here.
  EXPECT_EQ(LookupEllipsoid("Other Ellipsoid", "0", "-2")->f, -0.5);
}

}  // namespace
}  // namespace gridwright
