/*
 * Paints the button, bevel and group box variants that the stock widgets do not offer. The button
 * and the group box fill in the usual style option, alter it and let the current style draw, so
 * they follow the desktop's look; the bevel draws its own lines in palette colours. Setters only
 * store a value and request a repaint, and the paint events read the stored state.
 */
#include "FormDecorations.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include "FormUnits.h"

namespace gridwright {

void TGlyphRightButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  const QIcon glyph = option.icon;
  // Caption and glyph are kept aside and emptied in the option, so the style draws only the
  // button's frame and background; both are then drawn by hand in the new order.
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);

  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const QSize glyphSize = glyph.isNull() ? QSize() : iconSize();
  const int spacing = glyph.isNull() ? 0 : 4;
  // The mnemonic sign is not drawn as a character, so "&Next" is measured as "Next".
  const int textWidth = fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
  const int total = textWidth + spacing + glyphSize.width();
  // Caption, gap and glyph are centred as one block. With contents 100 wide from 0, a caption of
  // 40 and a glyph of 16, the block is 60 wide: the caption starts at 20 and the glyph at 20 + 40
  // + 4 = 64.
  const int left = contents.left() + (contents.width() - total) / 2;
  const QRect textRect(left, contents.top(), textWidth, contents.height());
  style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                        palette(), isEnabled(), caption, QPalette::ButtonText);
  if (!glyph.isNull()) {
    const QPixmap pixmap =
        glyph.pixmap(glyphSize, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QPoint at(left + textWidth + spacing, contents.top() + (contents.height() - glyphSize.height()) / 2);
    painter.drawPixmap(at, pixmap);
  }
}


TBevel::TBevel(QWidget* parent, const char* name, Shape shape, Style style, int x, int y, int w,
               int h)
    : QWidget(parent), shape_(shape), style_(style) {
  setObjectName(QString::fromLatin1(name));
  // Mouse events pass through to the widget beneath, so a bevel laid over other controls does not
  // block clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(UnitsOf(parent).Rect(x, y, w, h));
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  // The first colour goes to the upper or left line of the pair, the second to its neighbour; dark
  // before light looks sunken, the reverse raised.
  const QColor first = style_ == Style::Lowered ? shadow : light;
  const QColor second = style_ == Style::Lowered ? light : shadow;
  const int w = width();
  const int h = height();
  auto line = [&](const QColor& color, int x1, int y1, int x2, int y2) {
    painter.setPen(color);
    painter.drawLine(x1, y1, x2, y2);
  };
  switch (shape_) {
    case Shape::Frame:
      painter.setPen(first);
      // drawRect with a one-pixel pen covers one pixel more than the width given. For w = 10 this
      // frame has its sides at columns 0 and 8 and the second at 1 and 9, so the pair just fills
      // the widget.
      painter.drawRect(0, 0, w - 2, h - 2);
      painter.setPen(second);
      painter.drawRect(1, 1, w - 2, h - 2);
      break;
    case Shape::TopLine:
      line(first, 0, 0, w - 1, 0);
      line(second, 0, 1, w - 1, 1);
      break;
    case Shape::BottomLine:
      line(first, 0, h - 2, w - 1, h - 2);
      line(second, 0, h - 1, w - 1, h - 1);
      break;
    case Shape::LeftLine:
      line(first, 0, 0, 0, h - 1);
      line(second, 1, 0, 1, h - 1);
      break;
    case Shape::RightLine:
      line(first, w - 2, 0, w - 2, h - 1);
      line(second, w - 1, 0, w - 1, h - 1);
      break;
  }
}

TGroupBox::TGroupBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                     int h)
    : QGroupBox(caption, parent) {
  setObjectName(QString::fromLatin1(name));
  setGeometry(UnitsOf(parent).Rect(x, y, w, h));
}

void TGroupBox::SetCaptionColor(const QColor& color) {
  captionColor_ = color;
  update();
}

void TGroupBox::SetCaptionBold(bool bold) {
  captionBold_ = bold;
  update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  if (captionBold_) {
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // The style measures the caption with these metrics; left at the normal weight, the room for
    // the bold caption would be too narrow.
    option.fontMetrics = QFontMetrics(font);
  }
  // A default-constructed QColor is invalid, so until a colour is set, or after an invalid one is,
  // the caption keeps the style's own.
  if (captionColor_.isValid()) {
    option.textColor = captionColor_;
    option.palette.setColor(QPalette::WindowText, captionColor_);
  }
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace gridwright
