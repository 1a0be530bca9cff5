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
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ParentChange:
      TakeColours();
      break;
    default:
      break;
  }
}

// Only the background and the text are set: every other colour still comes from the
// window, and a change of the desktop's palette (a new theme) brings new ones.
void TDisplayEdit::TakeColours() {
  if (takingColours_) return;
  takingColours_ = true;
  // The application's palette, which the windows take as it is: a widget's parent may
  // not yet have its new palette while a change of the application's reaches this one.
  const QPalette around = QApplication::palette(this);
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
