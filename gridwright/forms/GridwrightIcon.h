// The program's icon, from the PNG files of its hicolor icon tree (icons/hicolor), which
// the build carries as Qt resources and installs for the desktop's menus.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace gridwright {

// The application id, the name of the icon and of the desktop entry.
inline constexpr char kApplicationId[] = "org.quellmark.Gridwright";

// The pixel sizes at which the icon tree holds a PNG file, smallest first.
QList<int> GridwrightIconSizes();

// The resource path of the icon's PNG file at SIZE x SIZE pixels, one of
// GridwrightIconSizes().
QString GridwrightIconFile(int size);

// The icon with every size of the tree, for the windows and the application.
QIcon GridwrightIcon();

}  // namespace gridwright
