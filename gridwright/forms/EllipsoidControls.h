// The ellipsoid combo of a calculator window and its four "Other Ellipsoid" controls:
// reading the chosen ellipsoid, the combo's change event and the controls' names.
#pragma once

#include "Ellipsoid.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace gridwright {


// The combo and the four "Other Ellipsoid" controls of a calculator window.
struct TEllipsoidControls {
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label33 = nullptr;
  QLabel* Label34 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit6 = nullptr;

  void SetOtherVisible(bool visible) const;

  // The names screen readers give the combo and the two Other edits; the captions a
  // and flat label the edits.
  void SetAccessibleNames() const;

  // The ellipsoid the combo names, for a computation: "Other Ellipsoid" first shows the
  // Other controls and then reads a and 1/f from Edit5 and Edit6; a text that names no
  // ellipsoid raises EEllipsoidError.
  TEllipsoid Read() const;

  // The combo's change event: "Other Ellipsoid" shows the Other controls and reads them;
  // a named entry hides them when HIDEONNAMED; other text leaves them as they are.
  void Change(bool hideOnNamed) const;
};

}  // namespace gridwright
