// The look shared by every gridwright window: the style, and the desktop's font and
// palette (light or dark) with the fonts that Persian captions and the fixed-pitch
// results need, found through fontconfig among the system's fonts (Debian's
// fonts-noto-core and fonts-noto-mono).
#pragma once

#include <QColor>
#include <QFont>

namespace gridwright {

// Sets the style of the application and adds to the desktop's font the family that
// shapes Persian text where the desktop's own family has no Arabic letters. The
// palette stays the desktop's. Call once after the QApplication exists, and again
// after the desktop font changes (the screenshots do).
void InitAppearance();

// The desktop font DESKTOP with the Persian fallback family after its own.
QFont WindowFont(const QFont& desktop);

// The fixed-pitch bold font of the Lambert window's result edits: the desktop's
// fixed-pitch family at the size of the application's font.
QFont FixedPitchBoldFont();

// COLOR as caption colour on BACKGROUND: itself on a light background; on a dark one
// the same hue made light enough to read (maroon and red captions on a dark theme).
QColor CaptionColor(const QColor& color, const QColor& background);

}  // namespace gridwright
