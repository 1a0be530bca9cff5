// The names and descriptions that screen readers give the controls of the gridwright
// windows, taken from the captions beside them: the caption alone is shared by the
// three edits of an angle, or by a point's two rows, so each edit is named in full.
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QLabel;
class QLineEdit;
class QWidget;

namespace gridwright {

// Names CONTROL (and the edit inside an editable combo box) NAME, with DESCRIPTION.
void SetAccessibleName(QWidget* control, const QString& name, const QString& description = QString());

// Makes each label the caption of the control after it (the relation screen readers
// follow from a control to its caption), in pairs: label, control, label, control...
void SetCaptions(std::initializer_list<std::pair<QLabel*, QWidget*>> pairs);

// The rule of the three parts of an angle, said where an angle is typed or shown.
extern const char* const kDmsSignRule;

// Names the degree, minute and second edits of the angle ROW by the row and the unit:
// "ROW, degrees", "ROW, minutes", "ROW, seconds" ("Latitude of point i, minutes"). Each
// describes the row with DESCRIPTION and the sign rule, which is also its tooltip.
void SetDmsNames(QLineEdit* deg, QLineEdit* min, QLineEdit* sec, const QString& row,
                 const QString& description = QString());

}  // namespace gridwright
