// The units the gridwright windows are laid out in. Every position and size of the
// windows' controls is given in pixels of the font they were drawn for (Noto Sans at
// 11 pixels: the 52 Latin letters 337 pixels wide, lines 15 pixels high). A window
// that uses another font scales the whole layout by the larger of the two ratios of its
// font to that one (letter width and line height), never below 1, so that captions keep
// their room from 8 to 12 points and the window keeps its proportions. At the design
// font the units are the pixels themselves.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace gridwright {

class TFormUnits {
 public:
  // The width of the 52 letters A-Z a-z and the line height of the design font, pixels.
  static constexpr int kDesignLettersWidth = 337;
  static constexpr int kDesignLineHeight = 15;

  explicit TFormUnits(const QFont& font);

  // Pixels of the window's font for V design pixels, rounded to the nearest.
  int Px(int v) const;
  QPoint Point(int x, int y) const { return {Px(x), Px(y)}; }
  QSize Size(int w, int h) const { return {Px(w), Px(h)}; }
  // The rectangle from the scaled corner to the scaled far corner, so that controls
  // that touch in design pixels still touch.
  QRect Rect(int x, int y, int w, int h) const;
  QRect Rect(const QRect& design) const { return Rect(design.x(), design.y(), design.width(), design.height()); }

  double Scale() const { return scale_; }

 private:
  double scale_;
};

// The units of the window that WIDGET belongs to, from the window's font.
TFormUnits UnitsOf(const QWidget* widget);

}  // namespace gridwright
