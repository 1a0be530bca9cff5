// The red graticule over the globe and the red dot at its centre.
#pragma once

#include "pixel_buffer.h"

namespace norvane {

// Draws the parallels -80, -60, ..., 80 deg (each at the offsets k = 0..359 deg) and the
// meridians 20 deg apart through the centre longitude's whole degrees (k from
// -(trunc(lambda0 deg) % 20) in steps of 20 up to 360 deg, each at g = -90..90 deg) of a
// globe of RADIUS pixels centred at (CX, CY) on (LONGITUDE0, LATITUDE0) (radians), one
// red pixel per point on the near side. A point at latitude g and offset k projects to
//   x = R cos g sin k, up = R (sin g cos phi0 - cos g cos k sin phi0),
//   depth = R (sin g sin phi0 + cos g cos k cos phi0),
// with R cos g sin k, R cos g cos k and R sin g held in single precision; it is set at
// (cx + trunc(x), cy - trunc(up)) when trunc(depth) > 0. Pixels outside BUFFER are
// clipped. On a screen of POINT_SIZE device pixels to the view's pixel (a high-density
// screen, with the view's geometry in device pixels), a point is that many pixels square
// from there down and to the right.
void DrawGraticule(const PixelBuffer& buffer, int cx, int cy, int radius, double longitude0, double latitude0,
                   int pointSize = 1);

// The centre dot: the ellipse in the box from (cx - 3, cy - 3) to (cx + 3, cy + 3),
// outline and fill red. The box's right and bottom edges are outside it, as for the
// drawing surface's ellipse; a pixel of the box belongs to the dot when its centre lies
// within the circle of radius 3 about (cx, cy): 32 pixels, the 6 x 6 square without its
// corners. On a screen of RATIO device pixels to the view's pixel the radius is 3 RATIO.
void DrawCentreDot(const PixelBuffer& buffer, int cx, int cy, double ratio = 1.0);

}  // namespace norvane
