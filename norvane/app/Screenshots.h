// The screenshot mode of norvane, for a machine without a display.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

namespace norvane {

class CNorvaneDlg;

// Shows DIALOG, each of its menus open, Map Info, the About box and the help window,
// saves each as a PNG file in DIRECTORY and returns the paths written.
QStringList SaveScreenshots(CNorvaneDlg& dialog, const QString& directory);

// The dialog, Map Info, the About box and the help window once more on a desktop font
// of 10 points, of 12 points and on a dark palette, each dialog made anew by
// MAKE_DIALOG on that look, saved with the suffixes -10pt, -12pt and -dark; the
// desktop's look again afterwards. Returns the paths written.
QStringList SaveLookScreenshots(const std::function<std::unique_ptr<CNorvaneDlg>()>& makeDialog,
                                const QString& directory);

}  // namespace norvane
