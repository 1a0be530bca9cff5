// The screenshot mode of norvane, for a machine without a display.
#pragma once

#include <QStringList>

namespace norvane {

class CNorvaneDlg;

// Shows DIALOG, each of its menus open, Map Info, the About box and the help window,
// saves each as a PNG file in DIRECTORY and returns the paths written.
QStringList SaveScreenshots(CNorvaneDlg& dialog, const QString& directory);

}  // namespace norvane
