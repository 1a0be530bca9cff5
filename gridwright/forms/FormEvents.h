// The events of a calculator window: Enter and the default button, focus arriving in a
// control, clicks on containers, and the run of a handler that ends in the error box
// when a computation raises an error.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

#include "ErrorBox.h"
#include "Errors.h"

namespace gridwright {


// The keyboard and mouse conventions of a window: Enter presses the default button
// (or the button that has the focus), focus arriving in an edit runs its Enter handler,
// and a click or double-click on a container runs its handler.
class TFormEvents : public QObject {
  Q_OBJECT

 public:
  explicit TFormEvents(QWidget* form);

  void SetDefaultButton(QPushButton* button);
  QPushButton* DefaultButton() const { return defaultButton_; }

  void OnEnter(QWidget* control, std::function<void()> handler);
  void OnClick(QWidget* control, std::function<void()> handler);
  void OnDoubleClick(QWidget* control, std::function<void()> handler);

  // Watches every control of the form; call once all controls exist.
  void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  QPointer<QPushButton> defaultButton_;
  QHash<QObject*, std::function<void()>> enter_;
  QHash<QObject*, std::function<void()>> click_;
  QHash<QObject*, std::function<void()>> doubleClick_;
};

// Runs the body of an event handler. An error raised by the core ends the body where it
// is raised (whatever the body wrote before stays written) and shows the error box.
template <typename Body>
void RunHandler(QWidget* form, Body&& body) {
  try {
    body();
  } catch (const ECalcError& error) {
    ShowErrorBox(form, QString::fromStdString(error.what()));
  } catch (const std::exception& error) {
    ShowErrorBox(form, QString::fromStdString(error.what()));
  }
}

}  // namespace gridwright
