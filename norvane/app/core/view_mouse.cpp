/*
 * Tells clicks from drags and turns the place under the cursor. PressView records where the button
 * went down, MoveView turns the globe from one recorded position to the next, and ReleaseView
 * chooses between a click, the end of a drag and an edit. They share m_pressed, m_dragged and the
 * last position in the view state.
 */
#include "view_mouse.h"

#include <cstdint>
#include <numbers>

#include "globe_projection.h"

namespace norvane {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void TurnPlace(Place& place, double dLongitude, double dLatitude) {
  place.latitude += dLatitude;
  place.longitude = WrapGlobeLongitude(place.longitude + dLongitude);
  // Latitude 80 degrees moved 20 north is 100 and comes back as 180 - 100 = 80, while longitude 30
  // becomes -150. The longitude is already wrapped, so half a turn towards the other sign keeps it
  // in range.
  if (place.latitude > kPi / 2 || place.latitude < -kPi / 2) {
    place.latitude = (place.latitude > 0 ? kPi : -kPi) - place.latitude;
    place.longitude += place.longitude > 0 ? -kPi : kPi;
  }
}

bool InView(const ViewState& view, int x, int y) {
  return x > 0 && x < view.m_viewWidth && y > 0 && y < view.m_viewHeight;
}

bool OnGlobe(const ViewState& view, int x, int y) {
  // Widened before subtracting, so that no int position can overflow the difference.
  const std::int64_t dx = std::int64_t(x) - view.m_centreX, dy = std::int64_t(y) - view.m_centreY;
  const std::int64_t radius = view.m_radius;
  // Beyond the radius in either direction is off the globe; within it the squares are
  // small, whatever int the position was.
  if (dx <= -radius || dx >= radius || dy <= -radius || dy >= radius) return false;
  return dx * dx + dy * dy < radius * radius;
}

MouseOutcome PressView(ViewState& view, int x, int y) {
  view.m_lastX = x;
  view.m_lastY = y;
  view.m_pressed = OnGlobe(view, x, y) && InView(view, x, y);
  view.m_dragged = false;
  return {ViewAction::none, view.m_pressed ? ViewCursor::pointingHand : ViewCursor::keep};
}

MouseOutcome MoveView(ViewState& view, Place& place, int x, int y) {
  if (!InView(view, x, y)) {
    // Read before the flags are cleared, since it decides whether there is a turn to commit.
    const bool turned = view.m_dragged;
    view.m_pressed = false;
    view.m_dragged = false;
    if (turned) view.m_turned = false;
    return {turned ? ViewAction::commitPlace : ViewAction::none, ViewCursor::arrow};
  }
  MouseOutcome outcome{ViewAction::none, view.m_dragged ? ViewCursor::keep : ViewCursor::pointingHand};
  // An unmoved position leaves m_dragged false, so the press can still end as a click. Off the
  // globe but in the view, the last position is kept and a drag resumes from it.
  if (!OnGlobe(view, x, y) || !view.m_pressed || (x == view.m_lastX && y == view.m_lastY)) return outcome;

  view.m_dragged = true;
  const int cx = view.m_centreX, cy = view.m_centreY, radius = view.m_radius;
  // The centre's longitude and the quarter turn cancel in the differences.
  const GeographicPoint from =
      viewToGeographic(radius, place.longitude, place.latitude, view.m_lastX - cx, cy - view.m_lastY);
  // Both points are projected about the same unchanged place, so their difference is the cursor's
  // movement alone. The view's y grows downwards, hence cy - y.
  const GeographicPoint to = viewToGeographic(radius, place.longitude, place.latitude, x - cx, cy - y);
  view.m_lastX = x;
  view.m_lastY = y;

  // Negated because the centre moves against the cursor: a cursor going 10 degrees east over the
  // surface moves the place 10 degrees west.
  TurnPlace(place, -(to.longitude - from.longitude), -(to.latitude - from.latitude));
  return {ViewAction::redraw, ViewCursor::grabbingHand};
}

MouseOutcome ReleaseView(ViewState& view, Place& place, int x, int y) {
  MouseOutcome outcome;
  if (OnGlobe(view, x, y) && InView(view, x, y) && !view.m_dragged) {
    const GeographicPoint point = viewToGeographicSingle(view.m_radius, place.longitude, place.latitude,
                                                         x - view.m_centreX, view.m_centreY - y);
    place = {WrapGlobeLongitude(point.longitude), point.latitude};
    outcome.action = ViewAction::commitPlace;
  } else if (view.m_dragged) {
    outcome.action = ViewAction::commitPlace;
  } else {
    outcome.action = ViewAction::applyEdit;
  }
  if (outcome.action == ViewAction::commitPlace) view.m_turned = false;
  if (view.m_pressed) outcome.cursor = ViewCursor::pointingHand;
  view.m_pressed = false;
  view.m_dragged = false;
  return outcome;
}

}  // namespace norvane
