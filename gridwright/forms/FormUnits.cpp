/*
 * Turns design pixels into real ones with a single factor taken from the font when the object is
 * made.
 */
#include "FormUnits.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace gridwright {

TFormUnits::TFormUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  scale_ = std::max({1.0, double(letters) / kDesignLettersWidth, double(metrics.height()) / kDesignLineHeight});
}

int TFormUnits::Px(int v) const { return static_cast<int>(std::lround(v * scale_)); }

QRect TFormUnits::Rect(int x, int y, int w, int h) const {
  // QRect includes both corners, hence the -1. At scale 1.5, x 8 and w 3 cover 12 to 16, and a
  // neighbour at 11 starts at 17.
  return QRect(QPoint(Px(x), Px(y)), QPoint(Px(x + w) - 1, Px(y + h) - 1));
}

TFormUnits UnitsOf(const QWidget* widget) { return TFormUnits(widget->window()->font()); }

}  // namespace gridwright
