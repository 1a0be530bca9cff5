// The globe view's events on a started dialog state: the zoom, the commands and the
// mouse, with the redraws and update flows they run.
#include "globe_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "field_colours.h"
#include "globe_renderer.h"

namespace norvane {
namespace {

using testing::StartedState;

constexpr double kDeg = std::numbers::pi / 180;

struct Started {
  std::unique_ptr<DialogState> state = StartedState({2011, 100});
  int redraws = 0;
  Started() {
    state->m_drawGlobe = [this] { ++redraws; };
    SetUpGlobeView(*state, 400, 400);  // centre (200, 200), radius 150
    state->takeWrittenControls();
  }
};

TEST(GlobeEvents, SetUpAndZoom) {
  Started s;
  EXPECT_EQ(s.state->m_view.m_radius, 150);
  EXPECT_EQ(SetUpGlobeView(*s.state, 400, 400), 0);
  ZoomGlobe(*s.state, 100);
  EXPECT_EQ(s.state->m_view.m_scale, 6.0f);
  EXPECT_EQ(s.state->m_view.m_radius, 900);
  EXPECT_EQ(s.redraws, 1);
  s.state->m_view.m_scale = 2.5f;
  EXPECT_EQ(SetUpGlobeView(*s.state, 400, 400), 30);
}

TEST(GlobeEvents, GraticuleAndSkinCommandsRedraw) {
  Started s;
  EXPECT_TRUE(s.state->m_view.m_graticule);  // a fresh user's
  EXPECT_FALSE(ToggleGlobeGraticule(*s.state));
  EXPECT_TRUE(ToggleGlobeGraticule(*s.state));
  SelectGlobeSkin(*s.state, kDeclinationSkin);
  EXPECT_EQ(s.state->m_view.m_skin, kDeclinationSkin);
  EXPECT_EQ(s.redraws, 3);
}

TEST(GlobeEvents, ClickOnTheCentreKeepsThePlace) {
  Started s;
  const std::string longitude = s.state->text(kLongitudeReadout), latitude = s.state->text(kLatitudeReadout);
  EXPECT_EQ(PressGlobe(*s.state, 200, 200), ViewCursor::pointingHand);
  EXPECT_EQ(ReleaseGlobe(*s.state, 200, 200, {kDateEdit, "2011.27"}), ViewCursor::pointingHand);
  EXPECT_EQ(s.state->text(kLongitudeReadout), longitude);
  EXPECT_EQ(s.state->text(kLatitudeReadout), latitude);
  EXPECT_NEAR(s.state->m_longitude, -90 * kDeg, 1e-12);
  EXPECT_EQ(s.redraws, 1);
}

TEST(GlobeEvents, ClickMakesThePointThePlace) {
  Started s;
  PressGlobe(*s.state, 275, 200);
  ReleaseGlobe(*s.state, 275, 200, {kDateEdit, "2011.27"});
  // 75 px east of the centre of a 150 px globe about 45 N: east of 90 W.
  EXPECT_GT(s.state->m_longitude, -80 * kDeg);
  EXPECT_EQ(s.state->m_model->longitude, s.state->m_longitude);  // the field is the new place's
  const double degrees = std::fabs(s.state->m_longitude / kDeg);
  char readout[32];
  std::snprintf(readout, sizeof readout, "%10.5f\u00B0 W", degrees);
  EXPECT_EQ(s.state->text(kLongitudeReadout), readout);
  EXPECT_EQ(s.redraws, 1);
}

TEST(GlobeEvents, DragTurnsTheGlobeAndTheReleaseCommitsIt) {
  Started s;
  const std::string readout = s.state->text(kLongitudeReadout);
  const double fieldLongitude = s.state->m_model->longitude;
  PressGlobe(*s.state, 200, 200);
  EXPECT_EQ(MoveGlobe(*s.state, 180, 200), ViewCursor::grabbingHand);
  EXPECT_EQ(MoveGlobe(*s.state, 160, 200), ViewCursor::grabbingHand);
  EXPECT_EQ(s.redraws, 2);
  // While dragging the place moves but the fields and the field are not recomputed.
  EXPECT_GT(s.state->m_longitude, -90 * kDeg);
  EXPECT_EQ(s.state->text(kLongitudeReadout), readout);
  EXPECT_EQ(s.state->m_model->longitude, fieldLongitude);
  // The release commits the place the drag turned to.
  const double dragged = s.state->m_longitude;
  ReleaseGlobe(*s.state, 160, 200, {kDateEdit, "2011.27"});
  EXPECT_EQ(s.state->m_longitude, dragged);
  EXPECT_EQ(s.state->m_model->longitude, dragged);
  EXPECT_NE(s.state->text(kLongitudeReadout), readout);
  EXPECT_EQ(s.redraws, 3);
}

TEST(GlobeEvents, ReleaseOffTheGlobeAppliesTheFocusedEdit) {
  Started s;
  PressGlobe(*s.state, 5, 5);
  ReleaseGlobe(*s.state, 5, 5, {kLongitudeDegrees, "-80"});
  EXPECT_NEAR(s.state->m_longitude, -80 * kDeg, 1e-12);
  EXPECT_GE(s.redraws, 1);
}

TEST(GlobeEvents, DateChangeWithTheDeclinationSkinRedrawsTheBandsNotThePlace) {
  // The state's redraw draws the picture with the renderer, as the window does.
  Started s;
  SelectGlobeSkin(*s.state, kDeclinationSkin);
  ToggleGlobeGraticule(*s.state);  // off: no dot over the centre
  std::vector<std::uint32_t> black(720 * 360, 0xFF000000u), pixels(400 * 400);
  const PixelBuffer buffer{pixels.data(), 400, 400, 400};
  GlobeRenderer renderer(2);
  s.state->m_drawGlobe = [&] {
    ++s.redraws;
    renderer.draw(buffer, {&s.state->m_view, s.state->m_longitude, s.state->m_latitude,
                           Picture{black.data(), 720, 360, 720}, -1, s.state->m_model.get(), s.state->m_elevationKm});
  };
  s.state->drawGlobe();
  const std::vector<std::uint32_t> before = pixels;
  const int redraws = s.redraws;
  s.state->applyEdit(kDateEdit, "1905");
  EXPECT_GT(s.redraws, redraws);
  EXPECT_NE(pixels, before);
  // The declination field shows the place's declination for the new date, and the
  // centre pixel the band of that declination.
  char text[16];
  std::snprintf(text, sizeof text, "%6.2f", s.state->m_model->declination / kDeg);
  EXPECT_EQ(s.state->text(kDeclinationText), text);
  EXPECT_EQ(s.state->m_model->longitude, s.state->m_longitude);
  EXPECT_EQ(pixels[200 * 400 + 200], 0xFF000000u | kFieldRamp[DeclinationBand(s.state->m_model->declination)]);
}

TEST(GlobeEvents, ArrowKeysTurnAndEnterCommits) {
  Started s;
  const std::string easting = s.state->text(kEastingKm);
  PressGlobeKey(*s.state, GlobeKey::right);
  PressGlobeKey(*s.state, GlobeKey::up);
  EXPECT_NEAR(s.state->m_longitude, -85 * kDeg, 1e-12);
  EXPECT_NEAR(s.state->m_latitude, 50 * kDeg, 1e-12);
  EXPECT_EQ(s.redraws, 2);
  // The fields still show the place before the turn.
  EXPECT_TRUE(s.state->takeWrittenControls().empty());
  EXPECT_EQ(s.state->text(kLongitudeReadout), "  90.00000\u00B0 W");
  PressGlobeKey(*s.state, GlobeKey::enter);
  EXPECT_EQ(s.redraws, 3);
  EXPECT_EQ(s.state->text(kLongitudeReadout), "  85.00000\u00B0 W");
  EXPECT_EQ(s.state->text(kLatitudeReadout), "  50.00000\u00B0 N");
  EXPECT_NE(s.state->text(kEastingKm), easting);
  EXPECT_FALSE(s.state->takeWrittenControls().empty());
  // Enter with nothing turned does nothing.
  PressGlobeKey(*s.state, GlobeKey::enter);
  EXPECT_EQ(s.redraws, 3);
  EXPECT_TRUE(s.state->takeWrittenControls().empty());
}

TEST(GlobeEvents, LeavingTheViewCommitsATurn) {
  Started s;
  LeaveGlobe(*s.state);  // nothing turned: nothing happens
  EXPECT_EQ(s.redraws, 0);
  PressGlobeKey(*s.state, GlobeKey::left);
  PressGlobeKey(*s.state, GlobeKey::down);
  LeaveGlobe(*s.state);
  EXPECT_EQ(s.state->text(kLongitudeReadout), "  95.00000\u00B0 W");
  EXPECT_EQ(s.state->text(kLatitudeReadout), "  40.00000\u00B0 N");
  EXPECT_EQ(s.redraws, 3);
}

TEST(GlobeEvents, ZoomKeysMoveTheTrackbar) {
  Started s;
  PressGlobeKey(*s.state, GlobeKey::zoomIn);
  EXPECT_EQ(s.state->m_view.m_zoomPosition, 10);
  EXPECT_EQ(s.state->m_view.m_scale, 1.5f);
  EXPECT_EQ(s.state->m_view.m_radius, 225);
  // A smaller step at the larger zoom: 5 deg x 150 / 225.
  PressGlobeKey(*s.state, GlobeKey::right);
  EXPECT_NEAR(s.state->m_longitude, (-90 + 5.0 * 150 / 225) * kDeg, 1e-12);
  PressGlobeKey(*s.state, GlobeKey::zoomOut);
  PressGlobeKey(*s.state, GlobeKey::zoomOut);
  EXPECT_EQ(s.state->m_view.m_zoomPosition, 0);
  EXPECT_EQ(s.state->m_view.m_radius, 150);
  EXPECT_EQ(s.redraws, 4);
  for (int i = 0; i < 12; ++i) PressGlobeKey(*s.state, GlobeKey::zoomIn);
  EXPECT_EQ(s.state->m_view.m_zoomPosition, 100);
  EXPECT_EQ(s.state->m_view.m_scale, 6.0f);
}

}  // namespace
}  // namespace norvane
