// The dialog's state and input handlers, driven as the window drives them.
#include "dialog_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "datum_tables.h"
#include "control_ids.h"
#include "dialog_fixture.h"
#include "edit_text.h"
#include "field_panel.h"
#include "settings.h"
#include "zone_projection.h"

namespace norvane {
namespace {

using testing::StartedState;

constexpr const char* kDeg = "\u00B0";

TEST(DialogStartUp, FreshUserOnTheClock) {
  auto s = StartedState({2011, 100});
  // 100 / 365 + 2011 in single precision, shown with two decimals.
  EXPECT_EQ(s->text(kDateEdit), "2011.27");
  EXPECT_EQ(s->text(kLongitudeDegrees), " -90");
  EXPECT_EQ(s->text(kLongitudeMinutes), " 0.000");
  EXPECT_EQ(s->text(kLatitudeDegrees), "  45");
  EXPECT_EQ(s->text(kLatitudeMinutes), " 0.000");
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("  90.00000") + kDeg + " W");
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("  45.00000") + kDeg + " N");
  EXPECT_EQ(s->m_datumIndex, 13);
  // A new user has the current models: at 2011 IGRF-14's interpolation from 2010.
  EXPECT_EQ(s->m_model->modelName, L"DGRF2010");
  EXPECT_TRUE(s->declinationDefined());
  // The built-in models' start-up model is always magnet2; at 2011 that is WMM2010.
  EXPECT_EQ(StartedState({2011, 100}, Catalogue::builtin)->m_model->modelName, L"WMM2010");
  // 90 W is the western edge of zone 16 (96 W .. 90 W is zone 15; the edge belongs
  // to the zone east of it).
  EXPECT_EQ(s->text(kZoneEdit), " 16");
  EXPECT_EQ(s->m_zone, s->m_projection->zone());
}

TEST(DialogStartUp, ClockPastTheModelsStartsAtTheirLastDate) {
  // 17 December 2026 (day 350): past the built-in models, so with them the date starts
  // at the last one the date inputs hold and the declination is defined.
  auto s = StartedState({2026, 350}, Catalogue::builtin);
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
  EXPECT_TRUE(s->declinationDefined());
  EXPECT_NE(s->text(kDeclinationText), "  ---");
  auto early = StartedState({1500, 0});
  EXPECT_EQ(early->text(kDateEdit), "1600.00");
}

TEST(DialogShowField, MetresFieldsCarryLeadingZeros) {
  auto s = StartedState();
  struct Case {
    double metres;
    const char* kilometres;
    const char* rest;
  } cases[] = {
      {500005.0, " 500", "005"}, {500045.0, " 500", "045"}, {500450.0, " 500", "450"},
      {-1234.5, "  -1", "00-234"}, {999.9, "   0", "999"}, {1000000.0, "1000", "000"},
  };
  for (const Case& c : cases) {
    s->m_easting = c.metres;
    s->m_northing = c.metres;
    s->showField(kEastingKm);
    s->showField(kNorthingKm);
    EXPECT_EQ(s->text(kEastingKm), c.kilometres) << c.metres;
    EXPECT_EQ(s->text(kEastingMetres), c.rest) << c.metres;
    EXPECT_EQ(s->text(kNorthingKm), c.kilometres) << c.metres;
    EXPECT_EQ(s->text(kNorthingMetres), c.rest) << c.metres;
  }
}

TEST(DialogShowField, ReadoutsOfZeroAreEastAndNorth) {
  auto s = StartedState();
  s->m_longitude = 0.0;
  s->m_latitude = 0.0;
  s->showField(kDateEdit);
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("   0.00000") + kDeg + " E");
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("   0.00000") + kDeg + " N");
  s->m_longitude = -1e-9;
  s->m_latitude = -1e-9;
  s->showField(kDateEdit);
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("   0.00000") + kDeg + " W");
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("   0.00000") + kDeg + " S");
}

TEST(DialogShowField, UndefinedDeclinationShowsDashes) {
  auto s = StartedState();
  s->m_model->declination = kUndefinedAngle;
  s->showField(kDeclinationText);
  EXPECT_EQ(s->text(kDeclinationText), "  ---");
}

TEST(DialogShowField, WrittenControlsAreReportedOnce) {
  auto s = StartedState();
  s->takeWrittenControls();
  s->spin(kDateSpin, -1);
  const std::vector<int> written = s->takeWrittenControls();
  // The declination brings its annual change, uncertainty, warning and the field panel.
  std::vector<int> expected{kDateEdit, kLongitudeReadout, kLatitudeReadout, kDeclinationText,
                            kDeclinationChangeText, kDeclinationUncertaintyText, kCompassZoneWarning};
  for (int row = 0; row < kPanelRowCount; ++row)
    for (int column : {kPanelValue, kPanelChange, kPanelUncertainty, kPanelSide})
      expected.push_back(PanelControl(column, row));
  expected.push_back(kPanelModel);
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(s->takeWrittenControls().empty());
}

TEST(DialogSpinners, LongitudeWrapsAtTheAntimeridian) {
  auto s = StartedState();
  s->applyEdit(kLongitudeDegrees, "180");
  EXPECT_EQ(s->text(kLongitudeDegrees), " 180");
  s->spin(kLongitudeDegreesSpin, -1);  // up
  EXPECT_EQ(s->text(kLongitudeDegrees), "-179");
  EXPECT_EQ(s->text(kLongitudeMinutes), " 0.000");
  s->spin(kLongitudeDegreesSpin, +1);  // down
  EXPECT_EQ(s->text(kLongitudeDegrees), " 180");
  EXPECT_EQ(s->text(kLongitudeReadout), std::string(" 180.00000") + kDeg + " E");
  // A typed -180 is accepted as it is.
  s->applyEdit(kLongitudeDegrees, "-180");
  EXPECT_EQ(s->text(kLongitudeDegrees), "-180");
}

TEST(DialogSpinners, LatitudeWrapsOverThePoleAndLeavesTheLongitude) {
  auto s = StartedState();
  s->applyEdit(kLatitudeDegrees, "90");
  s->spin(kLatitudeDegreesSpin, -1);
  EXPECT_EQ(s->text(kLatitudeDegrees), " -89");
  EXPECT_EQ(s->text(kLongitudeDegrees), " -90");
}

