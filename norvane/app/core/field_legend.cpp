#include "field_legend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "field_colours.h"
#include "pixel_font.h"
#include "view_state.h"

namespace norvane {

namespace {

// In units of the legend's scale.
constexpr int kMargin = 2;      // from the view's edges
constexpr int kPadding = 2;     // inside the border
constexpr int kTitleGap = 4;    // below the title
constexpr int kBarWidth = 8;
constexpr int kBandHeight = 2;
constexpr int kEndHeight = 6;   // the saturated ends' triangles
constexpr int kEndGap = 1;      // between the bar and a triangle
constexpr int kTickLength = 2;
constexpr int kTextGap = 3;     // between a tick and its text
constexpr int kBarBands = kRampSize - 2;  // bands 1 to 60

constexpr std::uint32_t kBoxColour = kBlack;
constexpr std::uint32_t kBorderColour = Rgb(128, 128, 128);
constexpr std::uint32_t kTextColour = kWhite;

std::u32string Ascii(const char* text) {
  std::u32string out;
  for (const char* c = text; *c; ++c) out += static_cast<char32_t>(static_cast<unsigned char>(*c));
  return out;
}

struct Quantity {
  std::u32string title;
  double step;                      // between the labelled values
  double (*position)(double value); // a value's band position
  double (*valueAt)(double position);
  std::u32string unit;              // after each value
  const char* endFormat;            // the ends' limits
};

Quantity QuantityOf(int skin) {
  if (skin == kIntensitySkin)
    return {U"F (nT)", 5000.0, IntensityBandPosition, IntensityAtBandPosition, U"", "%.0f"};
  return {U"D (\u00B0)", 5.0, DeclinationBandPosition, DeclinationAtBandPosition, U"\u00B0", "%.1f"};
}

std::u32string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return Ascii(text);
}

// The view row of band position P in the bar: the row whose band is the whole part of P,
// where the fraction of P lies.
int BarRow(const FieldLegendLayout& layout, double p) {
  const double y = (layout.bar.y + layout.bar.height) - (p - 1) * layout.bandHeight;
  return static_cast<int>(std::ceil(y)) - 1;
}

void Fill(const PixelBuffer& buffer, const LegendRect& r, std::uint32_t colour) {
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) buffer.set(x, y, colour);
}

// Whether (X, Y) lies in the triangle of END with its apex up (band 61) or down (band 0):
// the half width grows from the apex to the base.
bool InTriangle(const LegendRect& end, bool apexUp, int x, int y) {
  if (!end.contains(x, y)) return false;
  const int fromApex = apexUp ? y - end.y : end.y + end.height - 1 - y;
  const double half = (fromApex + 1) * (end.width / 2.0) / end.height;
  const double centre = end.x + end.width / 2.0;
  return std::fabs(x + 0.5 - centre) <= half;
}

}  // namespace

int LegendScale(int width, int height, double pixelRatio) {
  const int ratio = std::max(1, static_cast<int>(std::lround(pixelRatio)));
  const double side = std::min(width, height) / std::max(1.0, pixelRatio);
  const int size = side > 800 ? 1 + static_cast<int>((side - 800) / 400) : 1;
  return ratio * size;
}

FieldLegendLayout LayoutFieldLegend(int skin, int width, int height, int scale) {
  const Quantity q = QuantityOf(skin);
  FieldLegendLayout l;
  const int s = l.scale = std::max(1, scale);
  l.title = q.title;
  l.bandHeight = kBandHeight * s;

  // The labelled values: the multiples of the step strictly between the ends' limits.
  const double lower = q.valueAt(1), upper = q.valueAt(kRampSize - 1);
  std::vector<double> values;
  for (double v = std::ceil(lower / q.step) * q.step; v < upper; v += q.step)
    if (v > lower) values.push_back(v);
  std::vector<LegendLabel> labels;
  labels.push_back({U"\u2265" + Number(q.endFormat, upper) + q.unit, upper, kRampSize - 1});
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    const double v = *it;
    labels.push_back({Number("%.0f", v) + q.unit, v, static_cast<int>(q.position(v))});
  }
  labels.push_back({U"<" + Number(q.endFormat, lower) + q.unit, lower, 0});

  int textWidth = 0;
  for (const LegendLabel& label : labels) textWidth = std::max(textWidth, PixelTextWidth(label.text, s));
  // One unit more after the texts: the glyphs' blank column, which the last one drops.
  const int inner = std::max((kBarWidth + kTickLength + kTextGap + 1) * s + textWidth, PixelTextWidth(l.title, s));
  l.box.width = inner + 2 * kPadding * s;
  l.box.height = 2 * kPadding * s + kGlyphHeight * s + kTitleGap * s + 2 * (kEndHeight + kEndGap) * s +
                 kBarBands * l.bandHeight;
  l.box.x = width - kMargin * s - l.box.width;
  l.box.y = height - kMargin * s - l.box.height;

  const int left = l.box.x + kPadding * s;
  l.titleX = left;
  l.titleY = l.box.y + kPadding * s;
  l.upperEnd = {left, l.titleY + kGlyphHeight * s + kTitleGap * s, kBarWidth * s, kEndHeight * s};
  l.bar = {left, l.upperEnd.y + (kEndHeight + kEndGap) * s, kBarWidth * s, kBarBands * l.bandHeight};
  l.lowerEnd = {left, l.bar.y + l.bar.height + kEndGap * s, kBarWidth * s, kEndHeight * s};
  l.tickX = left + kBarWidth * s;
  l.tickLength = kTickLength * s;

  const int textX = l.tickX + l.tickLength + kTextGap * s;
  for (LegendLabel& label : labels) {
    if (label.band == kRampSize - 1)
      label.tickRow = l.upperEnd.y + l.upperEnd.height / 2;
    else if (label.band == 0)
      label.tickRow = l.lowerEnd.y + l.lowerEnd.height / 2;
    else
      label.tickRow = BarRow(l, q.position(label.value));
    label.textX = textX;
    label.textY = label.tickRow - (kGlyphHeight * s) / 2;
  }
  l.labels = std::move(labels);
  return l;
}

int LegendBandAt(const FieldLegendLayout& layout, int x, int y) {
  if (layout.bar.contains(x, y))
    return 1 + (layout.bar.y + layout.bar.height - 1 - y) / layout.bandHeight;
  if (InTriangle(layout.upperEnd, true, x, y)) return kRampSize - 1;
  if (InTriangle(layout.lowerEnd, false, x, y)) return 0;
  return -1;
}

void DrawFieldLegend(const PixelBuffer& buffer, int skin, double pixelRatio) {
  if (!IsFieldSkin(skin)) return;
  const FieldLegendLayout l = LayoutFieldLegend(skin, buffer.width, buffer.height,
                                                LegendScale(buffer.width, buffer.height, pixelRatio));
  const int s = l.scale;
  Fill(buffer, l.box, kBorderColour);
  Fill(buffer, {l.box.x + s, l.box.y + s, l.box.width - 2 * s, l.box.height - 2 * s}, kBoxColour);
  for (const LegendRect& r : {l.upperEnd, l.bar, l.lowerEnd})
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const int band = LegendBandAt(l, x, y);
        if (band >= 0) buffer.set(x, y, 0xFF000000u | kFieldRamp[band]);
      }
  DrawPixelText(buffer, l.titleX, l.titleY, l.title, kTextColour, s);
  for (const LegendLabel& label : l.labels) {
    Fill(buffer, {l.tickX, label.tickRow, l.tickLength, s}, kTextColour);
    DrawPixelText(buffer, label.textX, label.textY, label.text, kTextColour, s);
  }
}

}  // namespace norvane
