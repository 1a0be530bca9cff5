#include "DatumList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QItemSelectionModel>

namespace norvane {

namespace {

// A combo box as the platform's own accessible combo box has it (the list as its one
// child, pressing it opens or closes the list), but named by its name rather than by
// its text, which is its value.
class DatumListAccessible : public QAccessibleWidget {
 public:
  explicit DatumListAccessible(DatumList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return list()->currentText();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return list()->view() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && list()->view() ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == list()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return QAccessibleWidget::doAction(name);
    if (list()->view()->isVisible())
      list()->hidePopup();
    else
      list()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

}  // namespace

DatumList::DatumList(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("DatumList"));
  // The list's selected item is the chosen datum, open or closed, for a screen reader
  // that reads the value of a combo box from its list.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (QItemSelectionModel* selection = view()->selectionModel())
      selection->setCurrentIndex(model()->index(index, modelColumn()), QItemSelectionModel::ClearAndSelect);
  });
}

QAccessibleInterface* CreateDatumListAccessible(DatumList* list) { return new DatumListAccessible(list); }

}  // namespace norvane
