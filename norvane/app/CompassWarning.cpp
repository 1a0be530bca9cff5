/*
 * A label that announces itself to assistive technology as an alert. The constructor sets its look
 * and leaves it hidden; showWarning then updates the texts, decides whether anything new is to be
 * told, and sends the events. The accessible interface reads the label's current text whenever its
 * name is asked for.
 */
#include "CompassWarning.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace norvane {

namespace {

class CompassWarningAccessible : public QAccessibleWidget {
 public:
  explicit CompassWarningAccessible(CompassWarning* warning) : QAccessibleWidget(warning, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

}  // namespace

CompassWarning::CompassWarning(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("CompassZoneWarning"));
  setAlignment(Qt::AlignCenter);
  // Without this the label would not paint its background, and the red Window colour would not
  // show.
  setAutoFillBackground(true);
  QPalette alarm = palette();
  alarm.setColor(QPalette::Window, QColor(0xC0, 0x10, 0x10));
  alarm.setColor(QPalette::WindowText, Qt::white);
  setPalette(alarm);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  hide();
}

void CompassWarning::showWarning(const QString& words, const QString& explanation) {
  // Compared before setText, after which the words would always match. A new explanation alone
  // updates the tooltip and description but is not announced.
  const bool changed = words != text() || isHidden();
  setText(words);
  setAccessibleName(words);
  setToolTip(explanation);
  setAccessibleDescription(explanation);
  if (words.isEmpty()) {
    hide();
    return;
  }
  if (!changed) return;
  // Read before show(), which clears the hidden state.
  const bool appearing = isHidden();
  show();  // a warning that appears is shown ("showing") ...
  if (!appearing) {
    // ... and one whose words change is shown afresh, the event by which an alert is
    // announced on the accessibility bus.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

QAccessibleInterface* CreateCompassWarningAccessible(CompassWarning* warning) {
  return new CompassWarningAccessible(warning);
}

}  // namespace norvane
