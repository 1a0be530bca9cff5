#include "DialogUnits.h"

#include <QFontMetrics>

namespace norvane {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average width of the 52 Latin letters, rounded as the dialog manager rounds it.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  m_baseX = (letters / 26 + 1) / 2;
  m_baseY = metrics.height();
}

int DialogUnits::x(int units) const { return (units * m_baseX + 2) / 4; }
int DialogUnits::y(int units) const { return (units * m_baseY + 4) / 8; }

QRect DialogUnits::rect(int left, int top, int w, int h) const {
  return QRect(x(left), y(top), x(left + w) - x(left), y(top + h) - y(top));
}

}  // namespace norvane
