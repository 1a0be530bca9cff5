#include "FormEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace gridwright {

TFormEvents::TFormEvents(QWidget* form) : QObject(form), form_(form) {}

void TFormEvents::SetDefaultButton(QPushButton* button) {
  if (defaultButton_) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (button) button->setDefault(true);
}

void TFormEvents::OnEnter(QWidget* control, std::function<void()> handler) {
  enter_.insert(control, std::move(handler));
}

void TFormEvents::OnClick(QWidget* control, std::function<void()> handler) {
  click_.insert(control, std::move(handler));
}

void TFormEvents::OnDoubleClick(QWidget* control, std::function<void()> handler) {
  doubleClick_.insert(control, std::move(handler));
}

void TFormEvents::Install() {
  form_->installEventFilter(this);
  const QList<QWidget*> controls = form_->findChildren<QWidget*>();
  for (QWidget* control : controls) control->installEventFilter(this);
}

bool TFormEvents::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) break;
      // A button that has the focus takes Enter itself; anywhere else the default button does.
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (button->isEnabled()) button->click();
        return true;
      }
      if (defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisibleTo(form_)) {
        defaultButton_->click();
        return true;
      }
      break;
    }
    case QEvent::FocusIn: {
      // Focus coming back when the window is activated again (or after the error box of
      // the handler itself) is no arrival in the control.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (const auto handler = enter_.value(watched)) handler();
      break;
    }
    case QEvent::MouseButtonDblClick: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (const auto handler = doubleClick_.value(watched)) handler();
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = qobject_cast<QWidget*>(watched);
      if (mouse->button() != Qt::LeftButton || !widget) break;
      const QPoint at = mouse->position().toPoint();
      // A click that lands on one of the container's controls is not a click on it.
      if (!widget->rect().contains(at) || widget->childAt(at)) break;
      if (const auto handler = click_.value(watched)) handler();
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace gridwright