TEST(DialogSpinners, MinutesMoveAwayFromZeroOnTheUpArrow) {
  auto s = StartedState();
  s->spin(kLongitudeMinutesSpin, -1);  // at 90 W the up arrow goes further west
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("  90.01667") + kDeg + " W");
  s->spin(kLatitudeMinutesSpin, -1);
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("  45.01667") + kDeg + " N");
  s->spin(kLatitudeMinutesSpin, +1);
  s->spin(kLatitudeMinutesSpin, +1);
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("  44.98333") + kDeg + " N");
}

TEST(DialogSpinners, DateStepsAYearWithinTheModels) {
  auto s = StartedState({2011, 100}, Catalogue::builtin);
  s->spin(kDateSpin, -1);
  EXPECT_EQ(s->text(kDateEdit), "2012.27");
  s->spin(kDateSpin, -1);
  s->spin(kDateSpin, -1);
  EXPECT_EQ(s->text(kDateEdit), "2014.27");
  s->spin(kDateSpin, -1);  // 2015.27 is past the models
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
  s->spin(kDateSpin, -1);  // and the spinner stays there
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
  // Down into the interpolated models: magnet1 takes over below 2000.
  for (int i = 0; i < 20; ++i) s->spin(kDateSpin, +1);
  EXPECT_EQ(s->text(kDateEdit), "1994.99");
  EXPECT_EQ(s->m_model->modelName, L"DGRF90");
}

TEST(DialogSpinners, ZoneRule) {
  auto s = StartedState();
  s->applyEdit(kLongitudeDegrees, "-177");
  EXPECT_EQ(s->text(kZoneEdit), "  1");
  s->spin(kZoneSpin, +1);  // down at 1
  EXPECT_EQ(s->m_zone, -1);
  EXPECT_EQ(s->text(kZoneEdit), " -1");
  EXPECT_LT(s->m_latitude, 0);  // the northern latitude was negated
  s->spin(kZoneSpin, +1);
  EXPECT_EQ(s->m_zone, -2);
  s->applyEdit(kZoneEdit, "-60");
  EXPECT_EQ(s->m_zone, -60);
  s->spin(kZoneSpin, +1);  // down at -60 stays
  EXPECT_EQ(s->m_zone, -60);
  s->applyEdit(kZoneEdit, "60");
  EXPECT_GT(s->m_latitude, 0);
  s->spin(kZoneSpin, -1);  // up at 60 stays
  EXPECT_EQ(s->m_zone, 60);
}

TEST(DialogEdits, ZoneTexts) {
  struct Case {
    const char* typed;
    int zone;
  } cases[] = {{"0", -1},  {"61", 12}, {"abc", 12}, {"99999999999999999999", 12}, {" +13 ", 13},
               {" +13x", 12}, {"13.5", 12}, {"-12", -12}, {"", 12}, {"-", 12}, {".", 12}, {"-61", 12}};
  for (const Case& c : cases) {
    auto s = StartedState();
    // On the central meridian, so that the place read in another zone stays in it.
    s->applyEdit(kEastingKm, "500");
    s->applyEdit(kZoneEdit, "12");
    ASSERT_EQ(s->m_zone, 12);
    s->applyEdit(kZoneEdit, c.typed);
    EXPECT_EQ(s->m_zone, c.zone) << c.typed;
    EXPECT_EQ(s->m_projection->zone(), c.zone) << c.typed;
  }
}

// The place a grid position of zone ZONE (its own hemisphere) stands for, radians.
struct GridPlace {
  double longitude, latitude;
};
GridPlace PlaceOfGrid(int datum, int zone, double easting, double northing) {
  utm system(datum, (std::abs(zone) * 6.0 - 183.0) * radiansPerDegree, zone < 0 ? -0.5 : 0.5);
  GridPlace place{};
  EXPECT_TRUE(system.inverse(easting, northing, place.longitude, place.latitude));
  return place;
}

TEST(DialogSpinners, GridCoordinatesWrap) {
  // Near the equator every easting from 0 to 1000 km is a place; both ends lie beyond
  // the zone's edges, so the place goes on in the zone next to it.
  auto s = StartedState();
  s->applyEdit(kLatitudeDegrees, "1");
  ASSERT_EQ(s->m_zone, 16);
  double northing = s->m_northing;
  s->m_easting = 1000000.0;
  s->spin(kEastingKmSpin, -1);  // up at 1000 km: 0 km of zone 16
  GridPlace place = PlaceOfGrid(13, 16, 0.0, northing);
  EXPECT_NEAR(s->m_longitude, place.longitude, 1e-7);
  EXPECT_NEAR(s->m_latitude, place.latitude, 1e-7);
  EXPECT_EQ(s->m_zone, 15);
  northing = s->m_northing;
  s->m_easting = 0.0;
  s->spin(kEastingKmSpin, +1);  // down at 0 km: 1000 km of zone 15
  place = PlaceOfGrid(13, 15, 1000000.0, northing);
  EXPECT_NEAR(s->m_longitude, place.longitude, 1e-7);
  EXPECT_NEAR(s->m_latitude, place.latitude, 1e-7);
  EXPECT_EQ(s->m_zone, 16);

  // 10000 km north of the equator lies past the pole, and up from there the northing
  // wraps to -10000 km, past the other pole: both are refused, and nothing changes.
  s->applyEdit(kNorthingMetres, "0");
  const std::string shown = s->text(kNorthingKm);
  s->applyEdit(kNorthingKm, "10000");
  EXPECT_EQ(s->text(kNorthingKm), shown);
  s->applyEdit(kZoneEdit, "-17");  // the southern zone: 10000 km is its equator
  s->applyEdit(kNorthingMetres, "0");
  s->applyEdit(kNorthingKm, "10000");
  ASSERT_EQ(s->m_northing, 10000000.0);
  const double longitude = s->m_longitude, latitude = s->m_latitude;
  s->spin(kNorthingKmSpin, -1);  // up at 10000 km: -10000 km, refused
  EXPECT_EQ(s->m_northing, 10000000.0);
  EXPECT_EQ(s->m_longitude, longitude);
  EXPECT_EQ(s->m_latitude, latitude);
}

