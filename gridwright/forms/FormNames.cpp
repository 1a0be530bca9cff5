/*
 * Gives controls their screen reader names and descriptions, linking labels to controls as buddies
 * and building the full names of angle edits from row and unit.
 */
#include "FormNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace gridwright {

void SetAccessibleName(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  if (!description.isEmpty()) control->setAccessibleDescription(description);
  // An editable combo gives the focus to its inner edit, so that needs the name too. The recursion
  // stops there, as a line edit is no combo.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    SetAccessibleName(combo->lineEdit(), name, description);
}

void SetCaptions(std::initializer_list<std::pair<QLabel*, QWidget*>> pairs) {
  for (const auto& [label, control] : pairs) label->setBuddy(control);
}

const char* const kDmsSignRule =
    "Degrees, minutes and seconds each carry their own sign: 35\u00B0 30\u2032 S is -35 -30 0 "
    "(-35 30 0 is -34.5\u00B0), and -33 40 37 is -33 + 40/60 + 37/3600 = -32.32\u00B0.";

void SetDmsNames(QLineEdit* deg, QLineEdit* min, QLineEdit* sec, const QString& row,
                 const QString& description) {
  const QString rule = QString::fromUtf8(kDmsSignRule);
  // A description such as "North positive" is joined to the rule by ". "; without one the rule
  // stands alone, with no stray separator in front.
  const QString described = description.isEmpty() ? rule : description + QStringLiteral(". ") + rule;
  const std::pair<QLineEdit*, const char*> parts[] = {{deg, "degrees"}, {min, "minutes"}, {sec, "seconds"}};
  for (const auto& [edit, unit] : parts) {
    SetAccessibleName(edit, row + QStringLiteral(", ") + QLatin1String(unit), described);
    edit->setToolTip(rule);
  }
}

}  // namespace gridwright
