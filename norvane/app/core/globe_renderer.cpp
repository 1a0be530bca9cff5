#include "globe_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "field_colours.h"
#include "field_elements.h"
#include "field_legend.h"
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
  if (view.m_graticule) {
    DrawGraticule(buffer, view.m_centreX, view.m_centreY, view.m_radius, scene.longitude, scene.latitude,
                  PointSize(scene.pixelRatio));
    DrawCentreDot(buffer, view.m_centreX, view.m_centreY, scene.pixelRatio);
  }
  if (scene.legend) DrawFieldLegend(buffer, view.m_skin, scene.pixelRatio);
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
  // pixel as evaluate would compute it there (to rounding), or above degree 13 on a grid
  // by circles of latitude. A refused date or elevation colours every pixel by the
  // model's own results, the last it computed.
  std::optional<FieldSampler> sampler;
  if (field) sampler.emplace(*scene.model);
  const int fixedBand = field ? FieldBand(view.m_skin, scene.model->declination, scene.model->total) : 0;

  if (field && sampler->accepts(scene.elevationKm) && sampler->coefficients().degree() > kMaxPerPixelDegree) {
    drawFieldByCircles(buffer, scene, *sampler);
    DrawOverlay(buffer, scene);
    return;
  }

  // Row index r runs over j = halfRows - 1 - r, the view's rows from the top of the globe.
  auto drawRow = [&](int, int r) {
    const int j = e.halfRows - 1 - r;
    const int y = e.cy - j;
    if (y < 0 || y >= buffer.height) return;
    std::uint32_t* out = buffer.row(y);
    // A field skin's pixels go to the sampler eight at a time: their points, as the
    // projection's algebra gives their sines and cosines, and their picture's colours.
    PointTrigonometry batch[kBatchPoints];
    std::uint32_t colours[kBatchPoints];
    int columns[kBatchPoints];
    int pending = 0;
    auto colourBatch = [&] {
      double declinations[kBatchPoints], totals[kBatchPoints];
      const bool sampled = sampler->sampleBatch(batch, pending, scene.elevationKm, declinations, totals);
      for (int k = 0; k < pending; ++k)
        out[columns[k]] = FieldPixel(colours[k], sampled ? FieldBand(view.m_skin, declinations[k], totals[k]) : fixedBand);
      pending = 0;
    };
    for (int i = -e.halfColumns; i < e.halfColumns; ++i) {
      const int u = e.radius * e.radius - i * i - j * j;
      if (u <= 0) continue;
      const int x = e.cx + i;
      if (!field) {
        GeographicPoint point = project(i, j);
        point.longitude = WrapGlobeLongitude(point.longitude);
        out[x] = 0xFF000000u | PictureColour(scene.picture, point);
        continue;
      }
      GeographicPoint point;
      project.project(i, j, point, batch[pending]);
      point.longitude = WrapGlobeLongitude(point.longitude);
      colours[pending] = PictureColour(scene.picture, point);
      columns[pending] = x;
      if (++pending == kBatchPoints) colourBatch();
    }
    if (pending > 0) colourBatch();
  };
  pool_.forEachRow(2 * e.halfRows, drawRow);

  DrawOverlay(buffer, scene);
}

void GlobeRenderer::drawFieldByCircles(const PixelBuffer& buffer, const GlobeScene& scene, const FieldSampler& sampler) {
  const ViewState& view = *scene.view;
  const Extent e = ExtentOf(view);
  const GlobeProjection project(e.radius, scene.longitude, scene.latitude);
  const std::size_t pixels = std::size_t(buffer.width) * buffer.height;
  if (pixelLatitudes_.size() < pixels) {
    pixelLatitudes_.resize(pixels);
    pixelLongitudes_.resize(pixels);
  }
  grid_.begin(e.radius, scene.longitude, pool_.threads());

  // The pixels of a row of the view, from the top of the globe (as in draw), calling
  // PIXEL(x, y, index of the pixel) for each.
  auto forEachPixel = [&](int r, auto&& pixel) {
    const int j = e.halfRows - 1 - r;
    const int y = e.cy - j;
    if (y < 0 || y >= buffer.height) return;
    for (int i = -e.halfColumns; i < e.halfColumns; ++i) {
      if (e.radius * e.radius - i * i - j * j <= 0) continue;
      pixel(e.cx + i, y, j, i, std::size_t(y) * buffer.width + (e.cx + i));
    }
  };
  // First the points under the pixels and the picture's colours; the grid learns which
  // nodes the pixels need.
  auto locateRow = [&](int worker, int r) {
    std::uint32_t* out = nullptr;
    forEachPixel(r, [&](int x, int y, int j, int i, std::size_t index) {
      if (!out) out = buffer.row(y);
      GeographicPoint point = project(i, j);
      point.longitude = WrapGlobeLongitude(point.longitude);
      out[x] = 0xFF000000u | PictureColour(scene.picture, point);
      pixelLatitudes_[index] = point.latitude;
      pixelLongitudes_[index] = point.longitude;
      grid_.cover(worker, point.latitude, point.longitude);
    });
  };
  pool_.forEachRow(2 * e.halfRows, locateRow);
  grid_.synthesize(pool_, sampler, scene.elevationKm);
  // Then each pixel's field from the grid, and its band over the picture's colour.
  auto colourRow = [&](int, int r) {
    std::uint32_t* out = nullptr;
    forEachPixel(r, [&](int x, int y, int, int, std::size_t index) {
      if (!out) out = buffer.row(y);
      const FieldComponents c = grid_.at(pixelLatitudes_[index], pixelLongitudes_[index]);
      const FieldElements elements = DeriveFieldElements(c.x, c.y, c.z);
      out[x] = FieldPixel(out[x], FieldBand(view.m_skin, elements.declination, elements.total));
    });
  };
  pool_.forEachRow(2 * e.halfRows, colourRow);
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