// The date edit takes a decimal year or a calendar date YYYY-MM-DD (the start of that
// day, as norvane-cli reads it: 2026-12-18 is day 351 of 365, 2026.96), blanks around
// either; a text with anything else after its number is refused, as one without a
// number: the date stays 2011.27.
TEST(DialogEdits, DateTexts) {
  struct Case {
    Catalogue catalogue;
    const char* typed;
    const char* shown;
  } cases[] = {
      {Catalogue::builtin, "2020", "2014.99"},       {Catalogue::builtin, "1500", "1600.00"},
      {Catalogue::builtin, "abc", "2011.27"},        {Catalogue::builtin, "1987.5", "1987.50"},
      {Catalogue::builtin, "inf", "2014.99"},        {Catalogue::builtin, "nan", "2011.27"},
      {Catalogue::builtin, "", "2011.27"},           {Catalogue::builtin, "-", "2011.27"},
      {Catalogue::builtin, ".", "2011.27"},          {Catalogue::builtin, " 2001.25 ", "2001.25"},
      {Catalogue::builtin, " 2001.25xyz", "2011.27"}, {Catalogue::builtin, "18.12.2026", "2011.27"},
      {Catalogue::builtin, "2026,5", "2011.27"},     {Catalogue::builtin, "2001.25 x", "2011.27"},
      {Catalogue::builtin, "2013-12-18", "2013.96"}, {Catalogue::builtin, "2026-12-18", "2014.99"},
      {Catalogue::current, "2026-12-18", "2026.96"}, {Catalogue::current, " 2026-12-18\t", "2026.96"},
      {Catalogue::current, "2024-7-2", "2024.50"},   {Catalogue::current, "2026-02-30", "2011.27"},
      {Catalogue::current, "2026-12-18x", "2011.27"}, {Catalogue::current, "2026-12-18 1", "2011.27"},
      {Catalogue::current, "26-12-18", "2011.27"},   {Catalogue::current, "18.12.2026", "2011.27"},
      {Catalogue::current, "2026,5", "2011.27"},     {Catalogue::current, "1599-12-31", "1600.00"},
      {Catalogue::current, "2030", "2030.00"},       {Catalogue::current, "2030-01-01", "2030.00"},
      {Catalogue::current, "2031", "2030.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << CatalogueName(c.catalogue) << " '" << c.typed << "'");
    auto s = StartedState({2011, 100}, c.catalogue);
    const std::string declination = s->text(kDeclinationText);
    s->applyEdit(kDateEdit, c.typed);
    EXPECT_EQ(s->text(kDateEdit), c.shown);
    EXPECT_TRUE(s->declinationDefined());
    if (std::string(c.shown) == "2011.27") {
      EXPECT_EQ(s->text(kDeclinationText), declination);
    }
  }
  // The current models hold the date in double precision: the start of 18 December 2026
  // itself, which single precision would move by some 40 seconds.
  auto s = StartedState({2011, 100});
  s->applyEdit(kDateEdit, "2026-12-18");
  EXPECT_EQ(s->m_date, 2026 + 351.0 / 365);
  EXPECT_EQ(s->m_model->date, 2026 + 351.0 / 365);
  EXPECT_EQ(s->m_model->modelName, L"WMM2025");
  auto builtin = StartedState({2011, 100}, Catalogue::builtin);
  builtin->applyEdit(kDateEdit, "2013-12-18");
  EXPECT_EQ(builtin->m_date, static_cast<float>(2013 + 351.0 / 365));
  // Two dates 30 minutes apart give two fields; the built-in models' single precision
  // holds 2012.25 and 30 minutes later as one date.
  auto later = StartedState({2011, 100});
  later->applyEdit(kDateEdit, "2026.250057078");
  s->applyEdit(kDateEdit, "2026.25");
  EXPECT_NE(s->m_model->x, later->m_model->x);
  EXPECT_NE(s->m_model->z, later->m_model->z);
  auto builtinLater = StartedState({2011, 100}, Catalogue::builtin);
  builtin->applyEdit(kDateEdit, "2012.25");
  builtinLater->applyEdit(kDateEdit, "2012.250057078");
  EXPECT_EQ(builtin->m_model->x, builtinLater->m_model->x);
}

TEST(DialogEdits, DegreesAndMinutes) {
  auto s = StartedState();
  s->applyEdit(kLongitudeMinutes, "30");  // -90 00' becomes -90 30'
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("  90.50000") + kDeg + " W");
  s->applyEdit(kLongitudeDegrees, "45");  // the minutes stay
  EXPECT_EQ(s->text(kLongitudeDegrees), "  45");
  EXPECT_EQ(s->text(kLongitudeMinutes), "30.000");
  s->applyEdit(kLongitudeDegrees, "-45");
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("  45.50000") + kDeg + " W");
  s->applyEdit(kLongitudeDegrees, "45.5");
  EXPECT_EQ(s->text(kLongitudeDegrees), "  45");
  EXPECT_EQ(s->text(kLongitudeMinutes), "30.000");
  s->applyEdit(kLongitudeDegrees, "181");  // refused: the place stays
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("  45.50000") + kDeg + " E");
  s->applyEdit(kLatitudeDegrees, "-90.5");
  EXPECT_EQ(s->text(kLatitudeDegrees), "  45");
  s->applyEdit(kLatitudeMinutes, "61");  // 45 + 61' = 46 01'
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("  46.01667") + kDeg + " N");
}

TEST(DialogEdits, WholeDegreesStayWhole) {
  // -30 degrees comes back from radians as -29.999999999999996: shown as -30 00'.
  for (const char* typed : {"-30", "-30.0", "30", "89", "-79", "7"}) {
    auto s = StartedState();
    s->applyEdit(kLatitudeDegrees, typed);
    s->applyEdit(kLongitudeDegrees, typed);
    const std::string whole = CFormat("%4d", static_cast<int>(CAtof(typed)));
    EXPECT_EQ(s->text(kLatitudeDegrees), whole) << typed;
    EXPECT_EQ(s->text(kLatitudeMinutes), " 0.000") << typed;
    EXPECT_EQ(s->text(kLongitudeDegrees), whole) << typed;
    s->applyEdit(kLatitudeMinutes, "15");
    EXPECT_EQ(s->text(kLatitudeDegrees), whole) << typed;
    EXPECT_EQ(s->text(kLatitudeMinutes), "15.000") << typed;
  }
}

