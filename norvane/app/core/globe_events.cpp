/*
 * Turns input on the globe view into changes of the dialog's state. A mouse move or release hands
 * a copy of the centre to the view's rules, and Carry then acts on the outcome they return,
 * storing the place, running the update flow or applying an edit. The zoom and skin commands
 * change m_view directly and redraw at once.
 */
#include "globe_events.h"

#include "view_commands.h"
#include "view_geometry.h"

namespace norvane {

namespace {

// A redraw stores the place and draws, leaving the fields behind until a commit. A commit runs
// updateFromGeographic before drawGlobe, so the picture is drawn from the state that update
// leaves.
ViewCursor Carry(DialogState& state, Place place, const MouseOutcome& outcome, const FocusedControl* focus) {
  switch (outcome.action) {
    case ViewAction::none:
      break;
    case ViewAction::redraw:
      state.m_longitude = place.longitude;
      state.m_latitude = place.latitude;
      state.drawGlobe();
      break;
    case ViewAction::commitPlace:
      state.m_longitude = place.longitude;
      state.m_latitude = place.latitude;
      state.updateFromGeographic();
      state.drawGlobe();
      break;
    case ViewAction::applyEdit:
      // PLACE is dropped here. Only ReleaseGlobe passes a focus; with none, this outcome changes
      // nothing.
      if (focus) state.applyEdit(focus->control, focus->text);
      break;
  }
  return outcome.cursor;
}

}  // namespace

int SetUpGlobeView(DialogState& state, int width, int height) {
  SetUpView(state.m_view, width, height);
  return ZoomPosition(state.m_view.m_scale);
}

void ZoomGlobe(DialogState& state, int position) {
  ApplyZoom(state.m_view, position);
  state.drawGlobe();
}

bool ToggleGlobeGraticule(DialogState& state) {
  const bool on = ToggleGraticule(state.m_view);
  state.drawGlobe();
  return on;
}

bool ToggleGlobeLegend(DialogState& state) {
  const bool on = ToggleLegend(state.m_view);
  // The flag flips under every skin, but only a field skin shows the legend; for the others the
  // setting waits until SelectGlobeSkin redraws.
  if (IsFieldSkin(state.m_view.m_skin)) state.drawGlobe();
  return on;
}

void SelectGlobeSkin(DialogState& state, int skin) {
  SelectSkin(state.m_view, skin);
  state.drawGlobe();
}

// Only the outcome's cursor is used: a press does not go through Carry, so it neither stores a
// place nor redraws.
ViewCursor PressGlobe(DialogState& state, int x, int y) { return PressView(state.m_view, x, y).cursor; }

ViewCursor MoveGlobe(DialogState& state, int x, int y) {
  // The centre is copied so that a new one reaches the state only through Carry, on a redraw or a
  // commit.
  Place place{state.m_longitude, state.m_latitude};
  const MouseOutcome outcome = MoveView(state.m_view, place, x, y);
  return Carry(state, place, outcome, nullptr);
}

ViewCursor ReleaseGlobe(DialogState& state, int x, int y, const FocusedControl& focus) {
  Place place{state.m_longitude, state.m_latitude};
  const MouseOutcome outcome = ReleaseView(state.m_view, place, x, y);
  return Carry(state, place, outcome, &focus);
}

void PressGlobeKey(DialogState& state, GlobeKey key) {
  Place place{state.m_longitude, state.m_latitude};
  switch (key) {
    case GlobeKey::left:
      Carry(state, place, TurnView(state.m_view, place, -1, 0), nullptr);
      break;
    case GlobeKey::right:
      Carry(state, place, TurnView(state.m_view, place, +1, 0), nullptr);
      break;
    case GlobeKey::up:
      Carry(state, place, TurnView(state.m_view, place, 0, +1), nullptr);
      break;
    case GlobeKey::down:
      Carry(state, place, TurnView(state.m_view, place, 0, -1), nullptr);
      break;
    case GlobeKey::zoomIn:
      ZoomGlobe(state, ZoomKeyPosition(state.m_view, +1));
      break;
    case GlobeKey::zoomOut:
      ZoomGlobe(state, ZoomKeyPosition(state.m_view, -1));
      break;
    case GlobeKey::enter:
      Carry(state, place, CommitTurn(state.m_view), nullptr);
      break;
  }
}

// CommitTurn takes no place, so a commit stores the centre the state already has and updates from
// it; an outcome of none leaves the state alone. The cursor is ignored.
void LeaveGlobe(DialogState& state) {
  Place place{state.m_longitude, state.m_latitude};
  Carry(state, place, CommitTurn(state.m_view), nullptr);
}

}  // namespace norvane
