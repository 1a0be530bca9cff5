// The point under the mouse on the globe view, for the line that follows the mouse while
// no button is down: its latitude and longitude, and on the field skins the declination
// or the total intensity there, at the dialog's date and elevation. Reading it never
// changes the state.
#pragma once

#include <optional>
#include <string>

#include "field_sampler.h"
#include "globe_projection.h"
#include "magnet1.h"

namespace norvane {

class DialogState;

// The geographic point under view pixel (X, Y) of STATE's globe (the inverse orthographic
// projection about the place, view_mouse.h's rule of what lies on the globe), the
// longitude within -pi..pi; nothing off the globe or outside the view.
std::optional<GeographicPoint> PointUnderPixel(const DialogState& state, int x, int y);

class PointerReadout {
 public:
  // The line for view pixel (X, Y) (UTF-8): "45.12° N  90.46° W", on the declination skin
  // followed by "   D -2.72°", on the intensity skin by "   F 54321 nT" ("—" where the
  // field gives none); empty off the globe.
  std::string text(const DialogState& state, int x, int y);

 private:
  // The field of the dialog's model at its date, kept while the model's set and date
  // stay (they alone fix the coefficients).
  const FieldSampler& samplerFor(const magnet1& model);

  std::optional<FieldSampler> sampler_;
  const void* set_ = nullptr;
  decltype(magnet1::date) date_ = 0;  // in the model's own precision
};

}  // namespace norvane
