// The up-down arrows attached to one edge of an edit. They report a step (-1 for the up
// arrow, +1 for the down arrow, as the dialog's handlers expect), repeat while held,
// answer the Up and Down keys of their edit, and never write the edit's text: the
// dialog's handlers do.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace norvane {

class SpinArrows : public QWidget {
  Q_OBJECT

 public:
  SpinArrows(QLineEdit* edit, QWidget* parent);

  QToolButton* upButton() const { return m_up; }
  QToolButton* downButton() const { return m_down; }
  QLineEdit* edit() const { return m_edit; }

 signals:
  // DELTA: -1 for a step of the up arrow (or the Up key), +1 for the down arrow.
  void stepped(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* m_edit;
  QToolButton* m_up;
  QToolButton* m_down;
};

}  // namespace norvane
