/*
 * Turns a view pixel into a point on the globe and formats the line shown for it. text() asks
 * PointUnderPixel() first and goes on to the field only on a field skin with a model. It then
 * samples through samplerFor(), which keeps its sampler from one call to the next.
 */
#include "pointer_readout.h"

#include <cmath>

#include "dialog_state.h"
#include "edit_text.h"
#include "view_mouse.h"

namespace norvane {

namespace {

constexpr const char* kNone = "\u2014";

// "45.12° N" or "90.46° W": the angle's magnitude in degrees with its side.
std::string Side(double radians, const char* positive, const char* negative) {
  // The letter carries the sign, so the number is printed without one; an angle of 0 takes the
  // positive side.
  const double degrees = radians * degreesPerRadian;
  return CFormat("%.2f\u00B0 %s", std::fabs(degrees), degrees < 0 ? negative : positive);
}

}  // namespace

std::optional<GeographicPoint> PointUnderPixel(const DialogState& state, int x, int y) {
  const ViewState& view = state.m_view;
  if (!InView(view, x, y) || !OnGlobe(view, x, y)) return std::nullopt;
  // Pixel rows grow downwards, so the vertical offset is centreY - y, positive above the centre.
  GeographicPoint point =
      viewToGeographic(view.m_radius, state.m_longitude, state.m_latitude, x - view.m_centreX, view.m_centreY - y);
  point.longitude = WrapGlobeLongitude(point.longitude);
  return point;
}

const FieldSampler& PointerReadout::samplerFor(const magnet1& model) {
  // The set is recognised by the address of its row. A model without a row cannot be recognised
  // again, so its sampler is built anew at each call.
  if (!sampler_ || !model.catalogueRow || set_ != model.catalogueRow || date_ != model.date) {
    sampler_.emplace(model);
    set_ = model.catalogueRow;
    date_ = model.date;
  }
  return *sampler_;
}

std::string PointerReadout::text(const DialogState& state, int x, int y) {
  const std::optional<GeographicPoint> point = PointUnderPixel(state, x, y);
  if (!point) return std::string();
  std::string line = Side(point->latitude, "N", "S") + "  " + Side(point->longitude, "E", "W");
  const int skin = state.m_view.m_skin;
  if (!IsFieldSkin(skin) || !state.m_model) return line;
  double declination = 0, total = 0;
  const bool sampled =
      samplerFor(*state.m_model).sample(point->longitude, point->latitude, state.m_elevationKm, declination, total);
  if (skin == kDeclinationSkin) {
    // kUndefinedAngle has to be tested before the scaling to degrees, which would alter the
    // marker.
    const bool defined = sampled && declination != kUndefinedAngle && std::isfinite(declination);
    line += "   D " + (defined ? CFormat("%.2f\u00B0", declination * degreesPerRadian) : std::string(kNone));
  } else {
    line += "   F " + (sampled && std::isfinite(total) ? CFormat("%.0f nT", total) : std::string(kNone));
  }
  return line;
}

}  // namespace norvane
