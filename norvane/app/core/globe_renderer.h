// drawGlobe's picture: the sky, the globe sampled pixel by pixel from a world picture or
// coloured by the magnetic field, the graticule and the centre dot, drawn into a pixel
// buffer of the view's size. The rows of the globe are shared among the machine's
// cores; every pixel is computed by itself, so the picture is the same for any number
// of threads.
#pragma once

#include <vector>

#include "field_sampler.h"
#include "field_skin_grid.h"
#include "magnet1.h"
#include "picture.h"
#include "pixel_buffer.h"
#include "row_pool.h"
#include "view_state.h"

namespace norvane {

// Everything one redraw reads.
struct GlobeScene {
  const ViewState* view = nullptr;  // geometry, skin and graticule
  double longitude = 0;             // the place at the centre, radians
  double latitude = 0;
  Picture picture;                  // the picture the skin samples (none: black)
  int starSeed = -1;                // seconds of the local time; negative: no stars
  // For skins 4 and 5: the field model as the place's results were computed (its date
  // and coefficients), evaluated at ELEVATION_KM everywhere. Read only: the model's
  // place and results stay as they are.
  const magnet1* model = nullptr;
  double elevationKm = 0;
  // Device pixels to the view's pixel on a high-density screen: VIEW then holds the
  // geometry in device pixels (DevicePixelView, view_geometry.h), and the points of the
  // graticule, the stars and the centre dot grow by the ratio, so that the picture
  // looks the same, only sharper.
  double pixelRatio = 1.0;
  // For skins 4 and 5: the legend of the colour bands in the view's bottom-right corner
  // (field_legend.h), drawn over the globe and the graticule.
  bool legend = false;
};

// The highest degree of a model whose field skins are evaluated at every pixel; above it
// (WMMHR2025, degree 133) the field is synthesised on a grid by circles of latitude and
// interpolated to the pixels (field_skin_grid.h).
inline constexpr int kMaxPerPixelDegree = 13;

class GlobeRenderer {
 public:
  // THREADS workers for the rows (0: one per processor the process may run on).
  explicit GlobeRenderer(int threads = 0);
  ~GlobeRenderer();

  int threads() const { return pool_.threads(); }

  // Draws SCENE into BUFFER, which has the view's size:
  //   1. when R < sqrt(2) cx, the black sky with the stars of the seed (star_sky.h);
  //      otherwise black, so that pixels the globe does not reach (its top row) keep
  //      nothing of an earlier redraw;
  //   2. for i = -min(cx, R) .. min(cx, R) - 1 and j = -min(cy, R) .. min(cy, R) - 1 with
  //      R^2 - i^2 - j^2 > 0, the pixel (cx + i, cy - j) gets the picture's colour at the
  //      column and row of viewToGeographic(i, j) (the longitude wrapped into -pi..pi),
  //      or for skins 4 and 5 that colour exclusive-or the ramp colour of the field's
  //      band there (field_colours.h);
  //   3. with the graticule on, the graticule and the centre dot;
  //   4. for skins 4 and 5 with SCENE.legend, the legend.
  // The stars, the graticule's points and the dot grow with SCENE.pixelRatio.
  // For a model above degree 13 the field of each pixel is interpolated from a grid
  // synthesised by circles of latitude (field_skin_grid.h) rather than evaluated there:
  // the same bands but for the few pixels whose value lies within the interpolation's
  // error of a band's edge.
  // Pixels the view's rule puts outside the buffer are left out. A model that refuses
  // its date or the elevation colours every pixel by the model's own results.
  void draw(const PixelBuffer& buffer, const GlobeScene& scene);

 private:
  void drawFieldByCircles(const PixelBuffer& buffer, const GlobeScene& scene, const FieldSampler& sampler);

  RowPool pool_;
  FieldSkinGrid grid_;
  std::vector<double> pixelLatitudes_, pixelLongitudes_;  // of the pixels, for the grid
};

// The same picture by the plain per-pixel loop, on one thread, with a full evaluate of
// a copy of the model for every pixel: the rule the renderer is checked and timed
// against (pixel for pixel; for a model above degree 13, band for band but for the few
// pixels at a band's edge).
void DrawGlobeReference(const PixelBuffer& buffer, const GlobeScene& scene);

}  // namespace norvane
