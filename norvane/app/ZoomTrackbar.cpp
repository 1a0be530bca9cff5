/*
 * A slider over whole positions whose zoom is ZoomScale of the position, rounded to hundredths.
 * The accessible object reads the value, limits and step through that same rounding and sets a
 * value by searching for the nearest position.
 */
#include "ZoomTrackbar.h"

#include <QAccessibleWidget>
#include <cmath>

#include "view_geometry.h"

namespace norvane {

namespace {

// Rounding in hundredths drops small remainders: 1.0499999 becomes 105 hundredths, then 1.05.
double RoundedZoom(int position) { return std::round(static_cast<double>(ZoomScale(position)) * 100) / 100; }

class ZoomTrackbarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ZoomTrackbarAccessible(ZoomTrackbar* trackbar) : QAccessibleWidget(trackbar, QAccessible::Slider) {}

  ZoomTrackbar* trackbar() const { return static_cast<ZoomTrackbar*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast must come before the conversion to void*, since the value interface is a second
    // base class at its own address.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(trackbar()->zoom(), 'f', 2);
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return trackbar()->zoom(); }
  void setCurrentValue(const QVariant& value) override {
    trackbar()->setValue(ZoomTrackbar::positionFor(value.toDouble()));
  }
  QVariant maximumValue() const override { return RoundedZoom(trackbar()->maximum()); }
  QVariant minimumValue() const override { return RoundedZoom(trackbar()->minimum()); }
  QVariant minimumStepSize() const override {
    return RoundedZoom(trackbar()->minimum() + 1) - RoundedZoom(trackbar()->minimum());
  }
};

}  // namespace

ZoomTrackbar::ZoomTrackbar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setObjectName(QStringLiteral("ZoomTrackbar"));
  setRange(kZoomPositionMin, kZoomPositionMax);
  setTickPosition(QSlider::NoTicks);
}

double ZoomTrackbar::zoom() const { return RoundedZoom(value()); }

int ZoomTrackbar::positionFor(double zoom) {
  int best = kZoomPositionMin;
  // The strict comparison keeps the lower position on a tie. A zoom of 2.5 gives position 30, and
  // one beyond the range, such as 9, gives the end position 100.
  for (int p = kZoomPositionMin; p <= kZoomPositionMax; ++p)
    if (std::fabs(RoundedZoom(p) - zoom) < std::fabs(RoundedZoom(best) - zoom)) best = p;
  return best;
}

QAccessibleInterface* CreateZoomTrackbarAccessible(ZoomTrackbar* trackbar) {
  return new ZoomTrackbarAccessible(trackbar);
}

}  // namespace norvane
