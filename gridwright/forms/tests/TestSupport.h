// Helpers for the window tests: the application's look, a capture of the error boxes,
// and keyboard focus in a window that the test has shown.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "ErrorBox.h"
#include "FormUnits.h"

namespace gridwright::test {

// Records the text of every error box instead of showing a dialog, for as long as it lives.
class TErrorCapture {
 public:
  TErrorCapture();
  ~TErrorCapture();
  TErrorCapture(const TErrorCapture&) = delete;
  TErrorCapture& operator=(const TErrorCapture&) = delete;

  const QStringList& Messages() const { return messages_; }
  void Clear() { messages_.clear(); }

 private:
  QStringList messages_;
  TErrorBoxSink previous_;
};

// Shows WINDOW and waits until it is the active window, so that it takes keyboard focus.
bool ShowActive(QWidget* window);

// Gives EDIT the focus as Tab would, deletes its text and types TEXT.
void TypeInto(QLineEdit* edit, const QString& text);

// The texts of several edits, for comparing a whole window at once.
QStringList Texts(std::initializer_list<const QLineEdit*> edits);

// Seconds text as a number, for the seconds that an inverse conversion writes.
double Number(const QLineEdit* edit);

// Design pixels (FormUnits.h) in the pixels of WIDGET's window: the places and sizes
// the window's layout gives its controls.
QRect InUnits(const QWidget* widget, const QRect& design);
QPoint InUnits(const QWidget* widget, const QPoint& design);
QSize InUnits(const QWidget* widget, const QSize& design);

}  // namespace gridwright::test
