// The legend of the field skins: the 62 colour bands of the ramp (field_colours.h) as a
// vertical bar with their values, drawn into the globe view's pixel buffer in its
// bottom-right corner, so that the window and norvane-cli render draw the same legend.
//
// The bar holds bands 1 to 60, band 1 at the bottom; the two saturated bands lie beyond
// it as triangles pointing away from it, band 61 above (declination from 28.125 degrees,
// intensity from about 59516 nT) and band 0 below (declination below -28.125 degrees,
// intensity below about 30484 nT). Ticks and labels mark every 5 degrees of declination
// (-25 to 25) and every 5000 nT of intensity (35000 to 55000), each tick in the band its
// value falls in, and the two ends name their limits ("≥28.1°", "<-28.1°"; "≥59516",
// "<30484"). A title names the quantity: "D (°)" or "F (nT)". White text and ticks on a
// black box with a grey border, so that it reads over the globe when zoomed in.
#pragma once

#include <string>
#include <vector>

#include "pixel_buffer.h"

namespace norvane {

struct LegendRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct LegendLabel {
  std::u32string text;
  double value = 0;  // degrees or nT; for an end, the limit of its band
  int band = 0;      // the band the value lies in (0 and 61 for the ends)
  int tickRow = 0;   // the view row the tick marks: a row of that band in the bar or end
  int textX = 0, textY = 0;  // top-left corner of the text
};

struct FieldLegendLayout {
  int scale = 1;          // pixels of the legend's unit
  LegendRect box;         // background and one-unit border
  std::u32string title;
  int titleX = 0, titleY = 0;
  LegendRect bar;         // bands 1 to 60
  int bandHeight = 0;     // rows of one band in the bar
  LegendRect upperEnd;    // the triangle of band 61, apex up (its bounding box)
  LegendRect lowerEnd;    // the triangle of band 0, apex down
  int tickX = 0;          // first column of the ticks, right of the bar
  int tickLength = 0;
  std::vector<LegendLabel> labels;  // top to bottom: the upper end, the values, the lower end
};

// The legend's scale for a view of WIDTH x HEIGHT device pixels at PIXEL_RATIO device
// pixels to the view's pixel: one unit a view pixel below 1200 view pixels on the shorter
// side, one more for every further 400 (norvane-cli render's larger pictures), times the
// pixel ratio rounded (at least 1).
int LegendScale(int width, int height, double pixelRatio);

// The legend of SKIN (kDeclinationSkin or kIntensitySkin) in the bottom-right corner of a
// view of WIDTH x HEIGHT pixels, two units in from its edges, at SCALE. At scale 1 it is
// 59 pixels wide and 149 high for the declination, so that on the dialog's view
// (410 x 411) at zoom 1 it clears the globe.
FieldLegendLayout LayoutFieldLegend(int skin, int width, int height, int scale);

// The band the bar or an end shows at view pixel (X, Y) of LAYOUT, or -1 where neither
// does (the box around them, the labels).
int LegendBandAt(const FieldLegendLayout& layout, int x, int y);

// Draws the legend of SKIN into BUFFER (the view's size in device pixels, PIXEL_RATIO to
// the view's pixel); nothing for a skin that is no field skin.
void DrawFieldLegend(const PixelBuffer& buffer, int skin, double pixelRatio);

}  // namespace norvane
