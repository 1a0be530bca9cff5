/*
 * Two stacked auto-repeating buttons and an event filter on the edit feed one signal, stepped, so
 * a click, a held arrow and a key press all reach the dialog the same way.
 */
#include "SpinArrows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace norvane {

SpinArrows::SpinArrows(QLineEdit* edit, QWidget* parent)
    : QWidget(parent), m_edit(edit), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  for (QToolButton* button : {m_up, m_down}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);  // the edit keeps the focus, as with an up-down control
    button->setIconSize(QSize(7, 7));
  }
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  m_up->setAccessibleName(QStringLiteral("Up"));
  m_down->setAccessibleName(QStringLiteral("Down"));
  connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(-1); });
  connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(+1); });
  edit->installEventFilter(this);
}

bool SpinArrows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      emit stepped(key == Qt::Key_Up ? -1 : +1);
      // Returning true ends the key press here, so the edit does not handle it too; other keys
      // pass on to the edit.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SpinArrows::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below.
  m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace norvane
