#include "EllipsoidControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "FormControls.h"

namespace gridwright {

void TEllipsoidControls::SetOtherVisible(bool visible) const {
  Label33->setVisible(visible);
  Label34->setVisible(visible);
  Edit5->setVisible(visible);
  Edit6->setVisible(visible);
}

TEllipsoid TEllipsoidControls::Read() const {
  const std::string text = EditText(ComboBox1);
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
