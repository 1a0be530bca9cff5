#include "DisplayEdit.h"

#include <QApplication>
#include <QEvent>

namespace gridwright {

namespace {

// Two parts of A to one of B.
QColor Blend(const QColor& a, const QColor& b) {
  return QColor((2 * a.red() + b.red()) / 3, (2 * a.green() + b.green()) / 3, (2 * a.blue() + b.blue()) / 3);
}

}  // namespace

TDisplayEdit::TDisplayEdit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  TakeColours();
}

void TDisplayEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) TakeColours();
}

// Only the background and the text are set: every other colour still comes from the
// window, and a change of the window's palette (a new desktop theme) brings new ones.
void TDisplayEdit::TakeColours() {
  if (takingColours_) return;
  takingColours_ = true;
  const QPalette around = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
  QPalette own = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor window = around.color(group, QPalette::Window);
    own.setColor(group, QPalette::Base, window);
    own.setColor(group, QPalette::Text, Blend(around.color(group, QPalette::Text), window));
  }
  setPalette(own);
  takingColours_ = false;
}

}  // namespace gridwright
