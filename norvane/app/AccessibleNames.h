// Accessible names that carry a value: a screen reader reads a result by its name and
// what it shows ("Declination: 3.21"), and hears the new value when it changes.
#pragma once

#include <QString>

class QWidget;

namespace norvane {

// Names WIDGET "NAME: VALUE", VALUE without its surrounding blanks (just "NAME" while it
// shows nothing). The name changes (and assistive technology is told) only when it is
// new.
void SetValueName(QWidget* widget, const QString& name, const QString& value);

// The declination's annual change as it is spoken: "-0° 1′/yr" as "-0° 1′ a year", the
// "---/yr" of a model without one as "no annual change".
QString SpokenAnnualChange(const QString& shown);

// The declination's uncertainty as it is spoken: "± ---" as "no uncertainty known".
QString SpokenUncertainty(const QString& shown);

}  // namespace norvane
