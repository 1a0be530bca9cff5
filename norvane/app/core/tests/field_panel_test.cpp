// The field panel, the elevation input and the point under the mouse, on the dialog's
// state.
#include "field_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "control_ids.h"
#include "dialog_fixture.h"
#include "edit_text.h"
#include "globe_events.h"
#include "magnet1.h"
#include "model_choice.h"
#include "pointer_readout.h"
#include "report.h"
#include "view_geometry.h"

namespace norvane {
namespace {

using testing::StartedState;

constexpr const char* kDash = "\u2014";

// The number a panel text starts with ("-2.71°", "+34.6 nT/yr", "± 0.40°").
double Leading(const std::string& text) {
  const std::size_t start = text.find_first_of("+-0123456789");
  EXPECT_NE(start, std::string::npos) << text;
  return std::strtod(text.c_str() + start, nullptr);
}

std::string Text(const DialogState& s, int column, int row) { return s.text(PanelControl(column, row)); }

TEST(FieldPanel, DegreesMinutesAndSide) {
  struct Case {
    double degrees;
    const char* text;
  } cases[] = {
      {-2.7128, "2\u00B0 43\u2032 W"},  // NOAA: 2.71 degrees W is 2 43' W
      {0.0833, "0\u00B0 5\u2032 E"},
      {-0.004, "0\u00B0 0\u2032"},       // rounds to nothing: no side
      {10.9999, "11\u00B0 0\u2032 E"},  // the minutes carry into the degrees
      {-179.99, "179\u00B0 59\u2032 W"},
      {28.125, "28\u00B0 8\u2032 E"},
  };
  for (const Case& c : cases) EXPECT_EQ(DegreesMinutesSide(c.degrees, 'E', 'W'), c.text) << c.degrees;
  EXPECT_EQ(DegreesMinutesSide(NAN, 'E', 'W'), kDash);
}

// At 90 W 45 N on 17 December 2026 (WMM2025): every row has its value with its unit, an
// annual change and an uncertainty; the rows are the elements they name (H^2 = X^2 + Y^2,
// F^2 = H^2 + Z^2, tan I = Z / H to the panel's rounding), and the grid magnetic angle is
// the declination less the convergence shown in the dialog, moving and uncertain as the
// declination is.
TEST(FieldPanel, RowsOfTheWorldMagneticModel) {
  auto s = StartedState({2026, 350});
  for (int row = 0; row < kPanelRowCount; ++row) {
    const std::string unit = PanelRowIsAngle(row) ? "\u00B0" : " nT";
    const std::string value = Text(*s, kPanelValue, row);
    EXPECT_EQ(value.substr(value.size() - unit.size()), unit) << PanelCode(row);
    EXPECT_NE(Text(*s, kPanelChange, row).find("/yr"), std::string::npos) << PanelCode(row);
    EXPECT_EQ(Text(*s, kPanelUncertainty, row).rfind("\u00B1 ", 0), 0u) << PanelCode(row);
  }
  const double d = Leading(Text(*s, kPanelValue, kPanelDeclination));
  const double i = Leading(Text(*s, kPanelValue, kPanelInclination));
  const double h = Leading(Text(*s, kPanelValue, kPanelHorizontal));
  const double x = Leading(Text(*s, kPanelValue, kPanelNorth));
  const double y = Leading(Text(*s, kPanelValue, kPanelEast));
  const double z = Leading(Text(*s, kPanelValue, kPanelDown));
  const double f = Leading(Text(*s, kPanelValue, kPanelTotal));
  EXPECT_NEAR(std::hypot(x, y), h, 0.1);
  EXPECT_NEAR(std::hypot(h, z), f, 0.1);
  EXPECT_NEAR(std::atan2(z, h) * degreesPerRadian, i, 0.005);
  EXPECT_NEAR(std::atan2(y, x) * degreesPerRadian, d, 0.005);
  EXPECT_GT(x, 0);  // north of the equator the field points north and down
  EXPECT_GT(z, 0);
  EXPECT_EQ(Text(*s, kPanelSide, kPanelDeclination), DegreesMinutesSide(d, 'E', 'W').substr(0, 6) + "\u2032 W");

  const double gma = Leading(Text(*s, kPanelValue, kPanelGridMagnetic));
  EXPECT_NEAR(gma, d - Leading(s->text(kConvergenceText)), 0.0101);
  EXPECT_EQ(Text(*s, kPanelChange, kPanelGridMagnetic), Text(*s, kPanelChange, kPanelDeclination));
  EXPECT_EQ(Text(*s, kPanelUncertainty, kPanelGridMagnetic), Text(*s, kPanelUncertainty, kPanelDeclination));
  EXPECT_EQ(s->text(kPanelModel), "WMM2025");
  // The declination's annual change in arc-minutes a year agrees with the degrees and
  // minutes a year beneath the declination.
  const std::string trust = s->text(kDeclinationChangeText);  // "-0° 1′/yr"
  EXPECT_NEAR(std::fabs(Leading(Text(*s, kPanelChange, kPanelDeclination))), std::fabs(Leading(trust.substr(trust.find(' ')))), 0.5);
}

// What the model lacks shows as a dash: the historical models have neither secular
// variation nor error model, the IGRF/DGRF sets a secular variation but no error model;
// an angle the field does not determine has no value, side or grid magnetic angle.
TEST(FieldPanel, DashesWhereTheModelGivesNone) {
  auto s = StartedState({2011, 100});
  s->applyEdit(kDateEdit, "1720");
  for (int row = 0; row < kPanelRowCount; ++row) {
    EXPECT_NE(Text(*s, kPanelValue, row), kDash) << PanelCode(row);
    EXPECT_EQ(Text(*s, kPanelChange, row), kDash) << PanelCode(row);
    EXPECT_EQ(Text(*s, kPanelUncertainty, row), kDash) << PanelCode(row);
  }
  EXPECT_EQ(s->text(kPanelModel), "BGS1700");
  s->applyEdit(kDateEdit, "1952.5");
  EXPECT_EQ(s->text(kPanelModel).rfind("DGRF", 0), 0u) << s->text(kPanelModel);
  EXPECT_NE(Text(*s, kPanelChange, kPanelTotal), kDash);
  EXPECT_EQ(Text(*s, kPanelUncertainty, kPanelTotal), kDash);

  s->m_model->declination = kUndefinedAngle;
  s->showField(kDeclinationText);
  EXPECT_EQ(Text(*s, kPanelValue, kPanelDeclination), kDash);
  EXPECT_EQ(Text(*s, kPanelSide, kPanelDeclination), "");
  EXPECT_EQ(Text(*s, kPanelValue, kPanelGridMagnetic), kDash);
  EXPECT_EQ(Text(*s, kPanelChange, kPanelGridMagnetic), kDash);
  EXPECT_NE(Text(*s, kPanelValue, kPanelHorizontal), kDash);
}

// Where the horizontal field all but vanishes the declination's uncertainty runs past 90
// degrees.
TEST(FieldPanel, UncertaintyBeyondAQuarterTurn) {
  auto s = StartedState({2026, 350});
  s->m_model->horizontal = 1.0;
  s->showField(kDeclinationText);
  EXPECT_EQ(Text(*s, kPanelUncertainty, kPanelDeclination), "\u00B1 >90\u00B0");
  EXPECT_EQ(Text(*s, kPanelUncertainty, kPanelGridMagnetic), "\u00B1 >90\u00B0");
}

// The elevation edit reads as the other edits do: a height within the models' -1 to
// 600 km is taken (the field, the panel and the report follow), anything else is refused
// and leaves everything, and the text shown left as it is changes nothing.
TEST(DialogElevation, TypedHeights) {
  struct Case {
    const char* typed;
    bool taken;
    double km;
    const char* shown;
  } cases[] = {
      {"2.5", true, 2.5, "  2.500"},     {"600", true, 600, "600.000"},  {"-1", true, -1, " -1.000"},
      {" 0.25 ", true, 0.25, "  0.250"}, {"600.001", false, 0, ""},      {"-1.01", false, 0, ""},
      {"1e3", false, 0, ""},             {"abc", false, 0, ""},          {"", false, 0, ""},
      {"nan", false, 0, ""},             {"inf", false, 0, ""},          {"-", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto s = StartedState({2026, 350});
    const double total = s->m_model->total;
    int draws = 0;
    s->m_drawGlobe = [&] { ++draws; };
    s->applyEdit(kElevationEdit, c.typed);
    if (c.taken) {
      EXPECT_EQ(s->m_elevationKm, c.km);
      EXPECT_EQ(s->m_model->elevation, c.km);
      EXPECT_EQ(s->text(kElevationEdit), c.shown);
      EXPECT_EQ(ReportLines(*s)[2], CFormat("Elevation, %8.2f km", c.km));
      // The field weakens upward.
      if (c.km > 0) {
        EXPECT_LT(s->m_model->total, total);
      }
      EXPECT_EQ(Text(*s, kPanelValue, kPanelTotal), CFormat("%.1f nT", s->m_model->total));
    } else {
      EXPECT_EQ(s->m_elevationKm, 0.0);
      EXPECT_EQ(s->m_model->total, total);
      EXPECT_EQ(s->text(kElevationEdit), "  0.000");
    }
    EXPECT_EQ(draws, c.taken ? 1 : 0);  // a taken text ends with a redraw, as every edit's
  }
}

TEST(DialogElevation, LeftAsShownChangesNothingAndTheDatumShiftMovesIt) {
  auto s = StartedState({2011, 100});
  s->changeDatum(23);  // North American 1927 onto WGS 1984: a few hundredths of a km
  const double shifted = s->m_elevationKm;
  EXPECT_NE(shifted, 0.0);
  EXPECT_EQ(s->text(kElevationEdit), CFormat("%7.3f", shifted));
  s->applyEdit(kElevationEdit, s->text(kElevationEdit));
  s->applyEdit(kElevationEdit, " " + s->text(kElevationEdit) + " ");
  EXPECT_EQ(s->m_elevationKm, shifted);
  // A height typed before a datum change is carried onto the new ellipsoid.
  s->applyEdit(kElevationEdit, "1.5");
  s->changeDatum(13);
  // (Molodensky's height difference depends a little on the height itself: < 1 mm here.)
  EXPECT_NEAR(s->m_elevationKm, 1.5 - shifted, 1e-6);
}

TEST(DialogElevation, SpinnerStepsATenthWithinTheLimits) {
  auto s = StartedState({2026, 350});
  int draws = 0;
  s->m_drawGlobe = [&] { ++draws; };
  s->spin(kElevationSpin, -1);
  EXPECT_NEAR(s->m_elevationKm, 0.1, 1e-12);
  EXPECT_EQ(s->text(kElevationEdit), "  0.100");
  EXPECT_EQ(draws, 0);  // the picture skins do not show the elevation
  SelectGlobeSkin(*s, kIntensitySkin);
  draws = 0;
  s->applyEdit(kElevationEdit, "599.95");
  s->spin(kElevationSpin, -1);
  EXPECT_EQ(s->m_elevationKm, 600.0);
  s->spin(kElevationSpin, -1);
  EXPECT_EQ(s->m_elevationKm, 600.0);
  EXPECT_EQ(draws, 3);
  s->applyEdit(kElevationEdit, "-0.95");
  s->spin(kElevationSpin, 1);
  s->spin(kElevationSpin, 1);
  EXPECT_EQ(s->m_elevationKm, -1.0);
  EXPECT_EQ(s->m_model->elevation, -1.0);
}

// The model's name and the eight rows follow the report's thirteen lines, plain ASCII of
// at most 63 characters, with the panel's values.
TEST(FieldPanel, ReportLines) {
  auto s = StartedState({2026, 350});
  const auto lines = ReportLines(*s);
  EXPECT_EQ(lines[13], "Magnetic Model, WMM2025");
  for (int row = 0; row < kPanelRowCount; ++row) {
    const std::string& line = lines[14 + row];
    EXPECT_EQ(line.rfind(std::string(PanelName(row)) + ", ", 0), 0u) << line;
    const double value = std::strtod(line.c_str() + line.find(", ") + 2, nullptr);
    EXPECT_NEAR(value, Leading(Text(*s, kPanelValue, row)), PanelRowIsAngle(row) ? 0.0051 : 0.051) << line;
    const std::size_t change = line.rfind(", ");
    const double rate = std::strtod(line.c_str() + change + 2, nullptr);
    // The panel gives the angles' rates in arc-minutes a year, the report in degrees.
    const double panelRate = Leading(Text(*s, kPanelChange, row)) / (PanelRowIsAngle(row) ? 60 : 1);
    // Within the two roundings: 0.05' a year and half a thousandth of a degree.
    EXPECT_NEAR(rate, panelRate, PanelRowIsAngle(row) ? 0.0014 : 0.051) << line;
  }
  s->applyEdit(kDateEdit, "1720");
  for (const std::string& line : ReportLines(*s)) {
    EXPECT_LE(line.size(), 63u) << line;
    for (unsigned char c : line) EXPECT_LT(c, 0x80) << line;
  }
  EXPECT_EQ(ReportLines(*s)[14], "Declination D, " + CFormat("%10.2f", Leading(Text(*s, kPanelValue, 0))) +
                                     " deg, change unavailable");
}

// The view's pixel under the mouse: the centre is the place, a point off the globe is
// nothing, and on the field skins the value there is the model's at that point, at the
// dialog's date and elevation. Reading it leaves the state as it was.
TEST(PointerReadout, PointUnderTheMouse) {
  auto s = StartedState({2026, 350});
  SetUpGlobeView(*s, kDialogViewWidth, kDialogViewHeight);
  PointerReadout pointer;
  const int cx = s->m_view.m_centreX, cy = s->m_view.m_centreY;
  EXPECT_EQ(pointer.text(*s, cx, cy), "45.00\u00B0 N  90.00\u00B0 W");
  EXPECT_EQ(pointer.text(*s, 2, 2), "");                          // the sky
  EXPECT_EQ(pointer.text(*s, cx + s->m_view.m_radius, cy), "");   // the rim is off the globe
  EXPECT_EQ(pointer.text(*s, cx, cy + 2 * s->m_view.m_radius), "");  // below the view

  s->applyEdit(kElevationEdit, "250");
  const std::string before = s->text(kPanelValue) + s->text(kDeclinationText) + s->text(kEastingKm);
  const double longitude = s->m_longitude, total = s->m_model->total;
  for (int skin : {kDeclinationSkin, kIntensitySkin}) {
    SelectGlobeSkin(*s, skin);
    for (auto [x, y] : {std::pair{cx, cy}, {cx + 90, cy - 40}, {cx - 120, cy + 60}}) {
      const std::optional<GeographicPoint> point = PointUnderPixel(*s, x, y);
      ASSERT_TRUE(point);
      std::wstring message;
      const auto model = MakeModelForDate(s->m_date, point->longitude, point->latitude, 250.0, &message,
                                          s->m_catalogue);
      const std::string text = pointer.text(*s, x, y);
      if (skin == kDeclinationSkin)
        EXPECT_EQ(text.substr(text.find("   D ")),
                  "   D " + CFormat("%.2f\u00B0", model->declination * degreesPerRadian));
      else
        EXPECT_EQ(text.substr(text.find("   F ")), "   F " + CFormat("%.0f nT", model->total));
    }
  }
  EXPECT_EQ(s->text(kPanelValue) + s->text(kDeclinationText) + s->text(kEastingKm), before);
  EXPECT_EQ(s->m_longitude, longitude);
  EXPECT_EQ(s->m_model->total, total);
}

}  // namespace
}  // namespace norvane
