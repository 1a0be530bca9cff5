// The geometry of the globe view: its centre, base radius and radius from the view's
// size and the zoom, and the zoom trackbar's position.
#pragma once

#include "view_state.h"

namespace norvane {

// The trackbar's range of positions.
inline constexpr int kZoomPositionMin = 0;
inline constexpr int kZoomPositionMax = 100;

// The size of the dialog's view, pixels: its 273 x 253 dialog units in the dialog's
// font (6 x 13 pixel character cell) at 96 dots per inch.
inline constexpr int kDialogViewWidth = 410;
inline constexpr int kDialogViewHeight = 411;

// The largest radius the view uses, pixels: R * R stays within a 32-bit int. A scale from
// the settings may ask for more; the globe then fills the view all the same.
inline constexpr int kMaxRadius = 32767;

// The globe's radius for BASE_RADIUS and SCALE: trunc(BASE_RADIUS * SCALE) in single
// precision, within 0..kMaxRadius (a negative or huge scale from the settings gives 0 or
// kMaxRadius instead of an overflow).
int GlobeRadius(int baseRadius, float scale);

// Sets the view's size WIDTH x HEIGHT (pixels) and derives the centre, the base radius
// (3/8 of the width), the radius for view.m_scale and the trackbar position that shows
// the scale. The radius is not raised to the base radius here (the settings read a
// stored scale below 1 as missing).
void SetUpView(ViewState& view, int width, int height);

// VIEW's geometry in the device pixels of a screen with RATIO of them to the view's pixel
// (a high-density screen), for drawing: size, centre and radii times RATIO (rounded;
// exactly VIEW at 1). The rest of the state is VIEW's.
ViewState DevicePixelView(const ViewState& view, double ratio);

// The zoom factor of trackbar position P: (P + 20) / 20 as a float, 1.0 at 0 and 6.0 at
// 100.
float ZoomScale(int position);

// The zoom to trackbar position P (clamped to 0..100): the position, m_scale =
// ZoomScale(P) and the radius for it, raised to the base radius when smaller.
void ApplyZoom(ViewState& view, int position);

// The trackbar's position for SCALE: trunc(SCALE * 20 - 20) in single precision, held
// within the trackbar's range.
int ZoomPosition(float scale);

// Whether the globe samples the picture file rather than the built-in picture: when
// zoomed beyond 3 and the file loaded.
bool UsesPictureFile(float scale, bool fileLoaded);

// The file name of SKIN's picture file, searched for as picture_search.h says:
// "world1.png" to "world4.png"; skins 4, 5 and any other value use "world4.png".
const char* PictureFileName(int skin);

// The built-in picture of SKIN, 1..4 as the file name's number: skins 1, 2, 3 their own,
// every other value the outline picture 4.
int PictureNumber(int skin);

}  // namespace norvane
