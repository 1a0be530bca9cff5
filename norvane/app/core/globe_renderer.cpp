#include "globe_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "field_colours.h"
#include "field_sampler.h"
#include "globe_projection.h"
#include "graticule.h"
#include "magnet2.h"
#include "star_sky.h"

namespace norvane {

namespace {

// A copy of MODEL of its own kind, so that its evaluate moves the coefficients to the
// date as the model does.
std::unique_ptr<magnet1> CopyModel(const magnet1& model) {
  if (const auto* extrapolating = dynamic_cast<const magnet2*>(&model))
    return std::make_unique<magnet2>(*extrapolating);
  return std::make_unique<magnet1>(model);
}

struct Extent {
  int cx, cy, radius;
  int halfColumns, halfRows;  // min(cx, R), min(cy, R)
};

Extent ExtentOf(const ViewState& view) {
  const int radius = view.m_radius;
  return {view.m_centreX, view.m_centreY, radius, std::min(view.m_centreX, radius),
          std::min(view.m_centreY, radius)};
}

bool SkyShows(const ViewState& view) { return view.m_radius < std::sqrt(2.0) * view.m_centreX; }

// The sky with its stars while the globe leaves the corners free. Once the globe covers
// them the sky is not drawn, but the pixels the globe's loop never reaches (its top row,
// j < min(cy, R), and the corners of a view taller than wide) are cleared to black, so
// that no pixel of an earlier redraw stays in the picture.
// The side of a point of the graticule or of a star, device pixels.
int PointSize(double pixelRatio) { return std::max(1, static_cast<int>(std::lround(pixelRatio))); }

void DrawBackground(const PixelBuffer& buffer, const ViewState& view, int starSeed, double pixelRatio) {
  if (SkyShows(view)) {
    DrawSky(buffer, starSeed, PointSize(pixelRatio));
  } else {
    buffer.fill(kBlack);
  }
}

std::uint32_t PictureColour(const Picture& picture, const GeographicPoint& point) {
  if (picture.empty()) return 0;
  return picture.colour(PictureColumn(point.longitude, picture.width), PictureRow(point.latitude, picture.height));
}

int FieldBand(int skin, double declination, double total) {
  return skin == kDeclinationSkin ? DeclinationBand(declination) : IntensityBand(total);
}

void DrawOverlay(const PixelBuffer& buffer, const GlobeScene& scene) {
  const ViewState& view = *scene.view;
  if (!view.m_graticule) return;
  DrawGraticule(buffer, view.m_centreX, view.m_centreY, view.m_radius, scene.longitude, scene.latitude,
                PointSize(scene.pixelRatio));
  DrawCentreDot(buffer, view.m_centreX, view.m_centreY, scene.pixelRatio);
}

}  // namespace

GlobeRenderer::GlobeRenderer(int threads) : pool_(threads) {}

GlobeRenderer::~GlobeRenderer() = default;

void GlobeRenderer::draw(const PixelBuffer& buffer, const GlobeScene& scene) {
  const ViewState& view = *scene.view;
  DrawBackground(buffer, view, scene.starSeed, scene.pixelRatio);

  const Extent e = ExtentOf(view);
  const GlobeProjection project(e.radius, scene.longitude, scene.latitude);
  const bool field = IsFieldSkin(view.m_skin) && scene.model != nullptr;

  // The field at the model's date: a snapshot of its coefficients, sampled at every
  // pixel as evaluate would compute it there. A refused date or elevation colours every
  // pixel by the model's own results, the last it computed.
  std::optional<FieldSampler> sampler;
  if (field) sampler.emplace(*scene.model);
  const int fixedBand = field ? FieldBand(view.m_skin, scene.model->declination, scene.model->total) : 0;

  // Row index r runs over j = halfRows - 1 - r, the view's rows from the top of the globe.
  auto drawRow = [&](int, int r) {
    const int j = e.halfRows - 1 - r;
    const int y = e.cy - j;
    if (y < 0 || y >= buffer.height) return;
    std::uint32_t* out = buffer.row(y);
    for (int i = -e.halfColumns; i < e.halfColumns; ++i) {
      const int u = e.radius * e.radius - i * i - j * j;
      if (u <= 0) continue;
      GeographicPoint point = project(i, j);
      point.longitude = WrapGlobeLongitude(point.longitude);
      const std::uint32_t colour = PictureColour(scene.picture, point);
      const int x = e.cx + i;
      if (!field) {
        out[x] = 0xFF000000u | colour;
        continue;
      }
      double declination = 0, total = 0;
      const bool sampled =
          sampler->sample(point.longitude, point.latitude, scene.elevationKm, declination, total);
      out[x] = FieldPixel(colour, sampled ? FieldBand(view.m_skin, declination, total) : fixedBand);
    }
  };
  pool_.forEachRow(2 * e.halfRows, drawRow);

  DrawOverlay(buffer, scene);
}

void DrawGlobeReference(const PixelBuffer& buffer, const GlobeScene& scene) {
  const ViewState& view = *scene.view;
  DrawBackground(buffer, view, scene.starSeed, scene.pixelRatio);
  const Extent e = ExtentOf(view);
  const bool field = IsFieldSkin(view.m_skin) && scene.model != nullptr;
  std::unique_ptr<magnet1> model = field ? CopyModel(*scene.model) : nullptr;
  std::wstring message;
  for (int i = -e.halfColumns; i < e.halfColumns; ++i)
    for (int j = -e.halfRows; j < e.halfRows; ++j) {
      const int u = e.radius * e.radius - i * i - j * j;
      if (u <= 0) continue;
      GeographicPoint point = viewToGeographic(e.radius, scene.longitude, scene.latitude, i, j);
      point.longitude = WrapGlobeLongitude(point.longitude);
      const std::uint32_t colour = PictureColour(scene.picture, point);
      std::uint32_t pixel = 0xFF000000u | colour;
      if (model) {
        model->longitude = point.longitude;
        model->latitude = point.latitude;
        model->elevation = scene.elevationKm;
        model->evaluate(&message);
        pixel = FieldPixel(colour, FieldBand(view.m_skin, model->declination, model->total));
      }
      buffer.set(e.cx + i, e.cy - j, pixel);
    }
  DrawOverlay(buffer, scene);
}

}  // namespace norvane
