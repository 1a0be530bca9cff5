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

// IMAGE's pixels as a picture to sample; IMAGE must be Format_RGB32 and stay unchanged
// while the picture is used. A null image gives an empty picture.
Picture PictureOf(const QImage& image);

// IMAGE's pixels as the buffer to draw into; IMAGE must be Format_RGB32.
PixelBuffer BufferOf(QImage& image);

}  // namespace norvane
