// The globe drawn on small views: which picture pixel each globe pixel shows, the sky,
// the field skins, and the threaded renderer against the plain per-pixel loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

#include "field_colours.h"
#include "globe_projection.h"
#include "globe_renderer.h"
#include "magnet2.h"
#include "model_choice.h"
#include "test_pictures.h"
#include "view_geometry.h"

namespace norvane {
namespace {

using test::EncodedColumn;
using test::EncodedPicture;
using test::EncodedRow;
using test::OwnedBuffer;
using test::PlainPicture;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
constexpr std::uint32_t kUnset = 0xFF123456u;

ViewState View(int width, int height, int zoomPosition, int skin, bool graticule = false) {
  ViewState view;
  SetUpView(view, width, height);
  ApplyZoom(view, zoomPosition);
  view.m_skin = skin;
  view.m_graticule = graticule;
  return view;
}

TEST(GlobeRenderer, EachGlobePixelShowsThePicturePixelUnderIt) {
  for (auto [width, height] : {std::pair{720, 360}, {1440, 720}, {97, 41}}) {
    const auto picture = EncodedPicture(width, height);
    for (int zoom : {0, 30, 100}) {
      const ViewState view = View(64, 57, zoom, kTopoSkin);
      GlobeScene scene{&view, 2.9, 0.8, picture.picture, 5};
      OwnedBuffer out(64, 57);
      GlobeRenderer renderer(3);
      renderer.draw(out.buffer, scene);
      ASSERT_TRUE(out.guardsIntact());
      const int R = view.m_radius, cx = view.m_centreX, cy = view.m_centreY;
      int globePixels = 0;
      for (int y = 0; y < 57; ++y)
        for (int x = 0; x < 64; ++x) {
          const int i = x - cx, j = cy - y;
          const bool globe = R * R - i * i - j * j > 0 && i >= -std::min(cx, R) && i < std::min(cx, R) &&
                             j >= -std::min(cy, R) && j < std::min(cy, R);
          if (!globe) continue;
          ++globePixels;
          const GeographicPoint p = viewToGeographic(R, 2.9, 0.8, i, j);
          const double lon = WrapGlobeLongitude(p.longitude);
          const std::uint32_t c = out.at(x, y);
          ASSERT_EQ(EncodedColumn(c), PictureColumn(lon, width)) << x << ',' << y;
          ASSERT_EQ(EncodedRow(c), PictureRow(p.latitude, height)) << x << ',' << y;
        }
      EXPECT_GT(globePixels, 0);
    }
  }
}

TEST(GlobeRenderer, CentrePixelShowsThePlaceInAnyPictureSize) {
  // The centre pixel (i = j = 0) is the place: 90 W 45 N is column W/4 and row H/4
  // (the rule evaluated with Python's math module).
  for (auto [width, height, col, row] : {std::tuple{720, 360, 180, 90}, {1440, 720, 360, 180}}) {
    const auto picture = EncodedPicture(width, height);
    const ViewState view = View(400, 330, 0, kTopoSkin);
    GlobeScene scene{&view, -kPi / 2, kPi / 4, picture.picture, -1};
    OwnedBuffer out(400, 330);
    GlobeRenderer(2).draw(out.buffer, scene);
    const std::uint32_t c = out.at(200, 165);
    EXPECT_EQ(EncodedColumn(c), col);
    EXPECT_EQ(EncodedRow(c), row);
  }
}

TEST(GlobeRenderer, SkyAtZoomOneNoneOnceTheGlobeCoversTheCorners) {
  const auto picture = PlainPicture(720, 360, 0xFF00FF00u);
  // 400 x 400: cx = 200, sqrt(2) cx = 282.8; position 17 gives R = 277, 18 gives 285.
  for (auto [zoom, skyShows] : {std::pair{0, true}, {17, true}, {18, false}, {100, false}}) {
    const ViewState view = View(400, 400, zoom, kTopoSkin);
    GlobeScene scene{&view, 0, 0, picture.picture, 23};
    OwnedBuffer out(400, 400);
    GlobeRenderer(2).draw(out.buffer, scene);
    int sky = 0, stars = 0, unset = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        sky += y > 0 && out.at(x, y) == kBlack;  // the sky below the top row
        stars += out.at(x, y) == kWhite;
        unset += out.at(x, y) == kUnset;
      }
    EXPECT_EQ(sky > 0, skyShows) << zoom;
    if (zoom == 0) {
      EXPECT_GT(stars, 50);
    }
    // Without the sky the pixels the globe does not reach (the top row, as j never
    // reaches cy, and at zoom 18 the corners) are black, nothing of the earlier picture.
    EXPECT_EQ(unset, 0) << zoom;
    if (!skyShows) {
      EXPECT_EQ(stars, 0) << zoom;
      for (int x = 0; x < 400; ++x) ASSERT_EQ(out.at(x, 0), kBlack) << x;
    }
  }
}

TEST(GlobeRenderer, NoCentreDotWithTheGraticuleOff) {
  const auto picture = PlainPicture(720, 360, 0xFF000000u);
  for (bool graticule : {false, true}) {
    const ViewState view = View(120, 100, 0, kTopoSkin, graticule);
    GlobeScene scene{&view, 0.3, 0.2, picture.picture, -1};
    OwnedBuffer out(120, 100);
    GlobeRenderer(2).draw(out.buffer, scene);
    EXPECT_EQ(out.at(60, 50) == kRed, graticule);
    EXPECT_EQ(out.at(58, 48) == kRed, graticule);
  }
}

std::unique_ptr<magnet1> Model(float date, double lon, double lat) {
  std::wstring message;
  auto model = MakeModelForDate(date, lon, lat, 0.0, &message);
  EXPECT_TRUE(message.empty());
  return model;
}

// Compares the members a caller reads after the redraw.
void ExpectSameResults(const magnet1& a, const magnet1& b) {
  EXPECT_EQ(a.date, b.date);
  EXPECT_EQ(a.longitude, b.longitude);
  EXPECT_EQ(a.latitude, b.latitude);
  EXPECT_EQ(a.elevation, b.elevation);
  EXPECT_EQ(a.declination, b.declination);
  EXPECT_EQ(a.inclination, b.inclination);
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(0, std::memcmp(a.coefficients, b.coefficients, sizeof a.coefficients));
}

TEST(FieldSkin, AgonicPlaceShowsGreenOfBand31AtTheCentre) {
  // A place on the 45th parallel where WMM2010 at 2012.5 gives a declination between 0
  // and 0.9375 deg, found by stepping west from 80 W.
  std::unique_ptr<magnet1> model;
  double lon = -80 * kDeg;
  for (; lon > -100 * kDeg; lon -= 0.25 * kDeg) {
    model = Model(2012.5f, lon, 45 * kDeg);
    if (model->declination >= 0.1 * kDeg && model->declination < 0.8 * kDeg) break;
  }
  ASSERT_GT(lon, -100 * kDeg);
  const magnet1 before = *model;
  const auto black = PlainPicture(720, 360, 0xFF000000u);
  const ViewState view = View(200, 180, 0, kDeclinationSkin);
  GlobeScene scene{&view, lon, 45 * kDeg, black.picture, -1, model.get(), 0.0};
  OwnedBuffer out(200, 180);
  GlobeRenderer(4).draw(out.buffer, scene);
  EXPECT_EQ(out.at(100, 90), 0xFF000000u | kFieldRamp[31]);
  ExpectSameResults(*model, before);  // the model's place and results are the place's
}

TEST(FieldSkin, StrongDeclinationsAndWeakIntensitiesAreFlat) {
  // Skin 4 over the north magnetic pole region and skin 5 over the South Atlantic:
  // every pixel whose field lies beyond the ramp's ends has the end colour, checked
  // against a fresh evaluate at that pixel's point.
  const auto black = PlainPicture(720, 360, 0xFF000000u);
  for (auto [skin, lonDeg, latDeg] : {std::tuple{kDeclinationSkin, -100.0, 70.0}, {kIntensitySkin, -40.0, -20.0}}) {
    auto model = Model(2012.5f, lonDeg * kDeg, latDeg * kDeg);
    const ViewState view = View(120, 120, 0, skin);
    GlobeScene scene{&view, lonDeg * kDeg, latDeg * kDeg, black.picture, -1, model.get(), 0.0};
    OwnedBuffer out(120, 120);
    GlobeRenderer(3).draw(out.buffer, scene);
    int low = 0, high = 0;
    magnet2 probe(2012.5f, 0, 0, 0, nullptr);
    const int R = view.m_radius;
    for (int y = 1; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const int i = x - 60, j = 60 - y;
        if (R * R - i * i - j * j <= 0) continue;
        const GeographicPoint p = viewToGeographic(R, scene.longitude, scene.latitude, i, j);
        probe.longitude = WrapGlobeLongitude(p.longitude);
        probe.latitude = p.latitude;
        probe.evaluate(nullptr);
        const bool below = skin == kDeclinationSkin ? probe.declination < -28.125 * kDeg : probe.total < 30483.0;
        const bool above = skin == kDeclinationSkin ? probe.declination >= 28.125 * kDeg : probe.total >= 59517.0;
        if (below) {
          ASSERT_EQ(out.at(x, y), 0xFF000000u | kFieldRamp[0]) << x << ',' << y;
        }
        if (above) {
          ASSERT_EQ(out.at(x, y), 0xFF000000u | kFieldRamp[61]) << x << ',' << y;
        }
        low += below;
        high += above;
      }
    EXPECT_GT(low, 0) << skin;
    if (skin == kDeclinationSkin) {
      EXPECT_GT(high, 0);
    }
  }
}

TEST(FieldSkin, WhiteOutlinePixelsShowTheComplement) {
  const auto black = PlainPicture(720, 360, 0xFF000000u);
  const auto white = PlainPicture(720, 360, 0xFFFFFFFFu);
  auto model = Model(2005.0f, 0.4, -0.3);
  const ViewState view = View(90, 80, 0, kIntensitySkin);
  OwnedBuffer onBlack(90, 80), onWhite(90, 80);
  GlobeRenderer renderer(2);
  renderer.draw(onBlack.buffer, {&view, 0.4, -0.3, black.picture, -1, model.get(), 0.0});
  renderer.draw(onWhite.buffer, {&view, 0.4, -0.3, white.picture, -1, model.get(), 0.0});
  int globe = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 90; ++x)
      if (onBlack.at(x, y) != kBlack && onBlack.at(x, y) != kWhite) {
        ++globe;
        ASSERT_EQ(onWhite.at(x, y), 0xFF000000u | (~onBlack.at(x, y) & 0xFFFFFFu)) << x << ',' << y;
      }
  EXPECT_GT(globe, 3000);
}