// Minutes that "%6.3f" would round up to 60.000 (within 0.0005' below the next whole
// degree) show as the next whole degree and 0.000; the state keeps its own value.
TEST(DialogShowField, MinutesThatRoundTo60CarryIntoTheDegrees) {
  struct Case {
    bool longitude;
    double degrees;  // the state's angle
    const char* degreesText;
    const char* minutesText;
  } cases[] = {
      {false, 44.99999999, "  45", " 0.000"},
      {false, -44.99999999, " -45", " 0.000"},
      {false, 44 + 59.99951 / 60, "  45", " 0.000"},
      {false, 44 + 59.99949 / 60, "  44", "59.999"},  // prints 59.999: no carry
      {false, 89.99999999, "  90", " 0.000"},
      {false, -89.99999999, " -90", " 0.000"},
      {false, 0.99999999, "   1", " 0.000"},
      {false, -0.99999999, "  -1", " 0.000"},  // the minus sign comes with the carry
      {false, -0.5, "   0", "30.000"},           // below one degree: no sign, as ever
      {true, 179.99999999, " 180", " 0.000"},
      {true, -179.99999999, "-180", " 0.000"},   // west of the antimeridian keeps its side
      {true, -0.99999999, "  -1", " 0.000"},
      {true, 12.5, "  12", "30.000"},
  };
  for (const Case& c : cases) {
    auto s = StartedState();
    double& angle = c.longitude ? s->m_longitude : s->m_latitude;
    angle = c.degrees * radiansPerDegree;
    const double before = angle;
    s->showField(c.longitude ? kLongitudeDegrees : kLatitudeDegrees);
    EXPECT_EQ(s->text(c.longitude ? kLongitudeDegrees : kLatitudeDegrees), c.degreesText) << c.degrees;
    EXPECT_EQ(s->text(c.longitude ? kLongitudeMinutes : kLatitudeMinutes), c.minutesText) << c.degrees;
    EXPECT_EQ(angle, before) << c.degrees;  // only the texts carry
  }
}

// After a carry the edits read the degrees and minutes as shown; the spinners step from
// the state's own value.
TEST(DialogEdits, EditsAfterACarryWorkFromTheShownDegrees) {
  auto s = StartedState();
  const double nearly45 = 44.99999999 * radiansPerDegree;  // shown 45 0.000
  s->m_latitude = nearly45;
  s->applyEdit(kLatitudeMinutes, "30");  // 45 30', not 44 30'
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("  45.50000") + kDeg + " N");
  s->m_latitude = nearly45;
  s->applyEdit(kLatitudeDegrees, "10");  // the minutes shown (0.000) stay
  EXPECT_EQ(s->text(kLatitudeDegrees), "  10");
  EXPECT_EQ(s->text(kLatitudeMinutes), " 0.000");
  EXPECT_DOUBLE_EQ(s->m_latitude / radiansPerDegree, 10.0);
  s->m_latitude = -nearly45;
  s->applyEdit(kLatitudeMinutes, "15");  // -45 15'
  EXPECT_EQ(s->text(kLatitudeReadout), std::string("  45.25000") + kDeg + " S");

  // Within a degree of the prime meridian: the minus sign of the carried degree, and
  // the side of a typed degree text without a decimal point.
  s->m_longitude = -0.99999999 * radiansPerDegree;  // shown -1 0.000
  s->applyEdit(kLongitudeMinutes, "30");
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("   1.50000") + kDeg + " W");
  s->m_longitude = 0.99999999 * radiansPerDegree;  // shown 1 0.000
  s->applyEdit(kLongitudeDegrees, "0");
  EXPECT_EQ(s->text(kLongitudeReadout), std::string("   0.00000") + kDeg + " E");
  s->m_longitude = 0.99999999 * radiansPerDegree;
  s->applyEdit(kLongitudeDegrees, "-0");  // strtol's 0 goes east, as any d >= 0
  EXPECT_EQ(s->text(kLongitudeDegrees), "   0");
  EXPECT_EQ(s->text(kLongitudeMinutes), " 0.000");

  s->m_latitude = nearly45;
  s->spin(kLatitudeMinutesSpin, -1);  // one minute up from 44.99999999
  EXPECT_EQ(s->text(kLatitudeDegrees), "  45");
  EXPECT_EQ(s->text(kLatitudeMinutes), " 1.000");
  EXPECT_DOUBLE_EQ(s->m_latitude, nearly45 + radiansPerDegree / 60);
  s->spin(kLatitudeDegreesSpin, -1);
  EXPECT_EQ(s->text(kLatitudeDegrees), "  46");
  EXPECT_EQ(s->text(kLatitudeMinutes), " 1.000");
  s->m_longitude = 179.99999999 * radiansPerDegree;  // shown 180 0.000
  s->spin(kLongitudeMinutesSpin, +1);  // down: 179 59'
  EXPECT_EQ(s->text(kLongitudeDegrees), " 179");
  EXPECT_EQ(s->text(kLongitudeMinutes), "59.000");
}

TEST(DialogEdits, LongTextKeepsItsFirst63Characters) {
  auto s = StartedState();
  // 63 characters of "0" followed by "5": only the zeros are read.
  s->applyEdit(kLongitudeMinutes, std::string(63, '0') + "5");
  EXPECT_EQ(s->text(kLongitudeMinutes), " 0.000");
  s->applyEdit(kLongitudeMinutes, std::string(62, '0') + "5");
  EXPECT_EQ(s->text(kLongitudeMinutes), " 5.000");
}

