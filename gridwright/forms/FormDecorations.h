// The decorations the gridwright windows paint themselves: bevels, group boxes whose
// caption has a colour and weight of its own, and buttons with the glyph right of the
// caption.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

namespace gridwright {

// A push button whose glyph stands to the right of its caption.
class TGlyphRightButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};


// A line or frame with a raised or lowered bevel, placed in the window's units.
class TBevel : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { Frame, TopLine, BottomLine, LeftLine, RightLine };
  enum class Style { Lowered, Raised };

  TBevel(QWidget* parent, const char* name, Shape shape, Style style, int x, int y, int w, int h);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
  Style style_;
};

// A group box whose caption can have a colour and weight of its own, placed in the
// window's units.
class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  TGroupBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h);

  void SetCaptionColor(const QColor& color);
  void SetCaptionBold(bool bold);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor captionColor_;
  bool captionBold_ = false;
};

}  // namespace gridwright
