// The globe view from the keyboard: the arrow keys' turn and its step, the commit, the
// zoom keys' trackbar positions; and the view's geometry in device pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "view_geometry.h"
#include "view_keys.h"

namespace norvane {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

ViewState View() {
  ViewState view;
  SetUpView(view, 400, 400);  // centre (200, 200), radius 150
  return view;
}

TEST(ViewKeys, StepSuitsTheZoom) {
  ViewState view = View();
  EXPECT_NEAR(KeyTurnStep(view), 5 * kDeg, 1e-15);
  ApplyZoom(view, 100);  // scale 6: radius 900
  EXPECT_NEAR(KeyTurnStep(view), 5 * kDeg / 6, 1e-15);
  ApplyZoom(view, 20);  // scale 2
  EXPECT_NEAR(KeyTurnStep(view), 2.5 * kDeg, 1e-15);
  // A stored scale below 1 (a smaller globe) or a view not yet set up: the step of zoom 1.
  view.m_radius = 40;
  EXPECT_NEAR(KeyTurnStep(view), 5 * kDeg, 1e-15);
  EXPECT_NEAR(KeyTurnStep(ViewState{}), 5 * kDeg, 1e-15);
}

TEST(ViewKeys, ArrowsTurnTheViewTheirWay) {
  const struct {
    int east, north;
    double longitude, latitude;  // degrees after one step from 10 E, 20 N
  } cases[] = {{-1, 0, 5, 20}, {+1, 0, 15, 20}, {0, +1, 10, 25}, {0, -1, 10, 15}};
  for (const auto& c : cases) {
    ViewState view = View();
    Place place{10 * kDeg, 20 * kDeg};
    const MouseOutcome outcome = TurnView(view, place, c.east, c.north);
    EXPECT_EQ(outcome.action, ViewAction::redraw);
    EXPECT_TRUE(view.m_turned);
    EXPECT_NEAR(place.longitude / kDeg, c.longitude, 1e-12) << c.east << ',' << c.north;
    EXPECT_NEAR(place.latitude / kDeg, c.latitude, 1e-12) << c.east << ',' << c.north;
  }
}

TEST(ViewKeys, TurnsWrapAndCrossThePolesAsADragDoes) {
  ViewState view = View();
  Place place{178 * kDeg, 0};
  TurnView(view, place, +1, 0);
  EXPECT_NEAR(place.longitude / kDeg, -177, 1e-12);
  place = {-90 * kDeg, 88 * kDeg};
  TurnView(view, place, 0, +1);  // 93 N is 87 N on the far meridian
  EXPECT_NEAR(place.latitude / kDeg, 87, 1e-12);
  EXPECT_NEAR(place.longitude / kDeg, 90, 1e-12);
  place = {30 * kDeg, -86 * kDeg};
  TurnView(view, place, 0, -1);
  EXPECT_NEAR(place.latitude / kDeg, -89, 1e-12);
  EXPECT_NEAR(place.longitude / kDeg, -150, 1e-12);
}

TEST(ViewKeys, EnterCommitsATurnOnce) {
  ViewState view = View();
  EXPECT_EQ(CommitTurn(view).action, ViewAction::none);
  Place place{0, 0};
  TurnView(view, place, +1, 0);
  TurnView(view, place, 0, +1);
  EXPECT_EQ(CommitTurn(view).action, ViewAction::commitPlace);
  EXPECT_FALSE(view.m_turned);
  EXPECT_EQ(CommitTurn(view).action, ViewAction::none);
  // A click or the end of a drag commits the place and leaves no turn behind.
  TurnView(view, place, +1, 0);
  PressView(view, 200, 200);
  EXPECT_EQ(ReleaseView(view, place, 200, 200).action, ViewAction::commitPlace);
  EXPECT_FALSE(view.m_turned);
  // A release that is no click keeps the turn for Enter.
  TurnView(view, place, +1, 0);
  PressView(view, 5, 5);
  EXPECT_EQ(ReleaseView(view, place, 5, 5).action, ViewAction::applyEdit);
  EXPECT_TRUE(view.m_turned);
}

TEST(ViewKeys, ZoomKeysStepTheTrackbar) {
  ViewState view = View();
  EXPECT_EQ(view.m_zoomPosition, 0);
  EXPECT_EQ(ZoomKeyPosition(view, +1), 10);
  EXPECT_EQ(ZoomKeyPosition(view, -1), 0);
  ApplyZoom(view, 95);
  EXPECT_EQ(view.m_zoomPosition, 95);
  EXPECT_EQ(ZoomKeyPosition(view, +1), 100);
  EXPECT_EQ(ZoomKeyPosition(view, -1), 85);
  // The position a stored scale shows: 2.5 is position 30.
  view.m_scale = 2.5f;
  SetUpView(view, 400, 400);
  EXPECT_EQ(view.m_zoomPosition, 30);
}

TEST(ViewGeometry, DevicePixelView) {
  ViewState view;
  view.m_scale = 2.0f;
  SetUpView(view, 410, 411);
  const ViewState same = DevicePixelView(view, 1.0);
  EXPECT_EQ(same.m_viewWidth, 410);
  EXPECT_EQ(same.m_radius, view.m_radius);
  const ViewState twice = DevicePixelView(view, 2.0);
  EXPECT_EQ(twice.m_viewWidth, 820);
  EXPECT_EQ(twice.m_viewHeight, 822);
  EXPECT_EQ(twice.m_centreX, 410);
  EXPECT_EQ(twice.m_centreY, 411);
  EXPECT_EQ(twice.m_baseRadius, 2 * view.m_baseRadius);
  EXPECT_EQ(twice.m_radius, 2 * view.m_radius);
  EXPECT_EQ(twice.m_scale, view.m_scale);
  view.m_radius = kMaxRadius;
  EXPECT_EQ(DevicePixelView(view, 2.0).m_radius, kMaxRadius);
}

}  // namespace
}  // namespace norvane