TEST(DialogEdits, GridEditsKeepThePartNotTyped) {
  auto s = StartedState();
  s->applyEdit(kLongitudeDegrees, "-87");  // off the zone's edge
  const long long before = static_cast<long long>(s->m_easting);
  s->applyEdit(kEastingMetres, "250");
  EXPECT_EQ(s->text(kEastingMetres), "250");
  EXPECT_EQ(static_cast<long long>(s->m_easting) / 1000, before / 1000);
  s->applyEdit(kEastingKm, "2000");  // beyond 1000 km: refused
  EXPECT_EQ(static_cast<long long>(s->m_easting) / 1000, before / 1000);
  s->applyEdit(kNorthingKm, "99999999999999999999999");  // strtol saturates: refused
  EXPECT_GT(s->m_northing, 4000000.0);
}

TEST(DialogEdits, NonEditOnlyRedraws) {
  auto s = StartedState();
  int draws = 0;
  s->m_drawGlobe = [&] { ++draws; };
  s->takeWrittenControls();
  s->applyEdit(kDoneButton, "12");
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(s->takeWrittenControls().empty());
  s->applyEdit(kLatitudeDegrees, "12");
  EXPECT_EQ(draws, 2);
}

TEST(DialogDatum, ChangeShiftsThePlaceAndSetsTheHeight) {
  auto s = StartedState();
  const double lon = s->m_longitude, lat = s->m_latitude;
  s->changeDatum(23);  // WGS 1984
  EXPECT_EQ(s->m_datumIndex, 23);
  // The shift of the core from datum 13 onto 23 at the same place.
  double el = lon, la = lat, h = 0.0;
  utm(23, lon, lat).datumShift(13, el, la, h);
  EXPECT_NEAR(s->m_elevationKm, h, 1e-12);
  EXPECT_GT(std::fabs(h), 0.001);
  EXPECT_LT(std::fabs(h), 0.2);
  EXPECT_NEAR(s->m_longitude, el, 1e-7);  // updateFromGrid round trip and 1e-8 nudge
  EXPECT_NEAR(s->m_latitude, la, 1e-7);
  const double elevation = s->m_elevationKm;
  s->spin(kLatitudeDegreesSpin, -1);
  EXPECT_EQ(s->m_elevationKm, elevation);
  s->changeDatum(24);  // not in the list: nothing happens
  EXPECT_EQ(s->m_datumIndex, 23);
}

TEST(DialogGrid, RefusedGridPositionKeepsThePlaceInItsOwnZone) {
  auto s = StartedState();
  s->applyEdit(kLongitudeDegrees, "101");  // zone 47
  const double lon = s->m_longitude, lat = s->m_latitude;
  double e = 0, n = 0;
  s->m_projection->forward(lon, lat, e, n);
  const std::string convergence = s->text(kConvergenceText);
  // A grid position the inverse cannot take back to a place (its footpoint
  // iteration does not converge), read in another zone's projection: the place stays
  // and is shown in its own zone, with its own grid coordinates.
  s->m_projection = MakeZoneProjection(13, 12, lat);
  s->m_zone = 12;
  s->m_easting = std::nan("");
  EXPECT_FALSE(s->updateFromGrid());
  EXPECT_EQ(s->m_longitude, lon);
  EXPECT_EQ(s->m_latitude, lat);
  EXPECT_EQ(s->m_zone, 47);
  EXPECT_EQ(s->m_projection->zone(), 47);
  EXPECT_EQ(s->m_easting, e);
  EXPECT_EQ(s->m_northing, n);
  EXPECT_EQ(s->text(kZoneEdit), " 47");
  EXPECT_EQ(s->text(kConvergenceText), convergence);
  EXPECT_EQ(s->text(kLongitudeDegrees), " 101");
}

// A zone typed for the other hemisphere whose mirrored grid position the projection
// refuses (here a northing no place of the zone has) puts back the zone, the
// latitude, the northing and the projection.
TEST(DialogGrid, RefusedZoneRuleLeavesEverything) {
  auto s = StartedState();
  s->m_northing = 20000000.0;  // mirrored: -10000 km, past the south pole
  const utm* projection = s->m_projection.get();
  const double lon = s->m_longitude, lat = s->m_latitude;
  s->applyEdit(kZoneEdit, "-16");
  EXPECT_EQ(s->m_zone, 16);
  EXPECT_EQ(s->m_projection.get(), projection);
  EXPECT_EQ(s->m_longitude, lon);
  EXPECT_EQ(s->m_latitude, lat);
  EXPECT_EQ(s->m_northing, 20000000.0);
  EXPECT_EQ(s->text(kZoneEdit), " 16");
}

TEST(DialogGrid, NorthingNearThePoleTheInverseRefuses) {
  auto s = StartedState();
  s->changeDatum(23);
  s->applyEdit(kLongitudeDegrees, "3");
  s->applyEdit(kEastingMetres, "0");
  s->applyEdit(kEastingKm, "480");
  s->applyEdit(kNorthingMetres, "0");
  ASSERT_EQ(s->m_zone, 31);
  const double lon = s->m_longitude, lat = s->m_latitude, e = s->m_easting, n = s->m_northing;
  const std::string northing = s->text(kNorthingKm);
  // 480000 9995000 in zone 31 lies beyond the pole: the inverse refuses it
  // (utm_test), so nothing changes and the edit shows the northing again.
  s->takeWrittenControls();
  s->applyEdit(kNorthingKm, "9995");
  EXPECT_EQ(s->m_longitude, lon);
  EXPECT_EQ(s->m_latitude, lat);
  EXPECT_EQ(s->m_easting, e);
  EXPECT_EQ(s->m_northing, n);
  EXPECT_EQ(s->text(kNorthingKm), northing);
  const std::vector<int> written = s->takeWrittenControls();
  EXPECT_NE(std::find(written.begin(), written.end(), kNorthingKm), written.end());
}

// The fourteen texts of the dialog's state line and the state behind them.
struct Shown {
  std::vector<std::string> texts;
  double longitude, latitude, easting, northing;
  int zone;
  double date;
  bool operator==(const Shown&) const = default;
};
Shown ShownOf(const DialogState& s) {
  Shown shown{{}, s.m_longitude, s.m_latitude, s.m_easting, s.m_northing, s.m_zone, s.m_date};
  for (int id : kStateLineControls) shown.texts.push_back(s.text(id));
  return shown;
}

