// The world pictures of the globe view as Qt images, and Qt images as the renderer's
// pictures and pixel buffers (no copy of the pixels).
#pragma once

#include <QImage>
#include <QString>

#include "picture.h"
#include "pixel_buffer.h"

namespace norvane {

// The built-in picture NUMBER (1 relief, 2 space, 3 nations, 4 outline; view_geometry.h's
// PictureNumber gives it for a skin), 720 x 360, as Format_RGB32.
QImage BuiltInWorldPicture(int number);

// The picture file PATH as Format_RGB32; a null image when it cannot be read or holds
// no pixels.
QImage ReadPictureFile(const QString& path);

// The folder an installed norvane carries its high-resolution picture files in: the
// program's own folder followed by the relative path from the installed bin/ to
// share/norvane/ (both as configured with CMake), so that an installation under DESTDIR or
// moved to another prefix finds its own pictures. Empty without a QCoreApplication. Run
// from the build folder it names a folder that does not exist, which the search passes
// over.
QString InstalledPictureFolder();

// The picture file of SKIN (view_geometry.h's PictureFileName) as Format_RGB32, from the
// first folder of picture_search.h's order where it reads as a picture: the current
// directory, then INSTALLED_FOLDER (none when empty). A null image when none reads; the
// view then samples the built-in picture.
QImage ReadSkinPictureFile(int skin, const QString& installedFolder);

// IMAGE's pixels as a picture to sample; IMAGE must be Format_RGB32 and stay unchanged
// while the picture is used. A null image gives an empty picture.
Picture PictureOf(const QImage& image);

// IMAGE's pixels as the buffer to draw into; IMAGE must be Format_RGB32.
PixelBuffer BufferOf(QImage& image);

}  // namespace norvane
