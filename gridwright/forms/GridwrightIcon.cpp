/*
 * Builds the icon by adding one PNG resource for each listed size, so the size list and the
 * resource tree have to agree.
 */
#include "GridwrightIcon.h"

namespace gridwright {

QList<int> GridwrightIconSizes() { return {16, 24, 32, 48, 64, 128, 256}; }

QString GridwrightIconFile(int size) {
  return QStringLiteral(":/gridwright/icons/hicolor/%1x%1/apps/%2.png")
      .arg(size)
      .arg(QLatin1String(kApplicationId));
}

QIcon GridwrightIcon() {
  QIcon icon;
  for (int size : GridwrightIconSizes()) icon.addFile(GridwrightIconFile(size), QSize(size, size));
  return icon;
}

}  // namespace gridwright
