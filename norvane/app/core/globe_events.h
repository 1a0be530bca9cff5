// The globe view's events on the dialog's state, as the window and norvane-cli dialog
// run them: the zoom trackbar, the graticule and skin commands, the mouse and the keys. Each
// changes the state, runs the update flow it calls for, redraws through the state's
// drawGlobe and says which cursor the view shows next.
#pragma once

#include <string>

#include "dialog_state.h"
#include "view_keys.h"
#include "view_mouse.h"

namespace norvane {

// The control that has the focus when the mouse button comes up, and its text: a
// release that is no click applies it (DialogState::applyEdit; a control that is not
// an edit only redraws).
struct FocusedControl {
  int control = 0;
  std::string text;
};

// The view's set-up for a client area of WIDTH x HEIGHT pixels (the radius from the
// stored scale) and the trackbar position it shows.
int SetUpGlobeView(DialogState& state, int width, int height);

// The trackbar moved to POSITION: the zoom and the radius for it, then a redraw.
void ZoomGlobe(DialogState& state, int position);

// "&Graditude": the graticule switched, then a redraw. Returns the new check mark.
bool ToggleGlobeGraticule(DialogState& state);

// Options, Legend: the field skins' legend switched, then a redraw when a field skin shows
// it. Returns the new check mark.
bool ToggleGlobeLegend(DialogState& state);

// A skin command (SKIN 1..5), then a redraw.
void SelectGlobeSkin(DialogState& state, int skin);

// The mouse at view position (X, Y); see view_mouse.h for the rules. A click and the
// end of a drag commit the place (updateFromGeographic and a redraw); any other
// release applies FOCUS.
ViewCursor PressGlobe(DialogState& state, int x, int y);
ViewCursor MoveGlobe(DialogState& state, int x, int y);
ViewCursor ReleaseGlobe(DialogState& state, int x, int y, const FocusedControl& focus);

// The keys of the globe view (view_keys.h).
enum class GlobeKey { left, right, up, down, zoomIn, zoomOut, enter };

// KEY pressed while the view has the focus: an arrow turns the globe and redraws (the
// fields follow at the commit), + and - move the trackbar (ZoomGlobe; the window shows
// the new position, view.m_zoomPosition), Enter commits a turn as a drag's release
// does (updateFromGeographic and a redraw).
void PressGlobeKey(DialogState& state, GlobeKey key);

// The focus leaves the view: a turn the keys made is committed, as Enter commits it.
void LeaveGlobe(DialogState& state);

}  // namespace norvane
