// The legend of the field skins and the pixel font it is written in.
#include "field_legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "field_colours.h"
#include "globe_renderer.h"
#include "pixel_font.h"
#include "test_pictures.h"
#include "view_geometry.h"
#include "view_mouse.h"

namespace norvane {
namespace {

using test::OwnedBuffer;

constexpr double kDeg = std::numbers::pi / 180;
constexpr std::uint32_t kGround = 0xFF102030u;

std::vector<std::u32string> Texts(const FieldLegendLayout& layout) {
  std::vector<std::u32string> texts;
  for (const LegendLabel& label : layout.labels) texts.push_back(label.text);
  return texts;
}

// The band each skin gives VALUE (degrees or nT), by the skins' own rule.
int BandOf(int skin, double value) {
  return skin == kDeclinationSkin ? DeclinationBand(value * kDeg) : IntensityBand(value);
}

// VALUE moved a hair up (DIRECTION +1) or down (-1): the band rule's edges round either
// way, so the ends' limits are checked from both sides.
double Nudged(double value, int direction) { return value + direction * 1e-9 * std::max(1.0, std::fabs(value)); }

// The labels: every 5 degrees of declination and every 5000 nT of intensity within the
// bar, and the two saturated ends named by their limits (the band edges 28.125 degrees
// and 30000 + 30000/62, 30000 + 61 * 30000/62 nT).
TEST(FieldLegend, LabelsNameTheValuesAndTheSaturatedEnds) {
  const FieldLegendLayout d = LayoutFieldLegend(kDeclinationSkin, 410, 411, 1);
  EXPECT_EQ(d.title, U"D (\u00B0)");
  EXPECT_EQ(Texts(d), (std::vector<std::u32string>{U"\u226528.1\u00B0", U"25\u00B0", U"20\u00B0", U"15\u00B0",
                                                   U"10\u00B0", U"5\u00B0", U"0\u00B0", U"-5\u00B0", U"-10\u00B0",
                                                   U"-15\u00B0", U"-20\u00B0", U"-25\u00B0", U"<-28.1\u00B0"}));
  EXPECT_DOUBLE_EQ(d.labels.front().value, 28.125);
  EXPECT_DOUBLE_EQ(d.labels.back().value, -28.125);
  const FieldLegendLayout f = LayoutFieldLegend(kIntensitySkin, 410, 411, 1);
  EXPECT_EQ(f.title, U"F (nT)");
  EXPECT_EQ(Texts(f), (std::vector<std::u32string>{U"\u226559516", U"55000", U"50000", U"45000", U"40000", U"35000",
                                                   U"<30484"}));
  EXPECT_NEAR(f.labels.front().value, 59516.129, 1e-3);
  EXPECT_NEAR(f.labels.back().value, 30483.871, 1e-3);
  // The ends' limits are where the skins' bands saturate.
  for (int skin : {kDeclinationSkin, kIntensitySkin}) {
    const FieldLegendLayout l = LayoutFieldLegend(skin, 410, 411, 1);
    const double upper = l.labels.front().value, lower = l.labels.back().value;
    EXPECT_EQ(BandOf(skin, Nudged(upper, +1)), 61);
    EXPECT_EQ(BandOf(skin, Nudged(upper, -1)), 60);
    EXPECT_EQ(BandOf(skin, Nudged(lower, +1)), 1);
    EXPECT_EQ(BandOf(skin, Nudged(lower, -1)), 0);
  }
}

// The bar shows bands 1 to 60 from the bottom, band height apart, the triangles bands 61
// (up) and 0 (down); each label's tick sits in the band its value falls in, the labels
// run down in order, and no two texts overlap.
TEST(FieldLegend, TicksSitInTheirValuesBands) {
  for (int skin : {kDeclinationSkin, kIntensitySkin})
    for (int scale : {1, 2, 3}) {
      SCOPED_TRACE(::testing::Message() << skin << " x" << scale);
      const FieldLegendLayout l = LayoutFieldLegend(skin, 900, 800, scale);
      EXPECT_EQ(l.bar.height, 60 * l.bandHeight);
      EXPECT_EQ(l.bandHeight, 2 * scale);
      for (int band = 1; band <= 60; ++band) {
        const int bottomRow = l.bar.y + l.bar.height - 1 - (band - 1) * l.bandHeight;
        EXPECT_EQ(LegendBandAt(l, l.bar.x, bottomRow), band);
        EXPECT_EQ(LegendBandAt(l, l.bar.x + l.bar.width - 1, bottomRow - l.bandHeight + 1), band);
      }
      const int middle = l.bar.x + l.bar.width / 2;
      EXPECT_EQ(LegendBandAt(l, middle, l.upperEnd.y + l.upperEnd.height - 1), 61);
      EXPECT_EQ(LegendBandAt(l, middle, l.lowerEnd.y), 0);
      EXPECT_EQ(LegendBandAt(l, l.upperEnd.x, l.upperEnd.y), -1);  // beside the apex
      EXPECT_EQ(LegendBandAt(l, l.tickX, l.bar.y), -1);
      int lastBottom = l.box.y;
      for (const LegendLabel& label : l.labels) {
        // An end's values lie beyond its limit.
        const int beyond = &label == &l.labels.front() ? +1 : &label == &l.labels.back() ? -1 : 0;
        EXPECT_EQ(label.band, BandOf(skin, Nudged(label.value, beyond))) << label.value;
        EXPECT_EQ(LegendBandAt(l, middle, label.tickRow), label.band) << label.value;
        EXPECT_GE(label.textY, lastBottom);  // below the title or the label above
        lastBottom = label.textY + kGlyphHeight * scale;
        EXPECT_TRUE(l.box.contains(label.textX + PixelTextWidth(label.text, scale), lastBottom));
      }
      // The box sits in the bottom-right corner, two units in.
      EXPECT_EQ(l.box.x + l.box.width, 900 - 2 * scale);
      EXPECT_EQ(l.box.y + l.box.height, 800 - 2 * scale);
    }
}

// Drawn: every colour of the ramp in its band, the border, white ticks and texts the font
// draws, and nothing outside the box; nothing at all for the picture skins.
TEST(FieldLegend, DrawsTheRampWithItsValues) {
  for (int skin : {kDeclinationSkin, kIntensitySkin}) {
    OwnedBuffer out(300, 260, kGround);
    DrawFieldLegend(out.buffer, skin, 1.0);
    ASSERT_TRUE(out.guardsIntact(kGround));
    const FieldLegendLayout l = LayoutFieldLegend(skin, 300, 260, 1);
    std::set<int> bands;
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 300; ++x) {
        if (!l.box.contains(x, y)) {
          ASSERT_EQ(out.at(x, y), kGround) << x << ',' << y;
          continue;
        }
        const int band = LegendBandAt(l, x, y);
        if (band >= 0) {
          ASSERT_EQ(out.at(x, y), 0xFF000000u | kFieldRamp[band]) << x << ',' << y;
          bands.insert(band);
        }
      }
    EXPECT_EQ(bands.size(), 62u);
    EXPECT_EQ(out.at(l.box.x, l.box.y), Rgb(128, 128, 128));  // the border
    // Each label's text is the font's drawing of it, white on the box's black.
    for (const LegendLabel& label : l.labels) {
      EXPECT_EQ(out.at(l.tickX, label.tickRow), kWhite);
      const int width = PixelTextWidth(label.text, 1);
      OwnedBuffer alone(width, kGlyphHeight, kBlack);
      DrawPixelText(alone.buffer, 0, 0, label.text, kWhite, 1);
      int lit = 0;
      for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 0; x < width; ++x) {
          ASSERT_EQ(out.at(label.textX + x, label.textY + y), alone.at(x, y));
          lit += alone.at(x, y) == kWhite;
        }
      EXPECT_GT(lit, 5 * int(label.text.size()));
    }
  }
  OwnedBuffer topo(300, 260, kGround);
  DrawFieldLegend(topo.buffer, kTopoSkin, 1.0);
  for (int y = 0; y < 260; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(topo.at(x, y), kGround);
}

// On the dialog's view at zoom 1 the legend lies in the corner the globe leaves free; the
// renderer draws it over the globe only when asked and only on the field skins.
TEST(FieldLegend, ClearsTheGlobeAtZoomOneAndTheRendererDrawsItOnRequest) {
  ViewState view;
  SetUpView(view, kDialogViewWidth, kDialogViewHeight);
  for (int skin : {kDeclinationSkin, kIntensitySkin}) {
    const FieldLegendLayout l = LayoutFieldLegend(skin, kDialogViewWidth, kDialogViewHeight, 1);
    for (int y = l.box.y; y < l.box.y + l.box.height; ++y)
      for (int x = l.box.x; x < l.box.x + l.box.width; ++x) ASSERT_FALSE(OnGlobe(view, x, y)) << x << ',' << y;
  }
  const auto picture = test::PlainPicture(720, 360, kBlack);
  std::wstring message;
  for (int skin : {kTopoSkin, kDeclinationSkin}) {
    view.m_skin = skin;
    GlobeScene scene{&view, 0.3, 0.7, picture.picture, -1};
    OwnedBuffer plain(kDialogViewWidth, kDialogViewHeight), legend(kDialogViewWidth, kDialogViewHeight),
        expected(kDialogViewWidth, kDialogViewHeight);
    GlobeRenderer renderer(2);
    renderer.draw(plain.buffer, scene);
    scene.legend = true;
    renderer.draw(legend.buffer, scene);
    renderer.draw(expected.buffer, scene);
    scene.legend = false;
    renderer.draw(expected.buffer, scene);
    DrawFieldLegend(expected.buffer, skin, 1.0);
    int differing = 0;
    for (int y = 0; y < kDialogViewHeight; ++y)
      for (int x = 0; x < kDialogViewWidth; ++x) {
        ASSERT_EQ(legend.at(x, y), expected.at(x, y));
        differing += legend.at(x, y) != plain.at(x, y);
      }
    if (skin == kTopoSkin)
      EXPECT_EQ(differing, 0);
    else
      EXPECT_GT(differing, 1500);  // the bar, the border and the texts on the black sky
  }
}

TEST(FieldLegend, ScaleFollowsTheDevicePixelsAndLargeViews) {
  const struct {
    int width, height;
    double ratio;
    int scale;
  } cases[] = {{410, 411, 1.0, 1}, {474, 537, 1.0, 1}, {948, 1074, 2.0, 2}, {1199, 1500, 1.0, 1},
               {1200, 1200, 1.0, 2}, {4096, 4096, 1.0, 9}, {1422, 1611, 3.0, 3}, {100, 80, 0.5, 1}};
  for (const auto& c : cases) EXPECT_EQ(LegendScale(c.width, c.height, c.ratio), c.scale) << c.width << ' ' << c.ratio;
  // Twice the scale, twice the legend.
  const FieldLegendLayout one = LayoutFieldLegend(kDeclinationSkin, 2000, 2000, 1);
  const FieldLegendLayout two = LayoutFieldLegend(kDeclinationSkin, 2000, 2000, 2);
  EXPECT_EQ(two.box.width, 2 * one.box.width);
  EXPECT_EQ(two.box.height, 2 * one.box.height);
  EXPECT_EQ(one.box.width, 59);
  EXPECT_EQ(one.box.height, 149);
}

TEST(PixelFont, GlyphsWidthsAndScale) {
  for (char32_t c : std::u32string(U"0123456789 +-.()<>DFTn\u00B0\u2265")) EXPECT_TRUE(HasPixelGlyph(c)) << int(c);
  EXPECT_FALSE(HasPixelGlyph(U'x'));
  EXPECT_EQ(PixelTextWidth(U"", 1), 0);
  EXPECT_EQ(PixelTextWidth(U"25\u00B0", 1), 17);
  EXPECT_EQ(PixelTextWidth(U"25\u00B0", 3), 51);
  // Every digit draws differently; a character without a glyph draws nothing but takes
  // its cell; at scale 2 each pixel is a 2 x 2 square.
  std::set<std::vector<std::uint32_t>> digits;
  for (char32_t d = U'0'; d <= U'9'; ++d) {
    OwnedBuffer cell(kGlyphWidth, kGlyphHeight, kBlack);
    DrawPixelText(cell.buffer, 0, 0, std::u32string(1, d), kWhite, 1);
    digits.insert(cell.words);
  }
  EXPECT_EQ(digits.size(), 10u);
  OwnedBuffer one(20, 7, kBlack), two(40, 14, kBlack);
  DrawPixelText(one.buffer, 0, 0, U"x1", kWhite, 1);
  DrawPixelText(two.buffer, 0, 0, U"x1", kWhite, 2);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 20; ++x) {
      if (x < kGlyphAdvance) {
        EXPECT_EQ(one.at(x, y), kBlack);
      }
      for (int k = 0; k < 4; ++k) EXPECT_EQ(two.at(2 * x + k % 2, 2 * y + k / 2), one.at(x, y));
    }
  // Clipped at the buffer's edges.
  OwnedBuffer small(4, 4, kBlack);
  DrawPixelText(small.buffer, -3, -2, U"88", kWhite, 1);
  EXPECT_TRUE(small.guardsIntact(kBlack));
}

}  // namespace
}  // namespace norvane
