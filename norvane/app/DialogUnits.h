// Dialog units to pixels, as the dialog's font gives them: one horizontal unit is a
// quarter of the font's average character width, one vertical unit an eighth of its
// height (with an 8-point font at 96 dpi about 1.5 and 1.625 pixels).
#pragma once

#include <QFont>
#include <QRect>

namespace norvane {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  int x(int units) const;
  int y(int units) const;
  QRect rect(int x, int y, int w, int h) const;

 private:
  int m_baseX;  // average character width, pixels
  int m_baseY;  // character height, pixels
};

}  // namespace norvane
