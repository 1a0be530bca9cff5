#include "FormNames.h"

#include <QComboBox>
#include <QLineEdit>

namespace gridwright {

void SetAccessibleName(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  if (!description.isEmpty()) control->setAccessibleDescription(description);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    SetAccessibleName(combo->lineEdit(), name, description);
}

void SetDmsNames(QLineEdit* deg, QLineEdit* min, QLineEdit* sec, const QString& angle,
                 const QString& description) {
  SetAccessibleName(deg, angle + QStringLiteral(" degrees"), description);
  SetAccessibleName(min, angle + QStringLiteral(" minutes"), description);
  SetAccessibleName(sec, angle + QStringLiteral(" seconds"), description);
}

}  // namespace gridwright
