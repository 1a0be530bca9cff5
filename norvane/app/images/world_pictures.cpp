/*
 * Loads the world pictures from resources or files and lends their pixels to the renderer.
 * Pictures pass through AsRgb32, so that a pixel is one 32-bit word, as PictureOf and BufferOf
 * rely on when they cast the pixel pointer. What those two return points into the QImage, which
 * has to outlive it.
 */
#include "world_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include "picture_search.h"
#include "view_geometry.h"

// The relative path from the installed programs' folder to the installed pictures,
// set by the build (file(RELATIVE_PATH) of the GNU installation folders).
#ifndef NORVANE_PICTURES_FROM_BINDIR
#error "NORVANE_PICTURES_FROM_BINDIR must name the installed pictures' folder relative to bin/"
#endif

// The resources of a static library are registered by name.
static void InitWorldPictureResources() { Q_INIT_RESOURCE(norvane_world_pictures); }

namespace norvane {

namespace {

QImage AsRgb32(QImage image) {
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
  return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage BuiltInWorldPicture(int number) {
  // The static initialiser registers the resources once, on the first call, before the resource
  // path below is opened.
  static const bool registered = (InitWorldPictureResources(), true);
  (void)registered;
  if (number < 1 || number > 4) number = 4;
  return AsRgb32(QImage(QStringLiteral(":/norvane/images/world%1.png").arg(number)));
}

QImage ReadPictureFile(const QString& path) {
  QImageReader reader(path);
  return AsRgb32(reader.read());
}

QString InstalledPictureFolder() {
  const QString programFolder = QCoreApplication::applicationDirPath();
  if (programFolder.isEmpty()) return {};  // no application object: not known
  return QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(NORVANE_PICTURES_FROM_BINDIR));
}

QImage ReadSkinPictureFile(int skin, const QString& installedFolder) {
  QImage image;
  // The search's test of a path is the decoding itself: a picture that reads stays in image, so
  // the file found is not read a second time.
  const PictureReader read = [&image](const std::string& path) {
    image = ReadPictureFile(QFile::decodeName(path.c_str()));
    return !image.isNull();
  };
  // Paths cross the search as bytes in the file system's encoding; the callback's decodeName turns
  // them back into a QString.
  const std::string folder = installedFolder.isEmpty() ? std::string() : QFile::encodeName(installedFolder).toStdString();
  if (FindPictureFile(PictureFileName(skin), PictureFolders(folder), read).empty()) return {};
  return image;
}

Picture PictureOf(const QImage& image) {
  if (image.isNull()) return {};
  // The last member is the row length in pixels, taken from the bytes per line, as rows may be
  // padded beyond the width.
  return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
          static_cast<int>(image.bytesPerLine() / 4)};
}

PixelBuffer BufferOf(QImage& image) {
  // Unlike constBits, bits() detaches an image that shares its pixels, so drawing leaves the other
  // copies unchanged.
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
          static_cast<int>(image.bytesPerLine() / 4)};
}

}  // namespace norvane
