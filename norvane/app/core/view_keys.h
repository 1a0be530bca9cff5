// The globe view from the keyboard, once Tab has given it the focus: the arrow keys turn
// the globe as a drag does, by a step that suits the zoom, + and - move the zoom
// trackbar, and Enter commits the place the keys turned to, as a drag's release does.
// The fields still show the place before the turn until it is committed; the focus
// leaving the view commits it too.
#pragma once

#include "view_mouse.h"

namespace norvane {

// The angle one arrow key turns the globe, radians: 5 degrees at zoom 1 (the base
// radius), less as the globe grows (5 degrees x base radius / radius), never more.
double KeyTurnStep(const ViewState& view);

// An arrow key: the view moves EAST steps east (-1 for Left, +1 for Right) and NORTH
// steps north (+1 for Up, -1 for Down) of KeyTurnStep: PLACE moves so, the longitude
// wrapped into -pi..pi and a latitude carried over a pole brought back on the far
// meridian (the longitude half a turn round), as a drag carries it. A redraw; the turn
// waits for its commit.
MouseOutcome TurnView(ViewState& view, Place& place, int east, int north);

// Enter, or the focus leaving the view: commits the turn the keys made (commitPlace), or
// does nothing when they made none.
MouseOutcome CommitTurn(ViewState& view);

// The trackbar step of one press of + or -, positions.
inline constexpr int kZoomKeyStep = 10;

// The trackbar position that + (DIRECTION +1) or - (-1) moves to: kZoomKeyStep
// positions on from the trackbar's, within 0..100.
int ZoomKeyPosition(const ViewState& view, int direction);

}  // namespace norvane
