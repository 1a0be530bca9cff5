// A display-only edit: the window writes it, the user can select and copy its text
// (mouse, Tab and the keyboard, Ctrl+C) but not change it. It keeps the look of a
// disabled edit (the window's grey behind slightly muted text), taken from the
// desktop's palette, light or dark, and following its changes.
#pragma once

#include <QLineEdit>

namespace gridwright {

class TDisplayEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TDisplayEdit(QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void TakeColours();
  bool takingColours_ = false;
};

}  // namespace gridwright
