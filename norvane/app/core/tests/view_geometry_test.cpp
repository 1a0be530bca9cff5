// The view's geometry and zoom.
#include <gtest/gtest.h>

#include <limits>

#include "view_geometry.h"

namespace norvane {
namespace {

// Scale 1 is the default, so the drawn radius equals the base radius; the centre is half of each
// side.
TEST(ViewGeometry, FourHundredPixelViewAtZoomOne) {
  ViewState view;
  SetUpView(view, 400, 330);
  EXPECT_EQ(view.m_centreX, 200);
  EXPECT_EQ(view.m_centreY, 165);
  EXPECT_EQ(view.m_baseRadius, 150);
  EXPECT_EQ(view.m_radius, 150);
}

TEST(ViewGeometry, TrackbarPositionsGiveScales) {
  // (p + 20) / 20 in single precision: 1.0 to 6.0 in steps of 0.05.
  EXPECT_EQ(ZoomScale(0), 1.0f);
  EXPECT_EQ(ZoomScale(100), 6.0f);
  EXPECT_EQ(ZoomScale(1), 21.0f / 20.0f);
  ViewState view;
  SetUpView(view, 400, 400);
  const struct {
    // One view serves all the rows, so each radius must come from the base radius, not from the
    // previous zoom. 150 * 1.05 is 157.5 and gives 157; 1.9f lies just under 1.9, so a product
    // truncated in double would give 284, not 285.
    int position;
    float scale;
    int radius;
  } cases[] = {{0, 1.0f, 150}, {1, 1.05f, 157}, {18, 1.9f, 285}, {40, 3.0f, 450}, {100, 6.0f, 900},
               {-5, 1.0f, 150}, {250, 6.0f, 900}};  // the last two are clamped to the trackbar's range
  for (const auto& c : cases) {
    ApplyZoom(view, c.position);
    EXPECT_EQ(view.m_scale, c.scale) << c.position;
    EXPECT_EQ(view.m_radius, c.radius) << c.position;
  }
}

TEST(ViewGeometry, StoredScaleBelowOneShowsSmallerGlobeUntilZoomed) {
  ViewState view;
  view.m_scale = 0.5f;
  SetUpView(view, 400, 400);
  EXPECT_EQ(view.m_radius, 75);
  // 0.5 * 20 - 20 is -10, which clamps to 0, so applying that position raises the scale to 1.
  EXPECT_EQ(ZoomPosition(view.m_scale), 0);
  ApplyZoom(view, 0);
  EXPECT_EQ(view.m_radius, 150);
}

TEST(ViewGeometry, ScaleFromSettingsOutsideAnyRangeKeepsRadiusBounded) {
  EXPECT_EQ(GlobeRadius(150, -3.0f), 0);
  // 150 * 2.0e7 is 3e9, more than a 32-bit int holds, so the limit must apply before the
  // conversion.
  EXPECT_EQ(GlobeRadius(150, 2.0e7f), kMaxRadius);
  EXPECT_EQ(GlobeRadius(150, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ViewGeometry, ZoomPositionOfScale) {
  EXPECT_EQ(ZoomPosition(1.0f), 0);
  EXPECT_EQ(ZoomPosition(6.0f), 100);
  EXPECT_EQ(ZoomPosition(2.5f), 30);
}

TEST(ViewGeometry, PictureFileOnlyAboveZoomThreeAndWhenLoaded) {
  EXPECT_FALSE(UsesPictureFile(3.0f, true));
  // Position 41 is scale 61 / 20 = 3.05, the first step past the exclusive limit of 3.
  EXPECT_TRUE(UsesPictureFile(ZoomScale(41), true));
  EXPECT_FALSE(UsesPictureFile(6.0f, false));
  EXPECT_STREQ(PictureFileName(1), "world1.png");
  EXPECT_STREQ(PictureFileName(3), "world3.png");
  EXPECT_STREQ(PictureFileName(4), "world4.png");
  EXPECT_STREQ(PictureFileName(5), "world4.png");
  EXPECT_STREQ(PictureFileName(9), "world4.png");
  // Zero falls back to picture 4, as numbers above 4 do.
  EXPECT_EQ(PictureNumber(0), 4);
}

}  // namespace
}  // namespace norvane
