// The datum list (1032): a drop-down list of the 24 datums. A screen reader finds it
// named "Datum", as its caption says, with the chosen datum as its value and as the
// selected item of its list.
#pragma once

#include <QComboBox>

class QAccessibleInterface;

namespace norvane {

class DatumList : public QComboBox {
  Q_OBJECT

 public:
  explicit DatumList(QWidget* parent = nullptr);
};

QAccessibleInterface* CreateDatumListAccessible(DatumList* list);

}  // namespace norvane
