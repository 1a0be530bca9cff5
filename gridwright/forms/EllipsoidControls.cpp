/*
 * Ties the ellipsoid combo to the two edits, and their labels, that hold the axis and flattening
 * of a custom ellipsoid. Both reading paths compare the combo's text with kOtherEllipsoid and pass
 * the texts on to the ellipsoid lookup. The struct only holds pointers, null until the window
 * fills them in, so they must be set before a method runs.
 */
#include "EllipsoidControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "FormControls.h"
#include "FormNames.h"

namespace gridwright {

void TEllipsoidControls::SetOtherVisible(bool visible) const {
  Label33->setVisible(visible);
  Label34->setVisible(visible);
  Edit5->setVisible(visible);
  Edit6->setVisible(visible);
}

void TEllipsoidControls::SetAccessibleNames() const {
  Label33->setBuddy(Edit5);
  Label34->setBuddy(Edit6);
  SetAccessibleName(ComboBox1, QStringLiteral("Ellipsoid"),
                    QStringLiteral("Reference ellipsoid of the conversion; Other Ellipsoid takes a and flat"));
  SetAccessibleName(Edit5, QStringLiteral("a"), QStringLiteral("Semi-major axis of the Other Ellipsoid, metres"));
  SetAccessibleName(Edit6, QStringLiteral("flat"),
                    QStringLiteral("Inverse flattening 1/f of the Other Ellipsoid"));
}

TEllipsoid TEllipsoidControls::Read() const {
  const std::string text = EditText(ComboBox1);
  // Shown before the edits are read, so that an error raised below leaves the user facing the
  // fields to correct.
  if (text == kOtherEllipsoid) SetOtherVisible(true);
  return RequireEllipsoid(text, EditText(Edit5), EditText(Edit6));
}

void TEllipsoidControls::Change(bool hideOnNamed) const {
  const std::string text = EditText(ComboBox1);
  if (text == kOtherEllipsoid) {
    SetOtherVisible(true);
    LookupEllipsoid(text, EditText(Edit5), EditText(Edit6));
  } else if (LookupEllipsoid(text) && hideOnNamed) {
    SetOtherVisible(false);
  }
}

}  // namespace gridwright