// A started state at LONGITUDE, LATITUDE (degrees).
std::unique_ptr<DialogState> StartedAt(double longitude, double latitude) {
  auto s = std::make_unique<DialogState>();
  MemorySettings empty;
  LoadSettings(*s, empty);
  s->m_longitude = longitude * radiansPerDegree;
  s->m_latitude = latitude * radiansPerDegree;
  s->startUp({2011, 100});
  return s;
}

// The edits in the dialog's tab order.
constexpr int kTabOrder[] = {kDateEdit,        kLongitudeDegrees, kLatitudeDegrees, kLongitudeMinutes,
                             kLatitudeMinutes, kEastingKm,        kNorthingKm,      kEastingMetres,
                             kNorthingMetres,  kZoneEdit,         kElevationEdit};

// Tab through every edit, three times round: each is left with the text it shows
// (blanks around it trimmed or added, as a user's editing may leave them). Nothing
// changes, at zone edges, within a degree of the equator and the prime meridian, or
// next to the antimeridian.
TEST(DialogInputs, LeavingEditsAsShownChangesNothing) {
  const double places[][2] = {{-90, 45},   {-96, 45},    {-0.5, 10},  {0.5, -0.5}, {-0.5, -0.5},
                              {180, 0.25}, {101.5, -0.995}, {-179.9, 84}, {3, -79.5}};
  for (const auto& place : places) {
    SCOPED_TRACE(::testing::Message() << place[0] << " " << place[1]);
    auto s = StartedAt(place[0], place[1]);
    // A height finer than its edit shows, as a datum shift leaves it.
    s->m_elevationKm = 0.0314159;
    s->applyElevation();
    const Shown before = ShownOf(*s);
    const double elevation = s->m_elevationKm;
    int draws = 0;
    s->m_drawGlobe = [&] { ++draws; };
    for (int round = 0; round < 3; ++round) {
      for (int id : kTabOrder) {
        const std::string shown = s->text(id);
        s->applyEdit(id, round == 1 ? " " + shown + "\t" : round == 2 ? shown.substr(shown.find_first_not_of(' ')) : shown);
      }
    }
    EXPECT_EQ(ShownOf(*s), before);
    EXPECT_EQ(s->m_elevationKm, elevation);
    EXPECT_EQ(draws, 0);
  }
}

// A whole-degree text takes its side from its own sign: "-0" is west (south), and
// "0" east (north) once it differs from the text shown; a place of less than a degree
// west shows "   0", which left as it is keeps the place in the west.
TEST(DialogInputs, WholeDegreesTakeTheSideOfTheirSign) {
  struct Case {
    bool longitude;
    double start;  // degrees
    const char* typed;
    const char* readout;
  } cases[] = {
      {true, -0.5, "   0", "   0.50000\u00B0 W"}, {true, -0.5, "-0", "   0.50000\u00B0 W"},
      {true, -0.5, "+0", "   0.50000\u00B0 E"},  {true, 0.5, "-0", "   0.50000\u00B0 W"},
      {true, 0.5, "0", "   0.50000\u00B0 E"},    {true, 0.5, " -0 ", "   0.50000\u00B0 W"},
      {true, 0.5, " -0x", "   0.50000\u00B0 E"},
      {true, -0.5, "-1", "   1.50000\u00B0 W"},  {true, -0.5, "1", "   1.50000\u00B0 E"},
      {false, -0.5, "   0", "   0.50000\u00B0 S"}, {false, -0.5, "-0", "   0.50000\u00B0 S"},
      {false, 0.5, "-0", "   0.50000\u00B0 S"},  {false, -0.5, "+0", "   0.50000\u00B0 N"},
  };
  for (const Case& c : cases) {
    auto s = c.longitude ? StartedAt(c.start, 45) : StartedAt(-90, c.start);
    s->applyEdit(c.longitude ? kLongitudeDegrees : kLatitudeDegrees, c.typed);
    EXPECT_EQ(s->text(c.longitude ? kLongitudeReadout : kLatitudeReadout), c.readout)
        << c.start << " '" << c.typed << "'";
  }
}

// Texts in which no number starts are refused in every edit: the state and every
// text stay, and the edit is written again so that it shows its value.
TEST(DialogInputs, TextsWithoutANumberAreRefused) {
  for (const char* typed : {"", "abc", "-", ".", " ", "+", "-.", "e5", "nan"}) {
    for (int id : kTabOrder) {
      if (std::string(typed) == "nan" && id != kDateEdit && id != kLongitudeMinutes) continue;
      auto s = StartedAt(-87.25, 45.5);
      const Shown before = ShownOf(*s);
      s->takeWrittenControls();
      s->applyEdit(id, typed);
      EXPECT_EQ(ShownOf(*s), before) << id << " '" << typed << "'";
      const std::vector<int> written = s->takeWrittenControls();
      EXPECT_NE(std::find(written.begin(), written.end(), id), written.end()) << id << " '" << typed << "'";
    }
  }
}

// Every edit refuses a text with anything but blanks after its number, as it refuses
// one without a number: the state and every text stay, and the edit shows its value
// again. Blanks around a number are no part of it.
TEST(DialogEdits, TrailingTextIsRefusedInEveryEdit) {
  struct Case {
    int edit;
    const char* refused[3];
    const char* taken;  // the same number with blanks around it
  } cases[] = {
      {kDateEdit, {"2012.5abc", "2012,5", "2012.5.1"}, " 2012.5 "},
      {kLongitudeDegrees, {"-88abc", "-88°", "-88.5.1"}, "\t-88 "},
      {kLongitudeMinutes, {"12abc", "12,5", "12'"}, " 12.5 "},
      {kLatitudeDegrees, {"44x", "44,5", "44 5"}, " 44.5 "},
      {kLatitudeMinutes, {"7e", "7,5", "7 7"}, "7.5  "},
      {kEastingKm, {"450km", "450.5", "450 1"}, " 450 "},
      {kNorthingKm, {"5000k", "5000.0", "5000-"}, " 5000"},
      {kEastingMetres, {"250m", "250,5", "250 m"}, "250.5 "},
      {kNorthingMetres, {"17x", "17,5", "17.5.5"}, " 17 "},
      {kZoneEdit, {"15x", "15.0", "15 N"}, " 15 "},
  };
  for (const Case& c : cases) {
    for (const char* typed : c.refused) {
      auto s = StartedAt(-87.25, 45.5);
      const Shown before = ShownOf(*s);
      s->takeWrittenControls();
      s->applyEdit(c.edit, typed);
      EXPECT_EQ(ShownOf(*s), before) << c.edit << " '" << typed << "'";
      const std::vector<int> written = s->takeWrittenControls();
      EXPECT_NE(std::find(written.begin(), written.end(), c.edit), written.end()) << c.edit << " '" << typed << "'";
    }
    auto s = StartedAt(-87.25, 45.5);
    const Shown before = ShownOf(*s);
    s->applyEdit(c.edit, c.taken);
    EXPECT_NE(ShownOf(*s), before) << c.edit << " '" << c.taken << "'";
  }
}

