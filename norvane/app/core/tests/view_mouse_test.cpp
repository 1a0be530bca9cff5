// Pressing, dragging and clicking the globe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "view_commands.h"
#include "view_geometry.h"
#include "view_mouse.h"

namespace norvane {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

ViewState View() {
  ViewState view;
  SetUpView(view, 400, 400);  // centre (200, 200), radius 150
  return view;
}

TEST(ViewMouse, ClickOnTheCentreLeavesThePlace) {
  ViewState view = View();
  Place place{-kPi / 2, kPi / 4};
  EXPECT_EQ(PressView(view, 200, 200).cursor, ViewCursor::pointingHand);
  EXPECT_TRUE(view.m_pressed);
  const MouseOutcome up = ReleaseView(view, place, 200, 200);
  EXPECT_EQ(up.action, ViewAction::commitPlace);
  EXPECT_EQ(up.cursor, ViewCursor::pointingHand);
  EXPECT_NEAR(place.longitude, -kPi / 2, 1e-12);
  EXPECT_NEAR(place.latitude, kPi / 4, 1e-12);
  EXPECT_FALSE(view.m_pressed);
}

TEST(ViewMouse, ClickNearTheRimMovesNearlyAQuarterTurn) {
  ViewState view = View();
  Place place{0, 0};
  PressView(view, 349, 200);
  ReleaseView(view, place, 349, 200);  // 149 px east of the centre of a 150 px globe
  EXPECT_NEAR(place.longitude / kDeg, 83.38, 0.01);
  EXPECT_NEAR(place.latitude, 0, 1e-12);
  place = {0, 0};
  PressView(view, 200, 51);
  ReleaseView(view, place, 200, 51);  // 149 px north
  EXPECT_NEAR(place.latitude / kDeg, 83.38, 0.01);
}

TEST(ViewMouse, ClicksOffTheGlobeApplyTheFocusedEdit) {
  ViewState view = View();
  Place place{0.1, 0.2};
  const struct {
    int x, y;
  } off[] = {{350, 200}, {200, 50}, {5, 5}, {0, 200}, {-30, 200}, {450, 200}};  // rim, corner, edge, outside
  for (const auto& p : off) {
    PressView(view, p.x, p.y);
    EXPECT_FALSE(view.m_pressed) << p.x << ',' << p.y;
    const MouseOutcome up = ReleaseView(view, place, p.x, p.y);
    EXPECT_EQ(up.action, ViewAction::applyEdit);
    EXPECT_EQ(up.cursor, ViewCursor::keep);
    EXPECT_EQ(place.longitude, 0.1);
    EXPECT_EQ(place.latitude, 0.2);
  }
}

// Drags from (200, FROM_Y) to (200, TO_Y) in one step.
Place DragVertically(double lonDeg, double latDeg, int fromY, int toY) {
  ViewState view = View();
  Place place{lonDeg * kDeg, latDeg * kDeg};
  PressView(view, 200, fromY);
  const MouseOutcome move = MoveView(view, place, 200, toY);
  EXPECT_EQ(move.action, ViewAction::redraw);
  EXPECT_EQ(move.cursor, ViewCursor::grabbingHand);
  EXPECT_TRUE(view.m_dragged);
  const Place dragged = place;
  const MouseOutcome up = ReleaseView(view, place, 200, toY);
  EXPECT_EQ(up.action, ViewAction::commitPlace);  // the drag's place is committed as it is
  EXPECT_EQ(place.longitude, dragged.longitude);
  EXPECT_EQ(place.latitude, dragged.latitude);
  return place;
}

TEST(ViewMouse, DragDownAcrossTheNorthPoleTurnsToTheFarSide) {
  const Place p = DragVertically(10, 89, 200, 205);  // 5 px: about 1.9 deg
  EXPECT_NEAR(p.latitude / kDeg, 89, 1);
  EXPECT_GT(p.latitude / kDeg, 88);
  EXPECT_NEAR(p.longitude / kDeg, -170, 1e-9);
}

TEST(ViewMouse, DragUpAcrossTheSouthPoleTurnsToTheFarSide) {
  const Place p = DragVertically(-30, -89, 200, 195);
  EXPECT_NEAR(p.latitude / kDeg, -89, 1);
  EXPECT_LT(p.latitude / kDeg, -88);
  EXPECT_NEAR(p.longitude / kDeg, 150, 1e-9);
}

TEST(ViewMouse, DragAwayFromThePolesTurnsBySameAngle) {
  const Place p = DragVertically(20, 10, 200, 210);  // the point 10 px south comes to the centre
  EXPECT_NEAR(p.latitude / kDeg, 10 + std::asin(10.0 / 150) / kDeg, 1e-9);
  EXPECT_NEAR(p.longitude / kDeg, 20, 1e-9);
}

TEST(ViewMouse, DragEastAcrossTheAntimeridianWraps) {
  ViewState view = View();
  Place place{179 * kDeg, 0};
  PressView(view, 200, 200);
  MoveView(view, place, 190, 200);  // dragging west turns the globe east
  EXPECT_LT(place.longitude, 0);
  EXPECT_NEAR(place.longitude / kDeg, 179 + std::asin(10.0 / 150) / kDeg - 360, 1e-9);
}

TEST(ViewMouse, MovesThatDoNotTurn) {
  ViewState view = View();
  Place place{0.5, 0.5};
  // Not pressed: only the pointing hand.
  MouseOutcome m = MoveView(view, place, 210, 210);
  EXPECT_EQ(m.action, ViewAction::none);
  EXPECT_EQ(m.cursor, ViewCursor::pointingHand);
  // Pressed, same position: no drag.
  PressView(view, 210, 210);
  m = MoveView(view, place, 210, 210);
  EXPECT_EQ(m.action, ViewAction::none);
  EXPECT_FALSE(view.m_dragged);
  // Pressed, moved off the globe but in the view: no turn, still pressed.
  m = MoveView(view, place, 5, 5);
  EXPECT_EQ(m.action, ViewAction::none);
  EXPECT_TRUE(view.m_pressed);
  EXPECT_EQ(place.longitude, 0.5);
  // Leaving the view ends the press.
  m = MoveView(view, place, 0, 5);
  EXPECT_EQ(m.cursor, ViewCursor::arrow);
  EXPECT_FALSE(view.m_pressed);
  EXPECT_EQ(m.action, ViewAction::none);
}

TEST(ViewMouse, LeavingTheViewAfterADragCommitsThePlace) {
  ViewState view = View();
  Place place{0.5, 0.5};
  PressView(view, 200, 200);
  MoveView(view, place, 220, 200);
  const MouseOutcome m = MoveView(view, place, 420, 200);
  EXPECT_EQ(m.action, ViewAction::commitPlace);
  EXPECT_EQ(m.cursor, ViewCursor::arrow);
  EXPECT_FALSE(view.m_dragged);
  EXPECT_EQ(ReleaseView(view, place, 420, 200).action, ViewAction::applyEdit);
}

// Positions anywhere in the range of int, as a window system or a script may give them:
// off the view and the globe, without overflow, and the place stays.
TEST(ViewMouse, PositionsAtTheEndsOfIntAreOffTheGlobe) {
  constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  const int ends[] = {kLow, kLow + 1, -1, kHigh - 1, kHigh};
  for (int x : ends) {
    for (int y : ends) {
      ViewState view = View();
      Place place{-kPi / 2, kPi / 4};
      EXPECT_FALSE(OnGlobe(view, x, y));
      EXPECT_FALSE(InView(view, x, y));
      PressView(view, x, y);
      EXPECT_FALSE(view.m_pressed);
      EXPECT_EQ(MoveView(view, place, x, y).action, ViewAction::none);
      EXPECT_EQ(ReleaseView(view, place, x, y).action, ViewAction::applyEdit);
      // A press on the globe, then the far ends: the press ends and nothing turns.
      PressView(view, 200, 200);
      EXPECT_EQ(MoveView(view, place, x, y).action, ViewAction::none);
      EXPECT_EQ(ReleaseView(view, place, x, y).action, ViewAction::applyEdit);
      EXPECT_EQ(place.longitude, -kPi / 2);
      EXPECT_EQ(place.latitude, kPi / 4);
    }
  }
  // The globe's own points along the axes, against the largest radius.
  ViewState huge = View();
  huge.m_radius = kMaxRadius;
  EXPECT_TRUE(OnGlobe(huge, 200 + kMaxRadius - 1, 200));
  EXPECT_FALSE(OnGlobe(huge, 200 + kMaxRadius, 200));
  EXPECT_FALSE(OnGlobe(huge, 200, 200 - kMaxRadius));
}

TEST(ViewCommands, GraticuleAndSkin) {
  ViewState view;
  EXPECT_TRUE(view.m_graticule);
  EXPECT_FALSE(ToggleGraticule(view));
  EXPECT_FALSE(view.m_graticule);
  EXPECT_TRUE(ToggleGraticule(view));
  SelectSkin(view, kIntensitySkin);
  EXPECT_EQ(view.m_skin, 5);
}

}  // namespace
}  // namespace norvane
