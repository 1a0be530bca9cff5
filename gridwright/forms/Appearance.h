// The look shared by every gridwright window: the style, the fonts (carried as
// resources, so the windows look the same on every machine and Persian text always has
// a font that shapes it), and the colours of display-only edits.
#pragma once

#include <QFont>

namespace gridwright {

// Registers the program's fonts and sets the style, font and palette of the application.
// Call once after the QApplication exists.
void InitAppearance();

// The fixed-pitch bold font of the Lambert window's result edits.
QFont FixedPitchBoldFont();

}  // namespace gridwright
