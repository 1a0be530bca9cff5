/*
 * Turns the globe by arrow-key steps and defers their commit: TurnView sets m_turned at each step,
 * and CommitTurn reports commitPlace once and clears it.
 */
#include "view_keys.h"

#include <algorithm>

#include "view_geometry.h"

namespace norvane {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kStepAtZoom1 = 5.0 * kRadiansPerDegree;

}  // namespace

double KeyTurnStep(const ViewState& view) {
  if (view.m_baseRadius <= 0 || view.m_radius <= view.m_baseRadius) return kStepAtZoom1;
  // With base radius 153 and zoom 2.5 the radius is 382, so the step is 5 x 153 / 382, about 2
  // degrees.
  return kStepAtZoom1 * view.m_baseRadius / view.m_radius;
}

MouseOutcome TurnView(ViewState& view, Place& place, int east, int north) {
  const double step = KeyTurnStep(view);
  TurnPlace(place, east * step, north * step);
  view.m_turned = true;
  return {ViewAction::redraw, ViewCursor::keep};
}

MouseOutcome CommitTurn(ViewState& view) {
  if (!view.m_turned) return {};
  view.m_turned = false;
  return {ViewAction::commitPlace, ViewCursor::keep};
}

int ZoomKeyPosition(const ViewState& view, int direction) {
  return std::clamp(view.m_zoomPosition + direction * kZoomKeyStep, kZoomPositionMin, kZoomPositionMax);
}

}  // namespace norvane
