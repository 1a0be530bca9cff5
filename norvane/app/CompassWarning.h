// The compass zone's warning beneath the declination: white bold words on red, shown
// only in the caution and blackout zones. A screen reader finds it as an alert whose
// name is its words, and is told each time it appears or its words change, as it would
// be of an alert box.
#pragma once

#include <QLabel>

class QAccessibleInterface;

namespace norvane {

class CompassWarning : public QLabel {
  Q_OBJECT

 public:
  explicit CompassWarning(QWidget* parent = nullptr);

  // Shows TEXT with EXPLANATION as its tooltip and description; an empty TEXT hides
  // the warning.
  void showWarning(const QString& text, const QString& explanation);
};

// The accessible interface of WARNING: the alert role, the words as its name.
QAccessibleInterface* CreateCompassWarningAccessible(CompassWarning* warning);

}  // namespace norvane