// The zone rule across the equator mirrors the grid position with the latitude: the
// same easting, and the northing from the other false northing.
TEST(DialogInputs, ZoneAcrossTheEquatorMirrorsThePlace) {
  struct Case {
    double longitude, latitude;  // degrees
    bool spinDown;               // the spinner's down arrow, else TYPED
    const char* typed;
    double newLongitude, newLatitude;
    int zone;
  } cases[] = {
      {-177, 10, true, nullptr, -177, -10, -1},         // zone 1 down to -1
      {-177, 10, false, "-1", -177, -10, -1},
      {-177, -10, false, "1", -177, 10, 1},
      {101.5, -0.995, false, "12", -108.5, 0.995, 12},  // the same grid position in zone 12
      {20, -30, false, "34", 20, 30, 34},
      {-70.25, 45, false, "-10", -124.25, -45, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.longitude << " " << c.latitude << " " << (c.typed ? c.typed : "down"));
    auto s = StartedAt(c.longitude, c.latitude);
    const double easting = s->m_easting;
    if (c.spinDown)
      s->spin(kZoneSpin, +1);
    else
      s->applyEdit(kZoneEdit, c.typed);
    EXPECT_EQ(s->m_zone, c.zone);
    EXPECT_EQ(s->m_projection->zone(), c.zone);
    EXPECT_NEAR(s->m_longitude * degreesPerRadian, c.newLongitude, 1e-6);
    EXPECT_NEAR(s->m_latitude * degreesPerRadian, c.newLatitude, 1e-6);
    EXPECT_EQ(s->m_easting, easting);
  }
}

// A northing past the pole is refused in every southern zone, and so is one past the
// north pole in a northern zone: nothing changes.
TEST(DialogInputs, NorthingPastThePoleChangesNothing) {
  struct Case {
    double longitude, latitude;
    int edit;
    const char* typed;
  } cases[] = {
      {20, -30, kNorthingKm, "-5000"}, {-70, -45, kNorthingKm, "-5000"}, {150, -10, kNorthingKm, "-1"},
      {3, -85, kNorthingKm, "-20"},    {-90, 45, kNorthingKm, "10010"},  {-90, 45, kNorthingKm, "-10000"},
  };
  for (const Case& c : cases) {
    auto s = StartedAt(c.longitude, c.latitude);
    const Shown before = ShownOf(*s);
    s->applyEdit(c.edit, c.typed);
    EXPECT_EQ(ShownOf(*s), before) << c.longitude << " " << c.latitude << " " << c.typed;
  }
}

// Spun across a zone's edge, the easting and northing become those of the place in its
// new zone at the step that crosses, and the steps go on from there.
TEST(DialogInputs, EastingSpunAcrossAZoneEdgeShowsTheNewZone) {
  struct Case {
    double longitude, latitude;
    int spinner, delta, steps;
  } cases[] = {
      {-84.02, 45, kEastingKmSpin, -1, 6},   // east over the edge of zone 16
      {-89.98, 45, kEastingKmSpin, +1, 6},   // west over it
      {-84.0003, 60, kEastingMetresSpin, -1, 40},
      {179.99, -30, kEastingKmSpin, -1, 6},  // zone 60 into 61, the meridians of zone 1
  };
  for (const Case& c : cases) {
    auto s = StartedAt(c.longitude, c.latitude);
    const int startZone = s->m_zone;
    for (int step = 0; step < c.steps; ++step) {
      s->spin(c.spinner, c.delta);
      SCOPED_TRACE(::testing::Message() << c.longitude << " step " << step);
      const utm own(13, s->m_longitude, s->m_latitude);
      double e = 0, n = 0;
      own.forward(s->m_longitude, s->m_latitude, e, n);
      ASSERT_EQ(s->m_zone, own.zone());
      EXPECT_EQ(s->m_projection->zone(), own.zone());
      EXPECT_NEAR(s->m_easting, e, 0.1);
      EXPECT_NEAR(s->m_northing, n, 0.1);
      EXPECT_EQ(s->text(kZoneEdit), CFormat("%3d", own.zone()));
      EXPECT_EQ(s->text(kEastingKm), CFormat("%4lld", static_cast<long long>(s->m_easting) / 1000));
    }
    EXPECT_NE(s->m_zone, startZone) << c.longitude;
  }
}

TEST(DialogToday, GoesBackToTheStartDate) {
  auto s = StartedState({2011, 100});
  s->applyEdit(kDateEdit, "1700");
  EXPECT_EQ(s->text(kDateEdit), "1700.00");
  s->today();
  EXPECT_EQ(s->text(kDateEdit), "2011.27");
  EXPECT_EQ(s->m_model->modelName, L"DGRF2010");
  auto late = StartedState({2026, 350}, Catalogue::builtin);
  late->applyEdit(kDateEdit, "1700");
  late->today();
  EXPECT_EQ(late->text(kDateEdit), "2014.99");
  auto today = StartedState({2026, 350});
  today->applyEdit(kDateEdit, "1700");
  today->today();
  EXPECT_EQ(today->text(kDateEdit), "2026.96");
}

