#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace norvane {

QPixmap NorvaneIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);

  // The globe, lit from the upper left, with an equator and a meridian.
  QRadialGradient sea(QPointF(24, 22), 40);
  sea.setColorAt(0, QColor(110, 170, 235));
  sea.setColorAt(1, QColor(20, 60, 140));
  p.setPen(QPen(QColor(10, 30, 80), 1.5));
  p.setBrush(sea);
  p.drawEllipse(QPointF(32, 32), 29, 29);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 225, 255, 150), 1.2));
  p.drawEllipse(QPointF(32, 32), 12, 29);
  p.drawLine(QPointF(3, 32), QPointF(61, 32));

  // The needle, turned by a declination of 15 degrees: red to magnetic north.
  p.translate(32, 32);
  p.rotate(15);
  QPainterPath north;
  north.moveTo(0, -26);
  north.lineTo(6, 0);
  north.lineTo(-6, 0);
  north.closeSubpath();
  QPainterPath south;
  south.moveTo(0, 26);
  south.lineTo(6, 0);
  south.lineTo(-6, 0);
  south.closeSubpath();
  p.setPen(QPen(QColor(40, 20, 20), 1));
  p.setBrush(QColor(220, 40, 40));
  p.drawPath(north);
  p.setBrush(QColor(245, 245, 240));
  p.drawPath(south);
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
  return pixmap;
}

QIcon NorvaneIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(NorvaneIconPixmap(size));
  return icon;
}

}  // namespace norvane