TEST(FieldSkin, NewDateRedrawsTheBandsAndLeavesThePlace) {
  // The dialog moves the model to a new date and evaluates at the place; the redraw
  // then shows that date's bands, and the model still holds the place's declination.
  const auto black = PlainPicture(720, 360, 0xFF000000u);
  const ViewState view = View(100, 100, 0, kDeclinationSkin);
  auto model = Model(1700.0f, -0.5, 0.6);
  OwnedBuffer in1700(100, 100), in1900(100, 100);
  GlobeRenderer renderer(2);
  renderer.draw(in1700.buffer, {&view, -0.5, 0.6, black.picture, -1, model.get(), 0.0});
  model = Model(1900.0f, -0.5, 0.6);
  const double placeDeclination = model->declination;
  renderer.draw(in1900.buffer, {&view, -0.5, 0.6, black.picture, -1, model.get(), 0.0});
  EXPECT_NE(in1700.words, in1900.words);
  EXPECT_EQ(model->declination, placeDeclination);
  EXPECT_EQ(in1900.at(50, 50), 0xFF000000u | kFieldRamp[DeclinationBand(placeDeclination)]);
}

TEST(FieldSkin, RefusedElevationColoursByTheModelsOwnResults) {
  const auto black = PlainPicture(720, 360, 0xFF000000u);
  const ViewState view = View(60, 60, 0, kIntensitySkin);
  auto model = Model(2010.0f, 1.0, 0.2);
  OwnedBuffer out(60, 60);
  GlobeRenderer(2).draw(out.buffer, {&view, 1.0, 0.2, black.picture, -1, model.get(), 700.0});
  const std::uint32_t flat = 0xFF000000u | kFieldRamp[IntensityBand(model->total)];
  for (int y = 1; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if ((x - 30) * (x - 30) + (y - 30) * (y - 30) < 22 * 22) {
        ASSERT_EQ(out.at(x, y), flat) << x << ',' << y;
      }
  OwnedBuffer reference(60, 60);
  DrawGlobeReference(reference.buffer, {&view, 1.0, 0.2, black.picture, -1, model.get(), 700.0});
  EXPECT_EQ(out.words, reference.words);
}

// The threaded renderer gives exactly the picture of the plain per-pixel loop, for
// every skin, odd and even view sizes, zooms that do and do not fill the view, places
// near the poles and the antimeridian, and any number of threads.
TEST(GlobeRenderer, ThreadsGiveThePlainLoopsPicture) {
  const auto picture = EncodedPicture(720, 360);
  const auto wide = EncodedPicture(1440, 720);
  GlobeRenderer one(1), several(5);
  struct Case {
    int width, height, zoom, skin;
    double lon, lat;
    bool graticule;
  };
  const Case cases[] = {
      {120, 110, 0, kTopoSkin, -kPi / 2, kPi / 4, true},  {121, 111, 100, kSpaceSkin, kPi, -0.2, false},
      {90, 95, 40, kNationsSkin, 3.1, 1.5, true},          {100, 80, 0, kDeclinationSkin, -1.9, 1.3, true},
      {101, 81, 100, kIntensitySkin, 2.0, -1.4, false},   {80, 80, 20, kDeclinationSkin, 0.0, 0.0, false},
      {70, 90, 0, 7, 0.5, 0.5, false},
  };
  for (const Case& c : cases) {
    auto model = Model(1987.3f, c.lon, c.lat);
    const ViewState view = View(c.width, c.height, c.zoom, c.skin, c.graticule);
    for (const Picture& p : {picture.picture, wide.picture}) {
      const GlobeScene scene{&view, c.lon, c.lat, p, 42, model.get(), 0.0};
      OwnedBuffer plain(c.width, c.height), single(c.width, c.height), threaded(c.width, c.height);
      DrawGlobeReference(plain.buffer, scene);
      one.draw(single.buffer, scene);
      several.draw(threaded.buffer, scene);
      EXPECT_TRUE(plain.guardsIntact());
      EXPECT_EQ(single.words, plain.words) << c.skin << ' ' << c.zoom;
      EXPECT_EQ(threaded.words, plain.words) << c.skin << ' ' << c.zoom;
    }
  }
}

}  // namespace
}  // namespace norvane
