#include "Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace gridwright {

namespace {

// The pixel size of the windows' text; the control sizes are laid out for it.
constexpr int kFontPixelSize = 11;

}  // namespace

void InitAppearance() {
  for (const char* file : {"NotoSans-Regular", "NotoSans-Bold", "NotoSansMono-Bold",
                           "NotoSansArabic-Regular", "NotoSansArabic-Bold"}) {
    QFontDatabase::addApplicationFont(QStringLiteral(":/gridwright/fonts/%1.ttf").arg(QLatin1String(file)));
  }
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic")});
  font.setPixelSize(kFontPixelSize);
  font.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(font);

  // Display-only edits are disabled; their text must stay easy to read.
  QPalette palette = QApplication::style()->standardPalette();
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  QApplication::setPalette(palette);
}

QFont FixedPitchBoldFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans Mono")});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setBold(true);
  font.setPixelSize(kFontPixelSize);
  return font;
}

}  // namespace gridwright
