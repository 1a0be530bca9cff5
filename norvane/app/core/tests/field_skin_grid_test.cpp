// The field skins of the high-resolution model (WMMHR2025, degree 133), drawn from a grid
// synthesised by circles of latitude, against the plain per-pixel loop (a full evaluate
// at every pixel): on the dialog's view at zoom 1 and 6, places with a pole in view, on
// the antimeridian and on the equator, the poles at the centre, at least 99.9 % of the pixels fall in the same
// colour band and none more than one band away. And the grid interpolates the field
// itself closely: the components at random points against the point synthesis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "field_colours.h"
#include "field_sampler.h"
#include "field_skin_grid.h"
#include "globe_renderer.h"
#include "model_choice.h"
#include "test_pictures.h"
#include "view_geometry.h"

namespace norvane {
namespace {

using test::OwnedBuffer;
using test::PlainPicture;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// The band of a pixel drawn over a black picture: the ramp colour's index.
int BandOf(std::uint32_t pixel) {
  static const std::map<std::uint32_t, int> bands = [] {
    std::map<std::uint32_t, int> b;
    for (int i = kRampSize - 1; i >= 0; --i) b[kFieldRamp[i]] = i;  // 29 and 30 share a colour
    return b;
  }();
  const auto found = bands.find(pixel & 0xFFFFFFu);
  return found == bands.end() ? -100 : found->second;
}

std::unique_ptr<magnet1> HighResolutionModel(double lon, double lat) {
  std::wstring message;
  auto model = MakeModelForDate(2027.25f, lon, lat, 0.0, &message, Catalogue::hr);
  EXPECT_TRUE(model->aboveDegree12());
  return model;
}

TEST(FieldSkinByCircles, BandsAgreeWithThePerPixelEvaluation) {
  const auto black = PlainPicture(720, 360, 0xFF000000u);
  GlobeRenderer renderer;
  struct Case {
    int zoom, skin;
    double lonDeg, latDeg;
  };
  const Case cases[] = {
      {0, kDeclinationSkin, -90, 45},   {100, kDeclinationSkin, -90, 45}, {0, kIntensitySkin, 179.5, -70},
      {100, kIntensitySkin, 135, -5},   {0, kDeclinationSkin, 20, 88},    {100, kDeclinationSkin, 110, 76},
      {0, kDeclinationSkin, 0, 90},     {100, kDeclinationSkin, -180, -90},
  };
  for (const Case& c : cases) {
    ViewState view;
    SetUpView(view, kDialogViewWidth, kDialogViewHeight);
    ApplyZoom(view, c.zoom);
    view.m_skin = c.skin;
    view.m_graticule = false;
    auto model = HighResolutionModel(c.lonDeg * kDeg, c.latDeg * kDeg);
    const GlobeScene scene{&view, c.lonDeg * kDeg, c.latDeg * kDeg, black.picture, -1, model.get(), 0.3};
    OwnedBuffer grid(kDialogViewWidth, kDialogViewHeight), plain(kDialogViewWidth, kDialogViewHeight);
    renderer.draw(grid.buffer, scene);
    DrawGlobeReference(plain.buffer, scene);
    ASSERT_TRUE(grid.guardsIntact());
    long pixels = 0, same = 0, farther = 0;
    for (int y = 0; y < kDialogViewHeight; ++y)
      for (int x = 0; x < kDialogViewWidth; ++x) {
        // Pixels the globe's loop does not reach are the same black or sky.
        const int a = BandOf(grid.at(x, y)), b = BandOf(plain.at(x, y));
        if (b < 0) {
          ASSERT_EQ(grid.at(x, y), plain.at(x, y)) << "off the globe " << x << ',' << y;
          continue;
        }
        ASSERT_GE(a, 0) << x << ',' << y;
        ++pixels;
        same += a == b || kFieldRamp[a] == kFieldRamp[b];
        farther += std::abs(a - b) > 1;
      }
    std::printf("zoom %d skin %d at %g, %g: %ld pixels, %ld in another band (%.4f %%)\n", c.zoom, c.skin, c.lonDeg,
                c.latDeg, pixels, pixels - same, 100.0 * (pixels - same) / pixels);
    EXPECT_GT(pixels, 50000);
    EXPECT_GE(same, pixels * 0.999) << c.zoom << ' ' << c.skin;
    EXPECT_EQ(farther, 0) << c.zoom << ' ' << c.skin;
  }
}

// The grid's components at random points of a view against the point synthesis, relative
// to the largest change of the components between neighbouring pixels there.
TEST(FieldSkinByCircles, GridInterpolatesTheField) {
  auto model = HighResolutionModel(0.4, 0.6);
  const FieldSampler sampler(*model);
  RowPool pool(3);
  for (int radius : {153, 920}) {
    FieldSkinGrid grid;
    grid.begin(radius, 0.4, pool.threads());
    std::mt19937_64 random(radius);
    std::uniform_real_distribution<double> offset(-0.2, 0.2);
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 400; ++k) points.emplace_back(0.6 + offset(random), 0.4 + offset(random) + (k % 2) * 2 * kPi);
    for (std::size_t k = 0; k < points.size(); ++k)
      grid.cover(int(k) % pool.threads(), points[k].first, points[k].second);
    grid.synthesize(pool, sampler, 2.0);
    double worst = 0;
    for (auto [lat, lon] : points) {
      const FieldComponents c = grid.at(lat, lon);
      const FieldComponents exact =
          SynthesizeField(sampler.coefficients(), ToSynthesisPoint(lat, lon, 2.0, sampler.ellipsoidA2(),
                                                                   sampler.ellipsoidB2(), sampler.poleRule()));
      worst = std::max({worst, std::fabs(c.x - exact.x), std::fabs(c.y - exact.y), std::fabs(c.z - exact.z)});
    }
    std::printf("radius %d: largest interpolation error %.3g nT\n", radius, worst);
    EXPECT_LT(worst, radius < 500 ? 1.0 : 0.005) << radius;
  }
}

}  // namespace
}  // namespace norvane
