/*
 * Derives the globe's centre and radii from the view's size and scale, and converts between zoom
 * scale and trackbar position in both directions. SetUpView takes m_scale as it finds it, while
 * ApplyZoom sets position, scale and radius together. ApplyZoom multiplies m_baseRadius, so the
 * view's size has to be set up first.
 */
#include "view_geometry.h"

#include <algorithm>
#include <cmath>

namespace norvane {

int GlobeRadius(int baseRadius, float scale) {
  const float radius = static_cast<float>(baseRadius) * scale;
  if (!(radius > 0.0f)) return 0;  // also a NaN scale
  // Compared while still a float, because converting a float beyond the range of int is undefined.
  if (radius >= static_cast<float>(kMaxRadius)) return kMaxRadius;
  return static_cast<int>(radius);
}

void SetUpView(ViewState& view, int width, int height) {
  view.m_viewWidth = width;
  view.m_viewHeight = height;
  view.m_centreX = width / 2;
  view.m_centreY = height / 2;
  view.m_baseRadius = (width * 3) / 8;
  view.m_radius = GlobeRadius(view.m_baseRadius, view.m_scale);
  view.m_zoomPosition = ZoomPosition(view.m_scale);
}

ViewState DevicePixelView(const ViewState& view, double ratio) {
  if (ratio == 1.0) return view;
  const auto scaled = [ratio](int pixels) { return static_cast<int>(std::lround(pixels * ratio)); };
  ViewState device = view;
  device.m_viewWidth = scaled(view.m_viewWidth);
  device.m_viewHeight = scaled(view.m_viewHeight);
  // Halved from the scaled size, not scaled from the view's centre, so that centre = size / 2
  // still holds: a height of 411 at ratio 2 gives 822 and centre 411, where doubling the centre
  // 205 would give 410.
  device.m_centreX = device.m_viewWidth / 2;
  device.m_centreY = device.m_viewHeight / 2;
  device.m_baseRadius = scaled(view.m_baseRadius);
  // R * R stays within a 32-bit int, as for any radius.
  device.m_radius = static_cast<int>(std::min(std::lround(view.m_radius * ratio), long{kMaxRadius}));
  return device;
}

float ZoomScale(int position) { return static_cast<float>(position + 20) / 20.0f; }

void ApplyZoom(ViewState& view, int position) {
  position = std::clamp(position, kZoomPositionMin, kZoomPositionMax);
  view.m_zoomPosition = position;
  view.m_scale = ZoomScale(position);
  view.m_radius = std::max(GlobeRadius(view.m_baseRadius, view.m_scale), view.m_baseRadius);
}

int ZoomPosition(float scale) {
  const float position = scale * 20.0f - 20.0f;
  // Negated so that a NaN scale also ends here and never reaches the cast below. Scale 2.52 gives
  // about 30.4 and so position 30.
  if (!(position > static_cast<float>(kZoomPositionMin))) return kZoomPositionMin;
  if (position >= static_cast<float>(kZoomPositionMax)) return kZoomPositionMax;
  return static_cast<int>(position);
}

bool UsesPictureFile(float scale, bool fileLoaded) { return scale > 3.0f && fileLoaded; }

int PictureNumber(int skin) { return skin >= 1 && skin <= 3 ? skin : 4; }

const char* PictureFileName(int skin) {
  static const char* const kNames[] = {"world1.png", "world2.png", "world3.png", "world4.png"};
  return kNames[PictureNumber(skin) - 1];
}

}  // namespace norvane