TEST(DialogCatalogue, ChoiceBoundsTheDate) {
  auto s = StartedState({2011, 100});
  s->applyEdit(kDateEdit, "2014.5");
  s->setCatalogue(Catalogue::current);
  EXPECT_EQ(s->text(kDateEdit), "2014.50");
  EXPECT_EQ(s->m_catalogue, Catalogue::current);
  s->setCatalogue(Catalogue::builtin);
  EXPECT_EQ(s->text(kDateEdit), "2014.50");
  s->applyEdit(kDateEdit, "2040");
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
}

// A new user (nothing stored) starts on the current models: a clock in 2026 gives the
// start-up date itself and a defined declination (WMM2025). A stored choice is kept:
// 0 the built-in models (the date starts at 2014.99 as before), 1 current, 2 IGRF-14,
// 3 WMM High Resolution; a number of no catalogue counts as none stored.
TEST(DialogCatalogue, FreshUserStartsTodayAndAStoredChoiceIsKept) {
  struct Case {
    std::optional<int> stored;
    Catalogue catalogue;
    const char* date;
    const wchar_t* model;
  } cases[] = {
      {std::nullopt, Catalogue::current, "2026.96", L"WMM2025"}, {0, Catalogue::builtin, "2014.99", L"WMM2010"},
      {1, Catalogue::current, "2026.96", L"WMM2025"},            {2, Catalogue::igrf, "2026.96", L"IGRF2025"},
      {3, Catalogue::hr, "2026.96", L"WMMHR2025"},               {7, Catalogue::current, "2026.96", L"WMM2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : -1);
    auto s = std::make_unique<DialogState>();
    MemorySettings settings;
    if (c.stored) settings.values["Models"] = *c.stored;
    LoadSettings(*s, settings);
    s->startUp({2026, 350});
    EXPECT_EQ(s->m_catalogue, c.catalogue);
    EXPECT_EQ(s->text(kDateEdit), c.date);
    EXPECT_EQ(s->m_model->modelName, c.model);
    EXPECT_TRUE(s->declinationDefined());
    EXPECT_NE(s->text(kDeclinationText), "  ---");
    // Kept across a restart: Done writes the choice, the next start reads it.
    MemorySettings saved;
    SaveSettings(*s, saved);
    auto again = std::make_unique<DialogState>();
    LoadSettings(*again, saved);
    EXPECT_EQ(again->m_catalogue, c.catalogue);
  }
  // Switched to the current models later, the date 2030.00 is the latest the inputs hold.
  auto s = StartedState({2026, 350}, Catalogue::builtin);
  s->setCatalogue(Catalogue::current);
  s->applyEdit(kDateEdit, "2040");
  EXPECT_EQ(s->text(kDateEdit), "2030.00");
  EXPECT_EQ(s->m_model->modelName, L"WMM2025");
  EXPECT_TRUE(s->declinationDefined());
}

// Each catalogue's model for a date in the dialog, through the date edit: IGRF-14 is
// interpolated (magnet1) up to 2025 and extrapolated from it; the high-resolution model
// serves 2025 to 2030.0 and the current rows before; the current models are IGRF-14
// before 2015.
TEST(DialogCatalogue, EachCatalogueServesItsDates) {
  struct Case {
    Catalogue catalogue;
    const char* typed;
    const wchar_t* model;
  } cases[] = {
      {Catalogue::igrf, "1850", L"BGS1850"},      {Catalogue::igrf, "1900", L"IGRF1900"},
      {Catalogue::igrf, "1997.5", L"DGRF1995"},   {Catalogue::igrf, "2024.99", L"DGRF2020"},
      {Catalogue::igrf, "2027", L"IGRF2025"},     {Catalogue::hr, "2024.5", L"WMM2020"},
      {Catalogue::hr, "2027", L"WMMHR2025"},      {Catalogue::hr, "1990", L"DGRF1990"},
      {Catalogue::hr, "2030", L"WMMHR2025"},      {Catalogue::igrf, "2030", L"IGRF2025"},
      {Catalogue::current, "2030", L"WMM2025"},   {Catalogue::current, "2012.5", L"DGRF2010"},
      {Catalogue::current, "1850", L"BGS1850"},   {Catalogue::builtin, "2012.5", L"WMM2010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto s = StartedState({2026, 350}, c.catalogue);
    s->applyEdit(kDateEdit, c.typed);
    EXPECT_EQ(s->m_model->modelName, c.model);
    EXPECT_TRUE(s->declinationDefined());
  }
}

// Beneath the declination: its annual change in whole minutes a year and its uncertainty;
// the warning only in the zones. The World Magnetic Model 2010 has a secular variation
// but no error model in norvane; the historical models have neither.
TEST(DialogShowField, AnnualChangeUncertaintyAndWarning) {
  auto s = StartedState({2026, 350});  // 90 W 45 N, WMM2025
  EXPECT_EQ(s->text(kDeclinationChangeText), "-0\u00B0 1\u2032/yr");
  EXPECT_EQ(s->text(kDeclinationUncertaintyText), "\u00B1 0.40\u00B0");
  EXPECT_EQ(s->text(kCompassZoneWarning), "");
  EXPECT_EQ(s->compassZoneExplanation(), "");

  s->applyEdit(kLongitudeDegrees, "150.0");
  s->applyEdit(kLatitudeDegrees, "86.0");
  EXPECT_EQ(s->text(kCompassZoneWarning), "Blackout zone: compass is unreliable");
  EXPECT_NE(s->compassZoneExplanation().find("below 2000 nT"), std::string::npos);
  EXPECT_EQ(s->text(kDeclinationChangeText), "-4\u00B0 23\u2032/yr");
  EXPECT_EQ(s->text(kDeclinationUncertaintyText), "\u00B1 17.34\u00B0");

  s->applyEdit(kDateEdit, "2012.5");  // WMM2010
  EXPECT_EQ(s->text(kDeclinationUncertaintyText), "\u00B1 ---");
  EXPECT_NE(s->text(kDeclinationChangeText), "---/yr");
  s->applyEdit(kDateEdit, "1720");  // BGS1700
  EXPECT_EQ(s->text(kDeclinationChangeText), "---/yr");
  EXPECT_EQ(s->text(kDeclinationUncertaintyText), "\u00B1 ---");
}

}  // namespace
}  // namespace norvane
