#include "FormNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace gridwright {

void SetAccessibleName(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  if (!description.isEmpty()) control->setAccessibleDescription(description);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    SetAccessibleName(combo->lineEdit(), name, description);
}

void SetCaptions(std::initializer_list<std::pair<QLabel*, QWidget*>> pairs) {
  for (const auto& [label, control] : pairs) label->setBuddy(control);
}

void SetDmsNames(QLineEdit* deg, QLineEdit* min, QLineEdit* sec, const QString& angle,
                 const QString& description) {
  SetAccessibleName(deg, angle + QStringLiteral(" degrees"), description);
  SetAccessibleName(min, angle + QStringLiteral(" minutes"), description);
  SetAccessibleName(sec, angle + QStringLiteral(" seconds"), description);
}

}  // namespace gridwright
