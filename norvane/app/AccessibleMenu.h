// The menus of the dialog as a screen reader should find them: each item named by its
// text without the mnemonic mark, with its mnemonic as its key; an item of an exclusive
// group (a skin, a model) a radio item, one of several, checked or not; a checkable item
// on its own (the graticule) a checkable menu item; a submenu's item holding the
// submenu.
#pragma once

#include <QMenu>

class QAccessibleInterface;
class QAction;
class QActionGroup;

namespace norvane {

class AccessibleMenu : public QMenu {
  Q_OBJECT

 public:
  explicit AccessibleMenu(const QString& title, QWidget* parent = nullptr);
};

// The accessible interface of MENU, whose children are its items.
QAccessibleInterface* CreateMenuAccessible(AccessibleMenu* menu);

// The accessible interface of ACTION when it is an item of an AccessibleMenu; null
// otherwise (the platform's own then serves).
QAccessibleInterface* CreateMenuItemAccessible(QAction* action);

// Tells assistive technology when an item of GROUP is checked or unchecked; call once
// its actions are added.
void AnnounceRadioChanges(QActionGroup* group);

}  // namespace norvane
