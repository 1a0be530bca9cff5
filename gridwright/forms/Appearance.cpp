#include "Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

namespace gridwright {

namespace {

// Persian captions (the Azimuth window) in a family that shapes them, for a desktop
// family without Arabic letters.
constexpr char kPersianFamily[] = "Noto Sans Arabic";

}  // namespace

QFont WindowFont(const QFont& desktop) {
  // The family fontconfig resolves the desktop's to ("Sans Serif" is only an alias):
  // an alias ahead of the fallback would let the fallback become the main family.
  const QString family = QFontInfo(desktop).family();
  QFont font = desktop;
  QStringList families = {family};
  if (family != QLatin1String(kPersianFamily)) families << QString::fromLatin1(kPersianFamily);
  font.setFamilies(families);
  return font;
}

void InitAppearance() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(WindowFont(QApplication::font()));
}

QFont FixedPitchBoldFont() {
  const QFont base = QApplication::font();
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (base.pixelSize() > 0)
    font.setPixelSize(base.pixelSize());
  else
    font.setPointSizeF(base.pointSizeF());
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setBold(true);
  return font;
}

QColor CaptionColor(const QColor& color, const QColor& background) {
  if (background.lightnessF() >= 0.5) return color;
  const float lightness = std::max(color.lightnessF(), 0.7f);
  return QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), lightness);
}

}  // namespace gridwright
