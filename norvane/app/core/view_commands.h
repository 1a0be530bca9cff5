// The menu commands of the globe view: the graticule and legend switches and the five
// skins.
#pragma once

#include "view_state.h"

namespace norvane {

// "&Graditude": the graticule (and the centre dot) on when it was off and off when it
// was on. Returns the new state, which is also the item's check mark.
inline bool ToggleGraticule(ViewState& view) {
  view.m_graticule = !view.m_graticule;
  return view.m_graticule;
}

// "Legend": the field skins' legend shown when it was hidden and hidden when it was
// shown. Returns the new state, the item's check mark.
inline bool ToggleLegend(ViewState& view) {
  view.m_legend = !view.m_legend;
  return view.m_legend;
}

// The skin commands: SKIN 1..5 becomes the view's skin. The caller loads the skin's
// pictures and redraws.
inline void SelectSkin(ViewState& view, int skin) { view.m_skin = skin; }

}  // namespace norvane
