// The state of the globe view at the top of the norvane dialog: its geometry, zoom,
// skin, graticule, the mouse's press-and-drag state and a turn the keys made. Plain data, shared by the
// dialog's state, the renderer and the mouse handling; the view's coordinates are
// pixels with the origin at its top-left corner.
#pragma once

namespace norvane {

// The skins of the globe: three world pictures and two colourings by the field.
enum Skin : int { kTopoSkin = 1, kSpaceSkin = 2, kNationsSkin = 3, kDeclinationSkin = 4, kIntensitySkin = 5 };

// Whether SKIN colours the globe by the field (4 Declination, 5 Intensity).
inline bool IsFieldSkin(int skin) { return skin == kDeclinationSkin || skin == kIntensitySkin; }

struct ViewState {
  int m_viewWidth = 0;    // client size of the view, pixels
  int m_viewHeight = 0;
  int m_centreX = 0;      // m_viewWidth / 2
  int m_centreY = 0;      // m_viewHeight / 2
  int m_baseRadius = 0;   // (m_viewWidth * 3) / 8: the globe's radius at zoom 1
  int m_radius = 0;       // the globe's radius, pixels
  float m_scale = 1.0f;   // zoom factor
  int m_zoomPosition = 0; // the zoom trackbar's position
  int m_skin = kTopoSkin;
  bool m_graticule = true;  // graticule and centre dot shown
  bool m_legend = true;     // the field skins' legend shown (Options, Legend)
  bool m_pressed = false;   // the left button went down on the globe
  bool m_dragged = false;   // the globe has been dragged since
  int m_lastX = 0;          // view position of the last button-down or drag step
  int m_lastY = 0;
  bool m_turned = false;    // the arrow keys have turned the globe since the last commit
};

}  // namespace norvane
