// The screenshot mode of the program: for a machine without a display, where the
// program runs on a virtual X server and nobody can look at its windows.
#pragma once

#include <QString>
#include <QStringList>

namespace gridwright {

class TGridwrightApp;

// Shows the main window, its menu, the About box and each calculator window of APP in
// turn, saves a PNG picture of each into DIRECTORY (created if missing) and returns the
// paths of the files written, in order. Leaves the windows in the states it showed.
// Then the windows once more, made anew on a desktop font of 10 points, of 12 points
// and on a dark palette, saved with the suffixes -10pt, -12pt and -dark.
QStringList SaveScreenshots(TGridwrightApp& app, const QString& directory);

}  // namespace gridwright
