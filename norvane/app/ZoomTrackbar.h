// The zoom trackbar (1035): a horizontal slider over the trackbar positions 0 to 100.
// To a screen reader it is the zoom it sets, 1 to 6 (position P is zoom (P + 20) / 20),
// and a value set through the accessibility interface moves it to the nearest position.
#pragma once

#include <QSlider>

class QAccessibleInterface;

namespace norvane {

class ZoomTrackbar : public QSlider {
  Q_OBJECT

 public:
  explicit ZoomTrackbar(QWidget* parent = nullptr);

  // The zoom of the trackbar's position, as shown to a screen reader: the factor to two
  // decimals (every position is a multiple of 0.05).
  double zoom() const;
  // The position whose zoom is nearest ZOOM.
  static int positionFor(double zoom);
};

QAccessibleInterface* CreateZoomTrackbarAccessible(ZoomTrackbar* trackbar);

}  // namespace norvane
