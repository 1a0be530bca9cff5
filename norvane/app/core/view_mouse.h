// The mouse on the globe view: pressing on the globe, dragging it round and clicking a
// point to make it the place. Each operation changes the view state and the place and
// says what the dialog has to do next and which cursor to show; the dialog does it.
//
// Positions are view pixels (origin at the view's top-left corner). A position is in
// the view when 0 < x < width and 0 < y < height, and on the globe when
// (x - cx)^2 + (y - cy)^2 < R^2 (the rim itself is off the globe).
#pragma once

#include "view_state.h"

namespace norvane {

// What the dialog does after a mouse event.
enum class ViewAction {
  none,         // nothing more
  redraw,       // drawGlobe: the globe turned, the fields still show the previous place
  commitPlace,  // updateFromGeographic for the new place, then drawGlobe
  applyEdit,    // applyEdit for the control that has the focus (it redraws)
};

// The cursor to show after a mouse event.
enum class ViewCursor { keep, arrow, pointingHand, grabbingHand };

struct MouseOutcome {
  ViewAction action = ViewAction::none;
  ViewCursor cursor = ViewCursor::keep;
};

// The place the globe is centred on, radians; the mouse turns it.
struct Place {
  double longitude;
  double latitude;
};

// Turns the globe so that PLACE moves D_LONGITUDE east and D_LATITUDE north (radians):
// the longitude wrapped into -pi..pi; a latitude carried over a pole comes back on the
// far meridian, the longitude half a turn round.
void TurnPlace(Place& place, double dLongitude, double dLatitude);

bool InView(const ViewState& view, int x, int y);
bool OnGlobe(const ViewState& view, int x, int y);

// Left button down at (X, Y): remembers the position; pressed when on the globe and in
// the view (pointing hand), not pressed otherwise; not dragged.
MouseOutcome PressView(ViewState& view, int x, int y);

// The mouse moved to (X, Y). Outside the view: the press ends (arrow cursor); a drag
// that had turned the globe is committed as the release would commit it. In the view,
// pressed and on the globe at a new position: the globe turns by the difference of the
// points under the last and the new position (PLACE moves by it, the longitude wrapped
// into -pi..pi; a latitude carried over a pole comes back on the far meridian, the
// longitude half a turn round) and is redrawn with the grabbing hand.
MouseOutcome MoveView(ViewState& view, Place& place, int x, int y);

// Left button up at (X, Y). A click (on the globe and in the view, no drag) makes the
// point under the cursor the place (the square root of that one inverse projection
// taken in single precision) and commits it; the release after a drag commits the
// place the drag turned to; any other release applies the focused edit. The press and
// drag end; a committed place leaves no turn of the keys (view_keys.h) to commit.
MouseOutcome ReleaseView(ViewState& view, Place& place, int x, int y);

}  // namespace norvane
