/*
 * Builds the program's icon from PNG resources, one file for each listed size.
 */
#include "AppIcon.h"

namespace norvane {

QList<int> NorvaneIconSizes() { return {16, 24, 32, 48, 64, 128, 256}; }

QString NorvaneIconFile(int size) {
  // The first arg fills both %1 marks: 16 gives "16x16".
  return QStringLiteral(":/norvane/icons/hicolor/%1x%1/apps/%2.png")
      .arg(size)
      .arg(QLatin1String(kApplicationId));
}

QIcon NorvaneIcon() {
  QIcon icon;
  for (int size : NorvaneIconSizes()) icon.addFile(NorvaneIconFile(size), QSize(size, size));
  return icon;
}

}  // namespace norvane
