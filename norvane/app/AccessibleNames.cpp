/*
 * Turns texts already formatted for display into the names and phrases a screen reader speaks.
 */
#include "AccessibleNames.h"

#include <QWidget>

namespace norvane {

namespace {

// The mark of a quantity the model does not give.
const QString kNone = QStringLiteral("---");

}  // namespace

void SetValueName(QWidget* widget, const QString& name, const QString& value) {
  const QString shown = value.trimmed();
  const QString named = shown.isEmpty() ? name : name + QStringLiteral(": ") + shown;
  if (widget->accessibleName() != named) widget->setAccessibleName(named);
}

QString SpokenAnnualChange(const QString& shown) {
  const QString perYear = QStringLiteral("/yr");
  QString rate = shown.trimmed();
  // The suffix goes before the comparison, so that "---/yr" becomes "---" and matches kNone.
  if (rate.endsWith(perYear)) rate.chop(perYear.size());
  if (rate.isEmpty() || rate == kNone) return QStringLiteral("no annual change");
  return rate + QStringLiteral(" a year");
}

QString SpokenUncertainty(const QString& shown) {
  // Only the end is compared, because a sign stands before the dashes; an empty text comes back
  // empty.
  if (shown.trimmed().endsWith(kNone)) return QStringLiteral("no uncertainty known");
  return shown.trimmed();
}

}  // namespace norvane
